// The fixture of the student-planning tests: a data folder with its ini, data and log
// folders, the eight student-planning tables emptied, rows added as import lines and the
// tables reorganised as after a load, and the fields read back by name. The exchange state of
// the contact program is zeroed for the test and put back after it.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "store/importline.h"
#include "platform/statescope.h"
#include "store/globals.h"
#include "store/period.h"
#include "store/reorg.h"
#include "store/settingvalues.h"
#include "students/mvexport.h"
#include "students/sttab.h"
#include "support/temp_dir.h"
#include "platform/files.h"

class StudentTest : public ::testing::Test {
protected:
    static constexpr const char* kTabeller[] = {"tg", "pp", "la", "lap", "elev", "elti", "ev", "eb"};

    void SetUp() override
    {
        gDataSti = dir.Path();
        for (const char* f : {"ini", "data", "log"}) CreateFolder(dir.File(f));
        for (const char* t : kTabeller) {
            StTab tab = StTab::Af(t);
            ASSERT_TRUE(tab.Findes()) << t;
            ResetTab(tab.data, true, tab.def);
        }
    }
    void TearDown() override
    {
        for (const char* t : kTabeller) {
            StTab tab = StTab::Af(t);
            ResetTab(tab.data, false, tab.def);
        }
    }

    // Adds rows as import lines with the letter 'C' and reorganises the table (as an answer
    // and the load leave it); the record of the last line.
    static uint32_t Raekker(const char* tabel, std::initializer_list<const char*> linjer)
    {
        StTab t = StTab::Af(tabel);
        uint32_t sidste = 0;
        for (const char* l : linjer) {
            sidste = TilfoejTabLinje(t.data, t.def, l, 'C');
            EXPECT_NE(sidste, 0u) << tabel << ": " << l;
        }
        RebuildTab(t.data, t.def);
        return sidste;
    }
    static uint32_t Id(const char* tabel, uint32_t id) { return StTab::Af(tabel).FindId(id); }
    static uint32_t U32(const char* tabel, uint32_t r, const char* felt, int nth = 1)
    {
        const StTab t = StTab::Af(tabel);
        return t.U32(r, t.Felt(felt, nth));
    }
    static uint8_t Byte(const char* tabel, uint32_t r, const char* felt)
    {
        const StTab t = StTab::Af(tabel);
        return t.Byte(r, t.Felt(felt));
    }
    static std::string Tekst(const char* tabel, uint32_t r, const char* felt, int nth = 1)
    {
        const StTab t = StTab::Af(tabel);
        return t.Tekst(r, t.Felt(felt, nth));
    }
    static void Saet(const char* tabel, uint32_t r, const char* felt, uint32_t v)
    {
        StTab t = StTab::Af(tabel);
        const int f = t.Felt(felt);
        if (t.def->Felt[f].Bredde == 1) t.SetByte(r, f, uint8_t(v));
        else t.SetU32(r, f, v);
    }
    static void SaetTekst(const char* tabel, uint32_t r, const char* felt, const std::string& v, int nth = 1)
    {
        StTab t = StTab::Af(tabel);
        t.SetTekst(r, t.Felt(felt, nth), v);
    }
    // The live rows of a table.
    static uint32_t Levende(const char* tabel)
    {
        const StTab t = StTab::Af(tabel);
        uint32_t n = 0;
        for (uint32_t r = 1; r < t.Antal(); ++r) n += t.Levende(r) ? 1 : 0;
        return n;
    }

    TempDir dir;
    SettingsScope indstillinger;

private:
    MvExchangeScope mv_;
    PeriodeScope periode_;
    StierScope dataSti_;
};
