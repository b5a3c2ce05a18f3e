// The program entry: the start in its fixed order, the one message loop, and the release of
// everything when the loop ends.
#include <windows.h>
#include <shellapi.h>

#include <string>
#include <vector>

#include "exchange/exportcmd.h"
#include "exchange/ui/exportdlg.h"
#include "exchange/ui/extparamdlg.h"
#include "exchange/ui/wininet.h"
#include "kit/commands.h"
#include "kit/palette.h"
#include "kit/services.h"
#include "kit/switchfield.h"
#include "kit/ui/cellpaint_seam.h"
#include "kit/ui/element.h"
#include "kit/ui/fonts.h"
#include "kit/ui/glyphs.h"
#include "kit/ui/karvtb.h"
#include "kit/ui/paint.h"
#include "kit/ui/workwnd.h"
#include "kit/wndlist.h"
#include "planning/planview.h"
#include "planning/ui/planwnd.h"
#include "platform/files.h"
#include "platform/frontend.h"
#include "platform/log.h"
#include "resources/karv_res.h"
#include "shell/lockfile.h"
#include "shell/screenlayout.h"
#include "store/services_shell.h"
#include "shell/settings.h"
#include "shell/standardservices.h"
#include "shell/startup.h"
#include "shell/ui/frontend_win32.h"
#include "shell/ui/mainwnd.h"
#include "shell/ui/menus.h"
#include "shell/ui/screenlayout_ui.h"
#include "shell/ui/statusbar.h"
#include "shell/ui/wndclasses.h"
#include "shell/update.h"
#include "shell/webpage.h"
#include "shell/wndcmd.h"
#include "store/calcfields.h"
#include "store/globals.h"
#include "store/loadsave.h"
#include "store/services.h"
#include "store/services_exchange.h"
#include "store/services_students.h"
#include "store/services_timetable.h"
#include "store/services_windows.h"
#include "store/sidelogs.h"
#include "store/tally/skphloka.h"
#include "store/ui/textmeasure_gdi.h"
#include "students/studentservices.h"
#include "students/ui/mvkontaktwnd.h"
#include "store/avs.h"
#include "timetable/skemaavs.h"
#include "timetable/brikind.h"
#include "timetable/services.h"
#include "timetable/difvalg.h"
#include "timetable/husk.h"
#include "timetable/rettid.h"
#include "timetable/ringetider.h"
#include "timetable/skema.h"
#include "timetable/skemafarve.h"
#include "timetable/skemakeys.h"
#include "timetable/skemalaeg.h"
#include "timetable/skemavis.h"
#include "timetable/sletret.h"
#include "timetable/storeevent.h"
#include "timetable/tidsmode.h"
#include "timetable/ui/brikind.h"
#include "timetable/ui/finddlg.h"
#include "timetable/ui/infopanels.h"
#include "timetable/ui/rettiddlg.h"
#include "timetable/ui/ringwnd.h"
#include "timetable/ui/skemastatbar.h"
#include "timetable/ui/skemawnd.h"
#include "windows/elvrel.h"
#include "windows/groups.h"
#include "windows/skph.h"
#include "windows/slet.h"
#include "windows/ui/groupwnd.h"
#include "windows/ui/valgwnd.h"

namespace {

// The process's command line as ANSI texts (at most 260 bytes each).
std::vector<std::string> CommandLineArgs()
{
    std::vector<std::string> out;
    int n = 0;
    LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &n);
    if (!argv) return out;
    for (int i = 0; i < n; ++i) {
        char buf[261] = {};
        WideCharToMultiByte(CP_ACP, 0, argv[i], -1, buf, 260, nullptr, nullptr);
        out.emplace_back(buf);
    }
    LocalFree(argv);
    return out;
}

// The browser version decides whether the news page may be opened.
void ReadIEVersion()
{
    HKEY key;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, "Software\\Microsoft\\Internet Explorer", 0, KEY_READ, &key) != ERROR_SUCCESS)
        return;
    char value[101] = {};
    DWORD size = 100, type = 0;
    if (RegQueryValueExA(key, "Version", nullptr, &type, reinterpret_cast<BYTE*>(value), &size) == ERROR_SUCCESS)
        gNyhedsVisning = BrowserVersionAllowsNews(value) ? 1 : 0;
    RegCloseKey(key);
}

void TraceQuestion()
{
    if (!gTrace) return;
    if (AskUser("OBS! Trace", "OBS!!\nLog informationer 'Trace' er slået til!\nVil du slå 'Trace' fra?",
                UiButtons::YesNo, UiIcon::Warning) != UiAnswer::Yes)
        return;
    gTrace = 0;
    DeleteStdErrLog();
    if (!gSkemaLaast) DeleteSetting("global", "trace");
}

// The start has failed after the lock was taken: the lock and the log are released.
int EndEarly(int code)
{
    gDataUroert = true;
    if (gHwndMain) DestroyWindow(gHwndMain);
    DeleteLockFile();
    return LogClose(code);
}

// The cell painters take the program's brushes and fonts.
HBRUSH ProgramCellBrush(uint8_t index) { return index < kPalCount ? gCellBrush[index] : nullptr; }

void InstallCellPainterResources()
{
    gCellBrushSource = ProgramCellBrush;
    gCellSymbolFont = gFontTegn;
    gCellVerticalFont = gFontGridVertical;
    gCalcSymbolFont = gFontTegn;
}

// The window system's part of the open-window list; closing all windows also forgets how many
// a restored screen set-up opened (while any are, a change of group arranges nothing).
KitWindowServices KitWindows()
{
    KitWindowServices s = WorkWndServices();
    s.ResetRestoredLayouts = ResetRestoredWndCount;
    s.RestoredWndCount = [] { return gRestoredWndCount; };
    s.RestoreScreenLayout = RestoreScreenLayout;
    s.ScreenLayoutDialog = ScreenLayoutDialog;
    return s;
}

// The kit's own controls that the work windows are made of, and their status strip.
KitControlServices KitControls()
{
    KitControlServices s = KitOwnControls(Services<KitControlServices>());
    s.CreateStatusStrip = CreateStatusStrip;
    s.CreateRing = CreateRing;
    s.RingeTabWidth = RingeTabWidth;
    s.CreateGroup = CreateGroup;
    s.GroupNameWidth = GroupNameWidth;
    return s;
}

// A device context with the kit's standard font for the bell tables' measuring, for the run;
// released (with the bell tables) before the fonts are.
class RingeMaaleDC {
public:
    RingeMaaleDC() : dc_(CreateCompatibleDC(nullptr))
    {
        if (dc_) old_ = SelectObject(dc_, gFontStandard);
        SetRingeMaaleDC(dc_);
    }
    ~RingeMaaleDC() { Frigiv(); }
    void Frigiv()
    {
        SetRingeMaaleDC(nullptr);
        FrigivRingeTab();
        if (!dc_) return;
        SelectObject(dc_, old_);
        DeleteDC(dc_);
        dc_ = nullptr;
    }
    RingeMaaleDC(const RingeMaaleDC&) = delete;
    RingeMaaleDC& operator=(const RingeMaaleDC&) = delete;

private:
    HDC dc_;
    HGDIOBJ old_ = nullptr;
};

void ReleaseDrawingResources()
{
    UnloadPrivateFonts();
    DeletePalette();
}

// The windows' answers to the timetable's, the object windows' and the event window's
// requests, installed for the run once the main window and the kit's services are there.
struct SkemaVinduesScopes {
    ServiceScope<TimetableServices> skema{[](TimetableServices& t) {
        SkemaEgneServices(t);
        t.SkemaVisBegivenhed = SkemaVisBegivenhed;
    }};
    // The memberships are read at the load and written with the saves that keep groups.
    ServiceScope<ObjectWindowServices> grupper{InstallGroupServices};
    // The local student-overlap pairs are read after each load and import, written with each save.
    ServiceScope<ObjectWindowServices> elvRel{InstallElvRelServices};
    // The shadow marks of the subjects: put back after each load and import, kept with each save.
    ServiceScope<ObjectWindowServices> skph{InstallSkphServices};
    // The old-object operations of the menu and the reorganisation.
    ServiceScope<ObjectWindowServices> slet{InstallSletServices};
    // The schedule windows' status panes, scroll bars and painters.
    ServiceScope<SkemaServices> skemaVinduer{SkemaVinduesServices};
    // Their grid metrics, time-mode unit table and bell-system flags.
    ServiceScope<SkemaServices> skemaTid{SkemaTidsModeServices};
    // Their visible-event lists, the events of a cell and the occupancy of the grid.
    ServiceScope<SkemaServices> skemaVis{SkemaVisServices};
    // Their answers to a Gantt window's remember and paste requests.
    ServiceScope<SkemaServices> skemaHusk{HuskSkemaServices};
    // Their keys' window side.
    ServiceScope<SkemaTastServices> skemaTaster{SkemaTastVinduesServices};
    // The event window's storing, its time button and its dialog.
    ServiceScope<BrikIndServices> brikInd{[](BrikIndServices& b) {
        StoreEventIndsaet(b);
        b.RetTid = RetTid;
    }};
    // Its remark editor, group selector and student-overlap list; the busy marks of an event
    // without bell system read the calling window's events.
    ServiceScope<BrikIndServices> brikIndVindue{BrikIndVinduesServices};
    ServiceScope<OptagetServices> optaget{OptagetVinduesServices};
    ServiceScope<RetTidServices> retTid{[](RetTidServices& r) {
        RetTidVinduesServices(r);
        r.CheckEvent = CheckEvent;
    }};
    // The remembered-brick panel is told when an event is stored; a correction reads the
    // events of the event window's pane.
    ServiceScope<StoreEventServices> huskPanel{[](StoreEventServices& s) {
        s.HuskBrikPanel = [] { return static_cast<UiWnd>(HuskBrikPanelWnd()); };
        StoreEventPaneServices(s);
    }};
    // The event panel follows a schedule window's cursor; the event window's build panel and
    // its time postings of the special schedule.
    ServiceScope<SkemaServices> panelVinduer{[](SkemaServices& t) {
        t.BegInfoVindue = [] { return static_cast<UiWnd>(gHwndBegInfo); };
        t.BrikIndVindue = [] { return static_cast<UiWnd>(gHwndBrikInd); };
        t.DagsTidspost = [](int dag, SkemaTidspost* ud) {
            return gHwndBrikInd && BrikIndDagsTidspost(BrikIndRec(gHwndBrikInd), dag, ud);
        };
    }};
    // Placing from a schedule window: the remembered-brick panel after a placement, and the
    // "Auto skema" dialog over marked proposals.
    ServiceScope<SkemalaegServices> placering{[](SkemalaegServices& s) {
        s.HuskBegivenhedPanel = [] { return static_cast<UiWnd>(HuskBrikPanelWnd()); };
        s.AutoSkemaValg = [](SkeStruct* ske) {
            const INT_PTR valg = RunAutoSkema(static_cast<HWND>(ske->hwnd));
            return valg == IDCANCEL || valg == IDOK ? 0 : int(valg);
        };
    }};
    // Deleting and editing from a schedule window: the criteria dialog and the window's flash.
    ServiceScope<SletRetServices> sletRet{[](SletRetServices& s) {
        s.KriterieDialog = [](RSDS* r) { return RunFindDialog(r) == IDOK; };
        s.Blink = [](SkeStruct* ske) { FlashWindow(static_cast<HWND>(ske->hwnd), TRUE); };
    }};
    // The schedule windows read the events of their visible-event lists.
    ServiceScope<SkemaServices> skemaAVS{AVSSkemaServices};
    // The schedule's list of the students shared with related activities.
    ServiceScope<SkemaServices> elevSammenfald{[](SkemaServices& t) {
        t.VisElevSammenfald = [](SkeStruct*, UiWnd parent, const ElevSammenfald& e) {
            OpenSkemaElevSammenfald(static_cast<HWND>(parent), e.elever, e.akti, e.foersteAkti, e.foersteRelateret);
        };
    }};
    // Ctrl+E in a schedule window: the students on its current activity, beside the window.
    ServiceScope<SkemaTastServices> elevListe{[](SkemaTastServices& t) {
        t.OpenElevPaaHold = [](uint32_t akti) {
            if (akti) OpenElevPaaHold(akti, static_cast<HWND>(TopWnd()));
        };
    }};
};

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int showCmd)
{
    InstallWin32FrontEnd();
    // What the layers above the store give it by themselves, before anything reads a service.
    const StandardServices standard;
    ServiceScope<WebTransport> net(kWinInetTransport);
    // The store tells the open windows of its changes and reads the column layouts through the kit.
    ServiceScope<StoreServices> kitStore(KitStoreServices);
    ParseCommandLine(CommandLineArgs());
    SetCurrentDirectoryA(gProgSti.c_str());
    DeleteStdErrLog();
    InstallSignalHandlers();
    ReadIEVersion();

    StartUdfald start = StartUpBeforeWindows();
    if (!start.Fortsaet) return start.ExitKode;

    gHinstance = instance;
    // The export's command and dialogs are there before the menu greys what is not.
    ServiceScope<ExchangeServices> udveksling(ExchangeWindowServices());
    ServiceScope<PlanViewServices> planVindue(PlanWindowServices());
    ServiceScope<PlanningServices> planlaegning(PlanningWindowServices());
    ServiceScope<SkemaImportDialoger> importDialoger(ImportWindowDialogs());
    // Palette, glyph strips and private fonts exist before the first window.
    CreateProgramPalette();
    LoadGlyphBitmaps(instance);
    LoadPrivateFonts();
    InstallGdiTextMeasurer(gScreenDC);
    InstallCellPainterResources();
    if (!RegisterWndClasses() || !CreateMainAndDesktop(showCmd)) {
        LogPrintf("** Fejl: Hovedvinduet kunne ikke oprettes (%lu)\n", GetLastError());
        ShowMessage("Fejl", "KARV kunne ikke oprette sine vinduer!", UiIcon::Error);
        ReleaseDrawingResources();
        return EndEarly(kExitFejl);
    }
    LaesKitMetrics();
    ServiceScope<KitWindowServices> kitVinduer(KitWindows());
    ServiceScope<KitControlServices> kitKontroller(KitControls());
    InitGroupNames(gHwndMain);
    SkemaVinduesScopes skemaVinduesScopes;
    RingeMaaleDC ringeMaaling;
    ServiceScope<ShellServices> shellVinduer(MainShellServices());
    ServiceScope<LayoutWindowServices> layoutVinduer(ElementWndServices());
    ServiceScope<ScreenLayoutServices> skaermOpsaetninger(ScreenLayoutWndServices());
    BuildEgneVinduerMenu();
    ServiceScope<ExchangeServices> statusFelt([](ExchangeServices& x) { x.AendringerVist = RepaintInsStatusPane; });
    ServiceScope<StudentPlanServices> mvFelt([](StudentPlanServices& p) {
        p.MvStatusRepaint = RepaintMvStatusPane;
        p.MorvikaRelayoutCmd = MorvikaRelayoutCommand;
        MorvikaWindowServices(p);
    });
    LoadSwitchIni();

    if (LoadDataWithProgress() == kLoadDataFejl) {
        // The user was told; nothing is saved and this run's start line stays open.
        return EndEarly(kExitFejl);
    }
    if (!gSkemaLaast && !gSuperKarv) {
        if (MakeWorkCopies() != 0) LogPrintf("** Fejl: Arbejdskopierne kunne ikke laves\n");
        DeleteSetting("flag", "aktigrupper");
    }
    // A read-only copy leaves the data folder's export file to the copy that writes.
    if (!gSkemaLaast) CheckExportVersion();
    // The enrolment groups that another installation holds are closed for planning here.
    MarkForeignTg();
    TraceQuestion();
    StartMenuInit(gHwndMain);
    CheckNightJobData(true);
    // A copy without installation number is set up first.
    if (gInsNr == 0) RunCommand(IDM_INSTALLATION, 0, gHwndMain);
    // Unseen news open once at start.
    if (OpenNewsAtStart()) MarkNewsSeen(gHwndNews);

    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }

    UnregisterWndClasses();
    ClipCursor(nullptr);
    // The chosen column layouts are this installation's files: a read-only or central copy
    // leaves them alone.
    if (!gSkemaLaast && !gSuperKarv) SaveValgtSwt();
    SwtFreeAll();
    FreeAllTally();
    ringeMaaling.Frigiv();
    ReleaseDrawingResources();
    ShutDownAfterLoop();
    return static_cast<int>(msg.wParam);
}
