/*
 * Checks the question asked at exit and what ExitSaveOrRestore does to the data files. The fixture
 * builds a small data folder, loads and saves it, and takes work copies before anything is
 * changed. Each case then makes one change in memory only and one on disk only, sets the flags and
 * runs the exit. Comparing the two files afterwards tells the outcomes apart: a save brings the
 * memory change to disk, a restore undoes the disk change, and an untouched folder shows neither.
 */
#include "shell/exitsave.h"

#include <string>

#include <gtest/gtest.h>

#include "platform/files.h"
#include "shell/settings.h"
#include "shell/startup.h"
#include "store/dictionary.h"
#include "store/globals.h"
#include "store/loadsave.h"
#include "store/period.h"
#include "store/tabdata.h"
#include "store/tabfile.h"
#include "support/recorder.h"
#include "support/temp_dir.h"

namespace {

TEST(ExitQuestion, ShowsTheUnsavedSpanWithoutWholeDays)
{
    // 90125 seconds are one day, 1 hour, 2 minutes and 5 seconds; the day is dropped and 01:02:05
    // remains. A negative span shows as zero.
    EXPECT_EQ(ExitWithoutSaveText(86400 + 3600 + 2 * 60 + 5),
              "Vil du afslutte uden af gemme data?\nData der er lavet indenfor tiden: 01:02:05 vil IKKE blive gemt!"
              "\n\nVil du fortsætte?");
    EXPECT_NE(ExitWithoutSaveText(-5).find("00:00:00"), std::string::npos);
}

class ExitTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // No pause at the progress display, so the cases do not wait.
        gCloseProgressPauseMs = 0;
        gDataSti = dir.Path();
        CreateFolder(dir.File("data"));
        CreateFolder(dir.File("ini"));
        gIniFil = dir.File("ini/karv.ini");
        SkrivFileBytes(gIniFil, "[global]\r\ninsnr=7\r\nfradato=20240801\r\ntildato=20250731\r\nlasdato=20240801\r\n");
        gInsNr = 7;
        ASSERT_EQ(SetPlanningPeriodFromSettings(), 0);
        ASSERT_NE(LoadAllData(false), kLoadDataFejl);
        // The order matters: the save creates the files, the work copies are taken from them, and
        // meda then holds the bytes that a restore must bring back.
        ASSERT_EQ(SaveAllData(false, false), 0);
        ASSERT_EQ(MakeWorkCopies(), 0);
        meda = LaesFileBytes(dir.File("data/meda.DAT"));
    }
    void TearDown() override
    {
        FreeAllTabs();
        // The cases set these four flags, so the next test gets them back at fixed values.
        gSkemaLaast = 0;
        gSuperKarv = 0;
        gAutoGem = 1;
        gGemVedAfslut = 1;
    }
    // A change in memory only: a save writes it, a restore leaves the file as it was.
    void ChangeInMemory()
    {
        TabDef* def;
        TabData* data;
        ASSERT_EQ(FindTabByName("meda", &def, &data), 0);
        // Record number 0 means that none could be made. The new record is what later makes a
        // saved file longer than the reference.
        uint32_t n = NewRec(data, def);
        ASSERT_NE(n, 0u);
        GetRec(data, n, def)[def->Felt[def->iStatus].Offset] = 10;
        MarkAllDirty(def, data);
    }
    // An event file of an older data version holding one empty week: a file the loader takes,
    // with bytes that no save of this run writes.
    static std::string WrittenSinceStart()
    {
        uint8_t h[kRecSizeHeaderLgd];
        EncodeRecSizeHeader(h, 9999, 0, 99);
        // The length is passed along because the header is binary and may hold zero bytes, which
        // would otherwise end the string.
        return std::string(reinterpret_cast<char*>(h), sizeof h) + "202436 0\n";
    }
    TempDir dir;
    std::string meda;
};

TEST_F(ExitTest, WritingCopiesSaveOrRestore_OthersLeaveTheFilesAlone)
{
    // The question is whether to leave without saving, so Yes restores and No saves. Read-only and
    // the central edition come before the other switches: neither asks, and both leave the files
    // alone.
    enum Outcome { Untouched, Saved, Restored };
    struct Case {
        const char* name;
        bool readOnly, superKarv, exitNoSave, autoGem;
        UiAnswer answer;
        bool asked;
        Outcome outcome;
    } cases[] = {
        {"automatic save", false, false, false, true, UiAnswer::Yes, false, Saved},
        {"exit without saving", false, false, true, true, UiAnswer::Yes, false, Restored},
        {"no automatic save, Yes", false, false, false, false, UiAnswer::Yes, true, Restored},
        {"no automatic save, No", false, false, false, false, UiAnswer::No, true, Saved},
        {"read-only", true, false, false, false, UiAnswer::Yes, false, Untouched},
        {"central edition", false, true, true, true, UiAnswer::Yes, false, Untouched},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An earlier case may have saved its record, so the file is put back and the tables are
        // dropped and loaded anew. Otherwise the changes would pile up from case to case.
        SkrivFileBytes(dir.File("data/meda.DAT"), meda);
        FreeAllTabs();
        ASSERT_NE(LoadAllData(false), kLoadDataFejl);
        ChangeInMemory();
        // A file the run has written since its start (as the automatic save would).
        SkrivFileBytes(dir.File("data/skemabeg.dat"), WrittenSinceStart());
        gSkemaLaast = c.readOnly;
        gSuperKarv = c.superKarv;
        // The table's column is the reverse of the global: exit without saving is gGemVedAfslut =
        // 0.
        gGemVedAfslut = c.exitNoSave ? 0 : 1;
        gAutoGem = c.autoGem;
        UiRecorder ui;
        ui.Answer(c.answer);

        ExitSaveOrRestore();

        auto boxes = ui.Boxes();
        ASSERT_EQ(boxes.size(), c.asked ? 1u : 0u);
        if (c.asked) {
            EXPECT_EQ(boxes[0].caption, "Gemme data");
            EXPECT_EQ(boxes[0].buttons, UiButtons::YesNo);
            EXPECT_EQ(boxes[0].icon, UiIcon::Warning);
            // No is the default button, so a hasty Enter saves the data.
            EXPECT_EQ(boxes[0].dflt, UiAnswer::No);
        }
        const std::string medaNow = LaesFileBytes(dir.File("data/meda.DAT"));
        const std::string events = LaesFileBytes(dir.File("data/skemabeg.dat"));
        switch (c.outcome) {
        case Saved:
            // The record added in memory has reached the disk, and the event file has been
            // replaced as well.
            EXPECT_GT(medaNow.size(), meda.size());
            EXPECT_NE(events, WrittenSinceStart());
            break;
        case Restored:
            EXPECT_EQ(medaNow, meda);
            // The reference alone would also fit an untouched folder; the changed event file is
            // what proves that a restore took place.
            EXPECT_NE(events, WrittenSinceStart());
            break;
        case Untouched:
            EXPECT_EQ(medaNow, meda);
            EXPECT_EQ(events, WrittenSinceStart());
            break;
        }
    }
}

}  // namespace
