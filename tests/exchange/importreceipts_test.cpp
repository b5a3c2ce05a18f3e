// The server's receipts for exported events, postings and plan rows: every outcome per kind,
// receipts that name rows they must not change, keys out of range, and the round trip from
// the export file through receipts made from its lines back to an export that sends nothing
// twice.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "import_fixture.h"
#include "store/postings.h"

namespace {

using Lines = std::vector<std::string>;

class ReceiptTest : public ImportSectionTest {
protected:
    // The school, exported once: its new rows are 0x50, its deletions 0x78.
    void Skole()
    {
        Toem();
        ASSERT_EQ(LoadSkemabeg(), 0);
        ASSERT_EQ(LoadTimoak(), 0);
        eksfix::SkrivFlag(gIniFil);
        s = eksfix::LavSkole();
        Indekser();
        ASSERT_EQ(WriteExportFile(), 0) << ExportFileError();
    }
    static uint32_t Status(int kol, uint32_t r) { return Raekke(kol, r).Status; }
    static void SaetStatus(int kol, uint32_t r, uint32_t st)
    {
        SkeRec x = Raekke(kol, r);
        x.Status = st;
        SkrivSkeRow(SkemabegUgeTabForKolonne(kol), r, x);
    }
    static void SaetPostStatus(uint32_t md, uint32_t r, uint8_t st)
    {
        TimoakRec p = Post(md, r);
        p.Status = st;
        SkrivTimoakRow(TimoakMndTabForKolonne(MonthToColumn(md)), r, p);
    }
    static int Antal(const std::string& t, const std::string& del)
    {
        int n = 0;
        for (size_t p = t.find(del); p != std::string::npos; p = t.find(del, p + 1)) ++n;
        return n;
    }
    eksfix::Skole s{};
};

// Week column 2 holds two three-row events (rows 1-3 and 4-6), column 3 a single row and a
// deleted two-row event (rows 2-3, exported as a deletion).
TEST_F(ReceiptTest, AnSMinusFreesOrMarksTheWholeChainOfItsFirstRow)
{
    const struct {
        const char* kvittering;
        uint32_t status;
        uint8_t fejl, konflikt;
    } cases[] = {
        {"2024,33,2,0,0", 0x00, 0, 0},
        {"2024,33,2,9,0", 0x64, 9, 0},
        {"2024;33;2;9;6", 0x66, 9, 6},
    };
    for (const auto& c : cases) {
        Skole();
        ASSERT_EQ(Status(3, 2), 0x78u);
        Importer(std::string("@S-\n") + c.kvittering + "\n");
        for (uint32_t r : {2u, 3u}) {
            EXPECT_EQ(Status(3, r), c.status) << c.kvittering << " row " << r;
            EXPECT_EQ(+Raekke(3, r).Fejl, c.fejl) << c.kvittering;
            EXPECT_EQ(+Raekke(3, r).Konflikt, c.konflikt) << c.kvittering;
        }
        EXPECT_EQ(Status(3, 1), 0x50u) << "the row before the chain stays";
    }
}

TEST_F(ReceiptTest, AnSPlusAppliesToTheWholeChainFromItsFirstRow)
{
    const struct {
        const char* kvittering;
        uint32_t status[3];
        uint8_t fejl, konflikt;
        uint32_t id;
    } cases[] = {
        // Taken, naming the chain's second row: the server's id, update time and times.
        {"2024,32,2,0,805,850,9001,20240901120000.5", {0x60, 0x60, 0x60}, 0, 0, 9001},
        // Refused; the faulty row is 0x45; a conflict, or a clash error without one, adds 0x02.
        {"2024,32,1,5,805,850,1,0", {0x45, 0x44, 0x44}, 5, 0, 0},
        {"2024,32,1,29,805,850,2,0", {0x46, 0x47, 0x46}, 29, 0, 0},
        {"2024,32,3,17,805,850,3,0", {0x46, 0x46, 0x47}, 17, 0, 0},
        {"2024,32,1,28,805,850,0,0", {0x46, 0x46, 0x46}, 28, 0, 0},
        {"2024,32,1,39,805,850,0,0", {0x46, 0x46, 0x46}, 39, 0, 0},
        {"2024,32,1,5,805,850,3,7", {0x46, 0x46, 0x47}, 5, 7, 0},
    };
    for (const auto& c : cases) {
        Skole();
        // The whole status word is set: a mark of an outside change goes with the receipt.
        SaetStatus(2, 1, 0x1050);
        Importer(std::string("@S+\n") + c.kvittering + "\n");
        for (uint32_t r = 1; r <= 3; ++r) {
            const SkeRec x = Raekke(2, r);
            EXPECT_EQ(+x.Status, c.status[r - 1]) << c.kvittering << " row " << r;
            EXPECT_EQ(+x.Fejl, c.fejl) << c.kvittering;
            EXPECT_EQ(+x.Konflikt, c.konflikt) << c.kvittering;
            EXPECT_EQ(+x.Starttid, 805u);
            EXPECT_EQ(+x.Sluttid, 850u);
            EXPECT_EQ(+x.id, c.id) << c.kvittering;
            EXPECT_EQ(+x.opdtid, c.id ? 20240901120000.5 : 0.0) << c.kvittering;
        }
        EXPECT_EQ(Status(2, 4), 0x50u) << c.kvittering << ": the next event stays";
    }
}

// A receipt never reaches the middle of a chain or a free row, and a key out of range is
// logged and changes nothing.
TEST_F(ReceiptTest, ReceiptsForRowsTheyMustNotChangeOrWithKeysOutOfRangeChangeNothing)
{
    Skole();
    SaetStatus(2, 4, 0);   // the second event's first row, free
    SaetStatus(2, 5, 0);
    SaetStatus(2, 6, 0);
    SaetPostStatus(202409, 2, 0);
    const std::string foer = Tabeller();
    const Lines s = {
        "@S-",
        "2024,33,3,0,0",           // the second row of a chain
        "2024,32,4,0,0",           // a free row
        "2023,32,1,0,0",           // a year outside the period
        "2025,32,1,0,0",           // a week after the period
        "2024,0,1,0,0",            // week 0
        "2024,53,1,0,0",           // 2024 has 52 weeks
        "2024,32,0,0,0",           // record 0
        "2024,32,99,0,0",          // record past the table
        "2024,32,1,256,0",         // error past a byte
        "2024,32,1,9,-1",          // a negative conflict
        "2024,32,1",               // too few values
        "-9223372036854775809,32,1,0,0",
        "@S+",
        "2024,32,4,0,800,845,1,1", // a free row
        "2024,32,1,0,2500,845,1,1",// a time that is none
        "2024,32,1,0,800,845,-1,1",// a negative id
        "2024,32,1,5,800,845,1,300",
        "@B-",
        "2024,13,1,0,0",           // month 13
        "2024,9,2,0,0",            // a free posting
        "2024,7,1,0,0",            // before the period
        "@B+",
        "2024,9,3,0,1",            // past the month's postings
        "2024,9,2,0,1",            // a free posting
        "2024,9,1,0,4294967296",   // an id past 32 bits
        "@ffpg+",
        "1;99;0",                  // a record past the table
        "1;1;256",
        "@ffgrund-",
        "2;-5",
    };
    std::string tekst;
    for (const std::string& l : s) tekst += l + "\n";
    Importer(tekst);
    EXPECT_EQ(Tabeller(), foer);
    EXPECT_EQ(Antal(importLog, "Kvittering i afsnittet"), 25) << importLog;
    EXPECT_NE(importLog.find("data\\imp.dat, linje 3:\nKvittering i afsnittet S- er ikke brugt"), std::string::npos)
        << importLog;
    EXPECT_NE(Log().find("** Fejl: timoakNewRetur() - no: 3 er større end wRecCnt. Ugyldig værdi i importlinje"),
              std::string::npos)
        << Log();
}

TEST_F(ReceiptTest, PostingReceiptsByTheirOutcome)
{
    const struct {
        const char* afsnit;
        const char* kvittering;
        uint8_t foer;      // the posting's status before (0: as the export left it)
        uint8_t status;
        uint8_t fejl, konflikt;
        uint32_t id;
    } cases[] = {
        {"B+", "2024,9,1,0,7001", 0, 0x60, 0, 0, 7001},
        // Deleted after the export: taken, it stays marked deleted so that the deletion goes next.
        {"B+", "2024,9,1,0,7001", 0x58, 0x68, 0, 0, 7001},
        {"B+", "2024,9,1,5,0", 0x58, 0x00, 0, 0, 0},
        {"B+", "2024,9,1,5,0", 0, 0x44, 5, 0, 0},
        {"B+", "2024;9;1;5;3", 0, 0x46, 5, 3, 0},
        {"B-", "2024,10,2,0,0", 0, 0x00, 0, 0, 700001},
        {"B-", "2024,10,2,4,0", 0, 0x64, 4, 0, 700001},
        {"B-", "2024,10,2,4,6", 0, 0x66, 4, 6, 700001},
    };
    for (const auto& c : cases) {
        Skole();
        const uint32_t md = c.afsnit[1] == '+' ? 202409 : 202410;
        const uint32_t r = c.afsnit[1] == '+' ? 1 : 2;
        if (c.foer) SaetPostStatus(md, r, c.foer);
        Importer(std::string("@") + c.afsnit + "\n" + c.kvittering + "\n");
        const TimoakRec p = Post(md, r);
        EXPECT_EQ(+p.Status, c.status) << c.afsnit << " " << c.kvittering;
        EXPECT_EQ(+p.Fejl, c.fejl) << c.kvittering;
        EXPECT_EQ(+p.Konflikt, c.konflikt) << c.kvittering;
        EXPECT_EQ(+p.id, c.id) << c.kvittering;
    }
}

TEST_F(ReceiptTest, ZeroKeysOfAPostingReceiptAreLoggedAndDuringAForeignImportPairsAreEntered)
{
    Skole();
    gFremmedImport = true;
    Importer("@B+\n2024,9,1,0,7001\n2024,9,2,5,0\n0,9,1,0,1\n");
    EXPECT_NE(Log().find("** Fejl: timoakNewRetur() - aar: 0 mnd: 9 no: 1. Ugyldig værdi i importlinje"),
              std::string::npos);
    // Both postings keep a status (taken and refused): their pair (a1, m1) is entered once.
    int par = 0;
    const Felt st{&gTabDef_aakrel, "Status"}, a{&gTabDef_aakrel, "akti_id"}, m{&gTabDef_aakrel, "anfo_id"};
    for (uint32_t n = 1; n < gTabData_aakrel.wRecCnt; ++n) {
        const uint8_t* rec = GetRec(&gTabData_aakrel, n, &gTabDef_aakrel);
        if (GetU8(rec, st) == 20 && GetU32(rec, a) == s.a1 && GetU32(rec, m) == s.m1) ++par;
    }
    EXPECT_EQ(par, 1);
}

TEST_F(ReceiptTest, PlanReceiptsReadPastForeignLinesAndEndOnlyAtTheNextOwnSection)
{
    Skole();
    TabDef* def = &gTabDef_ffpg;
    const auto st = [&](TabDef* d, TabData* t, uint32_t r) { return GetRecStatus(t, r, d); };
    const auto fejl = [&](TabDef* d, TabData* t, uint32_t r) {
        return GetRec(t, r, d)[d->Felt[FindFieldByName(d, "Fejl")].Offset];
    };
    ASSERT_EQ(st(def, &gTabData_ffpg, 1), 0x50);
    ASSERT_EQ(st(&gTabDef_ffgrund, &gTabData_ffgrund, 2), 0x78);
    // Plan group 2 deleted here after the export.
    SetRecStatus(2, def, &gTabData_ffpg, 0x58);
    Importer("@ffpg+\n8801;1;0\n#ffpg\n8802;2;0\n@ffgrund-\n2;7\n@ffpgrel+\n0;1;12\n");
    EXPECT_EQ(st(def, &gTabData_ffpg, 1), 0x20);
    EXPECT_EQ(RdU32(GetRec(&gTabData_ffpg, 1, def)), 8801u);
    EXPECT_EQ(st(def, &gTabData_ffpg, 2), 0x28) << "read past the '#' line; the deletion goes next";
    EXPECT_EQ(RdU32(GetRec(&gTabData_ffpg, 2, def)), 8802u);
    EXPECT_EQ(st(&gTabDef_ffgrund, &gTabData_ffgrund, 2), 0x64);
    EXPECT_EQ(fejl(&gTabDef_ffgrund, &gTabData_ffgrund, 2), 7);
    EXPECT_EQ(st(&gTabDef_ffpgrel, &gTabData_ffpgrel, 1), 0x44);
    EXPECT_EQ(fejl(&gTabDef_ffpgrel, &gTabData_ffpgrel, 1), 12);
    EXPECT_EQ(importLog.find("Kvittering"), std::string::npos) << importLog;
}

// ---- the round trip -----------------------------------------------------------------------

// The server's answer to an export file, as the central system gives it: every addition taken
// with a new id, except the refusals named (by the export line), every deletion taken.
struct Svar {
    std::map<std::string, std::string> afvis;   // export line -> "error,faulty row or conflict"
    uint32_t naesteId = 90000;
};

std::string Kvitteringer(const Lines& eksport, Svar& svar)
{
    std::string ud, afsnit;
    for (const std::string& l : eksport) {
        if (!l.empty() && l[0] == '@') {
            afsnit = l;
            const bool plan = l.rfind("@ff", 0) == 0;
            if (l == "@S-" || l == "@S+" || l == "@B-" || l == "@B+" ||
                (plan && (l.back() == '-' || l.back() == '+')))
                ud += l + "\n";
            continue;
        }
        const auto v = ImportVaerdier(l.substr(afsnit == "@S-" || afsnit == "@B-" || afsnit.rfind("@ff", 0) == 0 ? 0 : 1),
                                      afsnit.rfind("@ff", 0) == 0 ? ";" : ",");
        const auto afvist = svar.afvis.find(l);
        if (afsnit == "@S-" || afsnit == "@B-") {
            ud += v[0] + "," + v[1] + "," + v[2] + "," + (afvist != svar.afvis.end() ? afvist->second : "0,0") + "\n";
        } else if (afsnit == "@S+" && (l[0] == 'N' || l[0] == 'T')) {
            // The year of the ISO week of the line's date.
            uint32_t uge = 0;
            int dag = 0;
            DateToWeek(uint32_t(std::stoul(v[0])), &uge, &dag);
            const std::string tider = l[0] == 'T' ? v[3] + "," + v[4] : "800,845";
            const std::string hoved = std::to_string(uge / 100) + "," + v[1] + "," + v[2] + ",";
            if (afvist != svar.afvis.end())
                ud += hoved + afvist->second.substr(0, afvist->second.find(',')) + "," + tider + "," +
                      afvist->second.substr(afvist->second.find(',') + 1) + "\n";
            else
                ud += hoved + "0," + tider + "," + std::to_string(svar.naesteId++) + ",20241001120000\n";
        } else if (afsnit == "@B+" && l[0] == 'T') {
            ud += v[0].substr(0, 4) + "," + v[1] + "," + v[2] + "," +
                  (afvist != svar.afvis.end() ? afvist->second : "0," + std::to_string(svar.naesteId++)) + "\n";
        } else if (afsnit.rfind("@ff", 0) == 0 && afsnit.back() == '-') {
            ud += v[1] + ";0\n";
        } else if (afsnit.rfind("@ff", 0) == 0 && afsnit.back() == '+') {
            ud += std::to_string(svar.naesteId++) + ";" + v.back() + ";0\n";
        }
    }
    return ud;
}

TEST_F(ReceiptTest, ReceiptsMadeFromTheExportFileCloseEveryExportedRowAndTheNextExportSendsNothingTwice)
{
    Skole();
    Svar svar;
    svar.afvis["N20240806,32,4,4,0"] = "29,2,0";   // the second three-row event: a clash on its second row
    svar.afvis["T20241001,10,1,500"] = "5,3";      // the third posting: error 5, conflict 3
    const Lines foerste = Linjer();
    const std::string kvitteringer = Kvitteringer(foerste, svar);
    ASSERT_NE(kvitteringer.find("@S+\n2024,32,1,0,800,845,90000,"), std::string::npos) << kvitteringer;
    const ImportLaesning r = Importer(kvitteringer);
    ASSERT_FALSE(r.Fejl);
    EXPECT_EQ(importLog, "");

    // Events: taken with the ids in order, the refused one marked, the deletion freed.
    for (uint32_t rk = 1; rk <= 3; ++rk) {
        EXPECT_EQ(Status(2, rk), 0x60u);
        EXPECT_EQ(+Raekke(2, rk).id, 90000u);
        EXPECT_EQ(Status(2, rk + 3), rk == 2 ? 0x47u : 0x46u);
        EXPECT_EQ(+Raekke(2, rk + 3).Fejl, 29);
    }
    EXPECT_EQ(Status(3, 1), 0x60u);
    EXPECT_EQ(+Raekke(3, 1).id, 90001u);
    EXPECT_EQ(+Raekke(3, 1).Starttid, 815u);
    EXPECT_EQ(Status(3, 2), 0u);
    EXPECT_EQ(Status(3, 3), 0u);
    EXPECT_EQ(Status(5, 2), 0x60u);
    EXPECT_EQ(Status(5, 1), 0x40u) << "an event with nothing to send was not exported and stays new";
    // Postings.
    EXPECT_EQ(+Post(202409, 1).Status, 0x60);
    EXPECT_EQ(+Post(202409, 2).Status, 0x60);
    EXPECT_EQ(+Post(202409, 2).id, 90004u);
    EXPECT_EQ(+Post(202410, 1).Status, 0x46);
    EXPECT_EQ(+Post(202410, 1).Fejl, 5);
    EXPECT_EQ(+Post(202410, 1).Konflikt, 3);
    EXPECT_EQ(+Post(202410, 2).Status, 0);
    // Plan rows: the new plan group got an id, the deleted plan row is free.
    EXPECT_EQ(GetRecStatus(&gTabData_ffpg, 1, &gTabDef_ffpg), 0x20);
    EXPECT_NE(RdU32(GetRec(&gTabData_ffpg, 1, &gTabDef_ffpg)), 0u);
    EXPECT_EQ(GetRecStatus(&gTabData_ffgrund, 2, &gTabDef_ffgrund), 0);

    // The next export: no row closed by a receipt is sent again; the refused additions are
    // sent anew, as any addition not known to the server.
    ASSERT_EQ(WriteExportFile(), 0) << ExportFileError();
    const auto tidslinjer = [](const Lines& l) {
        Lines t;
        for (const std::string& x : l)
            if (!x.empty() && (x[0] == 'N' || x[0] == 'T')) t.push_back(x);
        return t;
    };
    EXPECT_TRUE(Afsnit("@S-").empty());
    EXPECT_EQ(tidslinjer(Afsnit("@S+")), Lines{"N20240806,32,4,4,0"});
    EXPECT_TRUE(Afsnit("@B-").empty());
    EXPECT_EQ(tidslinjer(Afsnit("@B+")), Lines{"T20241001,10,1,500"});
    for (const char* t : {"@ffpg-", "@ffpgrel-", "@ffpp-", "@ffgrund-", "@ffpertab-", "@fftaltab-"})
        EXPECT_TRUE(Afsnit(t).empty()) << t;
}

}  // namespace
