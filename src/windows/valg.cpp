/*
 * Holds the rules of a selection list without its window: which records are listed, which are
 * chosen, how they are sorted and what the owner hears. ValgInit finds the table and fills objTab,
 * either from a prepared list or through ValgBuildObjectList; choosing and withdrawing then change
 * marks and antalValgt together and send the owner a message. objTab counts rows from 1 with an
 * unused entry 0, while marks is indexed by record number. ValgMarks has to run before marks is
 * written, since it grows the vector to the table's size. The latter part prepares student lists
 * and the shortcut tables.
 */
#include "windows/valg.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "kit/switchfield.h"
#include "platform/messages.h"
#include "kit/keys.h"
#include "store/calendar.h"
#include "store/period.h"
#include "store/predicates.h"
#include "store/sort.h"
#include "kit/groupkey.h"
#include "windows/groups.h"
#include "timetable/skemafarve.h"

namespace {

// A field of a table by name, -1 when the table has none.
int Field(const TabDef* def, const char* name)
{
    const int f = FindFieldByName(def, name);
    return f >= 0 ? f : -1;
}

uint32_t U32At(const uint8_t* rec, const TabDef* def, int f)
{
    const FieldDef& d = def->Felt[f];
    // A one-byte field is widened; otherwise four bytes are copied with memcpy, which also works
    // at an unaligned offset.
    if (d.Bredde == 1) return rec[d.Offset];
    uint32_t v;
    std::memcpy(&v, rec + d.Offset, sizeof v);
    return v;
}

void Tell(ValgState* v, unsigned msg, intptr_t lparam)
{
    SendUiMessage(v->owner, msg, uintptr_t(uint8_t(v->kind)), lparam);
}

// The row position of a record, 0 when it is not listed.
uint32_t RowOf(const ValgState& v, uint32_t rec)
{
    for (uint32_t i = 1; i <= v.ObjAntal(); ++i)
        if (v.objTab[i] == rec) return i;
    return 0;
}

// Withdraws every chosen record (the count goes down for each); true when any was chosen.
bool WithdrawAll(ValgState* v)
{
    // Only the chosen bit is removed, so blocked records stay blocked. The owner is not told here;
    // callers send UM_VALG_CLEAR.
    bool any = false;
    for (uint8_t& m : v->marks)
        if (m & kValgChosen) {
            m &= uint8_t(~kValgChosen);
            // The owner can set the count by message, so it may be lower than the number of marks;
            // the test keeps it from going below 0.
            if (v->antalValgt > 0) --v->antalValgt;
            any = true;
        }
    return any;
}

}  // namespace

const char* ValgCaption(char kind)
{
    switch (kind) {
    case 'K': return " Valg af aktiviteter";
    case 'M': return " Valg af medarbejdere";
    case 'L': return " Valg af lokaler";
    case 'U': return " Valg af skolefag";
    case 'R': return " Valg af ringetid";
    default: return " ";
    }
}

// Grows the marks to the record count, never shrinks them, and keeps what is set. The owner gets
// this pointer through UM_VALG_MARKS; a later growth may move the storage, so it should be fetched
// again after the table has grown.
uint8_t* ValgMarks(ValgState* v)
{
    const uint32_t n = v->data ? v->data->wRecCnt : 0;
    if (v->marks.size() < n) v->marks.resize(n, 0);
    // An empty vector means a list without marks and stays empty, because sorting chooses its
    // method by that.
    if (v->list && !v->list->marks.empty() && v->list->marks.size() < n) v->list->marks.resize(n, 0);
    return v->marks.data();
}

// A record added since the last ValgMarks call reads as unmarked.
uint8_t ValgMark(const ValgState& v, uint32_t rec) { return rec < v.marks.size() ? v.marks[rec] : 0; }

uint8_t ValgListMark(const ValgState& v, uint32_t rec)
{
    return v.list && rec < v.list->marks.size() ? v.list->marks[rec] : 0;
}

bool ValgInit(ValgState* v, char kind, bool listMode, int maxValg, std::unique_ptr<ValgListe> list,
              uint32_t month, int cmd)
{
    if (FindTabByType(kind, &v->def, &v->data) != 0) return false;
    v->kind = kind;
    v->listMode = listMode;
    // A negative limit becomes 0, which means that nothing can be chosen.
    v->maxValg = std::max(0, maxValg);
    v->cmd = cmd;
    // Staff and rooms start at their table's remembered selection, activities at group 5.
    v->gruppeMaske = kValgAktiGroupMask;
    if (kind == 'M' || kind == 'L') {
        const uint32_t husket = GroupSelection(kind);
        // A remembered selection of 0 is taken as none, and all groups are shown.
        v->gruppeMaske = husket ? husket : kAllGroups;
    }
    ValgMarks(v);
    if (listMode) {
        // List mode always has a list object, if only an empty one; the header painting reads it
        // without a test.
        v->list = list ? std::move(list) : std::make_unique<ValgListe>();
        v->rowSlot = v->list->rowSlot;
        v->headerSlot = v->list->headerSlot;
        // Entry 0 is a filler, so that row numbers start at 1 and 0 can mean no row.
        v->objTab.assign(1, 0);
        v->objTab.insert(v->objTab.end(), v->list->recs.begin(), v->list->recs.end());
        // Needed a second time: at the first call the list was not yet in place, so its own marks
        // had not been grown.
        ValgMarks(v);
        v->current = v->ObjAntal() ? 1 : 0;
    } else {
        ValgBuildObjectList(v, month);
    }
    return true;
}

// Decides whether a record belongs in an object list. The tests go from status through kind and
// period to group, and kinds 'U' and 'R' need the status only.
bool ValgListed(char kind, const TabDef* def, const TabData* data, uint32_t rec, uint32_t month,
                uint32_t groupMask)
{
    const uint8_t* r = GetRec(data, rec, def);
    if (!r || !IsOwnLiveStatus(r[def->Felt[def->iStatus].Offset])) return false;
    if (kind == 'U' || kind == 'R') return true;
    if (kind == 'K' && (!IsAktiOvak(rec) || IsAktiStar(rec))) return false;
    // Dates are cut to months by dropping two digits, and both end months count. For month 202409,
    // a start of 20240915 gives 202409 and passes, while an end of 20240831 gives 202408 and
    // fails. Month 0 or a missing date field skips the test.
    const int fra = Field(def, "Fradato"), til = Field(def, "Tildato");
    if (month && fra >= 0 && til >= 0 &&
        (month < U32At(r, def, fra) / 100 || month > U32At(r, def, til) / 100))
        return false;
    // A table whose iGruppe is 0 is not filtered by group.
    if (def->iGruppe && !InGroupSelection(U32At(r, def, def->iGruppe), groupMask)) return false;
    return true;
}

// 20240915 becomes 202409, the same form ValgListed compares with.
uint32_t ValgSharedMonth() { return CurrentDate() / 100; }

// Lists the table anew for a month, then restores the sort and finds the current row. Marks are
// kept by record, so choices survive even when their record drops out of the list.
void ValgBuildObjectList(ValgState* v, uint32_t month)
{
    v->month = month;
    ValgMarks(v);
    v->objTab.assign(1, 0);
    const uint32_t n = v->data ? v->data->wRecCnt : 0;
    for (uint32_t r = 0; r < n; ++r)
        if (ValgListed(v->kind, v->def, v->data, r, month, v->gruppeMaske)) v->objTab.push_back(r);
    if (v->sortColumn >= 0) {
        const bool desc = v->sortDescending;
        const int col = v->sortColumn;
        // Clearing the column makes the sort start as if on a new one. If the direction then
        // differs from the saved one, sorting the same column once more turns it.
        v->sortColumn = -1;
        ValgSortByColumn(v, col, SwtActiveSwitch(v->rowSlot, v->kind));
        if (desc != v->sortDescending) ValgSortByColumn(v, col, SwtActiveSwitch(v->rowSlot, v->kind));
    }
    // Looked up after sorting, since the sort moves rows. The table's current record is preferred,
    // then row 1; an empty list keeps 0.
    v->current = RowOf(*v, v->data ? v->data->AktuelRec : 0);
    if (!v->current && v->ObjAntal()) v->current = 1;
}

uint32_t CountActiveRecs(const TabData* data, const TabDef* def)
{
    if (!data || !data->pbTab || data->wRecCnt < 2) return 0;
    uint32_t n = 0;
    for (uint32_t r = 0; r < data->wRecCnt; ++r)
        if (IsOwnLiveStatus(GetRecStatus(data, r, def))) ++n;
    return n;
}

void InitValgLayout(GridMetrics* x, GridMetrics* y)
{
    *x = GridMetrics{0, 1, 1, 0, 0};
    *y = GridMetrics{0, 11, 1, 0, 1};
}

// Marks 20, row 300, scroll bar 17 and frame 4 give 20 + 300 + 17 + 3 + 8 = 348. With 300
// available the result is 300: the room wins, even over the minimum of 150.
int ValgWndWidth(int available, int markWidth, int rowWidth, int vscroll, int frameWidth)
{
    const int w = std::max(150, markWidth + rowWidth + vscroll + 3 + 2 * frameWidth);
    return std::min(w, available);
}

// Fewer than five rows are measured as five, so an empty list still gets a usable window. The
// available height has the last word here too.
int ValgWndHeight(int available, uint32_t rows, int hscroll, int captionHeight, int frameHeight)
{
    const int h = std::max<int>(100, int(std::max<uint32_t>(rows, 5)) * kValgRowHeight + 43 + hscroll +
                                         captionHeight + 2 * frameHeight);
    return std::min(h, available);
}

bool ValgCanChoose(ValgState* v, uint32_t rec)
{
    ValgMarks(v);
    if (rec == 0 || rec >= v->marks.size() || v->maxValg <= 0) return false;
    if (v->marks[rec] & (kValgChosen | kValgBlocked)) return false;
    // With a limit of 3 and 3 chosen, another is refused. With a limit of 1 it is allowed, because
    // ValgChoose replaces the old choice.
    return v->antalValgt < v->maxValg || v->maxValg == 1;
}

void ValgChoose(ValgState* v, uint32_t rec)
{
    if (!ValgCanChoose(v, rec)) return;
    // Single choice: the old mark goes and the owner is told to clear before the new record is
    // added, so it never holds two. The count is set to 0 outright, as the owner may have set it
    // apart from the marks.
    if (v->maxValg == 1) {
        WithdrawAll(v);
        v->antalValgt = 0;
        Tell(v, UM_VALG_CLEAR, 0);
    }
    v->marks[rec] |= kValgChosen;
    ++v->antalValgt;
    Tell(v, UM_VALG_ADD, intptr_t(rec));
}

void ValgUnchoose(ValgState* v, uint32_t rec)
{
    ValgMarks(v);
    // A record that is not chosen sends nothing, so the owner gets no removal for something it was
    // never given.
    if (v->maxValg <= 0 || rec >= v->marks.size() || !(v->marks[rec] & kValgChosen)) return;
    v->marks[rec] &= uint8_t(~kValgChosen);
    if (v->antalValgt > 0) --v->antalValgt;
    Tell(v, UM_VALG_REMOVE, intptr_t(rec));
}

void ValgToggle(ValgState* v, uint32_t rec)
{
    // A blocked record ends in ValgChoose, which refuses it, so toggling leaves it as it was.
    if (ValgMark(*v, rec) & kValgChosen) ValgUnchoose(v, rec);
    else ValgChoose(v, rec);
}

// Handles the closing keys and returns true when the window should close; the caller does the
// closing. The owner is told first, while the window still exists.
bool ValgKeyCommand(ValgState* v, unsigned vk, bool ctrl, intptr_t keyLParam)
{
    if (vk == 13) {
        // Enter keeps the choices, and a prepared list closes without telling the owner.
        if (!v->listMode) SendUiMessage(v->owner, UM_VALG_CLOSING, 13, keyLParam);
        return true;
    }
    // Escape and Ctrl+F4 undo: choices are withdrawn and UM_VALG_CLEAR is sent if there were any.
    // With a limit of 0 the window closes silently.
    if (vk == 27 || (vk == 0x73 && ctrl)) {
        if (v->maxValg > 0) {
            ValgMarks(v);
            if (WithdrawAll(v)) Tell(v, UM_VALG_CLEAR, intptr_t(v->CurrentRec()));
            SendUiMessage(v->owner, UM_VALG_CLOSING, 27, keyLParam);
        }
        return true;
    }
    return false;
}

// Answers the messages an owner may send. handled starts as true and only the default case takes
// it back, so a new case needs no line for it.
intptr_t ValgOwnerMessage(ValgState* v, unsigned msg, uintptr_t wparam, intptr_t lparam, bool* handled)
{
    *handled = true;
    switch (msg) {
    case UM_VALG_MARKS: return reinterpret_cast<intptr_t>(ValgMarks(v));
    case UM_VALG_MONTH:
        // A month change returns activities to their standard group, whatever group was selected
        // before.
        if (v->kind == 'K') v->gruppeMaske = GroupSelectionMask(kValgAktiGroup);
        if (!v->listMode) ValgBuildObjectList(v, uint32_t(lparam));
        return 0;
    // An owner that writes marks through the pointer sets the count to match, since ValgCanChoose
    // compares the count, not the marks, with the limit.
    case UM_VALG_SET_COUNT: v->antalValgt = int(wparam); return 0;
    case UM_VALG_GET_CURRENT: return intptr_t(v->CurrentRec());
    case UM_GROUP_SELECT:
        v->gruppeMaske = GroupSelectionMask(int(wparam));
        if (!v->listMode) ValgBuildObjectList(v, ValgSharedMonth());
        return 0;
    default: *handled = false; return 0;
    }
}

// Sorts the rows by a column of the layout. The current record is remembered and not its row, so
// the same object stays current after its row has moved.
void ValgSortByColumn(ValgState* v, int column, int layout)
{
    if (v->rowSlot == kValgUnsortedSlot || column < 0) return;
    const uint32_t rec = v->CurrentRec();
    SortListByColumn(v->objTab, &v->sortColumn, &v->sortDescending, column, [&] {
        const int felt = SwtGetFieldId(v->kind, v->rowSlot, column, layout);
        const uint32_t n = v->ObjAntal();
        if (n < 2) return;
        // A list with marks sorts by mark as well as by field; ValgMarks first makes the marks
        // cover every record of the table.
        if (v->list && !v->list->marks.empty()) {
            ValgMarks(v);
            SortRecsByMarkAndFields(v->self, v->data, v->def, v->list->marks.data(), v->objTab.data(), n, &felt, 1,
                                    0);
        } else {
            SortRecsByFields(v->data, v->def, v->self, v->objTab.data(), n, &felt, 1, 0, 0);
        }
    });
    if (rec) v->current = RowOf(*v, rec);
}

// --- Student lists -----------------------------------------------------------------------

namespace {

// Looks up the table and its field positions once for a whole run. If the table is not found, the
// positions stay -1 and Count gives 0, so a loop over the records never uses them.
struct Akpl {
    int pers = -1, akti = -1, start = -1, slut = -1;
    TabDef* def = nullptr;
    TabData* data = nullptr;
    Akpl()
    {
        if (FindTabByName("akpl", &def, &data) != 0) return;
        pers = Field(def, "pers_id");
        akti = Field(def, "akti_id");
        start = Field(def, "Startdato");
        slut = Field(def, "Slutdato");
    }
    uint32_t Count() const { return data && data->pbTab ? data->wRecCnt : 0; }
};

uint32_t PersCount()
{
    TabDef* def;
    TabData* data;
    if (FindTabByName("pers", &def, &data) != 0 || !data->pbTab) return 0;
    return data->wRecCnt;
}

}  // namespace

// Collects the students attached to an activity. While collecting, mark 2 means attached on the
// date and 1 only at another time. Rows outside and then inside the period give 1, then 2; the 2
// becomes 0 at the end, so only students not attached on the date keep a mark and the marked row
// colour.
std::unique_ptr<ValgListe> ElevPaaHoldListe(uint32_t akti, uint32_t date)
{
    auto list = std::make_unique<ValgListe>();
    const Akpl a;
    const uint32_t antal = PersCount();
    list->marks.assign(antal, 0);
    for (uint32_t r = 1; r < a.Count(); ++r) {
        const uint8_t* rec = GetRec(a.data, r, a.def);
        if (!rec || GetRecStatus(a.data, r, a.def) == 0 || U32At(rec, a.def, a.akti) != akti) continue;
        const uint32_t p = U32At(rec, a.def, a.pers);
        // A person number outside the table would index past the marks, so the row is passed over.
        if (p == 0 || p >= antal) continue;
        // Both end dates count. A 2 is never lowered again, so the order of the rows does not
        // matter.
        if (date >= U32At(rec, a.def, a.start) && date <= U32At(rec, a.def, a.slut)) list->marks[p] = 2;
        else if (!list->marks[p]) list->marks[p] = 1;
    }
    // Going by person number lists each student once, however many rows led to the mark.
    for (uint32_t p = 1; p < antal; ++p)
        if (list->marks[p]) {
            list->recs.push_back(p);
            if (list->marks[p] == 2) list->marks[p] = 0;
        }
    list->rowSlot = kElevRowSlot;
    list->headerSlot = kElevHeaderSlot;
    list->headerLetter = 'K';
    list->akti = akti;
    list->caption = " Elever på hold";
    TabDef* def;
    TabData* data;
    if (list->recs.size() >= 2 && FindTabByName("pers", &def, &data) == 0) {
        // The sort takes a list that counts from 1, so a filler entry is put in front and left out
        // when copying back.
        std::vector<uint32_t> l(1, 0);
        l.insert(l.end(), list->recs.begin(), list->recs.end());
        const int felt = 3;  // Efternavn
        SortRecsByMarkAndFields(nullptr, data, def, list->marks.data(), l.data(), uint32_t(list->recs.size()), &felt,
                                1, 0);
        list->recs.assign(l.begin() + 1, l.end());
    }
    return list;
}

void BuildElevSammenfald(ValgListe* list, uint32_t a, uint32_t b, uint32_t date)
{
    const uint32_t antal = PersCount();
    list->recs.clear();
    list->rowAkti.clear();
    // The three-argument function finds the shared students; this one keeps those within the table
    // and gives each row b as its activity.
    for (uint32_t p : BuildElevSammenfald(a, b, date))
        if (p < antal) {
            list->recs.push_back(p);
            list->rowAkti.push_back(b);
        }
}

// Sets the header only. The row slot is left to the caller, as one list may be sorted and the
// other may not.
void ElevSammenfaldHeader(ValgListe* list, uint32_t first, uint32_t second)
{
    list->headerSlot = kElevSammenfaldHeaderSlot;
    list->headerLetter = 'K';
    list->akti = first;
    list->akti2 = second;
    list->caption = " Elevsammenfald på hold";
}

std::unique_ptr<ValgListe> ElevSammenfaldValgListe(uint32_t akti, uint32_t other)
{
    auto list = std::make_unique<ValgListe>();
    // The activities change places: other comes first in the header, and akti is both the second
    // and the activity of each row.
    BuildElevSammenfald(list.get(), other, akti, 0);
    list->rowSlot = kElevRowSlot;
    ElevSammenfaldHeader(list.get(), other, akti);
    return list;
}

namespace {

// Space, Insert and Delete of the lists; 'A' all groups; the closing keys.

constexpr KeyRec Key(int ctrl, int key, const char* tast, const char* tekst)
{
    // A held Ctrl is -1 and not 1, the same form OnKey gives the keys it decodes.
    return KeyRec{0, ctrl, 0, int(kWmKeyDown), key, 0, tekst, tast};
}

// The last entry, with a null text, ends the table, so new keys go before it.
const KeyRec gValgAktiTaster[] = {
    Key(0, kVkSpace, "<Mellemrum>", "Vælg / fravælg aktiviteten."),
    Key(0, kVkInsert, "<Insert>", "Vælg aktiviteten."),
    Key(0, kVkDelete, "<Delete>", "Fravælg aktiviteten."),
    Key(0, 'A', "<a>", GroupKeyAllText('K')),
    Key(0, kVkReturn, "<Enter>", "Afslut valget og luk vinduet."),
    Key(0, kVkEscape, "<Esc>", "Fortryd valget og luk vinduet."),
    Key(-1, kVkF4, "<Ctrl> + <F4>", "Luk fokus vindue."),
    KeyRec{0, 0, 0, 0, 0, 0, nullptr, ""},
};
const KeyRec gValgTaster[] = {
    Key(0, kVkSpace, "<Mellemrum>", "Vælg / fravælg aktuel linie."),
    Key(0, kVkInsert, "<Insert>", "Vælg aktuel linie."),
    Key(0, kVkDelete, "<Delete>", "Fravælg aktuel linie."),
    Key(0, 'A', "<a>", GroupKeyAllText(0)),
    Key(0, kVkReturn, "<Enter>", "Afslut valget og luk vinduet."),
    Key(0, kVkEscape, "<Esc>", "Fortryd valget og luk vinduet."),
    Key(-1, kVkF4, "<Ctrl> + <F4>", "Luk fokus vindue."),
    KeyRec{0, 0, 0, 0, 0, 0, nullptr, ""},
};
// The two shortcut tables, each with the entry last chosen.
struct ValgGenvejeTabeller {
    ShortCutTab Akti{0, gValgAktiTaster};
    ShortCutTab Andre{0, gValgTaster};
};
// Shared by the whole program: windows using the same table also share its remembered entry, and
// ValgGenveje hands out pointers into it.
ValgGenvejeTabeller gValgGenveje;

}  // namespace

int ValgMarkWidth(const ValgState& v)
{
    // Without a choice to make there is no mark column, and the rows start at the left edge.
    if (v.maxValg <= 0) return 0;
    const int w = SwtTotalWidth(v.kind, kValgMarkSlot, SwtActiveSwitch(kValgMarkSlot, v.kind));
    return w > 0 ? w : kValgMarkFallbackWidth;
}

// When false, TegnRows writes X or - itself.
bool ValgMarkLayout(const ValgState& v)
{
    return v.maxValg > 0 && SwtFieldCount(v.kind, kValgMarkSlot, SwtActiveSwitch(kValgMarkSlot, v.kind)) > 0;
}

ShortCutTab* ValgGenveje(char kind) { return kind == 'K' ? &gValgGenveje.Akti : &gValgGenveje.Andre; }

// Tells whether a shortcut would do something for the current row, so it has to follow the rules
// of ValgChoose and ValgUnchoose.
bool ValgShortcutApplies(ValgState* v, const KeyRec& key)
{
    const uint32_t rec = v->CurrentRec();
    const bool chosen = rec && (ValgMark(*v, rec) & kValgChosen);
    if (key.Ctrl) return key.Key == kVkF4;
    switch (key.Key) {
    // At a full limit Space still applies on a chosen row, because there it withdraws the choice;
    // Insert does not.
    case kVkSpace: return v->maxValg > 0 && (chosen || ValgCanChoose(v, rec));
    case kVkInsert: return v->maxValg > 0 && !chosen && ValgCanChoose(v, rec);
    case kVkDelete: return v->maxValg > 0 && chosen;
    // Group keys do not change a prepared list, so the key applies in object mode only.
    case 'A': return !v->listMode;
    case kVkReturn:
    case kVkEscape: return true;
    default: return false;
    }
}
