// Placing events from a schedule window: the registration keys that prepare the event being
// built (AktuelAVS) and open the event editor, the checks of one placement at a cell (period,
// busy), the write of one placed event, and the decisions on the automatic timetabler's
// proposals that Enter offers in view state.
//
// Everything here is portable: questions and refusals go through the front end's message box,
// windows are told through SendUiMessage. The window procedure's key stages (query 1, execute
// 2) call Skemalaeg and, for the second stage of Enter and the registration letters,
// SkemalaegAabnEditor.
#pragma once

#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/frontend.h"

struct AVS;
struct KeyRec;
struct SkeStruct;
struct TabData;

// Result codes of PeriodeCheck (first failure wins, in this order of the checks).
enum : int {
    kPeriodeAkti = 1,        // outside the activity's period (or its modules / subject periods)
    kPeriodeAnfo = 2,        // outside the employment's period
    kPeriodeLoka = 4,        // outside the room's period
    kPeriodeFridag = 8,      // not a school day of the activity's calendar
    kPeriodeFoer = 16,       // before the planning period
    kPeriodeEfter = 32,      // after the planning period
    kPeriodeHelligdag = 64,  // a closed day (public holidays marked)
};
// Result codes of OptagetCheck.
enum : int {
    kOptagetAkti = 1,        // the activity has an event at that time
    kOptagetAnfo = 2,        // the staff member is busy
    kOptagetLoka = 4,        // the room is busy
    kOptagetIngenTid = 8,    // the lesson has no bell times
    kOptagetElev = 16,       // students shared with an activity busy at that time
};
// A placement whose end would pass midnight (a time-mode placement near the end of the day).
constexpr int kPeriodeOverDoegn = 128;

// The message of a code of either check ("" for an unknown code); caption "Indsættelse".
const char* PeriodeTekst(int kode);
const char* OptagetTekst(int kode);

// The registration command of a key (mode 1 query: nothing shown, only whether the key
// applies; mode 2 execute). 1: go on to open the editor (or, in states 'S' and 'R', to delete
// or edit the marked events); 0: refused or done.
char Skemalaeg(SkeStruct* s, const KeyRec& k, int mode);
// Whether Skemalaeg is the command of a key: Enter, Ctrl or Shift with D, F, M, P, T, X,
// Shift+Y, and Alt+T.
bool SkemalaegTast(const KeyRec& k);

// The second stage of Enter and of Ctrl/Shift with D, F, M, P, T, X, Y after Skemalaeg gave 1:
// the edit kind, time mode and registration kind of AktuelAVS by the key, the copy into
// OprindeligAVS, and the main window told to open the event editor (UM_TOGGLE_BRIKIND,
// _D or _T by time mode, lparam the schedule window). State 'S' (deleting the marked events)
// is the edit road's and does nothing here.
void SkemalaegAabnEditor(SkeStruct* s, const KeyRec& k);

// Places a copy of the source at a cell after every check. behold 0: the placed copy is
// written back into the source. vis: each refusal shows its message. taeller (may be null,
// 17 entries): the entry of a busy code is incremented. dropOptaget: a busy staff member or
// room is dropped from the copy instead of refusing.
bool IndsaetBrik(uint32_t kolonne, uint32_t raekke, SkeStruct* s, UiWnd ejer, AVS* kilde, int behold, int vis,
                 int* taeller, int dropOptaget);

// The first failing period code at a date, 0 when all hold.
int PeriodeCheck(const AVS& avs, uint32_t dato);
// The first busy code of the event at a weekday from start to slut (hhmm) on a date, 0 when
// free. dropOptaget: busy staff or rooms leave the AVS instead.
int OptagetCheck(AVS* avs, int ugedag, uint32_t start, uint32_t slut, uint32_t dato, int dropOptaget);
// While one lives, OptagetCheck reads only the rows of the asked weekday instead of walking the
// whole week table: each week table it meets is split by weekday once (its rows in order, a
// free row under every weekday), and rows added behind the last one are taken in at the next
// check. For many checks in a row while events are only added (a paste): the results are those
// of the plain walk as long as no live row changes its weekday in place. The previous one is put back at the end; one made with
// brug false makes the plain walk apply while it lives.
class OptagetIndeks {
public:
    explicit OptagetIndeks(bool brug = true);
    ~OptagetIndeks();
    OptagetIndeks(const OptagetIndeks&) = delete;
    OptagetIndeks& operator=(const OptagetIndeks&) = delete;

    // The one in use, null for none.
    static OptagetIndeks* Aktuel();
    // The rows 1 ... of a week table whose weekday is dag (1-7), and its free rows, in order.
    const std::vector<uint32_t>& Raekker(const TabData* tab, int dag);

private:
    struct Uge {
        uint32_t laest = 1;                             // rows below this are split
        std::array<std::vector<uint32_t>, 8> dage;      // by weekday; 0 holds other values
    };
    std::unordered_map<const TabData*, Uge> uger_;
    OptagetIndeks* forrige_ = nullptr;
};

// With [global] checkelevsammenfald on: whether a dated shared-student pair (elvrel2) joins
// the activities (either order), is valid on the date, and the event's weekday (recDag) is the
// date's.
bool ElevSammenfaldPar(uint32_t aktiA, uint32_t aktiB, uint8_t recDag, uint32_t dato);
// Whether a live subject-on-activity record (skph, status 10..29) joins them.
bool SkfaPaaAkti(uint32_t akti, uint32_t skfa);

// Places and writes one event at a cell (no messages): status 0x40, keeping 0x180 of the event
// the AVS was read from; a special schedule ('P') of several staff writes one event each. The
// AVS's event id becomes 0 after.
bool OpretSkemaBegICelle(int behold, UiWnd ejer, AVS* avs, SkeStruct* s, uint32_t kolonne, uint32_t raekke);

// The clock time of the start of a unit of a time-mode window plus extra five-minute slots,
// at most 2400; 0 without a unit table or beyond it.
uint32_t LektionTilMinut(const SkeStruct* s, uint32_t unit, int ekstra);

// Visible-event list entries marked (3); of those, the entries whose event has status bit
// 0x80.
int AntalMarkerede(const SkeStruct* s);
int AntalAutoMarkerede(const SkeStruct* s);
// The marked proposals get a new status: 0xc0 approved (unmarked), 0x180 locked (mark 57),
// 0x80 open (mark 39).
void SaetAutoStatus(SkeStruct* s, uint32_t status);
// The marked proposals lose their lock.
void AabnAutoForslag(SkeStruct* s);
// The marked open proposals of this installation are deleted.
void SletAutoForslag(SkeStruct* s);

// What placement takes from the windows around it. Null fields: as said at each.
struct SkemalaegServices {
    // Dialog "Auto skema": the chosen radio button's id (1182, 1183, 1184, 1198), else 0.
    // Null: cancelled.
    int (*AutoSkemaValg)(SkeStruct* s);
    // The open remembered-event panel, told to refresh (1929) after a placement. Null or no
    // window: not told.
    UiWnd (*HuskBegivenhedPanel)();

    static const SkemalaegServices kStandard;
};
