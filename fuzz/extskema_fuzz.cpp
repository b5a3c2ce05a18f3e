// The readers of external timetable files, the name conversion and the matching against a
// small school. The first byte picks the reader (week file, file by date, numbered events,
// cycle days, generic file); the rest is the file, and what follows a byte 0x1F in it is also
// read as a conversion file for classes, rooms and subjects in turn.
//
// Properties: one row per line for the readers that skip nothing; every text slot ends within
// its 50 bytes; the cycle stays 1-53; the sort orders are permutations of the rows; matched
// records are live records of their tables; placed events carry the import mark on a real
// weekday and lesson, and a run put back leaves the week tables as they were.
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "exchange/extmatch.h"
#include "exchange/extplace.h"
#include "exchange/extskema.h"
#include "fuzz_common.h"
#include "platform/files.h"
#include "store/catalogue.h"
#include "store/eventrows.h"
#include "store/events.h"
#include "store/globals.h"
#include "store/period.h"
#include "store/recfields.h"
#include "store/tabdata.h"

namespace {

uint32_t Ny(TabDef& def, TabData& data, std::initializer_list<std::pair<const char*, uint32_t>> tal,
            std::initializer_list<std::pair<const char*, const char*>> tekst)
{
    const uint32_t r = NewRec(&data, &def);
    uint8_t* rec = GetRec(&data, r, &def);
    for (const auto& [navn, v] : tal) {
        const int f = FindFieldByName(&def, navn);
        if (def.Felt[f].Bredde == 1) rec[def.Felt[f].Offset] = uint8_t(v);
        else WrU32(rec + def.Felt[f].Offset, v);
    }
    for (const auto& [navn, v] : tekst) {
        const int f = FindFieldByName(&def, navn);
        std::strncpy(reinterpret_cast<char*>(rec + def.Felt[f].Offset), v, size_t(def.Felt[f].Bredde - 1));
    }
    rec[def.Felt[def.iStatus].Offset] = 10;
    return r;
}

// A few records of each kind the matching reads, with names the seeds use.
void LavSkole()
{
    const uint32_t risy = Ny(gTabDef_risy, gTabData_risy, {{"id", 1}}, {});
    uint8_t* r = GetRec(&gTabData_risy, risy, &gTabDef_risy);
    const int start = FindFieldByName(&gTabDef_risy, "Starttid");
    for (int l = 0; l < 8; ++l) WrU32(r + gTabDef_risy.Felt[start].Offset + 4 * l, uint32_t(800 + 100 * l));
    uint32_t akti[3];
    const char* klasser[] = {"3b", "1a", "\xc6gir"};
    for (int i = 0; i < 3; ++i)
        akti[i] = Ny(gTabDef_akti, gTabData_akti, {{"Fradato", 20260801}, {"Tildato", 20270731}, {"risy_id", risy}},
                     {{"Aktivitet", klasser[i]}});
    const char* init[] = {"ABC", "DEF", "ABC"};
    const char* nr[] = {"1", "1", "2"};
    for (int i = 0; i < 3; ++i) {
        const uint32_t m = Ny(gTabDef_meda, gTabData_meda, {}, {{"Initialer", init[i]}});
        Ny(gTabDef_anfo, gTabData_anfo, {{"meda_id", m}, {"Fradato", 20260801}, {"Tildato", i == 2 ? 20261231 : 20270731}},
           {{"L\xf8" "benummer", nr[i]}});
    }
    Ny(gTabDef_loka, gTabData_loka, {{"Fradato", 20260801}, {"Tildato", 20270731}}, {{"Lokalenr", "101"}});
    const uint32_t ma = Ny(gTabDef_skfa, gTabData_skfa, {{"Niveau", 'A'}}, {{"Skolefag", "MA"}});
    const uint32_t mb = Ny(gTabDef_skfa, gTabData_skfa, {{"Niveau", 'B'}}, {{"Skolefag", "MA"}});
    const uint32_t fy = Ny(gTabDef_skfa, gTabData_skfa, {{"Niveau", 'B'}}, {{"Skolefag", "FYSIK"}});
    for (uint32_t f : {ma, mb, fy}) Ny(gTabDef_skph, gTabData_skph, {{"akti_id", akti[0]}, {"skfa_id", f}}, {});
}

const uint8_t* LevendeRec(TabDef& def, TabData& data, uint32_t r)
{
    const uint8_t* rec = RecOf(Tabel{&def, &data}, r);
    FUZZ_CHECK(rec != nullptr);
    const uint8_t s = rec[def.Felt[def.iStatus].Offset];
    FUZZ_CHECK(s >= 10 && s <= 29);
    return rec;
}

void ErPermutation(const std::vector<uint32_t>& v, size_t n)
{
    FUZZ_CHECK(v.size() == n);
    std::vector<bool> set(n + 1, false);
    for (uint32_t i : v) {
        FUZZ_CHECK(i >= 1 && i <= n && !set[i]);
        set[i] = true;
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzSetUpTables();
    LavSkole();
    CreateFolder(gDataSti + "data");
    FUZZ_CHECK(LoadSkemabeg() == 0);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzSetUpOnce();
    static FILE* log = std::fopen("/dev/null", "w");
    if (size < 1) return 0;
    const int kind = data[0] % 5;
    const std::string_view alt(reinterpret_cast<const char*>(data + 1), size - 1);
    const size_t skille = alt.find('\x1F');
    const std::string_view fil = alt.substr(0, skille);
    const std::string_view konv = skille == std::string_view::npos ? std::string_view() : alt.substr(skille + 1);

    ExtRaekker rows;
    uint32_t n = 0;
    switch (kind) {
    case 0: n = ReadUntisSkema(fil, &rows, log); break;
    case 1: n = ReadExtSkemaDato(fil, &rows, log); break;
    case 2: n = ReadLectioSkema(fil, &rows, log); break;
    case 3: n = ReadTabulexSkema(fil, &rows, log); break;
    default: n = ReadExtSkema(fil, &rows, log); break;
    }
    FUZZ_CHECK(rows.size() == size_t(n) + 1);
    FuzzVerdict(true);   // these readers take every file, line by line
    if (kind == 0 || kind == 2) {
        const std::string tekst = ExtTilWindows1252(fil);
        size_t linjer = 0;
        for (char c : tekst) linjer += c == '\n';
        if (!tekst.empty() && tekst.back() != '\n') ++linjer;
        FUZZ_CHECK(n == linjer);
    }
    if (kind == 3) FUZZ_CHECK(gImportCyklus >= 1 && gImportCyklus <= 53);

    for (ExtNavn h : {ExtNavn::Klasse, ExtNavn::Lokale, ExtNavn::Fag}) KonverterNavne(konv, h, &rows, log);
    for (const UntisSkemaRec& r : rows)
        for (const ExtTekst t : {r.Klasse, r.Initialer, r.Fag, r.Lokale})
            FUZZ_CHECK(std::strlen(rows.Tekst(t)) < kExtTekstSlot);

    ImportObjTabs obj;
    BygImportObjTabs(&obj);
    ImportSortTabs sort;
    BuildImportSortTabs(rows, &sort);
    for (const auto* v : {&sort.klasse, &sort.anfo, &sort.skph, &sort.loka}) ErPermutation(*v, n);
    ImportTaellere tael;
    KarvSkema ks;
    CheckImportRecs(&tael, obj, rows, sort, &ks, 20260907, 20260911, log);
    FUZZ_CHECK(ks.size() == rows.size());
    for (size_t i = 1; i < ks.size(); ++i) {
        if (ks[i].akti) LevendeRec(gTabDef_akti, gTabData_akti, ks[i].akti);
        if (ks[i].loka) LevendeRec(gTabDef_loka, gTabData_loka, ks[i].loka);
        for (uint32_t a : ks[i].anfo_id) LevendeRec(gTabDef_anfo, gTabData_anfo, a);
        for (uint32_t p : ks[i].skph_id) LevendeRec(gTabDef_skph, gTabData_skph, p);
    }
    CheckImportRingetid(ks, sort, rows, log);
    LogFlereAnfo(sort, log, rows, ks);
    LogFlereSkolefag(log, ks, rows, sort);

    // Placing: every event made carries the import mark on a real weekday and lesson, and
    // putting the run back leaves the week tables as they were.
    std::string foer;
    for (int k = 1; k <= gAntalUger; ++k)
        if (const TabData* t = SkemabegUgeTabForKolonne(k)) {
            foer += std::to_string(t->wRecCnt) + ":";
            if (t->pbTab) foer.append(reinterpret_cast<const char*>(t->pbTab), t->wRecCnt * sizeof(SkeRec));
        }
    ImportAendringer aendringer;
    ImportPlacering p(aendringer, log);
    const ImportArt art = kind == 1 ? ImportArt::Dato : kind == 2 ? ImportArt::Uge : kind == 3 ? ImportArt::Cyklus
                                                                                              : ImportArt::Interval;
    SletGammelImport(&p, art, rows, ks, 20260907, 20260918);
    MarkerSammenfald(&p, art, rows, ks, 20260907, 20260918);
    switch (kind) {
    case 2: PlaceLectioSkema(&p, rows, ks, 20260907, 20260918); break;
    case 3: PlaceTabulexSkema(&p, rows, ks, 20260907, 20260918); break;
    default: PlaceUntisSkema(&p, rows, ks, 20260907, 20260918, kind == 1); break;
    }
    for (const auto& [kol, hoved] : p.oprettede) {
        SkeRec r;
        FUZZ_CHECK(LaesSkeRow(SkemabegUgeTabForKolonne(kol), hoved, &r));
        FUZZ_CHECK((r.Status & kImportStatus) == kImportStatus && r.Dag >= 1 && r.Dag <= 7 && r.Lektion <= 48);
    }
    p.RulTilbage();
    std::string efter;
    for (int k = 1; k <= gAntalUger; ++k)
        if (const TabData* t = SkemabegUgeTabForKolonne(k)) {
            efter += std::to_string(t->wRecCnt) + ":";
            if (t->pbTab) efter.append(reinterpret_cast<const char*>(t->pbTab), t->wRecCnt * sizeof(SkeRec));
        }
    FUZZ_CHECK(efter == foer);
    gImportSpring = ImportSpring{};
    return 0;
}
