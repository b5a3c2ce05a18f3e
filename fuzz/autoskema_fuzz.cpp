// The reader of the automatic timetabler's answer, from the document's bytes to proposals on
// a small school (an activity, a staff member, a room, a subject and a bell system). A refused
// document changes no week table; an accepted one adds only rows of proposals (status 0x80,
// weekday 1-7, lesson 0-48, hhmm times), and its unplaced entries can be written to the log.
#include <cstring>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "exchange/autoskema_import.h"
#include "fuzz_common.h"
#include "store/catalogue.h"
#include "store/eventrows.h"
#include "store/events.h"
#include "store/globals.h"
#include "store/period.h"
#include "store/snapshot.h"
#include "store/sort.h"
#include "store/tabdata.h"

namespace {

// Finds the field by exact name in the definition's list. An unknown name trips the check, because
// a negated string literal is false, so a misspelt field in the setup can't quietly write to
// offset 0.
int32_t Offset(const TabDef& def, const char* navn)
{
    for (int i = 0; i < def.AntalFelter; ++i)
        if (std::strcmp(def.Felt[i].Navn, navn) == 0) return def.Felt[i].Offset;
    FUZZ_CHECK(!"field");
    return 0;
}

// Adds one record and returns its row number, which other records can use as a link, as meda_id
// does below. Each value is written as four bytes, so only 32-bit fields may be named here; the
// status is set last, to 10.
uint32_t Ny(TabDef& def, TabData& data, std::initializer_list<std::pair<const char*, uint32_t>> felter)
{
    const uint32_t r = NewRec(&data, &def);
    FUZZ_CHECK(r != 0);
    uint8_t* rec = GetRec(&data, r, &def);
    for (const auto& [navn, v] : felter) WrU32(rec + Offset(def, navn), v);
    rec[def.Felt[def.iStatus].Offset] = 10;
    return r;
}

// Reads t as hhmm: 2359 passes, 1260 fails on its minutes, and 2400 is let through separately as
// the end of the day.
bool ErTid(uint32_t t) { return t == 2400 || (t / 100 < 24 && t % 100 < 60); }

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzSetUpOnce();
    FreeAllTabs();
    const uint32_t meda = Ny(gTabDef_meda, gTabData_meda, {});
    Ny(gTabDef_anfo, gTabData_anfo, {{"id", 3001}, {"meda_id", meda}, {"Fradato", 20260801}, {"Tildato", 20270731}});
    Ny(gTabDef_akti, gTabData_akti, {{"id", 1001}, {"Fradato", 20260801}, {"Tildato", 20270731}});
    Ny(gTabDef_loka, gTabData_loka, {{"id", 401}});
    Ny(gTabDef_skfa, gTabData_skfa, {{"id", 55}});
    Ny(gTabDef_risy, gTabData_risy, {{"id", 2}});
    // The indexes are built and sorted only after all rows are in, since the rows were written
    // straight into the records.
    for (TabReg* t = gTabRegister; t->Navn; ++t) {
        BuildRecIndex(t->pTabData, t->pTabDef);
        SortRecIndex(t->pTabDef, t->pTabData);
    }
    FUZZ_CHECK(LoadSkemabeg() == 0);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    nlohmann::json tree;
    std::string fejl;
    if (!LaesZoduRodizTekst(std::string(reinterpret_cast<const char*>(data), size), &tree, &fejl)) {
        FUZZ_CHECK(!fejl.empty());
        FuzzVerdict(false);
        return 0;
    }
    std::vector<uint32_t> antal;
    // Columns count from 1 and the vector from 0, hence the k - 1 below.
    for (int k = 1; k <= gAntalUger; ++k) antal.push_back(SkemabegUgeTabForKolonne(k)->wRecCnt);
    TabelSnapshot foer;
    FUZZ_CHECK(foer.Ok());
    {
        int poster = 0;
        std::vector<IkkePlaceretPost> liste;
        const int n = json_behandl_input(tree, &poster, &liste, &fejl);
        FuzzVerdict(n >= 0);
        int hoveder = 0;
        for (int k = 1; k <= gAntalUger; ++k) {
            const TabData* t = SkemabegUgeTabForKolonne(k);
            if (n < 0) {
                FUZZ_CHECK(t->wRecCnt == antal[size_t(k - 1)]);
                continue;
            }
            // Only rows added by this run are checked, and row 0 is skipped: a count going from 0
            // to 4 checks rows 1 to 3, from 12 to 15 rows 12 to 14.
            for (uint32_t r = antal[size_t(k - 1)] ? antal[size_t(k - 1)] : 1; r < t->wRecCnt; ++r) {
                SkeRec s;
                FUZZ_CHECK(LaesSkeRow(t, r, &s));
                FUZZ_CHECK(s.Status == 0x80 && s.Ejer == 5);
                FUZZ_CHECK(s.Dag >= 1 && s.Dag <= 7 && s.Lektion <= 48);
                FUZZ_CHECK(ErTid(s.Starttid) && ErTid(s.Sluttid));
                // A row whose Forste is its own number heads an event, so rows 12 to 14 all
                // pointing at 12 count once. The total must equal the returned n.
                hoveder += s.Forste == r;
            }
        }
        if (n >= 0) {
            FUZZ_CHECK(hoveder == n);
            FUZZ_CHECK(poster == int(liste.size()));
            FUZZ_CHECK(SkrivIkkePlaceretLog(liste, poster));
            SkrivZoduRodizFejl(tree);
        }
    }
    // Setup runs once per process, so the tables are put back here for the next input.
    foer.SaetTilbage();
    return 0;
}
