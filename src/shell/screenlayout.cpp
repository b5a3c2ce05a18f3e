/*
 * Saves the screen to numbered sections of an ini file and rebuilds it from them; a non-empty name
 * marks a number as in use. SaveScreenLayout writes the sizes, the main window, the floating
 * windows and the element layout, and LaesOpsaetning reads the same keys into an Opsaetning, so
 * the two must change together. RestoreScreenLayout touches the screen only after that read and
 * the size check have passed. The dialog functions check and ask first, then change the file
 * between removing and rebuilding the menu entries.
 */
#include "shell/screenlayout.h"

#include <cstdint>
#include <cstdio>

#include "kit/commands.h"
#include "kit/layout.h"
#include "kit/layoutfile.h"
#include "kit/services.h"
#include "kit/wndlist.h"
#include "platform/messages.h"
#include "platform/profile.h"
#include "resources/karv_res.h"
#include "platform/log.h"
#include "shell/wndcmd.h"

const ScreenLayoutServices ScreenLayoutServices::kStandard = {};

namespace {

const ScreenLayoutServices& Svc() { return Services<ScreenLayoutServices>(); }

// Longer names are cut to this many chars, both when saving and when renaming.
constexpr size_t kNavnMax = 79;

std::string Noegle(const char* fmt, int i)
{
    char k[32];
    std::snprintf(k, sizeof k, fmt, i);
    return k;
}

std::string Format(const char* fmt, long n, const std::string& s)
{
    char buf[256];
    std::snprintf(buf, sizeof buf, fmt, n, s.c_str());
    return buf;
}

void Menu(bool byg)
{
    // A null service makes this a no-op, so callers need no check of their own.
    void (*f)() = byg ? Svc().BuildMenu : Svc().RemoveMenu;
    if (f) f();
}

// Without a ScreenSize service both sides stay 0, and ScreenFits then refuses a set-up saved with
// a positive size.
void SkaermStr(int* cx, int* cy)
{
    *cx = *cy = 0;
    if (Svc().ScreenSize) Svc().ScreenSize(cx, cy);
}

// A floating window's frame relative to the desktop window's top-left corner.
bool DeskRect(UiWnd w, KitRect* r)
{
    // False when the service is absent or either rectangle cannot be had; SaveScreenLayout then
    // leaves the window out. With the desktop's left edge at 10, a window at 310 is saved as 300.
    const KitWindowServices& k = Services<KitWindowServices>();
    KitRect desk{};
    if (!k.WndScreenRect || !k.WndScreenRect(w, r) || !k.WndScreenRect(UiWindow(UiTarget::Desktop), &desk))
        return false;
    *r = KitRect{r->left - desk.left, r->top - desk.top, r->right - desk.left, r->bottom - desk.top};
    return true;
}

// Set-up n as the file holds it, read and checked whole.
struct Opsaetning {
    std::string Navn;
    int32_t Cx = 0, Cy = 0;
    KitRect Main{};
    struct Vindue {
        int32_t Id;
        KitRect Rect;
    };
    // In file order, which is also the order of opening: hosts come before their companions.
    std::vector<Vindue> Vinduer;
    SkrmLayout Layout{};
};

// False with the key that is missing or damaged.
bool LaesOpsaetning(int n, Opsaetning* o, std::string* key)
{
    const std::string fil = SkrmIniFil(), sek = SkrmSektionNavn(n);
    // Notes the key that failed. The || chain below stops at the first failure, so the key names
    // the earliest damaged value.
    auto laes = [&](const std::string& k, void* data, size_t size) {
        if (IniGetStruct(sek.c_str(), k.c_str(), data, size, fil)) return true;
        *key = k;
        return false;
    };
    // The screen size is read first: RestoreScreenLayout takes any other failing key to mean that
    // Cx and Cy are usable.
    if (!laes("skrm_cx", &o->Cx, sizeof o->Cx) || !laes("skrm_cy", &o->Cy, sizeof o->Cy) ||
        !laes("main_rect", &o->Main, sizeof o->Main))
        return false;
    for (int i = 0; i < kMaxGendannedeVinduer; ++i) {
        const std::string idKey = Noegle("desk%d_id", i);
        // A missing id ends the list normally, while an id that is present but unreadable, or an
        // id without its rectangle, makes the whole set-up damaged.
        if (IniGetString(sek.c_str(), idKey.c_str(), "", fil).empty()) break;
        Opsaetning::Vindue v{};
        if (!laes(idKey, &v.Id, sizeof v.Id)) return false;
        if (v.Id <= 0) break;
        if (!laes(Noegle("desk%d_rect", i), &v.Rect, sizeof v.Rect)) return false;
        o->Vinduer.push_back(v);
    }
    return LaesElementLayout(n, fil, &o->Layout, key);
}

void Afvis(int n, const std::string& navn, const std::string& key)
{
    LogPrintf("** Fejl: Skærmopsætning %d '%s' kan ikke hentes: %s i ini\\skrm.ini er beskadiget\n", n, navn.c_str(),
              key.c_str());
    ShowMessageF("Egne vinduer", UiIcon::Warning, "Skærmopsætningen '%s' er beskadiget og kan ikke hentes.",
                 navn.c_str());
}

}  // namespace

void ResetRestoredWndCount() { gRestoredWndCount = 0; }

// A number outside 1 to kSkaermLayouts gives the same empty name as an unused one, so restoring,
// renaming and deleting need only test for an empty name.
std::string ScreenLayoutName(int n)
{
    if (n < 1 || n > kSkaermLayouts) return "";
    return IniGetString(SkrmSektionNavn(n).c_str(), "navn", "", SkrmIniFil());
}

std::vector<int> UsedScreenLayouts()
{
    std::vector<int> v;
    for (int n = 1; n <= kSkaermLayouts; ++n)
        if (!ScreenLayoutName(n).empty()) v.push_back(n);
    return v;
}

std::vector<int> FreeScreenLayouts()
{
    std::vector<int> v;
    for (int n = 1; n <= kSkaermLayouts; ++n)
        if (ScreenLayoutName(n).empty()) v.push_back(n);
    return v;
}

std::string ShortcutText(int n) { return "Ctrl+Shift+" + std::to_string(n); }

std::vector<EgneVinduerPunkt> EgneVinduerPunkter()
{
    std::vector<EgneVinduerPunkt> v;
    // Number 3 named "Uge" gives the id IDM_SKAERM_LAYOUT + 3 and the text "&3 . Uge".
    for (int n : UsedScreenLayouts()) v.push_back({IDM_SKAERM_LAYOUT + n, Format("&%ld . %s", n, ScreenLayoutName(n))});
    return v;
}

MainPlacering PlaceMainFromSaved(const KitRect& saved, int savedCx, int savedCy, int cx, int cy)
{
    // A main window saved at -8,-8 on 1920x1080 comes back maximised on 1920x1080, but as
    // 0,0,1920,1080 on 2560x1440. Saved at 100,50 it returns there on either screen.
    if (saved.left >= 0 && saved.top >= 0) return {false, saved};
    if (savedCx == cx && savedCy == cy) return {true, saved};
    // Maximised on another screen size: a normal window as large as the screen it was saved on.
    return {false, KitRect{0, 0, savedCx, savedCy}};
}

// Both sides must fit: 1920x1080 fits on 1920x1200, but 1920x1200 does not fit on 1920x1080.
bool ScreenFits(int savedCx, int savedCy, int cx, int cy) { return savedCx <= cx && savedCy <= cy; }

void SaveScreenLayout(int n, const std::string& navn)
{
    if (n < 1 || n > kSkaermLayouts) return;
    // The numbered entries go before the section changes and are built again at the end, when the
    // new name is in the file.
    Menu(false);
    const std::string fil = SkrmIniFil(), sek = SkrmSektionNavn(n);
    // A null key drops the whole section. Otherwise, saving two windows over a set-up of five
    // would leave desk2 to desk4 behind, and a restore would open them too.
    IniWriteString(sek.c_str(), nullptr, nullptr, fil);
    IniWriteString(sek.c_str(), "navn", navn.substr(0, kNavnMax).c_str(), fil);
    int32_t cx, cy;
    SkaermStr(&cx, &cy);
    IniWriteStruct(sek.c_str(), "skrm_cx", &cx, sizeof cx, fil);
    IniWriteStruct(sek.c_str(), "skrm_cy", &cy, sizeof cy, fil);
    KitRect main{};
    if (Svc().MainWndRect) Svc().MainWndRect(&main);
    IniWriteStruct(sek.c_str(), "main_rect", &main, sizeof main, fil);

    // The floating windows from the least recently active: a host window first (the
    // student-planning window), which the windows of its companions need open before them.
    std::vector<UiWnd> vinduer;
    // The handles are collected once, so both rounds below walk the same list.
    for (int i = CountWnd() - 1; i >= 0; --i) vinduer.push_back(GetWndByIdx(i));
    int nr = 0;
    for (int runde = 0; runde < 2; ++runde) {
        for (UiWnd w : vinduer) {
            const int32_t id = int32_t(SendUiMessage(w, UM_GET_WND_CMD));
            KitRect r;
            // Round 0 takes the hosts and round 1 the rest. Windows without a positive command id
            // are skipped, as a restore could not open them. nr rises only for a window that is
            // written, because the reader stops at the first gap.
            if (id <= 0 || HostWindow(id) != (runde == 0) || !DeskRect(w, &r)) continue;
            IniWriteStruct(sek.c_str(), Noegle("desk%d_id", nr).c_str(), &id, sizeof id, fil);
            IniWriteStruct(sek.c_str(), Noegle("desk%d_rect", nr).c_str(), &r, sizeof r, fil);
            ++nr;
        }
    }
    SaveElementLayout(n, fil);
    Menu(true);
}

// Derived from WindowsBeside, so saving and restoring agree on which windows are hosts.
bool HostWindow(int id) { return !WindowsBeside(id).empty(); }

void RestoreScreenLayout(int n)
{
    const std::string navn = ScreenLayoutName(n);
    if (navn.empty()) return;
    Opsaetning o;
    std::string key;
    const bool hel = LaesOpsaetning(n, &o, &key);
    // Without a readable size the fit cannot be judged, so this damage is refused at once. Other
    // damage waits until after the size check: a set-up both too large and damaged gets the
    // resolution message.
    if (!hel && (key == "skrm_cx" || key == "skrm_cy")) {
        Afvis(n, navn, key);
        return;
    }
    int cx, cy;
    SkaermStr(&cx, &cy);
    if (!ScreenFits(o.Cx, o.Cy, cx, cy)) {
        ShowMessageF("Anden skærmopløsning", UiIcon::Warning,
                     "Skærmen er gemt med en opløsning på %ldx%ld,\nmens den nuværende opløsning kun er %ldx%ld",
                     long(o.Cx), long(o.Cy), long(cx), long(cy));
        return;
    }
    if (!hel) {
        Afvis(n, navn, key);
        return;
    }

    // Everything above only reads and may still refuse; from here on the open windows are lost.
    CloseAllWnd();
    LayoutBroadcastRefresh();
    const MainPlacering p = PlaceMainFromSaved(o.Main, o.Cx, o.Cy, cx, cy);
    if (Svc().PlaceMainWnd) Svc().PlaceMainWnd(p.Rect, p.Maksimer);
    SendToTarget(UiTarget::Desktop, UM_DESKTOP_RECALC);
    ApplyElementLayout(o.Layout);
    gSkaermLayoutNr = n;
    UiWnd host = nullptr;
    for (const Opsaetning::Vindue& v : o.Vinduer) {
        // Counted before the window opens, so code that runs during the opening already sees it
        // included.
        ++gRestoredWndCount;
        UiWnd w = OpenWindowByCmd(v.Id, 0, v.Rect.left, v.Rect.top, v.Rect.right - v.Rect.left,
                                  v.Rect.bottom - v.Rect.top);
        // If several hosts open, the last one is activated. That waits until all windows exist,
        // since each later opening could take the activation away again.
        if (w && HostWindow(v.Id)) host = w;
    }
    if (host) {
        SendUiMessage(host, UM_ACTIVATE, 1);
        if (auto repaint = Services<KitWindowServices>().RepaintWnd)
            for (int i = 0; i < CountWnd(); ++i) repaint(GetWndByIdx(i));
    }
}

bool AddScreenMayOpen()
{
    if (CountWnd() > 0) return true;
    ShowMessage("Gem aktuel skærm", "Der skal være mindst 1 desktopvindue.", UiIcon::Warning);
    return false;
}

DlgSvar AddScreenOk(int n, const std::string& navn)
{
    if (navn.empty()) {
        ShowMessage("Gem aktuel skærm", "Der skal angives et navn", UiIcon::Warning);
        return DlgSvar::TilNavn;
    }
    // The name is checked first, so an empty one sends the user back to the name field whatever
    // the number. A set-up already stored under n is replaced.
    if (n < 1 || n > kSkaermLayouts) return DlgSvar::Bliv;
    const std::string q =
        Format("Ønsker du at gemme denne skærm under genvejstasten 'Ctrl+Shift+%ld', med navnet '%s'", n, navn);
    if (AskUser("Gem aktuel skærm", q.c_str(), UiButtons::OkCancel, UiIcon::Question) != UiAnswer::Ok)
        return DlgSvar::Bliv;
    SaveScreenLayout(n, navn);
    return DlgSvar::Luk;
}

DlgSvar RenameScreenOk(int n, const std::string& navn)
{
    if (navn.empty()) {
        ShowMessage("Gem nyt navn", "Der skal angives et navn", UiIcon::Warning);
        return DlgSvar::TilNavn;
    }
    // Writing a name to an unused number would create a set-up with no sizes or windows behind it.
    if (ScreenLayoutName(n).empty()) return DlgSvar::Bliv;
    const std::string q = Format("Ønsker du at ændre genvejstasten 'Ctrl+Shift+%ld', til navnet '%s'", n, navn);
    if (AskUser("Gem nyt navn", q.c_str(), UiButtons::OkCancel, UiIcon::Question) != UiAnswer::Ok)
        return DlgSvar::Bliv;
    Menu(false);
    // Only the name key is rewritten; the saved placements stay as they are.
    IniWriteString(SkrmSektionNavn(n).c_str(), "navn", navn.substr(0, kNavnMax).c_str(), SkrmIniFil());
    Menu(true);
    return DlgSvar::Luk;
}

DlgSvar DeleteScreenOk(int n)
{
    const std::string navn = ScreenLayoutName(n);
    if (navn.empty()) return DlgSvar::Bliv;
    char q[256];
    // Formatted here because this question puts the name before the number, while Format takes the
    // number first.
    std::snprintf(q, sizeof q, "Ønsker du at slette skærmen '%s' med genvejstasten 'Ctrl+Shift+%ld'", navn.c_str(),
                  long(n));
    if (AskUser("Slet aktuel skærm", q, UiButtons::OkCancel, UiIcon::Question) != UiAnswer::Ok) return DlgSvar::Bliv;
    Menu(false);
    // The null key removes the section with its name, which makes the number free again.
    IniWriteString(SkrmSektionNavn(n).c_str(), nullptr, nullptr, SkrmIniFil());
    Menu(true);
    return DlgSvar::Luk;
}
