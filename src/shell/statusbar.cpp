/*
 * Works out what the status bar shows, without touching any window. LayoutStatusPanes turns the
 * client size and three on/off states into pane rectangles, using the widths in kPaneInfo, which
 * also holds the help texts. The other functions turn dates, counters and flags into a text,
 * colour, frame or key. The file checks use the paths and the data folder set at start-up, so they
 * give meaningful answers only after SetupFilePaths.
 */
#include "shell/statusbar.h"

#include <cstdio>

#include "platform/files.h"
#include "shell/settings.h"
#include "shell/startup.h"
#include "store/changes.h"
#include "store/globals.h"

namespace {

// The table below is indexed directly by StatusPane, so a new pane needs its row at the same
// position as its enum value.
struct PaneInfo {
    int bredde;
    const char* statusTekst;
    const char* tooltip;
};

// In the order of StatusPane.
const PaneInfo kPaneInfo[kStatusPaneAntal] = {
    {200, nullptr, nullptr},
    {24, "Viser om der er kontakt til server. Rødt X = Ikke kontakt til server.", "Server kontakt indikator"},
    {24, "Status for begivenheder. Grå = OK, Grøn = nye, Gul = sendte, Rød = fejl.", "Status for begivenheder"},
    {24, "Fejlstatus for gendannelse. Dobbeltklik i feltet for at se log filen.", "Data er blevet gendannet!"},
    {200, "Viser morvika kontakt forløbet (til serveren) i form af beskeder.", "Status for morvika-kontakt"},
    {24, "Status for morvika begivenheder. Grå = OK, Grøn = nye, Gul = sendte, Rød = fejl.",
     "Status for morvika begivenheder"},
    {88, "Viser den dato KARV markøren står på.", "KARV dato. Dobbeltklik for dagsdato (Ctrl+Shft+D)."},
    {48, "Viser om skemaet er åben, låst eller en superkarv.", "Åben, låst eller superkarv"},
    {24, "Viser installationsnummeret på denne KARV.", "Installationsnummer"},
    {32, "Nyheder om KARV. Dobbeltklik i feltet for at se nyheden.",
     "Nyheder - Punktet findes også under menuen 'Hjælp/Nyheder'"},
    {0, nullptr, nullptr},
};

// Both student-plan panes follow the one morvika flag, so they come and go together.
bool Vises(StatusPane p, const StatusBarTilstand& t)
{
    switch (p) {
    case kPaneGenFejlLog: return t.genFejlLog;
    case kPaneMvKontakt:
    case kPaneMvStatus: return t.morvika;
    case kPaneNyheder: return t.nyheder;
    default: return true;
    }
}

bool FilFindes(const char* navn) { return FileExists(gDataSti + navn); }

}  // namespace

void LayoutStatusPanes(int klientBredde, int klientHoejde, const StatusBarTilstand& t,
                       StatusSted steder[kStatusPaneAntal])
{
    const int y = klientHoejde - kStatusBarHoejde;
    int x = klientBredde;
    // x is the left edge of the pane placed last. For a client area of 1000 x 600 with the
    // optional panes off, y is 580, the server strip starts at 800, the date at 664 and the
    // installation number at 592, which leaves 592 pixels for the text.
    for (int i = 0; i < kPaneTekst; ++i) {
        const auto p = static_cast<StatusPane>(i);
        if (!Vises(p, t)) {
            // x is not moved for a hidden pane, so the next one closes the gap.
            steder[i] = StatusSted{x, y, 0, 0};
            continue;
        }
        x -= kPaneInfo[i].bredde;
        steder[i] = StatusSted{x, y, kPaneInfo[i].bredde, kStatusBarHoejde};
    }
    // In a window narrower than the fixed panes x has gone below 0; the text pane then gets width
    // 0, not a negative one.
    steder[kPaneTekst] = StatusSted{0, y, x > 0 ? x : 0, kStatusBarHoejde};
}

// The range check comes before the table is indexed, so a value outside the enum gives null.
const char* PaneStatusTekst(StatusPane p) { return p >= 0 && p < kStatusPaneAntal ? kPaneInfo[p].statusTekst : nullptr; }
const char* PaneTooltip(StatusPane p) { return p >= 0 && p < kStatusPaneAntal ? kPaneInfo[p].tooltip : nullptr; }

std::string InsnrTekst(int insnr)
{
    char t[16];
    std::snprintf(t, sizeof t, "%2d", insnr);
    return t;
}

LaasVisning LaasTekst(bool superKarv, bool skemaLaast)
{
    // The central edition is tested first and wins when both flags are set.
    if (superKarv) return {"SUPER", false};
    if (skemaLaast) return {"LÅST ", true};
    return {"ÅBENT", false};
}

std::string DatoPaneTekst(uint32_t dato)
{
    char t[16];
    // 20240305 gives day 5, month 3 and year 2024, shown as 05-03-2024.
    std::snprintf(t, sizeof t, "%02u-%02u-%04u", unsigned(dato % 100), unsigned(dato / 100 % 100),
                  unsigned(dato / 10000 % 10000));
    return t;
}

int InsStatusFarve(const AendringTalRec& a, bool eksportFilFindes)
{
    // The tests run from most to least urgent and the first hit decides: two sent and five new
    // events give 20, not 22. An export file alone also gives 20, even when the counters are 0.
    if (a.FejlBeg > 0 || a.FejlPost > 0) return 14;
    if (a.SendtBeg > 0 || a.SendtPost > 0 || a.SletSendtBeg > 0 || a.SletSendtPost > 0 || eksportFilFindes) return 20;
    if (a.NyBeg > 0 || a.NyPost > 0 || a.SletBeg > 0 || a.SletPost > 0 || a.PlanAendr > 0) return 22;
    return kInsStatusUsynlig;
}

InsStatusTast InsStatusDobbeltklik(const AendringTalRec& a)
{
    // The order of the fields is shift, ctrl. Events go before postings when both have errors.
    if (a.FejlBeg > 0) return {false, true};
    if (a.FejlPost > 0) return {true, false};
    return {false, false};
}

bool EksportFilFindes() { return FileExists(gExpFil) || FileExists(gExpFilGz); }

int MvStatusFrame(int32_t importFejl, bool anmodningFindes)
{
    // An import error hides a waiting request.
    if (importFejl != 0) return 0;
    return anmodningFindes ? 1 : 3;
}

bool MvAnmodningFindes() { return FileExists(gMvExpFil) || FileExists(gMvExpFilGz); }

bool GenFejlLogExists() { return FilFindes("log\\genfejl.log"); }

bool IsImportLogEmpty() { return FileSize(gDataSti + "log\\import.log") <= 0; }

void SetLogOk()
{
    // A read-only copy leaves the settings file alone and marks the log as seen only in its own
    // memory.
    if (!gSkemaLaast) SkrivSettingFlag("global", "logok", true);
    gLogOk = 1;
}
