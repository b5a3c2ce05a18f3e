/*
 * Selects the activities or employments that fit a group's dates, sorts them by the chosen caption
 * field and marks which of them are linked to which groups. A mark stands for a live ffpgrel
 * record: switching a cell on adds the record, and switching it off goes through Fjern, which also
 * clears the object from the plan. Registered lessons or hours make the code ask the user before
 * it removes anything, except that a single switch leaves the decision to the plan window when
 * that is open. Bulk removal gathers its links first and then runs Fjern on each.
 */
#include "planning/planassign.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>

#include "kit/switchfield.h"
#include "planning/plangroups.h"
#include "planning/planload.h"
#include "planning/planmodel.h"
#include "planning/planremove.h"
#include "planning/planutil.h"
#include "platform/frontend.h"
#include "store/calcfields_rows.h"
#include "store/globals.h"
#include "store/predicates.h"
#include "store/recfields.h"
#include "store/services_planning.h"
#include "store/sort.h"
#include "store/tablehandles.h"

namespace {

using calc::fAktiFra;
using calc::fAktiTil;
using calc::fAktiType;
const Felt fAktiAflyst{&gTabDef_akti, "Aflyst"};
const Felt fAktiSlettetVoka{&gTabDef_akti, "Slettet_i_VOKA"};
using calc::fAnfoFra;
using calc::fAnfoTil;
using calc::fAktiNavn;
using calc::fAnfoMeda;
using calc::fMedaInit;

// Copies the stored bytes into a typed record, so Rec must match the table's record layout. On
// false ud is left untouched, which is why callers test the result before reading a field.
template <class Rec>
bool Laes(const Tabel& t, uint32_t n, Rec* ud)
{
    const uint8_t* p = RecFra1(t, n);
    if (!p) return false;
    std::memcpy(ud, p, sizeof(Rec));
    return true;
}

// Rules out status 0 and any status with both bits of 0x48 or both bits of 0x50 set. Status 0x0A
// and 0x40 pass; 0x48, 0x50 and 0x58 do not.
bool EgenLevende(uint8_t s) { return s != 0 && (s & 0x48) != 0x48 && (s & 0x50) != 0x50; }
uint32_t Slot(const FfpgrelRec& r, char kind) { return kind == 'K' ? r.akti_id : r.anfo_id; }

const char* Spoergsmaal(char kind)
{
    return kind == 'K' ? "Der er registreret lektioner eller timer på aktiviteten.\nDu bør fjerne dem først. "
                         "Hvis du fortsætter fjernes de automatisk!\nØnsker du at fortsætte?"
                       : "Der er registreret lektioner eller timer på medarbejderen.\nDu bør fjerne dem først. "
                         "Hvis du fortsætter fjernes de automatisk!\nØnsker du at fortsætte?";
}

bool Spoerg(char kind)
{
    // No is the preset answer, and only a Yes lets the removal go on.
    return AskUserDefault("OBS!", Spoergsmaal(kind), UiButtons::YesNo, UiIcon::Info, UiAnswer::No) == UiAnswer::Yes;
}

// Takes the object out of the group: through the plan window when it is open (false when it
// refuses), else its stored rows go; then its links.
bool Fjern(char kind, uint32_t gruppe, uint32_t objekt, const TpgPlanHooks& hooks)
{
    const bool aaben = hooks.PlanOpen && hooks.PlanOpen();
    if (aaben) {
        // A refusal returns before the link is touched, so the membership stays whole.
        if (hooks.RemoveFromPlan && !hooks.RemoveFromPlan(kind, objekt)) return false;
    } else if (kind == 'K') {
        RemoveAktiFromPlanGruppe(gruppe, objekt);
    } else {
        // The two helpers take group and object in opposite order. Both are plain numbers, so the
        // compiler would not notice a swap.
        RemoveAnfoFromPlanGruppe(objekt, gruppe);
    }
    if (FindFfpgrel(gruppe, objekt, kind)) {
        DeleteFfpgrel(gruppe, objekt, kind);
        // With the plan open the hook runs once more after the link is gone, and this time its
        // answer is not used.
        if (aaben && hooks.RemoveFromPlan) hooks.RemoveFromPlan(kind, objekt);
    }
    return true;
}

}  // namespace

bool IsPlanRecLive(uint8_t status)
{
    // The mask drops bit 0x80 and the three lowest bits: 0x65 becomes 0x60 and is live, while 0x50
    // is not among the accepted values.
    const uint8_t s = status & 0x78;
    return s == 0x20 || s == 0x40 || s == 0x60 || s == 0x70;
}

std::vector<uint32_t> ListTpgGrupper()
{
    std::vector<uint32_t> v;
    for (uint32_t g : BuildPlanGruppeList()) {
        FfpgRec rec;
        if (Laes(kFfpg, g, &rec) && IsPlanRecLive(rec.Status)) v.push_back(g);
    }
    return v;
}

void OwnPlanGruppeSpan(uint32_t* fra, uint32_t* til)
{
    *fra = *til = 0;
    for (uint32_t g : ListTpgGrupper()) {
        FfpgRec rec;
        if (!Laes(kFfpg, g, &rec)) continue;
        // A *fra of 0 means no date taken yet, so the first group sets it. Groups running 100 to
        // 200 and 150 to 300 give the span 100 to 300.
        if (*fra == 0 || rec.Fradato < *fra) *fra = rec.Fradato;
        if (rec.Tildato > *til) *til = rec.Tildato;
    }
}

bool TpgObjIncluded(char kind, uint32_t objekt, uint32_t fra, uint32_t til)
{
    if (objekt == 0) return false;
    if (kind == 'K') {
        const uint8_t* a = RecFra1(kAkti, objekt);
        if (!a) return false;
        const uint8_t s = RecStatusOf(kAkti, a);
        // Both ends of the span count: an activity from 200 to 300 meets a span from 100 to 200.
        return s >= 10 && s <= 29 && GetText(a, fAktiType) == "HOLD" && GetU32(a, fAktiFra) <= til &&
               GetU32(a, fAktiTil) >= fra && GetChar(a, fAktiAflyst) == 'N' && GetU8(a, fAktiSlettetVoka) == 0 &&
               !IsAktiArkiv(objekt);
    }
    const uint8_t* a = RecFra1(kAnfo, objekt);
    if (!a) return false;
    const uint8_t s = RecStatusOf(kAnfo, a);
    return s >= 10 && s <= 29 && GetU32(a, fAnfoFra) <= til && GetU32(a, fAnfoTil) >= fra && !IsAnfoArkiv(objekt);
}

namespace {

// Sorts the 0-based rows by one field, reversed when descending.
void SorterEfterFelt(char kind, std::vector<uint32_t>* objekter, int felt, bool descending)
{
    const Tabel& t = kind == 'K' ? kAkti : kAnfo;
    // The sort counts its rows from 1, so a filler goes in at index 0 and is left out again
    // afterwards: rows 7, 3 are passed as 0, 7, 3 with count 2. Fewer than two rows need no
    // sorting.
    std::vector<uint32_t> v{0};
    v.insert(v.end(), objekter->begin(), objekter->end());
    if (v.size() > 2)
        SortRecsByFields(t.data, t.def, nullptr, v.data(), uint32_t(v.size() - 1), &felt, 1,
                         descending ? kSortReverse : 0, 0);
    objekter->assign(v.begin() + 1, v.end());
}

}  // namespace

std::vector<uint32_t> ListTpgObjects(char kind, uint32_t plangruppe, bool descending)
{
    uint32_t fra = 0, til = 0;
    FfpgRec g;
    // A group whose record cannot be read falls back to the span of all own groups, just as group
    // 0 does.
    if (plangruppe && Laes(kFfpg, plangruppe, &g)) {
        fra = g.Fradato;
        til = g.Tildato;
    } else {
        OwnPlanGruppeSpan(&fra, &til);
    }
    const Tabel& t = kind == 'K' ? kAkti : kAnfo;
    std::vector<uint32_t> v;
    const uint32_t n = RecAntal(t);
    for (uint32_t r = 1; r < n; ++r)
        if (TpgObjIncluded(kind, r, fra, til)) v.push_back(r);
    SorterEfterFelt(kind, &v, SwtGetSortField(kTpgSlot, kind), descending);
    return v;
}

int SortTpgByColumn(char kind, std::vector<uint32_t>* objekter, int column, bool descending)
{
    const int sw = SwtActiveSwitch(kTpgSlot, kind);
    // Columns count from 0. A column outside the layout returns before the sort field is stored,
    // so the remembered choice is kept too.
    if (column < 0 || column >= SwtFieldCount(kind, kTpgSlot, sw)) return 0;
    const int felt = SwtGetFieldId(kind, kTpgSlot, column, sw);
    // Stored as well as used here, so that the next ListTpgObjects sorts by the same field.
    SwtSetSortField(kTpgSlot, kind, felt);
    SorterEfterFelt(kind, objekter, felt, descending);
    return 1;
}

std::vector<uint32_t> SortTpgMembersFirst(char kind, std::vector<uint32_t> objekter, uint32_t plangruppe)
{
    // With a single group there is one mark per object, so mark[i] belongs to objekter[i]. For
    // rows 4, 9, 2 where only 9 is a member, 9 comes first, then 2 and 4 by name.
    const std::vector<uint8_t> mark = BygTpgMarks(kind, objekter, {plangruppe});
    const Tabel& t = kind == 'K' ? kAkti : kAnfo;
    std::vector<uint32_t> del[2] = {{0}, {0}};   // 1-based: members, the others
    for (size_t i = 0; i < objekter.size(); ++i) del[mark[i] ? 0 : 1].push_back(objekter[i]);
    std::vector<uint32_t> v;
    for (auto& d : del) {
        if (d.size() > 2) SortRecsByName(t.def, t.data, d.data(), uint32_t(d.size() - 1));
        v.insert(v.end(), d.begin() + 1, d.end());
    }
    return v;
}

uint32_t TpgSharedRow(char kind, const std::vector<uint32_t>& objekter)
{
    const uint32_t delt = (kind == 'K' ? kAkti : kAnfo).data->AktuelRec;
    // A current record of 0 matches no row, and the answer is then the first row.
    for (size_t i = 0; i < objekter.size(); ++i)
        if (delt && objekter[i] == delt) return uint32_t(i + 1);
    return objekter.empty() ? 0 : 1;
}

std::string TpgObjText(char kind, uint32_t objekt)
{
    if (kind == 'K') {
        const uint8_t* a = RecFra1(kAkti, objekt);
        return a ? std::string(GetText(a, fAktiNavn)) : std::string();
    }
    const uint8_t* a = RecFra1(kAnfo, objekt);
    // The initials are two steps away, from employment to staff record; if either record is absent
    // the text is empty.
    const uint8_t* m = a ? RecFra1(kMeda, GetU32(a, fAnfoMeda)) : nullptr;
    return m ? std::string(GetText(m, fMedaInit)) : std::string();
}

std::vector<uint8_t> BygTpgMarks(char kind, const std::vector<uint32_t>& objekter,
                                   const std::vector<uint32_t>& grupper)
{
    std::vector<uint8_t> marks(objekter.size() * grupper.size(), 0);
    if (marks.empty()) return marks;
    // The maps turn a link's object and group into row and column, so one pass over the links is
    // enough. If a number is listed twice, only its first place gets marks.
    std::unordered_map<uint32_t, size_t> raekke, kolonne;
    for (size_t i = 0; i < objekter.size(); ++i) raekke.emplace(objekter[i], i);
    for (size_t j = 0; j < grupper.size(); ++j) kolonne.emplace(grupper[j], j);
    const uint32_t n = RecAntal(kFfpgrel);
    for (uint32_t r = 1; r < n; ++r) {
        FfpgrelRec l;
        if (!Laes(kFfpgrel, r, &l) || !PlanStatusLive(l.Status)) continue;
        const auto i = raekke.find(Slot(l, kind));
        const auto j = kolonne.find(l.Plangruppe_id);
        // Slot 0 means the link holds no object of this kind and must not mark anything. With 3
        // groups, object index 2 and group index 1 give mark 2 * 3 + 1 = 7.
        if (i != raekke.end() && j != kolonne.end() && Slot(l, kind) != 0) marks[i->second * grupper.size() + j->second] = 1;
    }
    return marks;
}

int PlanGruppeObjHasNoNumbers(char kind, uint32_t objekt, uint32_t plangruppe)
{
    const uint8_t ejer = uint8_t(gInsNr);
    const uint32_t nG = RecAntal(kFfgrund);
    // Flags the group's rows for this object by record number, so the week records can be matched
    // through ffgrund_id in a second pass. An id beyond the flags is skipped there.
    std::vector<char> raekker(size_t(nG) + 1, 0);
    bool nogen = false;
    for (uint32_t r = 1; r < nG; ++r) {
        FfgrundRec g;
        if (!Laes(kFfgrund, r, &g) || g.ffpg_id != plangruppe || g.Ejer != ejer || !EgenLevende(g.Status)) continue;
        const bool af = kind == 'K' ? g.Aktivitet == objekt : g.Medarbejder1 == objekt || g.Medarbejder2 == objekt;
        if (af) raekker[r] = nogen = true;
    }
    // Without any row there can be no numbers, and the week records are not read.
    if (!nogen) return 1;
    const uint32_t nT = RecAntal(kFftaltab);
    for (uint32_t r = 1; r < nT; ++r) {
        FftaltabRec t;
        if (!Laes(kFftaltab, r, &t) || t.ffgrund_id >= raekker.size() || !raekker[t.ffgrund_id]) continue;
        if (t.Ejer != ejer || !EgenLevende(t.Status)) continue;
        if (t.Lektioner != 0 || t.Timer != 0.0f) return 0;
    }
    return 1;
}

int TogglePlanGruppeMember(char kind, uint32_t plangruppe, uint32_t objekt, bool marked, const TpgPlanHooks& hooks)
{
    if (plangruppe == 0 || objekt == 0) return marked ? 1 : 0;
    if (marked) {
        const bool aaben = hooks.PlanOpen && hooks.PlanOpen();
        // The user is asked only when the plan window is closed; when it is open, its
        // RemoveFromPlan hook decides inside Fjern.
        if (!aaben && PlanGruppeObjHasNoNumbers(kind, objekt, plangruppe) == 0 && !Spoerg(kind)) return 1;
        return Fjern(kind, plangruppe, objekt, hooks) ? 0 : 1;
    }
    // An existing link is kept as it is, so a repeated addition makes no second record.
    if (FindFfpgrel(plangruppe, objekt, kind)) return 1;
    // A link that could not be stored is no membership: the mark stays clear.
    if (AddFfpgrel(plangruppe, objekt, kind) == 0) return 0;
    if (hooks.PlanOpen && hooks.PlanOpen() && hooks.AddToPlan) hooks.AddToPlan(kind, objekt);
    return 1;
}

bool SletTpgGruppeRels(char kind, const std::vector<uint32_t>& grupper, const TpgPlanHooks& hooks)
{
    // The links of the groups, by kind, collected before any goes.
    std::vector<std::pair<uint32_t, std::pair<char, uint32_t>>> links;
    // Set by the first object found with numbers; after that the costly check is skipped for the
    // remaining links.
    bool tal = false;
    const uint32_t n = RecAntal(kFfpgrel);
    for (uint32_t g : grupper) {
        for (uint32_t r = 1; r < n; ++r) {
            FfpgrelRec l;
            if (!Laes(kFfpgrel, r, &l) || !PlanStatusLive(l.Status) || l.Plangruppe_id != g || l.Ejer != uint8_t(gInsNr))
                continue;
            // Links of both kinds are collected and checked whatever kind is; kind only picks the
            // wording of the question.
            for (char k : {'K', 'M'}) {
                const uint32_t obj = Slot(l, k);
                if (obj == 0) continue;
                links.push_back({g, {k, obj}});
                if (!tal) tal = PlanGruppeObjHasNoNumbers(k, obj, g) == 0;
            }
        }
    }
    // Asked before the first removal, so a No leaves every link in place.
    if (tal && !Spoerg(kind)) return false;
    // The result of Fjern is not used: a link the plan window holds on to stays, and the others
    // still go.
    for (const auto& l : links) Fjern(l.second.first, l.first, l.second.second, hooks);
    return true;
}
