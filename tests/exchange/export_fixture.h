// The fixture of the export tests: empty tables and stores for the planning period of
// installation 5, a data folder with data\ and a program log, the school's group names behind
// the group service, and the program-wide values the export reads put back afterwards.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "exchange/exportfile.h"
#include "exchange/exportparts.h"
#include "export_school.h"
#include "platform/files.h"
#include "platform/log.h"
#include "platform/statescope.h"
#include "shell/settings.h"
#include "store/services_exchange.h"
#include "store/services_windows.h"

class ExportTest : public talfix::TallyTest {
protected:
    void SetUp() override
    {
        TallyTest::SetUp();
        ASSERT_TRUE(CreateFolder(dir.File("data")));
        ASSERT_TRUE(CreateFolder(dir.File("log")));
        ASSERT_EQ(LogOpen(dir.File("karv.log")), 0);
        ASSERT_EQ(LoadSkemabeg(), 0);
        ASSERT_EQ(LoadTimoak(), 0);
        ASSERT_EQ(LoadUdplatim(), 0);
        ASSERT_EQ(LoadHontim(), 0);
        gVersion = 10000;
        gTrace = 0;
        gAutoImport = 1;
        gExportValg = ExportValg{1, 1, 1, 1, 1};
        IniWriteString("global", "version", "10000", gIniFil);
    }
    void TearDown() override
    {
        LogClose(0);
        FreeAktiPrioOrigTab();
        TallyTest::TearDown();
    }

    std::string ExpFil() const { return dir.File("data/exp.dat"); }
    // The lines of the export file (without their line feeds).
    std::vector<std::string> Linjer() const
    {
        std::vector<std::string> v;
        const std::string t = LaesFileBytes(ExpFil());
        size_t a = 0;
        for (size_t b; (b = t.find('\n', a)) != std::string::npos; a = b + 1) v.push_back(t.substr(a, b - a));
        EXPECT_EQ(a, t.size()) << "the file ends with a line feed";
        return v;
    }
    // The lines of a section (after its head line up to the next head line); empty when the
    // section is not there.
    std::vector<std::string> Afsnit(const std::string& hoved) const
    {
        std::vector<std::string> v;
        bool inde = false;
        for (const std::string& l : Linjer()) {
            if (!l.empty() && l[0] == '@') {
                if (inde) break;
                inde = l == hoved;
                continue;
            }
            if (inde) v.push_back(l);
        }
        return v;
    }
    // The section head lines in file order.
    std::vector<std::string> Hoveder() const
    {
        std::vector<std::string> v;
        for (const std::string& l : Linjer())
            if (!l.empty() && l[0] == '@') v.push_back(l);
        return v;
    }
    std::string Log() const { return LaesFileBytes(dir.File("karv.log")); }
    // Every byte of every table and of the week and month stores of events and postings.
    static std::string Tabeller()
    {
        std::string b;
        const auto tag = [&](const TabData* t, size_t recSize) {
            if (t && t->pbTab) b.append(reinterpret_cast<const char*>(t->pbTab), t->wRecCnt * recSize);
            b += '|';
        };
        for (const TabReg* r = gTabRegister; r->Navn; ++r) tag(r->pTabData, size_t(r->pTabDef->RecSize));
        for (int k = 1; k <= gAntalUger; ++k) tag(SkemabegUgeTabForKolonne(k), sizeof(SkeRec));
        for (int k = 1; k <= gAntalMdr; ++k) tag(TimoakMndTabForKolonne(k), sizeof(TimoakRec));
        return b;
    }
    // The status of an event row and of a posting.
    static uint32_t BegStatus(int kol, uint32_t r) { return LaesBeg(SkemabegUgeTabForKolonne(kol), r).Status; }
    static uint8_t PostStatus(uint32_t md, uint32_t r) { return LaesPost(TimoakMndTabForKolonne(MonthToColumn(md)), r).Status; }

    ServiceScope<ObjectWindowServices> grupper_{[](ObjectWindowServices& o) { o.GroupNames = eksfix::GruppeNavne; }};

private:
    // gVersion, gTrace and gAutoImport go back with the tally fixture's settings scope.
    ExportValgScope valg_;
};
