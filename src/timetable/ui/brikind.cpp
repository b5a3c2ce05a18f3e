/*
 * Runs the event window, in which a new event is built or an existing one corrected. CreateBrikInd
 * allocates the record, fills it from the calling schedule window or with defaults, measures and
 * creates the window; OnCreate then lays out and makes the children. After that BrikIndEgen
 * receives the messages and passes decisions to the portable BrikInd functions, which reach back
 * to the screen through kVindueFunk. Layout has to be computed before children are made or moved,
 * since their places are read from the record's rectangles. The record is freed in OnDestroy, or
 * by CreateBrikInd when WM_CREATE never ran.
 */
#include "timetable/ui/brikind.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "kit/activewnd.h"
#include "kit/commands.h"
#include "kit/groupkey.h"
#include "kit/palette.h"
#include "kit/switchfield.h"
#include "kit/ui/editdlg.h"
#include "kit/ui/fonts.h"
#include "kit/ui/keys_win32.h"
#include "kit/ui/nybutton.h"
#include "kit/ui/paint.h"
#include "kit/ui/tabstrip.h"
#include "kit/ui/tooltip.h"
#include "kit/ui/wndhelp.h"
#include "kit/ui/workproc.h"
#include "kit/ui/workwnd.h"
#include "platform/frontend.h"
#include "platform/messages.h"
#include "resources/karv_res.h"
#include "store/avs.h"
#include "store/settingvalues.h"
#include "timetable/brikindlayout.h"
#include "timetable/brikredig.h"
#include "timetable/difvalg.h"
#include "timetable/infopanels.h"
#include "timetable/listevalg.h"
#include "timetable/skemafarve.h"
#include "timetable/ui/brikdele.h"
#include "timetable/ui/skemawnd.h"

// The open event window, or null. OnCreate sets it as its last step, so a window whose creation
// fails is not recorded here, and BrikIndSomEnkeltVindue uses it to close an open window instead
// of making a second.
HWND gHwndBrikInd = nullptr;

namespace {

// The window's record: the portable state and what only the window needs.
struct BrikIndVinduesRec : BrikIndStruct {
    HINSTANCE inst = nullptr;
    // Taken with GetDC in OnCreate and held until OnDestroy, so the time line can be drawn outside
    // WM_PAINT.
    HDC dc = nullptr;
    // Filled before the window is created, because WM_CREATE and WM_SIZE already compute the
    // layout from it.
    BrikIndMaal maal;
    // Index i holds the button placed as switch i + 1; it is the highlighted one while the list's
    // sw equals i.
    std::vector<HWND> switchKnapper[kAntalDifValg];
    // The column buttons of each list, for the layout they were made for, with their pictures.
    std::vector<HWND> kolonneKnapper[kAntalDifValg];
    // The picture last sent to each column button, -1 while none has been sent. It runs parallel
    // to kolonneKnapper, so both must be cleared and extended together.
    std::vector<int> kolonneBillede[kAntalDifValg];
    // The layout the column buttons were built for; -1 matches no built layout. It needs one entry
    // per list, because an entry left out would start as 0 and look like a real layout.
    int kolonneSw[kAntalDifValg] = {-1, -1, -1, -1, -1, -1};
    HWND tipVindue = nullptr;      // the list pane under the mouse, for its tooltip
    InPlaceTekstRec* bemRec = nullptr;   // the remark editor while it is open
    HWND gruppeVaelger = nullptr;  // the group selector of the list kind gruppeArt, made at its first use
    char gruppeArt = 0;
    bool* taget = nullptr;         // set when the window took the record (WM_CREATE ran)
};

// The downcast holds because CreateBrikInd allocates the derived record; a plain BrikIndStruct
// must not be passed to the functions here.
BrikIndVinduesRec* Vindue(BrikIndStruct* b) { return static_cast<BrikIndVinduesRec*>(b); }
// R and K convert between the portable rectangle and the Win32 one; the coordinates are carried
// over unchanged.
RECT R(const KitRect& k) { return RECT{k.left, k.top, k.right, k.bottom}; }
KitRect K(const RECT& r) { return KitRect{r.left, r.top, r.right, r.bottom}; }

const char* const kListeFaner[kAntalDifValg] = {"&Aktiviteter", "&Fag", "&Medarbejdere", "&Lokaler", "&Ringetider",
                                                "&Særlig skema"};
const char* const kModeFaner[3] = {"L&ektioner", "&Dage", "&Tider"};

RECT Arbejdsomraade()
{
    // The full primary screen is the preset, so there is still a usable rectangle if the work area
    // cannot be read.
    RECT r{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &r, 0);
    return r;
}

RECT HovedRect()
{
    // Without a main window the work area stands in, so centring and first placement still have a
    // reference rectangle.
    RECT r = Arbejdsomraade();
    if (HWND main = HWND(UiWindow(UiTarget::Main))) GetWindowRect(main, &r);
    return r;
}

// --- What the portable side asks of the window -----------------------------------------------

void PlacerTidKnap(BrikIndStruct* b)
{
    // The time button is shown or hidden by tidKnapVist alone. When hidden it is also shrunk to
    // nothing, and its former place is invalidated so that the parent paints over it.
    HWND knap = HWND(b->kontrol[kKtlTid]);
    if (!knap) return;
    const RECT r = R(b->rect[kKtlTid]);
    if (b->tidKnapVist) {
        MoveWindow(knap, r.left, r.top, r.right - r.left, r.bottom - r.top, TRUE);
        ShowWindow(knap, SW_SHOW);
    } else {
        MoveWindow(knap, 0, 0, 0, 0, FALSE);
        ShowWindow(knap, SW_HIDE);
        InvalidateRect(HWND(b->hwnd), &r, FALSE);
    }
}

void Centrer(BrikIndStruct* b)
{
    RECT v;
    GetWindowRect(HWND(b->hwnd), &v);
    // All three rectangles are in screen coordinates; the result may change the size as well as
    // the position, while stacking order and activation stay as they are.
    const BrikIndPlads p = CentrerBrikInd(K(v), K(Arbejdsomraade()), K(HovedRect()));
    SetWindowPos(HWND(b->hwnd), nullptr, p.x, p.y, p.bredde, p.hoejde, SWP_NOZORDER | SWP_NOACTIVATE);
}

// Two sunken boxes left of the buttons: "Tid:" with the time, "Lekt:" with the lessons.
void TegnTidLinjeI(BrikIndStruct* b, HDC dc)
{
    // Draws on the DC it is given, so WM_PAINT can pass its own and TegnTidLinje the kept one. The
    // area is filled first, because a shorter text would otherwise leave the remains of a longer
    // box.
    const TidLinjeTekst t = BeregnTidLinje(b);
    const RECT omraade = R(b->tidLinje);
    FillRect(dc, &omraade, GetSysColorBrush(COLOR_3DFACE));
    HGDIOBJ gammel = SelectObject(dc, KitStandardFont());
    SetBkMode(dc, OPAQUE);
    SetBkColor(dc, COLORREF(PalColor(0)));
    SetTextColor(dc, GetSysColor(COLOR_3DDKSHADOW));
    // Left edge of the next box; boks moves it on after drawing.
    int x = omraade.left;
    auto boks = [&](const char* label, const std::string& vaerdi) {
        const std::string tekst = std::string(label) + " " + vaerdi;
        SIZE s{};
        GetTextExtentPoint32A(dc, tekst.c_str(), int(tekst.size()), &s);
        // The box is the text width plus 12, cut at the right end of the area. A text 50 pixels
        // wide starting at x = 10 gives a box from 10 to 72, and the next box starts at 78.
        RECT r{x, omraade.top + 2, std::min<LONG>(x + s.cx + 12, omraade.right), omraade.bottom - 2};
        // No room is left: the box is dropped and x stays where it is.
        if (r.right <= r.left) return;
        RECT inde = r;
        InflateRect(&inde, -2, -2);
        HBRUSH bund = CreateSolidBrush(COLORREF(PalColor(0)));
        FillRect(dc, &inde, bund);
        DeleteObject(bund);
        DrawEdge(dc, &r, EDGE_SUNKEN, BF_RECT);
        DrawTextA(dc, tekst.c_str(), int(tekst.size()), &inde, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        x = r.right + 6;
    };
    // With no time the first box is left out and the lessons move to the left edge.
    if (!t.tid.empty()) boks("Tid:", t.tid);
    boks("Lekt:", t.lekt);
    // The DC may be the one kept for the life of the window, so its former font is put back.
    SelectObject(dc, gammel);
}

void TegnTidLinje(BrikIndStruct* b)
{
    // Does nothing while the line is not to be shown or before OnCreate has fetched the DC.
    if (!TidLinjeVises(b) || !Vindue(b)->dc) return;
    TegnTidLinjeI(b, Vindue(b)->dc);
}

void PlacerKolonneknapper(BrikIndVinduesRec* b);

void SkjulKolonneknapper(BrikIndVinduesRec* b, int liste)
{
    // The buttons are hidden but kept, so returning to the list can reuse them if its layout is
    // unchanged.
    for (HWND k : b->kolonneKnapper[liste]) ShowWindow(k, SW_HIDE);
}

// Showing also lays out the column buttons, but PlacerKolonneknapper works on fokusListe, not on
// liste. The focus must therefore be moved to the list before its buttons are shown.
void VisSwitchKnapper(BrikIndStruct* b, int liste, bool vis)
{
    if (liste < 0 || liste >= kAntalDifValg) return;
    for (HWND k : Vindue(b)->switchKnapper[liste]) ShowWindow(k, vis ? SW_SHOW : SW_HIDE);
    if (vis) PlacerKolonneknapper(Vindue(b));
    else SkjulKolonneknapper(Vindue(b), liste);
}

bool SkemaCursorMinut(BrikIndStruct* b, uint32_t* start, uint32_t* slut)
{
    // The service may be absent; the answer is then false and start and slut are left untouched.
    const auto minut = Services<BrikIndDele>().SkemaCursorMinut;
    return minut && minut(HWND(b->kontrol[kKtlSkema]), start, slut);
}

// The in-place editors: the record's place is given in the list pane's column pixels (the
// text editor's in the window's) and opened at the screen position of that point.
POINT Skaerm(HWND wnd, int x, int y)
{
    POINT p{x, y};
    ClientToScreen(wnd, &p);
    return p;
}

// Rewrites the record's place from column pixels to screen pixels. Columns begin right of the key
// pane, so X = 30 with a key pane of 40 becomes pane x 70 before the conversion to screen. The
// record is changed in place, so this may run just once for each opening.
template <class Rec>
void TilListe(BrikIndStruct* b, Rec* r)
{
    const POINT p = Skaerm(HWND(b->kontrol[kKtlListe1]), r->X + DifValgNoegleBredde(b->fokusListe), r->Y);
    r->X = p.x;
    r->Y = p.y;
}

bool AabnTal(BrikIndStruct* b, InPlaceTalRec* r)
{
    // The place must be converted before the editor opens, since the editor reads it from the
    // record. True means the editor ended with IDOK; the code and priority editors work the same
    // way.
    TilListe(b, r);
    return EditInPlaceNumber(HWND(b->hwnd), r) == IDOK;
}

bool AabnKode(BrikIndStruct* b, InPlaceKodeRec* r)
{
    TilListe(b, r);
    return EditInPlaceCode(HWND(b->hwnd), r) == IDOK;
}

bool AabnPrioritet(BrikIndStruct* b, InPlacePrioritetRec* r)
{
    TilListe(b, r);
    return EditInPlacePriority(HWND(b->hwnd), r) == IDOK;
}

bool AabnTekst(BrikIndStruct* b, InPlaceTekstRec* r)
{
    // Unlike the other three editors this one is placed relative to the window itself, so no key
    // pane width is added.
    const POINT p = Skaerm(HWND(b->hwnd), r->X, r->Y);
    r->X = p.x;
    r->Y = p.y;
    r->Knapper[0] = HWND(b->kontrol[kKtlOk]);
    r->Knapper[1] = HWND(b->kontrol[kKtlAnvend]);
    r->Knapper[2] = HWND(b->kontrol[kKtlAnnuller]);
    // Set just for the duration of the call: LukBem finds the open editor through it, and it is
    // cleared on return so that no pointer to the caller's record is left behind.
    Vindue(b)->bemRec = r;
    const bool ok = EditInPlaceText(HWND(b->hwnd), r) == IDOK;
    Vindue(b)->bemRec = nullptr;
    return ok;
}

// --- The parts' services --------------------------------------------------------------------------

// The remark editor ends as with Enter, handing back the command that ended it.
void LukBem(BrikIndStruct* b)
{
    InPlaceTekstRec* r = Vindue(b)->bemRec;
    const int kommando = b->bemKommando;
    // Taken and cleared even when no editor is open, so that a leftover command cannot end a later
    // editor.
    b->bemKommando = 0;
    if (!r || !r->Dlg) return;
    // Stored before the message, because SendMessageA does not return until the dialog has handled
    // the IDOK.
    r->Resultat = kommando;
    SendMessageA(HWND(r->Dlg), WM_COMMAND, IDOK, 0);
}

int ListeGruppe(const BrikIndStruct* b)
{
    // The group number the selector is to show for the list in focus. Bit 31 is left out of the
    // test: 0x7FFFFFFF and 0xFFFFFFFF both give 31, while a mask with one of the lower bits clear
    // gives its first group.
    const uint32_t maske = b->liste[b->fokusListe].gruppeMaske;
    return (maske & 0x7FFFFFFFu) == 0x7FFFFFFFu ? 31 : FirstGroupOfMask(maske);
}

void VaelgGruppe(BrikIndStruct* b, int gruppe)
{
    // A refused group beeps and leaves the selector as it was.
    if (!BrikIndVisGruppe(b, gruppe)) {
        UiBeep();
        return;
    }
    // The selector is set from the list's mask after the change rather than from gruppe, so it
    // follows what the list really holds.
    if (HWND v = Vindue(b)->gruppeVaelger) SendMessageA(v, UM_GROUP_SELECT, WPARAM(ListeGruppe(b)), 0);
}

// The selector's list of the groups of the list in focus drops below the list header; a group
// chosen there comes back as UM_GROUP_SELECT.
void AabnGruppeVaelger(BrikIndStruct* b)
{
    const char art = DifValgBogstav(b->fokusListe);
    // The other list kinds have no group selector here.
    if (art != 'K' && art != 'M' && art != 'L') {
        UiBeep();
        return;
    }
    BrikIndVinduesRec* v = Vindue(b);
    // One selector is kept at a time and its kind is fixed when it is made. Going from list K to
    // list M therefore destroys it, and a new one is made below.
    if (v->gruppeVaelger && v->gruppeArt != art) {
        DestroyWindow(v->gruppeVaelger);
        v->gruppeVaelger = nullptr;
    }
    const RECT h = R(b->rect[kKtlListeHoved]);
    const KitControlServices& c = Services<KitControlServices>();
    // Both services are needed, since the width comes from the second; without them no selector is
    // made and the function ends quietly.
    if (!v->gruppeVaelger && c.CreateGroup && c.GroupNameWidth) {
        v->gruppeVaelger = c.CreateGroup(v->inst, HWND(b->hwnd), h.left, h.top, c.GroupNameWidth(art),
                                         h.bottom - h.top, art, ListeGruppe(b));
        v->gruppeArt = art;
    }
    if (!v->gruppeVaelger) return;
    // An existing selector is moved too, because the header may have changed place since it was
    // last used.
    MoveWindow(v->gruppeVaelger, h.left, h.top, c.GroupNameWidth(art), h.bottom - h.top, FALSE);
    // The current group is set first; the simulated mouse press that follows then drops the list.
    SendMessageA(v->gruppeVaelger, UM_GROUP_SELECT, WPARAM(ListeGruppe(b)), 0);
    SendMessageA(v->gruppeVaelger, WM_LBUTTONDOWN, 0, 0);
}

void ElevSammenfaldIPane(BrikIndStruct* b)
{
    // Does nothing when the schedule pane has no record.
    if (SkeStruct* s = SkemaOf(HWND(b->kontrol[kKtlSkema]))) ElevSammenfaldListe(s, b->hwnd);
}

void TegnRaekke(BrikIndStruct* b, int raekke)
{
    HWND liste = HWND(b->kontrol[kKtlListe1]);
    const int l = b->fokusListe;
    if (!liste || l < 0 || l >= kAntalDifValg) return;
    // Repaints a single row at once. The row's strip is invalidated and UpdateWindow forces the
    // paint, so the list pane draws just the rows that reach into that strip.
    const int afstand = DifValgRaekkeAfstand(InitDifValgGitter(b, l));
    RECT r;
    GetClientRect(liste, &r);
    // With first row 5, row 7 and a row distance of 12 the strip runs from y = 24 to 36. A first
    // row below 1 counts as 1, as it does when the pane paints, and rows scrolled out of view are
    // skipped.
    const int y = (raekke - std::max(b->liste[l].foerste, 1)) * afstand;
    if (y < 0 || y >= r.bottom) return;
    r.top = y;
    r.bottom = y + afstand;
    InvalidateRect(liste, &r, FALSE);
    UpdateWindow(liste);
}

// The table is filled by position, so its order must follow the fields of BrikIndVindueFunk.
// AabnTal, AabnKode and AabnPrioritet would need particular care only if their record types were
// made alike.
const BrikIndVindueFunk kVindueFunk = {PlacerTidKnap,    Centrer, TegnTidLinje, TegnRaekke,    VisSwitchKnapper,
                                       SkemaCursorMinut, AabnTal, AabnKode,     AabnPrioritet, AabnTekst};

// --- Layout and painting -------------------------------------------------------------------------

// The measures of the window: system sizes, the lists' widths and the pane's.
BrikIndMaal Maal(char art, char mode, bool korrektion, const std::string& kriterier)
{
    BrikIndMaal m;
    m.rammeX = GetSystemMetrics(SM_CXSIZEFRAME);
    m.rammeY = GetSystemMetrics(SM_CYSIZEFRAME);
    m.titelHoejde = GetSystemMetrics(SM_CYCAPTION);
    m.vScroll = GetSystemMetrics(SM_CXVSCROLL);
    m.hScroll = GetSystemMetrics(SM_CYHSCROLL);
    m.navnKolonne = kBrikValgMaerkeBredde;
    // The list area is measured for the widest slot-15 layout and the largest switch count among
    // these four kinds, so changing between them needs no new measures.
    int switches = 1;
    for (char k : {'K', 'U', 'M', 'L'}) {
        m.listeLayout = std::max(m.listeLayout, SwtTotalWidth(k, 15, SwtActiveSwitch(15, k)));
        switches = std::max(switches, SwtCountSwitches(15, k));
    }
    // Each switch button takes the width of a vertical scroll bar: 3 switches at 17 pixels reserve
    // 51.
    m.switchKnapper = switches * m.vScroll;
    const auto bredde = Services<BrikIndDele>().SkemaBredde;
    // Without the service a pane width of 200 is assumed.
    m.prikBredde = bredde ? bredde(art, mode) : 200;
    m.korrektion = korrektion;
    // A correction's two panels are as high as the kinds of its criteria letters need.
    if (korrektion)
        if (const int h = RetInfoPaneHeight(&AktuelAVS, kriterier)) m.panelHoejde = h;
    return m;
}

void PlacerSwitchKnapper(BrikIndVinduesRec* b)
{
    // The lists' buttons are placed whether shown or hidden, so changing list needs no new layout
    // of them.
    for (int l = 0; l < kAntalDifValg; ++l)
        for (size_t i = 0; i < b->switchKnapper[l].size(); ++i) {
            const RECT r = R(SwitchKnapRect(b, b->maal, int(i) + 1));
            MoveWindow(b->switchKnapper[l][i], r.left, r.top, r.right - r.left, r.bottom - r.top, TRUE);
        }
}

// WM_SIZE: the new layout for the window's size; every child moved to its place and shown.
void PlacerBrikIndKontroller(BrikIndVinduesRec* b)
{
    // The outer size is used, as in OnCreate, where the layout gets the size from the creation
    // parameters; the client size would give a layout that is too small.
    RECT w;
    GetWindowRect(HWND(b->hwnd), &w);
    // If no layout can be made for the size, the children stay where they are.
    if (!BeregnBrikIndLayout(b, b->maal, w.right - w.left, w.bottom - w.top)) return;
    for (int i = 0; i < kAntalKontroller; ++i) {
        HWND k = HWND(b->kontrol[i]);
        // Some layout entries, such as the list header, have a rectangle but no child window. The
        // time button is skipped because showing it here would override tidKnapVist; PlacerTidKnap
        // handles it below.
        if (!k || i == kKtlTid) continue;
        const RECT r = R(b->rect[i]);
        MoveWindow(k, r.left, r.top, r.right - r.left, r.bottom - r.top, TRUE);
        // This is also what first shows the scroll bars, which CreateBoern leaves hidden.
        ShowWindow(k, SW_SHOW);
    }
    PlacerSwitchKnapper(b);
    // Also lays out the column buttons, whose places depend on the new header rectangle.
    VisSwitchKnapper(b, b->fokusListe, true);
    PlacerTidKnap(b);
    InvalidateRect(HWND(b->hwnd), nullptr, FALSE);
}

// The header row of the list in focus: the column buttons cover the columns; the rest, over
// the key pane and right of the last column, is filled.
void TegnListeHoved(BrikIndVinduesRec* b, HDC dc)
{
    // The whole row can be filled, because the window has WS_CLIPCHILDREN and painting does not
    // touch the buttons on it.
    const RECT r = R(b->rect[kKtlListeHoved]);
    FillRect(dc, &r, GetSysColorBrush(COLOR_3DFACE));
}

// The column buttons of the list in focus: made again when the layout changed, laid from the
// key pane's edge less the horizontal offset, each as wide as its column and 16 pixels high,
// with the sort picture of its column (message 2137); the other lists' buttons hidden.
void PlacerKolonneknapper(BrikIndVinduesRec* b)
{
    const int l = b->fokusListe;
    // Called early or without a valid list in focus it does nothing.
    if (l < 0 || l >= kAntalDifValg || !b->hwnd) return;
    for (int x = 0; x < kAntalDifValg; ++x)
        if (x != l) SkjulKolonneknapper(b, x);
    DifValg& d = b->liste[l];
    const char kind = DifValgBogstav(l);
    const int antal = SwtFieldCount(kind, 15, d.sw);
    std::vector<HWND>& knapper = b->kolonneKnapper[l];
    std::vector<int>& billeder = b->kolonneBillede[l];
    // The count is compared as well as the layout number, so a set that is incomplete or not yet
    // made is built again.
    if (b->kolonneSw[l] != d.sw || int(knapper.size()) != antal) {
        for (HWND k : knapper) DestroyWindow(k);
        knapper.clear();
        billeder.clear();
        for (int n = 0; n < antal; ++n) {
            const char* tekst = SwtColumnCaption(d.sw, 15, n, kind);
            const std::string tip = std::string("Sorter efter ") + (tekst ? tekst : "");
            // Made with no width; the loop below gives the real place. The id is the base plus the
            // column number, the range by which UM_SWT_SELECT recognises a column button.
            HWND k = CreateNyButton(0, IDC_BRIKIND_KOLONNE + n, b->inst, HWND(b->hwnd), HWND(b->hwnd), 0, 0, 0, 1, 16,
                                    tip.c_str(), tekst ? tekst : "");
            if (!k) continue;
            knapper.push_back(k);
            // No picture sent yet, so the loop below sends the first one unless it too is -1.
            billeder.push_back(-1);
        }
        b->kolonneSw[l] = d.sw;
    }
    const RECT h = R(b->rect[kKtlListeHoved]);
    const int kant = h.left + DifValgNoegleBredde(l);
    // With the key pane's edge at 50 and an offset of 25 the first column starts at 25. A column
    // 30 wide ends at 55 and is shown; one 20 wide ends at 45 and is hidden.
    int x = kant - d.hOffset;
    for (size_t n = 0; n < knapper.size(); ++n) {
        const int w = SwtFieldWidth(kind, 15, int(n), d.sw);
        const bool synlig = x + w > kant && x < h.right;
        MoveWindow(knapper[n], x, h.top, w, 16, TRUE);
        const int billede = KolonneKnapBillede(d, int(n));
        // The picture is sent just when it differs, which spares the buttons a message at each
        // scroll step.
        if (billede != billeder[n]) {
            SendMessageA(knapper[n], UM_NYB_SETBITMAP, 0x20, billede);
            billeder[n] = billede;
        }
        ShowWindow(knapper[n], synlig ? SW_SHOW : SW_HIDE);
        x += w;
    }
}

// The frame: the background between the children, sunken edges round the list area and the
// mark-up area, dark lines round the list header and the rows, the correction's panel strips,
// and the time line.
void TegnBrikIndRamme(BrikIndVinduesRec* b, HDC dc)
{
    RECT alt;
    GetClientRect(HWND(b->hwnd), &alt);
    // The whole background goes first; the edges, lines and header are drawn on top of it and
    // would be lost in another order.
    FillRect(dc, &alt, GetSysColorBrush(COLOR_3DFACE));
    for (const KitRect& o : {b->listeOmraade, b->skemaOmraade})
        DrawEdge3D(18, dc, o.left - 2, o.top - 2, o.right + 1, o.bottom + 1);
    const COLORREF moerk = GetSysColor(COLOR_3DDKSHADOW);
    const KitRect& h = b->rect[kKtlListeHoved];
    const KitRect& l = b->rect[kKtlListe1];
    DrawColorLine(moerk, dc, b->listeOmraade.left, h.top - 1, b->listeOmraade.right, h.top - 1);
    DrawColorLine(moerk, dc, b->listeOmraade.left, l.top - 1, b->listeOmraade.right, l.top - 1);
    TegnListeHoved(b, dc);
    // The edges of the two panels are drawn for a correction alone, since a new event has no panel
    // of the original content.
    if (BrikIndKorrektion())
        for (int p : {kKtlOprindeligt, kKtlIndhold}) {
            const KitRect& r = b->rect[p];
            DrawEdge3D(17, dc, r.left - 2, r.top - 2, r.right + 1, r.bottom + 1);
        }
    // Uses the paint DC rather than the kept one, so the drawing stays within the area being
    // painted.
    if (TidLinjeVises(b)) TegnTidLinjeI(b, dc);
}

// --- Creation ----------------------------------------------------------------------------------

HWND Knap(BrikIndVinduesRec* b, int id, const char* tekst, const char* tip)
{
    // The place is looked up from the command id; an id other than the four named gets the check
    // button's place.
    const RECT r = R(b->rect[id == kKnapOk ? kKtlOk : id == kKnapAnvend ? kKtlAnvend : id == kKnapAnnuller ? kKtlAnnuller
                                              : id == kKnapTid ? kKtlTid : kKtlCheck]);
    return CreateNyButton(0, id, b->inst, HWND(b->hwnd), HWND(b->hwnd), 0, r.left, r.top, r.right - r.left, r.bottom - r.top,
                          tip, tekst);
}

void CreateSwitchKnapper(BrikIndVinduesRec* b)
{
    // Buttons are made for each list at once, and the list in focus has its own shown at the end.
    // It reads each list's switchAntal and sw, so those must be set beforehand.
    for (int l = 0; l < kAntalDifValg; ++l) {
        for (int n = 1; n <= b->liste[l].switchAntal; ++n) {
            const RECT r = R(SwitchKnapRect(b, b->maal, n));
            const std::string tekst = std::to_string(n);
            HWND k = CreateNyButton(0, IDC_BRIKIND_SWITCH + n, b->inst, HWND(b->hwnd), HWND(b->hwnd), 0, r.left, r.top,
                                    r.right - r.left, r.bottom - r.top, "", tekst.c_str());
            if (!k) continue;
            // Captions and ids count from 1 but sw counts from 0, so button 1 is highlighted when
            // sw is 0.
            if (n - 1 == b->liste[l].sw) SendMessageA(k, UM_NYB_HILITE, 0, 0);
            b->switchKnapper[l].push_back(k);
        }
    }
    VisSwitchKnapper(b, b->fokusListe, true);
}

void CreateBoern(BrikIndVinduesRec* b, HWND kalder)
{
    HWND wnd = HWND(b->hwnd);
    const BrikIndDele& dele = Services<BrikIndDele>();
    // The rectangles must have been computed already. The list, schedule and panel services may be
    // absent, and their children then stay null; OnCreate accepts this for the list and the panels
    // but not for the schedule pane.
    RECT r = R(b->rect[kKtlListeFaner]);
    b->kontrol[kKtlListeFaner] =
        CreateTabWnd(kAntalDifValg, b->inst, wnd, wnd, r.left, r.top, r.right - r.left, r.bottom - r.top, kListeFaner);
    if (dele.OpretListe) b->kontrol[kKtlListe1] = dele.OpretListe(wnd, R(b->rect[kKtlListe1]));
    r = R(b->rect[kKtlVScroll]);
    b->kontrol[kKtlVScroll] = CreateScrollBar(b->inst, r.bottom - r.top, wnd, WS_CHILD | SBS_VERT, r.left, r.top,
                                              r.right - r.left);
    r = R(b->rect[kKtlHScroll]);
    b->kontrol[kKtlHScroll] = CreateScrollBar(b->inst, r.bottom - r.top, wnd, WS_CHILD | SBS_HORZ, r.left, r.top,
                                              r.right - r.left);
    r = R(b->rect[kKtlModeFaner]);
    b->kontrol[kKtlModeFaner] =
        CreateTabWnd(3, b->inst, wnd, wnd, r.left, r.top, r.right - r.left, r.bottom - r.top, kModeFaner);
    if (dele.OpretSkema) b->kontrol[kKtlSkema] = dele.OpretSkema(wnd, kalder, b->tidsMode, R(b->rect[kKtlSkema]));
    if (dele.OpretPanel) {
        if (BrikIndKorrektion()) b->kontrol[kKtlOprindeligt] = dele.OpretPanel(wnd, 0, R(b->rect[kKtlOprindeligt]));
        b->kontrol[kKtlIndhold] = dele.OpretPanel(wnd, 1, R(b->rect[kKtlIndhold]));
    }
    b->kontrol[kKtlOk] = Knap(b, kKnapOk, "&Ok", "");
    b->kontrol[kKtlAnvend] = Knap(b, kKnapAnvend, "An&vend", "");
    b->kontrol[kKtlAnnuller] = Knap(b, kKnapAnnuller, "A&nnuller", "");
    b->kontrol[kKtlTid] = Knap(b, kKnapTid, TidKnapTekst(b), TidKnapTip(b));
    b->kontrol[kKtlCheck] = Knap(b, kKnapCheck, CheckKnapTekst(), CheckKnapTip());
    // The children left out are shown elsewhere: the time button by PlacerTidKnap, the scroll bars
    // at layout, and the schedule pane at the end of OnCreate once its content is set.
    for (int i : {kKtlListeFaner, kKtlListe1, kKtlModeFaner, kKtlOprindeligt, kKtlIndhold, kKtlOk, kKtlAnvend,
                  kKtlAnnuller, kKtlCheck})
        if (HWND k = HWND(b->kontrol[i])) ShowWindow(k, SW_SHOW);
}

bool OnCreate(HWND wnd, BrikIndVinduesRec* b, const CREATESTRUCTA* cs)
{
    // Reported before anything can fail: from here OnDestroy frees the record, and CreateBrikInd
    // must not free it too.
    if (b->taget) *b->taget = true;
    b->hwnd = wnd;
    b->ui = &kVindueFunk;
    // Taken before the children are made, because the panel of the original content is given
    // OprindeligAVS.
    CopyAVS(&OprindeligAVS, &AktuelAVS);
    b->dc = GetDC(wnd);
    // A size that gives no layout falls back to the smallest window, so the children still get
    // rectangles.
    if (!BeregnBrikIndLayout(b, b->maal, cs->cx, cs->cy)) BeregnBrikIndLayout(b, b->maal, kBrikIndMinBredde, kBrikIndMinHoejde);
    CreateBoern(b, HWND(b->hwndKalder));
    HWND pane = HWND(b->kontrol[kKtlSkema]);
    // Failing here makes the creation fail; the steps below all need the pane.
    if (!pane) return false;
    // Borrowed, not copied: the window works directly in the mark-up grid that the pane answers
    // with.
    b->BlokTab = reinterpret_cast<uint8_t*>(SendMessageA(pane, UM_GET_BLOKTAB, 0, 0));
    // The week count of that grid, which can differ from the weeks the pane shows.
    const SkeStruct* s = SkemaOf(pane);
    // The pane's own answer is used just when its record has no grid.
    b->BlokUger = s && s->BlokTab ? s->BlokUger : int(SendMessageA(pane, UM_GET_UGEANTAL, 0, 0));
    // The pane starts on the event's first activity, or on 0 when the event has none.
    SendMessageA(pane, UM_UGE_FRA_OBJEKT, AktuelAVS.aktiTab.empty() ? 0 : AktuelAVS.aktiTab[0], 0);
    BrikIndStartTid(b);
    BrikIndOpsaet(b);
    BrikIndStartTrin(b);
    CreateSwitchKnapper(b);
    // The bell schedule is selected in the lesson mode alone.
    if (b->tidsMode == 'L') SendMessageA(pane, UM_RING_SELECT, AktuelAVS.risyNr, 0);
    if (BrikIndKorrektion() && b->hwndKalder) {
        // The object must be set before the marked events are handed over, and the list is
        // refreshed after both.
        SendMessageA(pane, UM_SET_OBJECT, WPARAM(uint8_t(b->tabelBogstav)),
                     SendMessageA(HWND(b->hwndKalder), UM_GET_CUR_OBJECT, 0, 0));
        // The pane now shows the object: it takes the calling window's marked events into its
        // list and its mark-up grid, which the checks and the storing read.
        if (SkeStruct* ps = SkemaOf(pane)) SendMessageA(HWND(b->hwndKalder), UM_SKEMA_EDIT_REMARK, 1, LPARAM(ps));
        SendMessageA(pane, UM_PARTNER_VISLISTE, 0, 0);
    }
    PlacerTidKnap(b);
    ShowWindow(pane, SW_SHOW);
    // Posted rather than sent, so the warning comes after the window's creation is over.
    PostMessageA(wnd, UM_SHOW_OVERLAP_WARNING, 0, 0);
    gHwndBrikInd = wnd;
    return true;
}

void OnDestroy(HWND wnd, BrikIndVinduesRec* b)
{
    HideTooltip();
    // The keys go back to the main window when the event window had them (once it is gone).
    if (GetActiveWindow() == wnd || GetForegroundWindow() == wnd) PostToTarget(UiTarget::Main, UM_TAKE_FOCUS);
    // What the record holds is released first, while the record still exists.
    FrigivBrikInd(b);
    if (b->dc) ReleaseDC(wnd, b->dc);
    // Messages such as WM_NCDESTROY still follow; with the pointer cleared they do not reach the
    // deleted record.
    SetWindowLongPtrA(wnd, GWLP_USERDATA, 0);
    // A window that failed during creation was not recorded, so it must not clear the handle of
    // another one.
    if (gHwndBrikInd == wnd) gHwndBrikInd = nullptr;
    delete b;
}

void OnPaint(HWND wnd, BrikIndVinduesRec* b)
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(wnd, &ps);
    TegnBrikIndRamme(b, dc);
    EndPaint(wnd, &ps);
    // Called after EndPaint, when the painting is finished and the update region has been
    // validated.
    BrikIndTegnet(b);
}

void OnKey(HWND wnd, BrikIndVinduesRec* b, UINT msg, WPARAM wp, LPARAM lp)
{
    // The menu key acts as a right click at the mouse. UM_SHORTCUT_KEY is exempt and goes straight
    // to the decoding below.
    if (msg != UM_SHORTCUT_KEY && wp == VK_APPS) {
        POINT p;
        GetCursorPos(&p);
        ScreenToClient(wnd, &p);
        SendMessageA(wnd, WM_RBUTTONDOWN, 0, MAKELPARAM(p.x, p.y));
        return;
    }
    KeyRec k{};
    DecodeKeyMsg(&k, msg, wp, lp);
    BrikIndKey(b, kKeyExecute, k);
}

// A click or double click on the list pane: the row under the mouse and the column's field.
void OnListeKlik(BrikIndVinduesRec* b, LPARAM lp, bool dobbelt)
{
    // Cast to short because mouse coordinates are signed; a negative one would otherwise become a
    // large positive number.
    const int x = short(LOWORD(lp)), y = short(HIWORD(lp));
    const int liste = b->fokusListe;
    const BrikIndListe& l = b->liste[liste];
    const char kind = DifValgBogstav(liste);
    // The columns start at the key pane's width less the scrolling: with 40 and an offset of 25
    // the field is searched from x = 15.
    const int felt = SwtFieldIdAtX(DifValgNoegleBredde(liste) - l.hOffset, kind, 15, l.sw, x);
    BrikIndListeKlik(b, DifValgRaekkeVed(b, liste, y), dobbelt, felt);
}

void OnTip(HWND wnd, BrikIndVinduesRec* b, LPARAM lp)
{
    // UM_CHILD_CAPTURE must have named the hovered child first, which the list pane does just
    // before it sends UM_CHILD_HOVER. A tip is shown for the list pane alone.
    if (!b->tipVindue || b->tipVindue != HWND(b->kontrol[kKtlListe1])) return;
    const BrikIndListe& l = b->liste[b->fokusListe];
    const int felt = SwtFieldIdAtX(DifValgNoegleBredde(b->fokusListe) - l.hOffset, DifValgBogstav(b->fokusListe), 15,
                                   l.sw, short(LOWORD(lp)));
    (void)wnd;
    ShowTooltip(BrikIndListeTip(b, felt), nullptr, 0);
}

LRESULT OnSizing(BrikIndVinduesRec* b, WPARAM kant, RECT* r)
{
    KitRect k = K(*r);
    BrikIndMaal m = b->maal;
    // The rectangle under drag is limited in place, with regard to the edge being pulled; TRUE
    // tells Windows that it was processed.
    BegraensBrikIndStoerrelse(&k, int(kant), BrikIndPrefBredde(m, kBrikIndMaxBredde));
    *r = R(k);
    return TRUE;
}

}  // namespace

BrikIndStruct* BrikIndRec(HWND wnd)
{
    char klasse[32] = {};
    // The class name is checked before the record is read, since another window's data would be
    // taken for this type. Null and windows of other classes give null, which callers must handle.
    if (!wnd || !GetClassNameA(wnd, klasse, sizeof klasse) || std::strcmp(klasse, "BrikIndWndClass") != 0) return nullptr;
    return WndRec<BrikIndVinduesRec>(wnd);
}

namespace {

LRESULT BrikIndEgen(HWND wnd, BrikIndVinduesRec* b, UINT msg, WPARAM wp, LPARAM lp)
{
    switch (msg) {
    case WM_DESTROY: OnDestroy(wnd, b); return 0;
    case WM_SIZE: PlacerBrikIndKontroller(b); return 0;
    case WM_PAINT: OnPaint(wnd, b); return 0;
    // Nothing is erased here, because TegnBrikIndRamme fills the background during WM_PAINT.
    case WM_ERASEBKGND: return 0;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case UM_SHORTCUT_KEY: OnKey(wnd, b, msg, wp, lp); return 0;
    case WM_KEYUP: BrikIndKeyUp(b, int(wp)); return 0;
    case WM_SYSCHAR: return 0;   // an Alt letter never reaches the system menu
    case WM_SYSCOMMAND:
        // The low four bits are used by the system and must be masked off. Just the keyboard menu
        // is stopped; moving, sizing and closing go on to the default handling.
        if ((wp & 0xFFF0) == SC_KEYMENU) return 0;
        break;
    case WM_VSCROLL: BrikIndRul(b, LOWORD(wp), short(HIWORD(wp))); return 0;
    case WM_HSCROLL: {
        const KitRect& r = b->rect[kKtlListe1];
        // The visible width is the pane less its fixed key part. The rows and the column buttons
        // share the new offset, so both are renewed or the headings would stand over the wrong
        // columns.
        DifValgRulVandret(b, LOWORD(wp), short(HIWORD(wp)), r.right - r.left - DifValgNoegleBredde(b->fokusListe));
        InvalidateRect(HWND(b->kontrol[kKtlListe1]), nullptr, FALSE);
        PlacerKolonneknapper(b);
        return 0;
    }
    case WM_RBUTTONDOWN:
        if (ShortCutTab* genveje = BrikIndGenveje(b)) {
            POINT p;
            GetCursorPos(&p);
            CreateShortCut(b->inst, wnd, p.x, p.y, genveje);
        }
        return 0;
    case WM_SIZING: return OnSizing(b, wp, reinterpret_cast<RECT*>(lp));
    case UM_CHILD_MOUSELEAVE: HideTooltip(); return 0;
    case UM_CHILD_HOVER: OnTip(wnd, b, lp); return 0;
    case UM_CHILD_CAPTURE: b->tipVindue = reinterpret_cast<HWND>(lp); return lp;
    case UM_CLICK_HEAD:
    case UM_CLICK_ROWHEAD:
    case UM_CLICK_CELLS: OnListeKlik(b, lp, false); return 0;
    case UM_DBLCLK_ROWHEAD:
    case UM_DBLCLK_CELLS: OnListeKlik(b, lp, true); return 0;
    case UM_LISTS_REPAINT: {
        InvalidateRect(HWND(b->kontrol[kKtlListe1]), nullptr, FALSE);
        PlacerKolonneknapper(b);
        const RECT hoved = R(b->rect[kKtlListeHoved]);
        InvalidateRect(wnd, &hoved, FALSE);
        return 0;
    }
    // When asked whether it can be activated, the window first goes back to its current mode step
    // and then agrees.
    case UM_CAN_ACTIVATE: BrikIndGoToStep(b, b->modeTrin); return 1;
    case UM_MARKS_CHANGED: BrikIndMarkerAendret(b); return 0;
    // A null key record is answered with 0. The 0 passed on, in place of kKeyExecute, separates a
    // query from a real key press.
    case UM_SHORTCUT_QUERY: return lp ? BrikIndKey(b, 0, *reinterpret_cast<const KeyRec*>(lp)) : 0;
    case UM_RELAYOUT: PlacerBrikIndKontroller(b); return 0;
    case UM_PANEL_REPAINT: InvalidateRect(HWND(b->kontrol[kKtlIndhold]), nullptr, FALSE); return 0;
    case UM_GET_ANFO_VAERDI: return BrikIndAnfoVaerdi(b, wp, lp);
    case UM_EDIT_DONE: BrikIndBemTekst(b, wp, reinterpret_cast<const char*>(lp)); return 0;
    case UM_EDIT_CANCEL: BrikIndBemSlut(b, wp); return 0;
    // Both tab strips send this message; the handle in lp tells the mode tabs from the list tabs.
    case UM_TAB_CLICKED: BrikIndFaneKlik(b, HWND(lp) == HWND(b->kontrol[kKtlModeFaner]), int(wp)); return 0;
    case UM_SWT_SELECT: {
        // Remembered before the call, because BrikIndSwtSelect may change the layout, and the old
        // button must lose its highlight.
        const int gammel = b->liste[b->fokusListe].sw;
        BrikIndSwtSelect(b, wp, lp);
        const int ny = b->liste[b->fokusListe].sw;
        // A column button can change the sorting without changing the layout, so the pictures are
        // renewed even when sw stays the same.
        if (int(wp) >= IDC_BRIKIND_KOLONNE && int(wp) < IDC_BRIKIND_KOLONNE + kMaksKolonneKnapper) {
            PlacerKolonneknapper(b);
            InvalidateRect(wnd, nullptr, FALSE);
        }
        if (ny != gammel) {
            auto& knapper = b->switchKnapper[b->fokusListe];
            // The indices are checked because a list may have fewer buttons than layouts.
            if (size_t(gammel) < knapper.size()) SendMessageA(knapper[size_t(gammel)], UM_NYB_UNHILITE, 0, 0);
            if (size_t(ny) < knapper.size()) SendMessageA(knapper[size_t(ny)], UM_NYB_HILITE, 0, 0);
            PlacerKolonneknapper(b);
            InvalidateRect(wnd, nullptr, FALSE);
        }
        return 0;
    }
    case UM_GROUP_SELECT: BrikIndGruppeValg(b, int(wp)); return 0;
    case UM_GET_WND_KIND: return 100;
    case UM_SHOW_OVERLAP_WARNING: BrikIndOverlapAdvarsel(b); return 0;
    default: break;
    }
    return DefWindowProcA(wnd, msg, wp, lp);
}

// The event window has the system's caption and frame, no Ens: its own switch answers
// everything; its making fails without the schedule pane.
const WorkWndShape<BrikIndVinduesRec> kForm{nullptr, nullptr, BrikIndEgen, nullptr, nullptr, nullptr, {}, nullptr, OnCreate};

}  // namespace

LRESULT CALLBACK BrikIndWndProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp) { return WorkWndProc(kForm, wnd, msg, wp, lp); }

char BrikIndModeFor(int cmd)
{
    // An unknown command gives 0, which CreateBrikInd refuses.
    switch (cmd) {
    case IDM_BRIKIND_L: return 'L';
    case IDM_BRIKIND_T: return 'T';
    case IDM_BRIKIND_D: return 'D';
    default: return 0;
    }
}

HWND BrikIndKalder()
{
    // The layout window is asked before the other one, so it wins when both qualify. A window of
    // another kind is passed over, and null means the event window opens by itself.
    for (UiWnd w : {gAktivLayoutWnd, gAktivFriWnd}) {
        if (!w) continue;
        const LRESULT art = SendMessageA(HWND(w), UM_GET_WND_KIND, 0, 0);
        if (art == 107 || art == 108) return HWND(w);
    }
    return nullptr;
}

HWND CreateBrikInd(char mode, HWND kalder)
{
    // Refused before anything is allocated, so there is nothing to release.
    if (mode != 'L' && mode != 'T' && mode != 'D') return nullptr;
    HWND desktop = HWND(UiWindow(UiTarget::Desktop));
    auto* b = new BrikIndVinduesRec;
    b->gemtCheckElev = gCheckElevSammenfald;
    b->hwndParent = desktop;
    b->tidsMode = mode;
    b->modeIndex = TidsModeTilIndex(mode);
    b->inst = desktop ? HINSTANCE(GetWindowLongPtrA(desktop, GWLP_HINSTANCE)) : GetModuleHandleA(nullptr);
    // A schedule window that prepared no new event or correction (the command chosen while it was
    // the active window) does not call the window: its criteria letters and what the event views
    // held before would decide the checks.
    if (AktuelAVS.retArt != 'B' && AktuelAVS.retArt != 'R') kalder = nullptr;
    b->hwndKalder = kalder;
    if (kalder) {
        // The text is copied into the record, so the caller's buffer is not needed afterwards.
        if (const char* k = reinterpret_cast<const char*>(SendMessageA(kalder, UM_GET_KRITERIER, 0, 0))) b->Kriterier = k;
        b->tabelBogstav = char(SendMessageA(kalder, UM_GET_TAB_TYPE, 0, 0));
        if (BrikIndKorrektion() || AktuelAVS.regArt == 'Y') b->Sygdom = uint8_t(SendMessageA(kalder, UM_GET_SYGDOM, 0, 0));
    } else {
        // Opened by itself: a new ordinary event.
        FreeAVS(&AktuelAVS);
        AktuelAVS.retArt = 'B';
        AktuelAVS.regArt = 'S';
        b->tabelBogstav = 'K';
    }
    // Written before the window is created, since the children made during WM_CREATE read
    // AktuelAVS.
    AktuelAVS.tidsMode = mode;
    AktuelAVS.modeIndex = uint8_t(b->modeIndex);
    // Needs the table letter and the criteria, so it must come after the caller has been asked.
    b->maal = Maal(b->tabelBogstav, mode, BrikIndKorrektion(), b->Kriterier);
    const RECT arbejde = Arbejdsomraade();
    // The width on offer is the work area less the frame on both sides.
    b->prefBredde = BrikIndPrefBredde(b->maal, arbejde.right - arbejde.left - 2 * b->maal.rammeX);
    const BrikIndPlads p = PlacerBrikInd(K(arbejde), K(HovedRect()), b->maal.rammeX, b->prefBredde);
    b->prefHoejde = p.hoejde;
    // The record belongs to the window once WM_CREATE has run (a window that fails there frees
    // it when it is destroyed).
    bool taget = false;
    b->taget = &taget;
    HWND wnd = CreateWindowExA(0, "BrikIndWndClass", "", WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_CLIPCHILDREN,
                               p.x, p.y, p.bredde, p.hoejde, desktop, nullptr, b->inst, b);
    // On success the pointer to the local flag is removed, as the flag ends with this function. On
    // failure the record is deleted here just when WM_CREATE never took it; otherwise OnDestroy
    // has freed it.
    if (wnd) b->taget = nullptr;
    else if (!taget) delete b;
    return wnd;
}

UiWnd BrikIndSomEnkeltVindue(int cmd, char)
{
    // The three commands act as one toggle: with the window open in mode L, the command for T
    // closes it and opens nothing. The next command opens it in its own mode.
    if (gHwndBrikInd) {
        DestroyWindow(gHwndBrikInd);
        return nullptr;
    }
    return CreateBrikInd(BrikIndModeFor(cmd), BrikIndKalder());
}

void BrikIndVinduesServices(BrikIndServices& s)
{
    // Connects the portable side's requests to this window; AabnGruppeVaelger and the others
    // expect a record made by CreateBrikInd.
    s.LukBem = LukBem;
    s.VaelgGruppe = VaelgGruppe;
    s.AabnGruppeVaelger = AabnGruppeVaelger;
    s.ElevSammenfald = ElevSammenfaldIPane;
}

void OptagetVinduesServices(OptagetServices& s)
{
    s.KalderLektion = [](UiWnd kalder, uint32_t dato, int lektion) {
        // Without a calling window the lookup gets a null schedule instead of asking SkemaOf.
        return SkemaLektionsBegivenheder(kalder ? SkemaOf(HWND(kalder)) : nullptr, dato, lektion);
    };
}

WindowRows BrikIndRows()
{
    // The commands share one function, which finds the mode from the command id.
    return WindowRows({SingleWindow(IDM_BRIKIND_L, BrikIndSomEnkeltVindue), SingleWindow(IDM_BRIKIND_T, BrikIndSomEnkeltVindue),
                        SingleWindow(IDM_BRIKIND_D, BrikIndSomEnkeltVindue)});
}
