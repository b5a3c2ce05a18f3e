// Load and save of all data: the steps and their order, the data errors that stop the load
// and keep every file, record numbers kept through load and save, failures reported by the
// save, the working copies, the automatic save and the data lock.
#include <atomic>
#include <cctype>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "kit/wndlist.h"
#include "platform/files.h"
#include "platform/fileset.h"
#include "platform/log.h"
#include "platform/messages.h"
#include "platform/profile.h"
#include "store/changes.h"
#include "store/dataerror.h"
#include "store/datalock.h"
#include "store/events.h"
#include "store/loadsave.h"
#include "store/period.h"
#include "store/reorg.h"
#include "store/saveset.h"
#include "store/services.h"
#include "store/services_exchange.h"
#include "store/services_students.h"
#include "store/services_windows.h"
#include "store/store_fixture.h"
#include "support/datafolder_writer.h"
#include "support/folder_snapshot.h"
#include "support/recorder.h"
#include "support/temp_dir.h"

namespace {

// Case-blind comparison of two file names, so that data/MEDA.DAT in a test case finds
// data/meda.DAT as the fixture wrote it, and a path in a message box matches however the system
// spells it.
bool LigeUdenStoreBogstaver(const std::string& a, const std::string& b)
{
    // Unequal lengths end here, which also keeps b[i] in the loop within bounds.
    if (a.size() != b.size()) return false;
    // Each char goes through unsigned char first, since std::tolower is undefined for negative
    // values, and the bytes of Danish letters can be negative as plain char.
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
    return true;
}

class LoadSaveTest : public ::testing::Test {
protected:
    // The globals reset here are shared by the whole process. A gDataAendret left at 1 by an
    // earlier test would show an unsaved change that this test never made.
    void SetUp() override
    {
        gCloseProgressPauseMs = 0;
        gDataAendret = 0;
    }
    // The order matters: an automatic save still running reads the tables that FreeAll releases,
    // so it is waited for first. The counts in gAendringTal are cleared because they decide
    // whether StartAutoSave saves at all, and would otherwise carry over to the next test.
    void TearDown() override
    {
        WaitForAutoSave();
        gSkemaLaast = 0;
        gDataAendret = 0;
        std::memset(&gAendringTal, 0, sizeof gAendringTal);
        FreeAll();
    }
    // Empties memory only and leaves the folder alone. Tests call it between a save and a load, so
    // that what they then check can only have come from the files.
    static void FreeAll()
    {
        EmptyAllTables();
        FreeSkemabeg();
        FreeTimoak();
        FreeUdplatim();
        FreeHontim();
        FreeAktiPrioOrigTab();
    }
    // Must run before Peg, which takes the installation number and version from valg_. Tests
    // damage or remove files between the two calls, so the program's paths point at the folder
    // only once it is in its final state.
    void Skriv(fixture::Valg v = {})
    {
        valg_ = v;
        skrevet_ = fixture::SkrivDataMappe(dir_.Path(), v);
    }
    void Peg()
    {
        gDataSti = dir_.Path();
        gIniFil = dir_.File("ini/karv.ini");
        gInsNr = valg_.insNr;
        gVersion = valg_.version;
        ASSERT_EQ(SetPlanningPeriodFromSettings(), 0);
    }
    std::string Fil(const std::string& rel) const { return dir_.File(rel); }
    std::map<std::string, std::string> Alt() const { return FolderSnapshot(dir_.Path()); }
    // Leaves out what MakeWorkCopies writes, the arbejdskopi folder and files such as
    // data/skemabegkopi.dat. A snapshot from before a restore can then be compared with one from
    // after it, whatever happened to the copies themselves.
    std::map<std::string, std::string> Data() const
    {
        return FolderSnapshot(dir_.Path(), {"arbejdskopi", "kopi.dat"});
    }

    // Members are destroyed in reverse order, so the folder goes last, after the guard and the
    // recorder.
    TempDir dir_;
    UiRecorder ui_;
    StoreGlobalsGuard guard_;
    fixture::Valg valg_;
    // The files as the fixture wrote them, keyed by relative path. The keys give the exact
    // spelling in the folder, which a test needs when it names a file in other letters.
    fixture::Skrevet skrevet_;
};

// An empty folder does not mean empty counts: the load itself leaves 4 records in akti and 2 in
// meda, while sphp has none at all. The save then writes a file for every table but sphp, so a
// table without a single record gets no file.
TEST_F(LoadSaveTest, EmptyFolderLoadsEmptyTablesAndTheFirstSaveWritesThem)
{
    Skriv();
    for (const fixture::Layout& l : fixture::Layouts()) RemoveFile(Fil(std::string("data/") + l.navn + ".DAT"));
    for (const char* f : {"data/skemabeg.dat", "data/timoak.dat", "data/udplatim.dat", "data/hontim.dat"}) RemoveFile(Fil(f));
    Peg();
    ASSERT_EQ(LoadAllData(false), 0);
    EXPECT_EQ(Tab("akti").data->wRecCnt, 4u);
    EXPECT_EQ(Tab("meda").data->wRecCnt, 2u);
    EXPECT_EQ(Tab("sphp").data->wRecCnt, 0u);
    ASSERT_EQ(SaveAllData(false, false), 0);
    for (const fixture::Layout& l : fixture::Layouts())
        EXPECT_EQ(FileExists(Fil(std::string("data/") + l.navn + ".DAT")), std::string(l.navn) != "sphp") << l.navn;
    for (const char* f : {"data/skemabeg.dat", "data/timoak.dat", "data/udplatim.dat", "data/hontim.dat",
                          "data/CntLokaleBeg.dat", "data/aktiprioriteter.dat"})
        EXPECT_TRUE(FileExists(Fil(f))) << f;
    EXPECT_TRUE(ui_.Boxes().empty());
}

TEST_F(LoadSaveTest, StepsRunInOrderAndAFailedLoadRunsNone)
{
    // Static because the lambdas below capture nothing. It therefore outlives the test, and is
    // cleared first in case the test is run repeatedly in one process.
    static std::vector<std::string> trin;
    trin.clear();
    // Each scope lasts to the end of the test, so the recording steps are in force for the
    // successful load and for the failing one after it.
    ServiceScope<ObjectWindowServices> vinduer([](ObjectWindowServices& s) {
        s.LoadLocalElvRel = [] { trin.push_back("elvrel"); };
        s.HentGrupper = [] { trin.push_back("grupper"); };
    });
    ServiceScope<ExchangeServices> udveksling([](ExchangeServices& s) {
        // The entry depends on whether akti already holds its placeholder records when the import
        // starts. If the load ran the import too early, the list would hold the other text and the
        // comparison below would fail.
        s.IndlaesImport = [](bool) {
            trin.push_back(FindPlaceholder999(Tab("akti").def, Tab("akti").data) ? "import" : "import uden pladsholdere");
        };
    });
    ServiceScope<StoreServices> store([](StoreServices& s) { s.InitSlsKoder = [] { trin.push_back("sls"); }; });
    ServiceScope<StudentPlanServices> elevplan([](StudentPlanServices& s) { s.MvImport = [] { trin.push_back("mv"); return true; }; });
    Skriv();
    // The setting starts at 9000, so the value 10000 read further down can only have been written
    // by the load.
    IniWriteString("global", "versionskift", "9000", Fil("ini/karv.ini"));
    Peg();
    ASSERT_EQ(LoadDataWithProgress(), 0);
    EXPECT_EQ(trin, (std::vector<std::string>{"elvrel", "grupper", "import", "sls", "mv"}));
    EXPECT_EQ(ui_.WaitTexts(), (std::vector<std::string>{"HENTER DATA  - ET ØJEBLIK", "HENTER DATA  - ET ØJEBLIK",
                                                         "REORGANISERER DATA - ET ØJEBLIK"}));
    EXPECT_EQ(IniGetInt("global", "versionskift", 0, gIniFil), 10000);

    // Second half: the tables are dropped and the list cleared, then a folder takes the place of
    // data/eb.DAT. The load must give up before the first of the recorded steps, so the list has
    // to stay empty.
    FreeAll();
    trin.clear();
    RemoveFile(Fil("data/eb.DAT"));
    std::filesystem::create_directory(Fil("data/eb.DAT"));
    EXPECT_EQ(LoadDataWithProgress(), kLoadDataFejl);
    EXPECT_TRUE(trin.empty());
}

// A data file that is there but cannot be read, is no regular file, is far too large or does
// not fit its format stops the load with a message that names the file and the cause on a line
// of its own; nothing is saved afterwards and no file changes.
TEST_F(LoadSaveTest, UnreadableOrWrongFilesStopTheLoadAndNothingIsSaved)
{
    // How a case spoils its file. The kinds are applied in the switch below, after a full and
    // valid folder has been written.
    enum Slags { Mappe, RecSize, Afkortet, Ulaeselig, Fifo, Enhed, Kaempe, Markoer, Byttet, UdenHoved };
    struct Case {
        const char* hvad;
        const char* fil;
        Slags slags;
        bool ulaeselig;       // the box of a file that cannot be read (else the data-error box)
        const char* aarsag;   // the cause after "<file>: "
    };
    // Every expected cause is the text after the file name on the last line of the box. Where a
    // size is named, both numbers follow from the damage: akti records are 402 bytes, so a size
    // raised by one reads as 403.
    const Case cases[] = {
        {"table file is a folder", "data/akti.DAT", Mappe, true, "er en mappe"},
        {"table file of another record size", "data/akti.DAT", RecSize, false, "forkert recordstørrelse 403, skal være 402"},
        {"table file in capitals is a folder", "data/MEDA.DAT", Mappe, true, "er en mappe"},
        {"event file is a folder", "data/skemabeg.dat", Mappe, true, "er en mappe"},
        {"posting file ends inside a section", "data/timoak.dat", Afkortet, false, "slutter inde i afsnittet"},
        {"fee file of another record size", "data/hontim.dat", RecSize, false, "forkert recordstørrelse 23, skal være 22"},
        {"table file cannot be read", "data/akti.DAT", Ulaeselig, true, "kan ikke læses: "},
        {"event file cannot be read", "data/skemabeg.dat", Ulaeselig, true, "kan ikke læses: "},
        {"former priorities cannot be read", "data/aktiprioriteter.dat", Ulaeselig, true, "kan ikke læses: "},
        {"one flipped bit in the table marker", "data/akti.DAT", Markoer, false, "filhovedet er beskadiget"},
        {"table files swapped", "data/meda.DAT", Byttet, false, "forkert recordstørrelse 402, skal være 176"},
        {"event file without header or sections", "data/skemabeg.dat", UdenHoved, false, "intet afsnit"},
#ifndef _WIN32
        {"a pipe in place of a table file", "data/akti.DAT", Fifo, true, "er ikke en almindelig fil"},
        {"a pipe in place of the former priorities", "data/aktiprioriteter.dat", Fifo, true, "er ikke en almindelig fil"},
        {"a link to an endless device in place of the event file", "data/skemabeg.dat", Enhed, true,
         "er ikke en almindelig fil"},
        {"an event file with a 2.6 GB zero tail", "data/skemabeg.dat", Kaempe, true, "er for stor: 26000"},
#endif
    };
    // Each case starts from nothing: boxes, tables and the whole data folder are renewed, so
    // damage from one case cannot cause the error expected in the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hvad);
        ui_.Clear();
        FreeAll();
        std::filesystem::remove_all(dir_.Path() + "data");
        Skriv();
        // Written after the fixture's files because two of the cases damage it, and they need a
        // readable file to start from.
        SkrivFileBytes(Fil("data/aktiprioriteter.dat"), "1001;3\n");
        const std::string sti = Fil(c.fil);
        // sti is the name the case asks for, ramt the file that is really there. For data/MEDA.DAT
        // the loop finds data/meda.DAT, which is then removed before the folder in capitals is
        // made. Without this a system that tells the cases apart would keep a good meda.DAT beside
        // it.
        std::string ramt = Fil(c.fil);
        for (const auto& kv : skrevet_.filer)
            if (LigeUdenStoreBogstaver(kv.first, c.fil)) ramt = Fil(kv.first);
        std::string b = LaesFileBytes(ramt);
        switch (c.slags) {
        case Mappe:
            RemoveFile(ramt);
            std::filesystem::create_directory(sti);
            break;
        // Byte 18 lies in the 22-byte header and is the low byte of the record size. Adding one
        // turns 402 into 403 for akti and 22 into 23 for hontim, while the records themselves stay
        // as they were.
        case RecSize: b[18] = char(b[18] + 1); SkrivFileBytes(ramt, b); break;
        // Five bytes are fewer than one posting record of 31, so the last section promises more
        // than the file holds.
        case Afkortet: SkrivFileBytes(ramt, b.substr(0, b.size() - 5)); break;
        case Ulaeselig:
            // Only opening fails, with EACCES; the file keeps its bytes and its rights. Both paths
            // go through NativePath, so that a difference in separators cannot make the hook miss
            // its file.
            gOpenFaultHook = [f = NativePath(ramt)](const std::string& p, const char*) {
                return NativePath(p) == f ? EACCES : 0;
            };
            break;
        // A single flipped bit in the header must be enough to reject the file, even though all
        // sizes still fit.
        case Markoer: b[9] = char(b[9] ^ 0x01); SkrivFileBytes(ramt, b); break;
        // b already holds the bytes of meda, so akti has to be read before it is overwritten. Both
        // files are now wrong, yet only one box is expected: it names meda, with the 402 of akti
        // where 176 belongs.
        case Byttet: {
            const std::string akti = LaesFileBytes(Fil("data/akti.DAT"));
            SkrivFileBytes(Fil("data/akti.DAT"), b);
            SkrivFileBytes(ramt, akti);
            break;
        }
        case UdenHoved: SkrivFileBytes(ramt, std::string(8, '\0') + "ikke et afsnit\n"); break;
#ifndef _WIN32
        // Opening a pipe for reading normally blocks until a writer comes. The load must therefore
        // look at the kind of file before opening it, or this case would hang.
        case Fifo:
            RemoveFile(ramt);
            ASSERT_EQ(::mkfifo(sti.c_str(), 0600), 0);
            break;
        // The link leads to a device that delivers zeros without end, so reading up to the end of
        // the file would never finish.
        case Enhed:
            RemoveFile(ramt);
            ASSERT_EQ(::symlink("/dev/zero", sti.c_str()), 0);
            break;
        // The file grows without 2.6 GB being written here; the added part reads as zeros. The
        // size alone has to stop the load.
        case Kaempe: std::filesystem::resize_file(ramt, 2600000000ull); break;
#endif
        default: break;
        }
        Peg();
        // The huge file is compared by its size only.
        const auto snapshot = [&] { return c.slags == Kaempe ? FolderSnapshot(dir_.Path(), {"skemabeg.dat"}) : Alt(); };
        // Taken after the damage, so the later comparison shows that neither the failed load nor
        // the refused save repaired, replaced or removed anything.
        const auto foer = snapshot();
        const auto t0 = std::chrono::steady_clock::now();
        EXPECT_EQ(LoadAllData(false), kLoadDataFejl);
        EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::seconds(20)) << "the file must not be read";
        // Lifted before the checks, as the snapshot further down has to see the file again.
        gOpenFaultHook = nullptr;
        const auto boxes = ui_.Boxes();
        // Exactly one box, also where two files are wrong: the first error ends the load. The
        // count must hold before boxes[0] is used.
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].caption, "OBS! Data fejl");
        const std::string& tekst = boxes[0].text;
        // The text is split at its last line break: what comes before is the fixed message, what
        // follows is the file and the cause.
        const std::string sidste = tekst.substr(tekst.rfind('\n') + 1);
        const std::string visteFil = NativePath(sti);
        if (c.ulaeselig) {
            char forventet[512];
            // The constant is a printf format that takes the file name, so the expected text is
            // built with the same constant as the program's own.
            std::snprintf(forventet, sizeof forventet, kDataFilUlaeseligTekst, visteFil.c_str());
            EXPECT_TRUE(LigeUdenStoreBogstaver(tekst.substr(0, tekst.rfind('\n')), forventet)) << tekst;
        } else {
            EXPECT_EQ(tekst.substr(0, tekst.rfind('\n')),
                      "Fejl i data filerne. Datastrukturen har en forkert størrelse.\nKontakt KARV-support!");
        }
        // (Windows spells the file as the program names it, a POSIX system as the folder does.)
        EXPECT_TRUE(LigeUdenStoreBogstaver(sidste.substr(0, visteFil.size() + 2), visteFil + ": ")) << sidste;
        EXPECT_NE(sidste.find(c.aarsag), std::string::npos) << sidste;
        EXPECT_TRUE(DataIndlaesningFejlet());
        // The failed load blocks saving. Otherwise tables that were never filled could be written
        // over the files that are still good.
        EXPECT_EQ(SaveAllData(false, false), kSaveIkkeIndlaest);
        EXPECT_EQ(snapshot(), foer);
        // This file was left out of the snapshot, so its size is checked on its own.
        if (c.slags == Kaempe) {
            EXPECT_EQ(FileSize(ramt), 2600000000ll);
        }
        // Takes away the folder, pipe or link of this case. For a link only the link goes, not the
        // device behind it.
        std::filesystem::remove_all(sti);
    }
}

// Points at a record of the first section: the 22-byte header is skipped, then the section's own
// line up to its line break, then rec records. Record 1 of an event file thus starts 99 bytes
// after that line. The file must hold a section with that record, and the pointer is valid only
// until the string is resized.
uint8_t* SektionsRecord(std::string& fil, uint32_t rec, size_t recSize)
{
    const size_t linje = fil.find('\n', 22);
    return reinterpret_cast<uint8_t*>(&fil[linje + 1 + rec * recSize]);
}

// An event and a posting hold the record number of an activity of another installation that
// lies behind the last own activity, beside a deleted and a free slot. The reorganisation of
// the load must leave it where it is.
TEST_F(LoadSaveTest, RecordNumbersHeldByEventsAndPostingsSurviveLoadSaveLoad)
{
    fixture::Valg v;
    // With no sections outside the period, the first section of each file is the one that loads
    // into column 1. SektionsRecord edits that section and tjek reads that column.
    v.afsnitUdenforPerioden = false;
    Skriv(v);
    const fixture::Layout* akti = fixture::FindLayout("akti");
    std::string a = LaesFileBytes(Fil("data/akti.DAT"));
    // Returns a reference into a, worked out anew at each call. It must not be kept past the line
    // that appends a record, as the string may move then.
    auto status = [&](uint32_t r) -> char& { return a[22 + size_t(r) * akti->recSize + akti->statusOffset]; };
    // Makes the table: 1, 2, 5, 6 and 7 are own activities with status 10, 3 is deleted with
    // status 110, 4 is a free slot of zeros and 8 belongs to another installation with status 30.
    // Closing the gaps at 3 and 4 would move 8 and break the references set below.
    for (uint32_t r : {1u, 2u, 5u, 6u, 7u}) status(r) = 10;
    status(3) = char(110);
    std::memset(&a[22 + 4 * size_t(akti->recSize)], 0, size_t(akti->recSize));
    status(8) = 30;
    // Record 9 is a copy of 8 with id 5000 and status 230. The load is expected to turn 230 into
    // 30 and leave the record at number 9.
    std::string ny = a.substr(22 + 8 * size_t(akti->recSize), size_t(akti->recSize));
    fixture::PutU32(reinterpret_cast<uint8_t*>(&ny[0]), 5000);
    ny[akti->statusOffset] = char(230);
    a += ny;
    SkrivFileBytes(Fil("data/akti.DAT"), a);
    std::string ske = LaesFileBytes(Fil("data/skemabeg.dat"));
    // Offset 12 of an event record is its akti_id. It now points at record 8, the foreign
    // activity.
    fixture::PutU32(SektionsRecord(ske, 1, 99) + 12, 8);
    SkrivFileBytes(Fil("data/skemabeg.dat"), ske);
    std::string tim = LaesFileBytes(Fil("data/timoak.dat"));
    // The same reference in a posting, where akti_id lies at offset 11 of the 31 bytes.
    fixture::PutU32(SektionsRecord(tim, 1, 31) + 11, 8);
    SkrivFileBytes(Fil("data/timoak.dat"), tim);
    Peg();

    // Run after each load with the same expectations, so a number that shifts only on the way
    // through the save is caught too. It follows the references from event and posting to the
    // activity and compares the id, because the number alone would not show that the record behind
    // it had changed.
    auto tjek = [&](const char* naar) {
        SCOPED_TRACE(naar);
        Tab t("akti");
        SkeRec s;
        std::memcpy(&s, GetRec(SkemabegUgeTabForKolonne(1), 1, &gSkeTabDef), sizeof s);
        TimoakRec p;
        std::memcpy(&p, GetRec(TimoakMndTabForKolonne(1), 1, &gTimoakTabDef), sizeof p);
        // An assertion, because the number is used as an index into akti in the next lines.
        ASSERT_EQ(s.akti_id, 8u);
        EXPECT_EQ(t.U32(s.akti_id, "id"), 1008u);
        EXPECT_EQ(t.Status(s.akti_id), 30);
        EXPECT_EQ(t.U32(p.akti_id, "id"), 1008u);
        EXPECT_NE(t.U32(3, "id"), 1003u);   // the deleted record is gone
        // Looks for id 5000 among the records in use, leaving out record 0. The result 0 means not
        // found and fails the comparison with 9.
        const uint32_t r5000 = [&] {
            for (uint32_t r = 1; r < t.data->wRecCnt; ++r)
                if (t.Status(r) && t.U32(r, "id") == 5000) return r;
            return 0u;
        }();
        EXPECT_EQ(r5000, 9u);
        EXPECT_EQ(t.Status(r5000), 30);
    };
    ASSERT_EQ(LoadAllData(false), 0);
    tjek("after the first load");
    ASSERT_EQ(SaveAllData(false, false), 0);
    FreeAll();
    ASSERT_EQ(LoadAllData(false), 0);
    tjek("after save and a second load");
}

TEST_F(LoadSaveTest, ASaveThatFailsAnywhereReportsIt)
{
    Skriv();
    Peg();
    ASSERT_EQ(LoadAllData(false), 0);
    const std::string ske = LaesFileBytes(Fil("data/skemabeg.dat"));
    // The change gives the save something to write in pom, the table whose replacement is made to
    // fail.
    Tab("pom").Ny({{"id", 77}}, 10);
    gDataAendret = 1;
    // The hook is asked for each target, and false makes putting that file in place fail. Here
    // only pom.DAT is refused; the other targets go through.
    gReplaceFaultHook = [](const std::string& target) { return target.find("pom.DAT") == std::string::npos; };
    const auto foer = Alt();
    EXPECT_NE(SaveAllData(false, false), 0);
    // The flag stays at 1 after a failed save, so the change still counts as unsaved and can be
    // saved later.
    EXPECT_EQ(gDataAendret.load(), 1);
    EXPECT_EQ(LaesFileBytes(Fil("data/skemabeg.dat")), ske);   // not written after a failed table
    EXPECT_EQ(Alt(), foer);                                     // nor anything else
    EXPECT_EQ(DataFileErrorLine().find(NativePath(Fil("data/pom.DAT")) + ": kan ikke skrives: "), 0u)
        << DataFileErrorLine();
    // The save command tells the user, with the file and the cause on a line of its own.
    EXPECT_NE(SaveDataWithProgress(false, false), 0);
    // Two saves have failed by now but there is one box. SaveAllData only returns an error and
    // leaves the line for DataFileErrorLine; the box comes from SaveDataWithProgress.
    ASSERT_EQ(ui_.Boxes().size(), 1u);
    EXPECT_EQ(ui_.Boxes()[0].caption, "OBS! Data fejl");
    EXPECT_EQ(ui_.Boxes()[0].text, std::string(kGemFejlTekst) + "\n" + DataFileErrorLine());
    EXPECT_EQ(Alt(), foer);

    // The same failure for an event file and for the file of former priorities, which are no
    // tables of the register. Each must make the whole save fail and keep the flag.
    gReplaceFaultHook = [](const std::string& target) { return target.find("skemabeg") == std::string::npos; };
    EXPECT_NE(SaveAllData(false, false), 0);
    gReplaceFaultHook = [](const std::string& target) { return target.find("aktiprioriteter") == std::string::npos; };
    EXPECT_NE(SaveAllData(false, false), 0);
    EXPECT_EQ(gDataAendret.load(), 1);
    gReplaceFaultHook = nullptr;
    // With the hook gone the very same change is saved, and only now is the flag cleared.
    EXPECT_EQ(SaveAllData(false, false), 0);
    EXPECT_EQ(gDataAendret.load(), 0);
}

// The time in data/CntLokaleBeg.dat left out.
std::map<std::string, std::string> UdenTid(std::map<std::string, std::string> s)
{
    // The time follows the last comma. Two saves of equal data at different moments would
    // otherwise differ in this one file and spoil every comparison of old and new. A folder
    // without the file is returned unchanged.
    auto it = s.find("data/CntLokaleBeg.dat");
    if (it != s.end()) it->second = it->second.substr(0, it->second.rfind(','));
    return s;
}

// A save stopped at any step of putting its files in place leaves, after the next load, every
// file old (stopped before its journal was complete) or every file new (after), with a
// "** Info:" line either way and no file of the save left behind. A read-only copy leaves the
// journal alone.
TEST_F(LoadSaveTest, AStoppedSaveIsFinishedOrUndoneByTheNextLoad)
{
    Skriv();
    Peg();
    const auto gammel = UdenTid(Data());
    // Loads the old files and makes the same changes in memory.
    auto aendr = [&] {
        FreeAll();
        for (const auto& kv : Data()) RemoveFile(Fil(kv.first));
        for (const auto& kv : gammel) SkrivFileBytes(Fil(kv.first), kv.second);
        ASSERT_EQ(LoadAllData(false), 0);
        Tab("pom").Ny({{"id", 77}}, 10);
        for (TabData* t : {SkemabegUgeTabForKolonne(3), TimoakMndTabForKolonne(2)}) {
            // The definition has to belong to the table, since it gives the record size that is
            // filled. NewRec runs before GetRec, so the address is taken after the table may have
            // grown. The fill byte is nonzero, so the new records differ from free ones.
            const TabDef* d = t == SkemabegUgeTabForKolonne(3) ? &gSkeTabDef : &gTimoakTabDef;
            std::memset(GetRec(t, NewRec(t, d), d), 0x41, size_t(d->RecSize));
        }
    };
    aendr();
    // One undisturbed save gives the expected new state. It must differ from the old one, or the
    // test could not tell finished from undone.
    ASSERT_EQ(SaveAllData(false, false), 0);
    const auto ny = UdenTid(Data());
    ASSERT_NE(ny, gammel);

    const TempDir logMappe;
    ASSERT_EQ(LogOpen(logMappe.File("karv.log")), 0);
    // Static so that the hook can read it without capturing it.
    static int stopVed;
    // -1 stops the save before its journal is complete; 0 to 6 stop it after that many steps with
    // the journal complete. At -1 the next load must bring back the old files, from 0 onwards the
    // new ones.
    for (stopVed = -1; stopVed <= 6; ++stopVed) {
        SCOPED_TRACE("stopped at " + std::to_string(stopVed));
        aendr();
        // False from the hook ends the save at that point, as if the program had been cut off. The
        // hook is removed before the load, which has to put files in place itself.
        gFileSetStopHook = [](int gjort) { return gjort != stopVed; };
        EXPECT_NE(SaveAllData(false, false), 0);
        gFileSetStopHook = nullptr;
        EXPECT_TRUE(FileExists(Fil(kSaveJournal)));
        // At 0 the journal is complete, so a load would normally finish the save. With gSkemaLaast
        // set the load must succeed without doing so; the flag is cleared again, because the load
        // after this block is the one that finishes it.
        if (stopVed == 0) {
            // A read-only copy loads what is there and leaves the journal and new files be.
            const auto foer = Alt();
            gSkemaLaast = 1;
            FreeAll();
            ASSERT_EQ(LoadAllData(false), 0);
            gSkemaLaast = 0;
            EXPECT_EQ(Alt(), foer);
        }
        FreeAll();
        ASSERT_EQ(LoadAllData(false), 0);
        EXPECT_FALSE(FileExists(Fil(kSaveJournal)));
        for (const auto& kv : Alt()) EXPECT_EQ(kv.first.find(".tmp"), std::string::npos) << kv.first;
        // The comparison covers all data files at once, so a mixture of old and new files fails in
        // either direction.
        EXPECT_EQ(UdenTid(Data()), stopVed < 0 ? gammel : ny);
        const std::string forventet = stopVed < 0 ? "** Info: En afbrudt gemning er rullet tilbage"
                                                  : "** Info: En afbrudt gemning er fuldført";
        EXPECT_EQ(LastSaveJournalRecovery().find(forventet), 0u) << LastSaveJournalRecovery();
        EXPECT_NE(LaesFileBytes(logMappe.File("karv.log")).find(forventet), std::string::npos);
    }
    // The log is closed before logMappe is destroyed, as its file lies in that folder.
    LogClose(0);
}

// Leaving without saving puts back every file the saves of the run wrote, and removes those
// that did not exist at the start.
TEST_F(LoadSaveTest, WorkCopiesBringBackEveryFileTheSavesWrote)
{
    Skriv();
    // eb.DAT is missing when the copies are made but is written by the save below. Restoring must
    // therefore delete it and not merely copy files back.
    RemoveFile(Fil("data/eb.DAT"));
    Peg();
    ASSERT_EQ(LoadAllData(false), 0);
    ASSERT_EQ(MakeWorkCopies(), 0);
    // Taken after MakeWorkCopies, so anything that call wrote outside the copies belongs to the
    // expected state.
    const auto start = Data();
    EXPECT_TRUE(FileExists(Fil("data/skemabegkopi.dat")));
    EXPECT_TRUE(FileExists(Fil("data/timoakkopi.dat")));
    EXPECT_TRUE(FileExists(Fil("data/StartTid.dat")));

    Tab("akti").Ny({{"id", 4242}}, 10);
    Tab("eb").Ny({{"id", 1}}, 10);
    // One new record in each of the four kinds of section file, so all of them differ from their
    // copies after the save.
    for (TabData* t : {SkemabegUgeTabForKolonne(3), TimoakMndTabForKolonne(2), UdplatimMndTabForKolonne(2),
                       HontimMndTabForKolonne(2)}) {
        const TabDef* d = t == SkemabegUgeTabForKolonne(3) ? &gSkeTabDef
                          : t == TimoakMndTabForKolonne(2) ? &gTimoakTabDef
                          : t == UdplatimMndTabForKolonne(2) ? &gUdplatimTabDef
                                                              : &gHontimTabDef;
        const uint32_t r = NewRec(t, d);
        std::memset(GetRec(t, r, d), 0x41, size_t(d->RecSize));
    }
    AktiPrioOrigTab[1] = 3;
    ASSERT_EQ(SaveAllData(false, false), 0);
    // Without this difference the restore could do nothing and the test would still pass.
    ASSERT_NE(Data(), start);
    EXPECT_TRUE(FileExists(Fil("data/eb.DAT")));

    ASSERT_EQ(RestoreWorkCopies(), 0);
    EXPECT_EQ(Data(), start);
    EXPECT_FALSE(FileExists(Fil("data/eb.DAT")));
}

// Without indhold.lst the set of copies counts as incomplete. The restore must then refuse and
// change nothing, even though the other copies are still there.
TEST_F(LoadSaveTest, IncompleteWorkCopiesAreNotUsed)
{
    Skriv();
    Peg();
    ASSERT_EQ(LoadAllData(false), 0);
    ASSERT_EQ(MakeWorkCopies(), 0);
    RemoveFile(Fil("data/arbejdskopi/indhold.lst"));
    const auto foer = Data();
    // A copy with foreign text makes a wrong restore visible: it would end up in
    // data/skemabeg.dat. Data() leaves the copy itself out, so foer stays comparable.
    SkrivFileBytes(Fil("data/skemabegkopi.dat"), "noget andet");
    EXPECT_NE(RestoreWorkCopies(), 0);
    EXPECT_EQ(Data(), foer);
}

TEST_F(LoadSaveTest, AutomaticSaveOnlyWhenOwnEventsOrPostingsWait)
{
    Skriv();
    Peg();
    ASSERT_EQ(LoadAllData(false), 0);
    std::memset(&gAendringTal, 0, sizeof gAendringTal);   // no own change waits to be sent
    const std::string pom = LaesFileBytes(Fil("data/pom.DAT"));
    // A changed table and a set gDataAendret are not enough for the automatic save. pom.DAT must
    // keep its bytes and the flag its value, as no own event or posting is counted.
    Tab("pom").Ny({{"id", 77}}, 10);
    gDataAendret = 1;
    StartAutoSave();
    WaitForAutoSave();
    EXPECT_EQ(LaesFileBytes(Fil("data/pom.DAT")), pom);
    EXPECT_EQ(gDataAendret.load(), 1);

    // The automatic save leaves the window list to the user interface thread.
    UiWnd vindue = reinterpret_cast<UiWnd>(intptr_t(0x4711));
    ASSERT_EQ(AddWndList(vindue), 0);
    // One new posting is enough to start it. The save then covers all data, so the pom record from
    // the first half is written as well.
    gAendringTal.NyPost = 1;
    StartAutoSave();
    WaitForAutoSave();
    EXPECT_NE(LaesFileBytes(Fil("data/pom.DAT")), pom);
    EXPECT_EQ(gDataAendret.load(), 0);
    EXPECT_TRUE(ui_.MessagesOf(UM_PLAN_REFRESH).empty());
    // The same save called directly sends the listed window exactly one refresh, which proves that
    // the empty list above was not due to the window being unknown.
    ASSERT_EQ(SaveAllData(false, false), 0);
    EXPECT_EQ(ui_.MessagesOf(UM_PLAN_REFRESH).size(), 1u);
    // The window list outlives the test, so the entry is taken out again.
    RemoveWndList(vindue);
}

TEST_F(LoadSaveTest, AChangeWhileTheAutomaticSaveRunsStartsNoSecondOne)
{
    Skriv();
    Peg();
    ASSERT_EQ(LoadAllData(false), 0);
    gAendringTal.NyBeg = 1;
    gDataAendret = 1;
    // Shared between the test and the hook, which runs on the saving thread. inde says that the
    // save has reached akti.DAT, slip lets it go on. They are static so the hook captures nothing,
    // and are reset because they keep their values between runs.
    static std::mutex m;
    static std::condition_variable cv;
    static bool inde, slip;
    static std::atomic<int> gemninger;
    inde = slip = false;
    gemninger = 0;
    // Holds the save at akti.DAT until the test sets slip, and counts how often a save gets that
    // far. Other files pass straight through. The waits test a condition, so a signal sent before
    // the wait begins is not lost.
    gReplaceFaultHook = [](const std::string& target) {
        if (target.find("akti.DAT") == std::string::npos) return true;
        ++gemninger;
        std::unique_lock<std::mutex> l(m);
        inde = true;
        cv.notify_all();
        cv.wait(l, [] { return slip; });
        return true;
    };
    StartAutoSave();
    {
        std::unique_lock<std::mutex> l(m);
        // From here on the first save is certain to be in progress, so the starts below meet it
        // without relying on timing.
        cv.wait(l, [] { return inde; });
    }
    // A new change and two further starts while the first save is held. Neither start may begin
    // another save, so the counter must still be 1 at the end.
    gDataAendret = 1;
    StartAutoSave();
    StartAutoSave();
    {
        std::lock_guard<std::mutex> l(m);
        // Set under the mutex, so the waiting save cannot miss it between testing the condition
        // and going to sleep.
        slip = true;
    }
    cv.notify_all();
    WaitForAutoSave();
    EXPECT_EQ(gemninger.load(), 1);
    EXPECT_FALSE(gAutoGemRec.Koerer.load());
}

// Records are added on one thread while another saves again and again: every saved file holds
// only whole records, because both take the data lock.
TEST_F(LoadSaveTest, SavesDuringChangesNeverHoldHalfRecords)
{
    Skriv();
    Peg();
    ASSERT_EQ(LoadAllData(false), 0);
    Tab pom("pom");
    const int navn = pom.F("Projektområde");
    // The field's place comes from the table definition. Writer and checker use the same offset,
    // in memory and in the file.
    const int32_t navnOff = pom.def->Felt[navn].Offset;
    std::atomic<bool> stop{false};
    std::thread skriver([&] {
        for (uint32_t i = 0; !stop && i < 20000; ++i) {
            // Held from NewRec until the status is set. NewRec may move the table, so rec is good
            // only while nobody else can change it, and a save in between would store an id
            // without its name.
            DataLock laas;
            const uint32_t r = NewRec(pom.data, pom.def);
            uint8_t* rec = GetRec(pom.data, r, pom.def);
            // Id and name come from the same i: 57 gives id 100057 and name p57. The reader can
            // thus work out the name from the id and detect a record that was only half filled.
            WrU32(rec, 100000 + i);
            std::snprintf(reinterpret_cast<char*>(rec + navnOff), 11, "p%u", unsigned(i % 100000));
            SetRecStatus(r, pom.def, pom.data, 10);
        }
    });
    const fixture::Layout* l = fixture::FindLayout("pom");
    for (int runde = 0; runde < 5; ++runde) {
        ASSERT_EQ(SaveAllData(false, false), 0);
        const std::string b = LaesFileBytes(Fil("data/pom.DAT"));
        // After the 22-byte header the file must consist of whole records, or the walk below would
        // read across their borders.
        ASSERT_EQ((b.size() - 22) % size_t(l->recSize), 0u);
        // Starts after record 0, which holds no added record.
        for (size_t off = 22 + size_t(l->recSize); off < b.size(); off += size_t(l->recSize)) {
            const uint8_t* rec = reinterpret_cast<const uint8_t*>(b.data() + off);
            const uint32_t id = RdU32(rec);
            // Free records and the fixture's own ones, with ids below 100000, do not follow the
            // rule for names.
            if (rec[l->statusOffset] == 0 || id < 100000) continue;
            char vent[16];
            std::snprintf(vent, sizeof vent, "p%u", unsigned(id - 100000));
            ASSERT_STREQ(reinterpret_cast<const char*>(rec + navnOff), vent) << "record at " << off;
        }
    }
    // The writer leaves its loop at the next round, or has already stopped at 20000 records; it is
    // joined before the locals it uses by reference are gone.
    stop = true;
    skriver.join();
}

}  // namespace
