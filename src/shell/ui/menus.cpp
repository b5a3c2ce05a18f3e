/*
 * Adapts the main window's menu bar to what the installation has. StartMenuInit gathers the
 * findings on a thread of its own and posts them to the main window, and ApplyMenuInit then
 * changes the menu. Entries are found by command id through a recursive search, so the code does
 * not depend on where the resource puts them. Additions first look for their entry, so the set-up
 * can run again without doubling menus.
 */
#include "shell/ui/menus.h"

#include <thread>

#include "platform/messages.h"
#include "platform/threads.h"
#include "resources/karv_res.h"
#include "kit/wndlist.h"
#include "shell/ui/mainwnd.h"

namespace {

void EnableIf(HMENU bar, UINT id, bool on)
{
    EnableMenuItem(bar, id, MF_BYCOMMAND | (on ? MF_ENABLED : MF_GRAYED));
}

bool HasEntry(HMENU bar, UINT id)
{
    HMENU holder = nullptr;
    int pos = 0;
    return FindMenuItem(bar, &holder, &pos, id);
}

// Appends an entry to the pop-up that holds the Untis import, once.
void AddImportEntry(HWND main, UINT id, const char* text)
{
    HMENU bar = GetMenu(main);
    HMENU holder = nullptr;
    int pos = 0;
    if (HasEntry(bar, id) || !FindMenuItem(bar, &holder, &pos, IDM_IMPORT_UNTIS)) return;
    AppendMenuA(holder, MF_STRING, id, text);
}

}  // namespace

// An entry that opens a pop-up is searched inside and not compared itself, as it has no command
// id. holder and position are written on a hit only.
bool FindMenuItem(HMENU menu, HMENU* holder, int* position, UINT id)
{
    const int n = GetMenuItemCount(menu);
    for (int i = 0; i < n; ++i) {
        if (HMENU sub = GetSubMenu(menu, i)) {
            if (FindMenuItem(sub, holder, position, id)) return true;
        } else if (GetMenuItemID(menu, i) == id) {
            *holder = menu;
            *position = i;
            return true;
        }
    }
    return false;
}

// Looks one level deep: the news entry must stand directly in a pop-up of the bar.
int FindNyhederMenu(HMENU bar)
{
    const int n = GetMenuItemCount(bar);
    for (int i = 0; i < n; ++i) {
        HMENU sub = GetSubMenu(bar, i);
        if (!sub) continue;
        for (int j = 0; j < GetMenuItemCount(sub); ++j)
            if (GetMenuItemID(sub, j) == IDM_NYHEDER) return i;
    }
    return -1;
}

void AddPlanMenu(HWND main)
{
    HMENU bar = GetMenu(main);
    const int pos = FindNyhederMenu(bar);
    if (pos < 0 || HasEntry(bar, IDM_PLAN_GRUPPE)) return;
    HMENU plan = LoadMenuA(gHinstance, RES_MENU_FF_PLAN);
    if (!plan) return;
    // The resource's one pop-up moves over to the menu bar; the empty rest goes.
    HMENU popup = GetSubMenu(plan, 0);
    // RemoveMenu detaches the pop-up without destroying it; were it still attached, DestroyMenu
    // would destroy it too.
    RemoveMenu(plan, 0, MF_BYPOSITION);
    DestroyMenu(plan);
    // Inserting at pos pushes the pop-up found there one place right: from 6 to 7, say.
    InsertMenuA(bar, UINT(pos), MF_BYPOSITION | MF_POPUP, reinterpret_cast<UINT_PTR>(popup), "Pla&nlægning");
}

void RemoveMenuCommand(HWND main, UINT id)
{
    HMENU holder = nullptr;
    int pos = 0;
    if (!FindMenuItem(GetMenu(main), &holder, &pos, id)) return;
    // The position counts within the holder, not within the bar.
    RemoveMenu(holder, UINT(pos), MF_BYPOSITION);
    DrawMenuBar(main);
}

void AddExtPostImportMenu(HWND main) { AddImportEntry(main, IDM_EXT_POST_IMPORT, "Ekstern post import"); }
void AddExtSkemaImportMenu(HWND main) { AddImportEntry(main, IDM_EXT_SKEMA_IMPORT, "Ekstern skema import"); }

void ApplyMenuInit(HWND main, const MenuInitState& s)
{
    HMENU bar = GetMenu(main);
    EnableIf(bar, IDM_IMPORT_UNTIS, s.Untis);
    EnableIf(bar, IDM_TORNELPLUS, s.Tornelplus);
    EnableIf(bar, IDM_GENSEND_TID, s.GensendOpd);
    // Greyed first and enabled below only when the flag is set, so an entry left from an earlier
    // set-up goes grey when the flag is off.
    EnableIf(bar, IDM_MORVIKA, false);
    if (s.Morvika) {
        if (!HasEntry(bar, IDM_MORVIKA))
            if (HMENU mv = LoadMenuA(gHinstance, RES_MENU_MORVIKA))
                AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(mv), "&Morvika");
        EnableIf(bar, IDM_MORVIKA, true);
    }
    if (s.Plan) {
        AddPlanMenu(main);
        EnableIf(bar, IDM_PLAN_CSV, FindWndById(IDM_PLAN_VINDUE) != nullptr);
    }
    EnableIf(bar, IDM_AUTOSKE_LOG, s.AutoskeLog);
    EnableIf(bar, IDM_IMPORT_ZODURODIZ, s.AsImport);
    if (s.ExtPostImport) AddExtPostImportMenu(main);
    if (s.ExtSkemaImport) AddExtSkemaImportMenu(main);
    CheckMenuItem(bar, IDM_GEM_AUTOMATISK, MF_BYCOMMAND | (s.AutoGem ? MF_CHECKED : MF_UNCHECKED));
    // Comes after the EnableIf calls, which may have enabled a command that is not available.
    GreyUnhandledCommands(bar);
    DrawMenuBar(main);
}

void StartMenuInit(HWND main)
{
    std::thread([main] {
        const ThreadKeptScope kept;   // nothing kept outlives the thread
        auto* state = new MenuInitState(LaesMenuInitState());
        // Once posted, the state belongs to the message's receiver; if posting fails, it is
        // deleted here.
        if (!PostMessageA(main, UM_MENU_INIT_DONE, 0, reinterpret_cast<LPARAM>(state))) delete state;
    }).detach();
}
