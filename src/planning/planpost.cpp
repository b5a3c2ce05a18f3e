/*
 * Transfers planned hours from the plan grid to postings, one posting per week cell. The cursor
 * and the modifier keys choose a block of shown rows and columns; a first pass tries one date in
 * each week and marks the cells that fail. If the user agrees, a second pass tries other days for
 * the marked cells only, and clears and stores those it manages to post. Both passes take a row
 * out of the sums before working on it and put it back afterwards, and both rewrite the same log.
 */
#include "planning/planpost.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "kit/wndlist.h"
#include "planning/plansteer.h"
#include "planning/plansums.h"
#include "planning/planutil.h"
#include "platform/files.h"
#include "platform/frontend.h"
#include "platform/messages.h"
#include "platform/services.h"
#include "store/calcfields_rows.h"
#include "store/services_shell.h"
#include "store/calendar.h"
#include "store/eventrows.h"
#include "store/events.h"
#include "store/globals.h"
#include "store/period.h"
#include "store/postings.h"
#include "store/predicates.h"
#include "store/recfields.h"
#include "store/tabfile.h"
#include "store/tablehandles.h"

namespace {

using calc::fAktiNavn;
using calc::fAnfoMeda;
using calc::fMedaInit;

constexpr char kTitel[] = "Overf\xf8r planposter til VOKA";
constexpr char kLogNavn[] = "FF_Post.log";

// Two lookups: shown position to an index in Ens.ObjTab, then to the GrundTab row.
uint32_t RaekkeVed(const Plan* plan, uint32_t pos) { return plan->Ens.ObjTab[plan->StyrY.ObjTab[pos]]; }

std::string LogSti() { return gDataSti + "log\\" + kLogNavn; }

// The log rewritten with its header; null when it cannot be written.
FILE* AabnLog()
{
    const std::string sti = LogSti();
    FILE* f = OpenFile(sti, "w");
    if (f) std::fprintf(f, "Logfil:\n%s\n\n", sti.c_str());
    return f;
}

void LogLinje(FILE* f, uint32_t akti, uint32_t anfo, uint32_t dato)
{
    const uint8_t* a = RecFra1(kAkti, akti);
    const uint8_t* an = RecFra1(kAnfo, anfo);
    const uint8_t* m = an ? RecFra1(kMeda, GetU32(an, fAnfoMeda)) : nullptr;
    // Without the activity or employee record no line is written, though the caller still counts
    // the failure.
    if (!a || !m) return;
    std::fprintf(f, "Postering fundet p\xe5 aktivitet,medarbejder,dato : %s, %s, %d\n",
                 std::string(GetText(a, fAktiNavn)).c_str(), std::string(GetText(m, fMedaInit)).c_str(), int(dato));
}

// The rows P posts from: hours rows with an activity and an employment.
bool PostRaekke(const Plan* plan, uint32_t row)
{
    // Another installation's hours rows have a type of their own, kRaekkeFremmedTimer, and so are
    // not posted.
    return plan->ObjTypeTab[row] == kRaekkeTimer && plan->GrundTab[row].Aktivitet && plan->GrundTab[row].Medarbejder1;
}

// The week column of a shown value column, 0 for other kinds.
int UgeKol(const Plan* plan, uint32_t kolPos)
{
    const uint32_t k = plan->StyrX.ObjTab[kolPos];
    if (plan->ObjTypeTabX[k] != kKolUge) return 0;
    const int kol = WeekToColumn(plan->UgeTab[k]);
    // The result indexes TalTab, so it must lie within the week cells. 0 can mean "none" because
    // cell 0 is the whole plan.
    return kol >= 1 && kol <= gAntalUger ? kol : 0;
}

// Rounds rather than truncates: 7.35 held as a float is slightly less, and truncation would give
// 734 instead of 735.
int32_t Hundrededele(float timer) { return int32_t(std::lround(double(timer) * 100.0)); }

// The date the first pass posts a week on: its Wednesday inside the group's dates.
uint32_t FoersteDato(const Plan* plan, uint32_t uge)
{
    // Day 3 is Wednesday. If the group starts on the Friday of that week, the Friday is used
    // instead.
    uint32_t d = WeekDayToDate(uge, 3);
    if (d < plan->Fradato) d = plan->Fradato;
    if (d > plan->Tildato) d = plan->Tildato;
    return d;
}

bool HarGruppe(const Plan* plan) { return plan->Plangruppe && RecFra1(kFfpg, plan->Plangruppe); }

// Whether a day of the week holds a live posting of the pair made by a transfer.
bool UgeHarOverfoert(uint32_t uge, uint32_t akti, uint32_t anfo)
{
    // All seven days are searched, as a group's edge dates can put a posting on a weekend. Other
    // postings of the pair lack the kCelPosteret bit and do not count.
    for (int d = 1; d <= 7; ++d) {
        const PostRef p = FindTimoakPost(WeekDayToDate(uge, d), akti, anfo);
        TimoakRec rec;
        if (p.tab && LaesTimoakRow(p.tab, p.nr, &rec) && (rec.PlanStatus & kCelPosteret)) return true;
    }
    return false;
}

}  // namespace

// Shift takes the current row, Ctrl the rows under the current header and Alt the whole list, each
// across all columns; without a key only the current cell is taken. With several keys held, Shift
// goes before Ctrl and Ctrl before Alt.
PlanPostValg ChoosePlanPostCells(const Plan* plan, const PlanTaster& keys)
{
    PlanPostValg v;
    const uint32_t n = plan->StyrY.count, cur = plan->StyrY.current;
    if (n == 0 || plan->StyrX.count == 0 || cur == 0 || cur > n) return v;
    if (keys.shift || keys.ctrl || keys.alt) {
        v.fraKol = 1;
        v.tilKol = plan->StyrX.count;
    } else {
        // A single cell needs the cursor in the value columns; in the left columns nothing is
        // chosen.
        if (plan->StyrLX.current != 0 || plan->StyrX.current == 0) return v;
        v.fraKol = v.tilKol = plan->StyrX.current;
    }
    if (keys.shift) {
        v.fraPos = v.tilPos = cur;
    } else if (keys.ctrl) {
        // With headers at positions 2 and 7 and the cursor at 4, h stops at 2 and slut at 6,
        // giving rows 3 to 6. A header directly followed by another has no rows, so the range
        // turns around and the choice is empty.
        const uint32_t hoved = plan->View == 'M' ? kRaekkeAnfoHoved : kRaekkeOevrigHoved;
        uint32_t h = cur;
        while (h > 1 && plan->ObjTypeTab[RaekkeVed(plan, h)] != hoved) --h;
        uint32_t slut = cur;
        while (slut < n && plan->ObjTypeTab[RaekkeVed(plan, slut + 1)] != hoved) ++slut;
        v.fraPos = plan->ObjTypeTab[RaekkeVed(plan, h)] == hoved ? h + 1 : h;
        v.tilPos = slut;
        if (v.fraPos > v.tilPos) return PlanPostValg{};
    } else if (keys.alt) {
        v.fraPos = n > 1 ? 2 : 1;
        v.tilPos = n;
    } else {
        v.fraPos = v.tilPos = cur;
    }
    return v;
}

int VippePlanPoster(const PlanTaster& keys, Plan* plan)
{
    if (AskUser(kTitel,
                "Vil du vippe disse plan poster til VOKA?\nDette vil udl\xf8se arbejdstimer til medarbejderen!\n"
                "Der skal efterf\xf8lgende udf\xf8res en kontakt til VOKA!",
                UiButtons::YesNo, UiIcon::Question) != UiAnswer::Yes)
        return 0;
    if (!HarGruppe(plan)) return 0;
    // Without a chosen cell the pass still runs: it posts nothing, and its log is rewritten
    // with the header alone, as after any pass without failures.
    const PlanPostValg valg = ChoosePlanPostCells(plan, keys);
    // The test on fraPos keeps an empty choice at 0 rows; positions 3 to 6 give 4.
    const uint32_t antal = valg.tilPos >= valg.fraPos && valg.fraPos ? valg.tilPos - valg.fraPos + 1 : 0;
    PlanPostFejl kort;
    kort.fraPos = valg.fraPos;
    // As wide as a row's week cells, so the map can be addressed by week column.
    kort.kolonner = uint32_t(gAntalUger + 2);
    kort.kort.assign(size_t(antal) * kort.kolonner, 0);
    FILE* log = AabnLog();
    if (!log) return 0;
    int poster = 0, fejl = 0;
    for (uint32_t pos = valg.fraPos; antal && pos <= valg.tilPos; ++pos) {
        const uint32_t row = RaekkeVed(plan, pos);
        if (!PostRaekke(plan, row)) continue;
        PlanRaekke& r = plan->GrundTab[row];
        // Each removal needs its matching add-back below the column loop, or the sums lose the
        // row; do not leave the loop early.
        RemovePlanRowFromSums(plan, row, 1);
        for (uint32_t c = valg.fraKol; c <= valg.tilKol; ++c) {
            const int kol = UgeKol(plan, c);
            if (!kol || r.TalTab[kol].Timer == 0.0f) continue;
            const PlanUgeCelle& celle = r.TalTab[kol];
            const uint32_t dato = FoersteDato(plan, uint32_t(ColumnToWeek(kol)));
            // The status is cut to its low byte: 0x104 with kCelPosteret added is 0x106 and goes
            // in as 0x06.
            if (AddPostingIfMissing(dato, r.Aktivitet, r.Medarbejder1, Hundrededele(celle.Timer),
                                    uint8_t(celle.PlanStatus | kCelPosteret))) {
                ++poster;
            } else {
                kort.Set(pos, kol);
                ++fejl;
                LogLinje(log, r.Aktivitet, r.Medarbejder1, dato);
            }
        }
        AddPlanRowBackToSums(plan, row, 1);
    }
    // Closed before the second pass, which opens the same file again.
    std::fclose(log);
    if (fejl) {
        char tekst[300];
        std::snprintf(tekst, sizeof tekst,
                      "Antal plan poster, der blev vippet: %d\nAntal plan poster, der ikke kunne vippes: %d\n\n"
                      "\xd8nsker du at fors\xf8ge at vippe 'Fejlposterne' p\xe5 f\xf8rste ledige dag?",
                      poster, fejl);
        // The second pass adds to poster but counts fejl afresh: 10 posted and 3 failed become 12
        // and 1 when it places two of the three.
        if (AskUser(kTitel, tekst, UiButtons::YesNo, UiIcon::Question) == UiAnswer::Yes)
            RetryPlanPoster(plan, valg, kort, &poster, &fejl);
    }
    if (poster) {
        SorterAakrel();
        BroadcastWndMsg(UM_DATA_REBUILD, 0, 0, nullptr);
        ShowMessageF("Overf\xf8rt planposter til VOKA", UiIcon::Info, "Antal plan poster, der blev vippet: %d ", poster);
        MarkInsStatusChanged();
    }
    // Tested after the second pass, so the log is shown only if failures remain.
    if (fejl)
        if (const auto vis = Services<ShellServices>().ShowLogFile) vis("Plan post import log!", kLogNavn);
    return poster;
}

bool RetryPlanPoster(Plan* plan, const PlanPostValg& valg, const PlanPostFejl& fejlKort, int* poster, int* fejl)
{
    if (!HarGruppe(plan)) return false;
    // Week and weekday of the group's first and last date, which limit the days tried in those two
    // weeks.
    uint32_t fraUge = 0, tilUge = 0;
    int startDag = 1, slutDag = 7;
    DateToWeek(plan->Fradato, &fraUge, &startDag);
    DateToWeek(plan->Tildato, &tilUge, &slutDag);
    // Opening truncates the file, so the first pass's lines give way to the failures that remain
    // after this one.
    FILE* log = AabnLog();
    if (!log) return false;
    *fejl = 0;
    bool gem = false;
    // Has no test for an empty choice: it is called after at least one failure, so the range holds
    // a row.
    for (uint32_t pos = valg.fraPos; pos <= valg.tilPos; ++pos) {
        const uint32_t row = RaekkeVed(plan, pos);
        if (!PostRaekke(plan, row)) continue;
        PlanRaekke& r = plan->GrundTab[row];
        RemovePlanRowFromSums(plan, row, 1);
        for (uint32_t c = valg.fraKol; c <= valg.tilKol; ++c) {
            const int kol = UgeKol(plan, c);
            if (!kol || !fejlKort.Get(pos, kol) || r.TalTab[kol].Timer == 0.0f) continue;
            PlanUgeCelle& celle = r.TalTab[kol];
            const uint32_t uge = uint32_t(ColumnToWeek(kol));
            const uint32_t foerst = FoersteDato(plan, uge);
            // Holds the latest date tried, for the log; it stays at the first pass's date if no
            // other day is tried.
            uint32_t dato = foerst;
            bool ok = false;
            // Hours already transferred in this week are not posted a second time.
            if (!UgeHarOverfoert(uge, r.Aktivitet, r.Medarbejder1)) {
                // If the group starts on a Thursday, its first week runs from day 4; the first
                // pass already used that Thursday, which leaves Friday.
                const int fra = uge == fraUge ? startDag : 1;
                const int til = uge == tilUge ? slutDag : 5;
                for (int d = fra; d <= til && !ok; ++d) {
                    const uint32_t dag = WeekDayToDate(uge, d);
                    if (dag == foerst) continue;   // tried by the first pass
                    dato = dag;
                    ok = AddPostingIfMissing(dag, r.Aktivitet, r.Medarbejder1, Hundrededele(celle.Timer),
                                             uint8_t(celle.PlanStatus | kCelPosteret));
                }
            }
            if (ok) {
                // The hours now stand as a posting, so the plan cell is emptied before it is saved
                // and before the row rejoins the sums.
                celle.Timer = 0.0f;
                celle.PlanStatus = 0;
                SavePlanRowTaltab(row, plan, uint32_t(kol), false);
                gem = true;
                ++*poster;
            } else {
                // Also reached when the week already holds a transferred posting, in which case no
                // day was tried.
                ++*fejl;
                LogLinje(log, r.Aktivitet, r.Medarbejder1, dato);
            }
        }
        AddPlanRowBackToSums(plan, row, 1);
    }
    std::fclose(log);
    // The table is written once, after all rows, and only if some cell was cleared.
    if (gem) SaveTab(kFftaltab.def, kFftaltab.data, nullptr);
    return true;
}
