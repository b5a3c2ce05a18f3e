// This installation's own data: the counts, the wipe of all local data and the rewrite of the
// event and posting files for a new planning period.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/files.h"
#include "store/calendar.h"
#include "store/events.h"
#include "store/localdata.h"
#include "store/period.h"
#include "store/store_fixture.h"
#include "support/datafolder_writer.h"
#include "support/folder_snapshot.h"
#include "support/recorder.h"
#include "support/temp_dir.h"

namespace {

// One week or month section of an event or posting file as the file holds it.
struct Sektion {
    // A month as yyyymm, for example 202409, or a week in the form WeekDayToDate takes.
    long nummer;
    std::vector<std::string> recs;
};

// Cuts a file into its sections: after the 22-byte header comes a line with number and record
// count, then that many records of rs bytes, then the next line. rs must fit the file, or the next
// line is looked for in the wrong place. The count includes record 0, so recs[r] has the same
// number as in the table. A file with the header alone gives no sections.
std::vector<Sektion> Sektioner(const std::string& fil, size_t rs)
{
    std::vector<Sektion> out;
    size_t pos = 22;
    while (pos < fil.size()) {
        const size_t nl = fil.find('\n', pos);
        if (nl == std::string::npos) break;
        Sektion s{};
        unsigned antal = 0;
        EXPECT_EQ(std::sscanf(fil.substr(pos, nl - pos).c_str(), "%ld %u", &s.nummer, &antal), 2);
        pos = nl + 1;
        for (unsigned r = 0; r < antal; ++r, pos += rs) s.recs.push_back(fil.substr(pos, rs));
        out.push_back(s);
    }
    return out;
}

// Copies the bytes out, because a field inside a string need not be aligned for a 32-bit read.
uint32_t U32At(const std::string& rec, size_t off)
{
    uint32_t v;
    std::memcpy(&v, rec.data() + off, 4);
    return v;
}

// The bytes of every loaded week and month table, to tell whether memory changed.
std::string Hukommelse()
{
    std::string out;
    const auto tilfoej = [&](const TabData* t, size_t rs) {
        // A table without memory adds no bytes but still gets its separator. A record that moved
        // from one table to the next therefore changes the string.
        if (t && t->pbTab) out.append(reinterpret_cast<const char*>(t->pbTab), rs * t->wRecCnt);
        out += '|';
    };
    for (int k = 1; k <= gAntalUger; ++k) tilfoej(SkemabegUgeTabForKolonne(k), sizeof(SkeRec));
    for (int k = 1; k <= gAntalMdr; ++k) {
        tilfoej(TimoakMndTabForKolonne(k), sizeof(TimoakRec));
        tilfoej(UdplatimMndTabForKolonne(k), sizeof(UdplatimRec));
        tilfoej(HontimMndTabForKolonne(k), sizeof(HontimRec));
    }
    return out;
}

class LocalDataTest : public ::testing::Test {
protected:
    // The paths and the period are set before any loading, as the events and postings are loaded
    // into the weeks and months of that period. Each table and file is then loaded by its own
    // call; the register ends at the entry without a name.
    void SetUp() override
    {
        skrevet_ = fixture::SkrivDataMappe(dir_.Path(), valg_);
        gDataSti = dir_.Path();
        gIniFil = dir_.File("ini/karv.ini");
        gInsNr = valg_.insNr;
        gVersion = valg_.version;
        ASSERT_EQ(SetPlanningPeriodFromSettings(), 0);
        for (TabReg* r = gTabRegister; r->Navn; ++r) ASSERT_EQ(LoadTab(r->pTabDef, r->pTabData), 0) << r->Navn;
        ASSERT_EQ(LoadSkemabeg(), 0);
        ASSERT_EQ(LoadTimoak(), 0);
        ASSERT_EQ(LoadUdplatim(), 0);
        ASSERT_EQ(LoadHontim(), 0);
    }
    void TearDown() override
    {
        EmptyAllTables();
        FreeSkemabeg();
        FreeTimoak();
        FreeUdplatim();
        FreeHontim();
    }
    std::string Fil(const char* rel) const { return LaesFileBytes(dir_.File(rel)); }

    TempDir dir_;
    UiRecorder ui_;
    StoreGlobalsGuard guard_;
    fixture::Valg valg_;
    fixture::Skrevet skrevet_;
};

// Puts raw records into a table of the store (record 0 first).
template <class Rec>
void Fyld(TabData* t, const std::vector<Rec>& recs, const TabDef* def)
{
    ResetTab(t, false, def);
    ASSERT_EQ(AddTabBlock(t, def, uint32_t(recs.size())), 0);
    std::memcpy(t->pbTab, recs.data(), sizeof(Rec) * recs.size());
    t->wRecCnt = uint32_t(recs.size());
}

TEST_F(LocalDataTest, OwnEventsPostingsAndObjectsAreCountedByHeadUseOwnerAndStatus)
{
    const uint8_t mig = 5;
    auto beg = [](uint32_t forste, uint32_t status, uint8_t ejer) {
        SkeRec s{};
        s.Forste = forste;
        s.Status = status;
        s.Ejer = ejer;
        return s;
    };
    // Chains: 1-2 own in use (counts once), 3 own but free, 4 another owner's, 5 own with the
    // server's marks besides 0x40, 6 a row that names 5 as its head.
    Fyld<SkeRec>(SkemabegUgeTabForKolonne(1),
                 {beg(0, 0, 0), beg(1, 0x40, mig), beg(1, 0x40, mig), beg(3, 0x00, mig), beg(4, 0x40, 7),
                  beg(5, 0x70, mig), beg(5, 0x40, mig)},
                 &gSkeTabDef);
    // Status 0x48 counts as well: the bit 0x40 decides, whatever other bits are set. The total of
    // 3 is made up of rows 1 and 5 of the first week and row 1 of this one.
    Fyld<SkeRec>(SkemabegUgeTabForKolonne(2), {beg(0, 0, 0), beg(1, 0x48, mig)}, &gSkeTabDef);
    // The remaining weeks are emptied so that the fixture's own events do not add to the count.
    for (int k = 3; k <= gAntalUger; ++k) ResetTab(SkemabegUgeTabForKolonne(k), false, &gSkeTabDef);
    EXPECT_EQ(CountOwnEvents(mig), 3u);
    EXPECT_EQ(CountOwnEvents(7), 1u);

    auto post = [](uint8_t status, uint8_t ejer) {
        TimoakRec p{};
        p.Status = status;
        p.Ejer = ejer;
        return p;
    };
    // Record 0 is given an owner and status that would count, to show that it is skipped. Record 2
    // has the owner but is free, and 0x60 in the last one still contains 0x40.
    Fyld<TimoakRec>(TimoakMndTabForKolonne(1), {post(0x40, mig), post(0x40, mig), post(0, mig), post(0x60, 7)},
                    &gTimoakTabDef);
    for (int k = 2; k <= gAntalMdr; ++k) ResetTab(TimoakMndTabForKolonne(k), false, &gTimoakTabDef);
    EXPECT_EQ(CountOwnPostings(mig), 1u);   // record 0 never counts
    EXPECT_EQ(CountOwnPostings(7), 1u);

    EmptyAllTables();
    Tab akti("akti"), anfo("anfo"), loka("loka"), skfa("skfa");
    // The count is not zero with empty tables, so only the increase is compared.
    const uint32_t foer = CountOwnObjects();   // record 0 and the placeholders of the empty tables
    // Tries the borders of the own range: 10 and 29 count, while 9, 30 and 110 do not.
    for (uint8_t s : {10, 29, 30, 9, 110}) akti.Ny({{"id", 9000u + s}}, s);
    anfo.Ny({{"id", 9100}}, 15);
    loka.Ny({{"id", 9200}}, 20);
    loka.Ny({{"id", 9201}}, 100);
    skfa.Ny({{"id", 9300}}, 10);
    // Two from akti, one from anfo and one from loka, where status 100 is left out. The skfa
    // record does not count, although its status is in the range.
    EXPECT_EQ(CountOwnObjects() - foer, 4u);
}

TEST_F(LocalDataTest, TheWipeKeepsOnlyTablesMarkedToBeKept)
{
    Tab tg("tg"), akti("akti");
    const uint32_t tgAntal = tg.data->wRecCnt;
    // Both conditions make sure that there is something to keep and something to delete; without
    // them the checks after the wipe could pass on an empty folder.
    ASSERT_GT(tgAntal, 1u);
    ASSERT_GT(CountOwnEvents(uint8_t(valg_.insNr)), 0u);

    SletLokaleData();

    // Compared byte for byte with what the fixture wrote, so a kept table may not even be saved
    // again with other contents.
    EXPECT_EQ(Fil("data/tg.DAT"), skrevet_.filer.at("data/tg.DAT"));
    EXPECT_EQ(tg.data->wRecCnt, tgAntal);
    EXPECT_FALSE(FileExists(dir_.File("data/akti.DAT")));
    EXPECT_FALSE(FileExists(dir_.File("data/pom.DAT")));
    EXPECT_TRUE(akti.Levende().size() <= 3u) << "only the placeholders stay";
    for (const char* f : {"data/skemabeg.dat", "data/timoak.dat", "data/udplatim.dat", "data/hontim.dat"})
        EXPECT_FALSE(FileExists(dir_.File(f))) << f;
    EXPECT_EQ(CountOwnEvents(uint8_t(valg_.insNr)), 0u);
    EXPECT_EQ(CountOwnPostings(uint8_t(valg_.insNr)), 0u);
    // The emptied stores are saved again as empty files.
    EXPECT_EQ(SaveSkemabeg(), 0);
    // 22 bytes are the header with no section after it.
    EXPECT_EQ(Fil("data/skemabeg.dat").size(), 22u);
}

TEST_F(LocalDataTest, ANewPeriodKeepsTheWeeksAndMonthsItTouchesWithTheDaysOutsideFreed)
{
    // Both dates lie in the middle of a week, so the first and the last week each have days inside
    // and days outside the period.
    const uint32_t s = 20240904, e = 20250305;   // Wednesday to Wednesday
    const std::string foer = Hukommelse();
    ASSERT_EQ(RewritePeriodFiles(s, e), 0);
    EXPECT_EQ(Hukommelse(), foer) << "the tables in memory do not change";
    EXPECT_FALSE(FileExists(dir_.File("data/skemabeg.dat.foer")));

    // Events: the old file's weeks that touch s..e, each whole; records on days outside free.
    const auto gammel = Sektioner(skrevet_.filer.at("data/skemabeg.dat"), 99);
    const auto ny = Sektioner(Fil("data/skemabeg.dat"), 99);
    size_t i = 0;
    int straddlende = 0;
    for (const Sektion& g : gammel) {
        const uint32_t uge = uint32_t(g.nummer);
        // A week is left out only if its seventh day is before s or its first day after e. The
        // counter i moves on only for weeks that are kept, so the new file must hold exactly
        // these, in the old order.
        if (WeekDayToDate(uge, 7) < s || WeekDayToDate(uge, 1) > e) continue;
        ASSERT_LT(i, ny.size());
        const Sektion& n = ny[i++];
        ASSERT_EQ(n.nummer, g.nummer);
        ASSERT_EQ(n.recs.size(), g.recs.size());
        // Record 0 stands for no day and is kept as it was, also in a week that is partly outside.
        EXPECT_EQ(n.recs[0], g.recs[0]);
        bool frie = false, beholdt = false;
        for (size_t r = 1; r < g.recs.size(); ++r) {
            // Byte 48 of an event is its day in the week, which together with the week number
            // gives the date.
            const uint32_t dato = WeekDayToDate(uge, uint8_t(g.recs[r][48]));
            if (dato >= s && dato <= e) {
                EXPECT_EQ(n.recs[r], g.recs[r]);
                beholdt = true;
            } else {
                // The four bytes at offset 4 are zero in a freed record, and everything from
                // offset 8 on is kept. Since the number of records is the same too, record numbers
                // within the week stay valid.
                EXPECT_EQ(U32At(n.recs[r], 4), 0u) << uge << " record " << r;
                EXPECT_EQ(n.recs[r].substr(8), g.recs[r].substr(8));
                frie = true;
            }
        }
        // Counts the weeks that have both freed and kept records. Only the weeks of the two border
        // dates can have both.
        straddlende += frie && beholdt;
    }
    EXPECT_EQ(i, ny.size()) << "no week wholly outside is written";
    EXPECT_EQ(straddlende, 2) << "the weeks of s and e";

    // Postings: months that touch s..e; the other dates' records free.
    struct PostFil {
        const char* navn;
        size_t rs, datoOff;
    };
    for (const PostFil& p : {PostFil{"data/timoak.dat", 31, 19}, PostFil{"data/udplatim.dat", 31, 22},
                             PostFil{"data/hontim.dat", 22, 13}}) {
        const auto gm = Sektioner(skrevet_.filer.at(p.navn), p.rs);
        const auto nm = Sektioner(Fil(p.navn), p.rs);
        // A date divided by 100 gives its month, so 20240904 and 20250305 keep the months 202409
        // to 202503, borders included.
        std::vector<long> forventet, fundet;
        for (const Sektion& g : gm)
            if (g.nummer >= long(s / 100) && g.nummer <= long(e / 100)) forventet.push_back(g.nummer);
        for (const Sektion& n : nm) {
            fundet.push_back(n.nummer);
            for (size_t r = 1; r < n.recs.size(); ++r) {
                const uint32_t dato = U32At(n.recs[r], p.datoOff);
                // Checked in both directions: a date outside must be free, and one inside must
                // still be in use, so freeing too much fails as well.
                if (dato < s || dato > e) EXPECT_EQ(uint8_t(n.recs[r][4]), 0) << p.navn << " " << dato;
                else EXPECT_NE(uint8_t(n.recs[r][4]), 0) << p.navn << " " << dato;
            }
        }
        EXPECT_EQ(fundet, forventet) << p.navn;
    }

    // The files load for the new period; the first week keeps its records, with the days
    // before s free.
    ASSERT_EQ(SetPlanningPeriod(s, e, s), 0);
    ASSERT_EQ(LoadSkemabeg(), 0);
    ASSERT_EQ(LoadTimoak(), 0);
    ASSERT_EQ(LoadUdplatim(), 0);
    ASSERT_EQ(LoadHontim(), 0);
    const TabData* uge1 = SkemabegUgeTabForKolonne(1);
    ASSERT_TRUE(uge1 && uge1->pbTab);
    // The whole week is loaded, with its freed records, so the count equals that of the section in
    // the file.
    EXPECT_EQ(uge1->wRecCnt, ny[0].recs.size());
}

TEST_F(LocalDataTest, AFileThatCannotBeWrittenLeavesEveryFileAndTableAsItWas)
{
    // Each of the four files is refused in turn, because files replaced before the refused one
    // must be put back too.
    for (const char* svigt : {"skemabeg", "timoak", "udplatim", "hontim"}) {
        SCOPED_TRACE(svigt);
        const auto filer = FolderSnapshot(dir_.Path());
        const std::string foer = Hukommelse();
        // Refuses the named file but lets targets with .foer in their name through, so that only
        // the new contents fail and the former file can still be set aside.
        gReplaceFaultHook = [svigt](const std::string& target) {
            return target.find(svigt) == std::string::npos || target.find(".foer") != std::string::npos;
        };
        EXPECT_EQ(RewritePeriodFiles(20240904, 20250305), -1);
        gReplaceFaultHook = nullptr;
        // The whole folder is compared, so a leftover .foer or temporary file fails the test just
        // as a changed data file does.
        EXPECT_EQ(FolderSnapshot(dir_.Path()), filer);
        EXPECT_EQ(Hukommelse(), foer);
    }
}

}  // namespace
