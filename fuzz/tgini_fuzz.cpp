// The group files ini\pp.ini (slots: group;day;lesson;week) and ini\lap.ini (placements:
// group;activity;day;lesson;week;block). The input's first byte says which file the rest is;
// two groups and three activities wait for it. Every slot and placement read refers to live
// rows; what is read is written back and read again into the same slots and placements.
#include <set>
#include <string>
#include <tuple>

#include "fuzz_common.h"
#include "platform/files.h"
#include "store/importline.h"
#include "store/reorg.h"
#include "students/sttab.h"
#include "students/tgdata.h"

namespace {

void Raekker(const char* tabel, std::initializer_list<const char*> linjer)
{
    StTab t = StTab::Af(tabel);
    for (const char* l : linjer) FUZZ_CHECK(TilfoejTabLinje(t.data, t.def, l, 'C') != 0);
    RebuildTab(t.data, t.def);
}

void Skole()
{
    Raekker("tg", {"20;A;20260801;20260901;20260902;20270627;J;0;0;KarvSkema - 5",
                   "21;B;20260801;20260901;20260902;20270627;J;0;0;KarvSkema - 5"});
    Raekker("la", {"100;20;Kemi;20260902;20261220;10", "101;20;Dansk;20260902;20261220;8",
                   "102;21;Fysik;20260902;20261220;6"});
}

// The live slots: group, week, day, lesson.
using Slot = std::tuple<uint32_t, uint32_t, uint32_t, uint32_t>;
std::set<Slot> Slots()
{
    const StTab tg = StTab::Af("tg"), pp = StTab::Af("pp");
    const int fTg = pp.Felt("tg_id"), fUge = pp.Felt("ugenr"), fDag = pp.Felt("dag"), fLek = pp.Felt("lektion");
    std::set<Slot> s;
    for (uint32_t r = 1; r < pp.Antal(); ++r) {
        if (!pp.Levende(r)) continue;
        const uint32_t g = pp.U32(r, fTg);
        FUZZ_CHECK(g > 0 && g < tg.Antal() && tg.Levende(g));
        s.insert({tg.U32(g, 0), pp.U32(r, fUge), pp.Byte(r, fDag), pp.U32(r, fLek)});
    }
    return s;
}

// The live placements: group, activity and the slot's week, day and lesson.
using Placering = std::tuple<uint32_t, uint32_t, uint32_t, uint32_t, uint32_t>;
std::set<Placering> Placeringer()
{
    const StTab tg = StTab::Af("tg"), la = StTab::Af("la"), pp = StTab::Af("pp"), lap = StTab::Af("lap");
    const int fTg = lap.Felt("tg_id"), fLa = lap.Felt("la_id"), fPp = lap.Felt("pp_id");
    const int fUge = pp.Felt("ugenr"), fDag = pp.Felt("dag"), fLek = pp.Felt("lektion");
    std::set<Placering> s;
    for (uint32_t r = 1; r < lap.Antal(); ++r) {
        if (!lap.Levende(r)) continue;
        const uint32_t g = lap.U32(r, fTg), a = lap.U32(r, fLa), p = lap.U32(r, fPp);
        FUZZ_CHECK(g > 0 && g < tg.Antal() && tg.Levende(g));
        FUZZ_CHECK(a > 0 && a < la.Antal() && la.Levende(a));
        FUZZ_CHECK(p > 0 && p < pp.Antal() && pp.Levende(p));
        s.insert({tg.U32(g, 0), la.U32(a, 0), pp.U32(p, fUge), pp.Byte(p, fDag), pp.U32(p, fLek)});
    }
    return s;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzSetUpTables();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzSetUpOnce();
    if (size < 1) return 0;
    const bool lap = (data[0] & 1) != 0;
    const std::string pp = FuzzFolder() + "ini/pp.ini", lapIni = FuzzFolder() + "ini/lap.ini";
    RemoveFile(pp);
    RemoveFile(lapIni);
    FuzzWriteFile(lap ? "ini/lap.ini" : "ini/pp.ini", data + 1, size - 1);
    FuzzVerdict(true);   // the lines are read whatever they hold

    Skole();
    if (lap) ReloadLapState(); else ReloadPpState();
    const std::set<Slot> slots = Slots();
    const std::set<Placering> placeringer = Placeringer();
    RemoveFile(pp);
    RemoveFile(lapIni);
    FUZZ_CHECK(lap ? WriteLapIni() : WritePpIni());
    FuzzRestoreTables();

    // Read back into the same school.
    Skole();
    if (lap) ReloadLapState(); else ReloadPpState();
    // A placement's slot whose placement was refused is not written: only pp.ini's slots all
    // come back.
    const std::set<Slot> igen = Slots();
    if (!lap) FUZZ_CHECK(igen == slots);
    FUZZ_CHECK(Placeringer() == placeringer);
    FuzzRestoreTables();
    return 0;
}
