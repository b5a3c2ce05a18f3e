#include "fuzz_common.h"

#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/files.h"
#include "platform/frontend.h"
#include "shell/settings.h"
#include "shell/standardservices.h"
#include "store/dictionary.h"
#include "store/globals.h"
#include "store/loadsave.h"
#include "store/period.h"
#include "store/services.h"
#include "store/tabdata.h"
#include "store/tabfile.h"

namespace {

namespace fs = std::filesystem;

UiAnswer StilleSvar(const char*, const char*, UiButtons, UiIcon) { return UiAnswer::Ok; }
intptr_t StilleSend(UiWnd, unsigned, uintptr_t, intptr_t) { return 0; }
bool StillePost(UiWnd, unsigned, uintptr_t, intptr_t) { return false; }
UiWnd StilleVindue(UiTarget) { return nullptr; }
void StilleVis(const char*) {}
void StilleFremskridt(int) {}
void StilleLuk() {}
void StilleBip() {}
const FrontEnd kStille = {StilleSvar, StilleSend, StillePost, StilleVindue,
                          StilleVis, StilleFremskridt, StilleLuk, StilleBip};

void IngenStdErr(const char*) {}

std::string gMappe;

void FjernMappe()
{
    std::error_code ec;
    if (!gMappe.empty()) fs::remove_all(gMappe, ec);
}

}  // namespace

const std::string& FuzzFolder()
{
    if (gMappe.empty()) {
        // A memory file system where there is one: the targets write a file per input.
        const fs::path base = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
        gMappe = (base / ("karvfuzz-" + std::to_string(::getpid()))).string() + "/";
        fs::create_directories(gMappe + "data");
        fs::create_directories(gMappe + "ini");
        std::atexit(FjernMappe);
    }
    return gMappe;
}

void FuzzSetUpOnce()
{
    static bool gjort = false;
    if (gjort) return;
    gjort = true;
    // The texts must be the Windows-1252 bytes of the program in every build of the targets.
    FUZZ_CHECK(std::strstr(kDataErrorText, "st\xF8rrelse") != nullptr);
    SetFrontEnd(&kStille);
    // The layers above the store serve it as in the program, and the store's low-level error
    // lines go nowhere (scopes that last the run).
    static const StandardServices standard;
    static ServiceScope<StoreServices> stdErr([](StoreServices& s) { s.StdErrLog = IngenStdErr; });
    gDataSti = FuzzFolder();
    gIniFil = gDataSti + "ini/karv.ini";
    const char ini[] = "[global]\r\ninsnr=5\r\nversion=10000\r\nfradato=20260801\r\ntildato=20270731\r\n"
                       "lasdato=20260801\r\nversionskift=10000\r\n";
    FuzzWriteFile("ini/karv.ini", reinterpret_cast<const uint8_t*>(ini), sizeof ini - 1);
    gInsNr = 5;
    gVersion = 10000;
    FUZZ_CHECK(SetPlanningPeriodFromSettings() == 0);
}

namespace {

struct GemtTabel {
    TabData data;              // the kept state, with arrays of its own
    TabData sidst;             // the table as it was after the last restore
};
// Kept for the whole run (never destroyed: the copies stay reachable until the process ends).
std::vector<GemtTabel>& gGemte = *new std::vector<GemtTabel>;

uint32_t Flag(const TabData& t, const TabDef* d) { return t.AllocAntal / uint32_t(d->BlokRecs > 0 ? d->BlokRecs : 1) + 1; }

// A copy of a table with arrays of exactly its record count (as a load makes them).
TabData Kopi(const TabData& t, const TabDef* d)
{
    TabData k = t;
    k.pbTab = nullptr;
    k.pwSort = nullptr;
    k.pfSave = nullptr;
    k.AllocAntal = t.wRecCnt;
    if (t.wRecCnt > 0 && t.pbTab) {
        const size_t rs = size_t(d->RecSize);
        k.pbTab = static_cast<uint8_t*>(std::malloc(t.wRecCnt * rs));
        std::memcpy(k.pbTab, t.pbTab, t.wRecCnt * rs);
        k.pwSort = static_cast<uint32_t*>(std::calloc(t.wRecCnt, sizeof(uint32_t)));
        std::memcpy(k.pwSort, t.pwSort, std::min(t.SortAntal, t.wRecCnt) * sizeof(uint32_t));
        k.SortAntal = std::min(t.SortAntal, t.wRecCnt);
        k.pfSave = static_cast<uint8_t*>(std::calloc(Flag(k, d), 1));
        std::memcpy(k.pfSave, t.pfSave, std::min(Flag(k, d), Flag(t, d)));
    } else {
        k.wRecCnt = 0;
        k.AllocAntal = 0;
        k.SortAntal = 0;
    }
    return k;
}

// A live table's arrays may be pieces of the load's block: given back as the store gives them.
void Frigiv(TabData& t)
{
    TabFree(t.pbTab);
    TabFree(t.pwSort);
    TabFree(t.pfSave);
    std::memset(&t, 0, sizeof t);
}

}  // namespace

void FuzzSetUpTables()
{
    FuzzSetUpOnce();
    FreeAllTabs();
    gGemte.clear();
    for (TabReg* r = gTabRegister; r->Navn; ++r) {
        TabData& live = *r->pTabData;
        GemtTabel g;
        g.data = Kopi(live, r->pTabDef);
        Frigiv(live);
        live = Kopi(g.data, r->pTabDef);
        g.sidst = live;
        gGemte.push_back(g);
    }
}

void FuzzRestoreTables()
{
    size_t i = 0;
    for (TabReg* r = gTabRegister; r->Navn; ++r, ++i) {
        TabData& live = *r->pTabData;
        const GemtTabel& g = gGemte[i];
        const size_t rs = size_t(r->pTabDef->RecSize);
        const bool samme = std::memcmp(&live, &g.sidst, sizeof live) == 0 &&
                           (live.wRecCnt == 0 || std::memcmp(live.pbTab, g.data.pbTab, live.wRecCnt * rs) == 0);
        if (samme) continue;
        Frigiv(live);
        live = Kopi(g.data, r->pTabDef);
        gGemte[i].sidst = live;
    }
}

void FuzzWriteFile(const std::string& rel, const uint8_t* data, size_t size)
{
    std::ofstream f(FuzzFolder() + rel, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(data), std::streamsize(size));
    FUZZ_CHECK(f.good());
}

std::string FuzzReadFile(const std::string& rel)
{
    std::ifstream f(FuzzFolder() + rel, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

namespace {
FuzzUdfald gUdfald = FuzzUdfald::Ukendt;
}  // namespace

void FuzzVerdict(bool godtaget) { gUdfald = godtaget ? FuzzUdfald::Godtaget : FuzzUdfald::Afvist; }

FuzzUdfald FuzzTakeVerdict()
{
    const FuzzUdfald u = gUdfald;
    gUdfald = FuzzUdfald::Ukendt;
    return u;
}
