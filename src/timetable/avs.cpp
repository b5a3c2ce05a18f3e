/*
 * Fills, copies and clears the event record AVS and answers whether an event is Akkord for a staff
 * member. HentAVS empties the record with FreeAVS, then gathers a chain of consecutive rows of one
 * week table into its lists and takes the single values from the chain's first row. The Akkord
 * answer comes from one of two tables, picked by gSkphAkkord; the path through fagfordl also
 * depends on the date that AVSReferenceDato gives.
 */
#include "timetable/avs.h"

#include <cstring>

#include "shell/log.h"
#include "shell/settings.h"
#include "store/calendar.h"
#include "store/catalogue.h"
#include "store/eventrows.h"
#include "store/fieldtext.h"
#include "store/format.h"
#include "store/period.h"
#include "store/recfields.h"
#include "store/sort.h"

namespace {

const Tabel kSkph{&gTabDef_skph, &gTabData_skph};
const Tabel kSkfa{&gTabDef_skfa, &gTabData_skfa};
const Tabel kFagfordl{&gTabDef_fagfordl, &gTabData_fagfordl};
const Felt fSkphAkkord{&gTabDef_skph, "Akkord"};
const Felt fSkfaForsteFagfordl{&gTabDef_skfa, "forste_fagfordl"};
const Felt fFfFra{&gTabDef_fagfordl, "Fradato"};
const Felt fFfTil{&gTabDef_fagfordl, "Tildato"};
const Felt fFfAnfo{&gTabDef_fagfordl, "anfo_id"};
const Felt fFfAkti{&gTabDef_fagfordl, "akti_id"};
const Felt fFfSkfa{&gTabDef_fagfordl, "skfa_id"};
const Felt fFfAkkord{&gTabDef_fagfordl, "Akkord"};
const Felt fFfNeste{&gTabDef_fagfordl, "neste_fagfordl_fag"};

}  // namespace

// Owner, day, lesson, times and standard lessons survive the reset. HentAVS calls this before it
// reads, so after a failed read the record has empty lists but still those values of the previous
// event.
void FreeAVS(AVS* avs)
{
    if (!avs) return;
    const uint8_t ejer = avs->Ejer;
    const uint8_t dag = avs->Dag, lektion = avs->Lektion;
    const uint32_t start = avs->Starttid, slut = avs->Sluttid;
    const float std = avs->Antal_std_lektioner;
    *avs = AVS{};
    avs->Ejer = ejer;
    avs->Dag = dag;
    avs->Lektion = lektion;
    avs->Starttid = start;
    avs->Sluttid = slut;
    avs->Antal_std_lektioner = std;
}

void CopyAVS(AVS* target, const AVS* source)
{
    if (!target || !source || target == source) return;
    *target = *source;
}

void ClearAVSKind(char kind, AVS* avs)
{
    if (!avs) return;
    switch (kind) {
    case '-':
        avs->bemNr = 0;
        avs->bemLinjer.clear();
        break;
    case 'K':
        avs->aktiTab.clear();
        break;
    case 'L':
        // HentAVS fills the room list and its role list in step, so both are emptied together.
        avs->lokaTab.clear();
        avs->lokrolleTab.clear();
        break;
    case 'M':
        // Entry i of these five lists belongs to the same staff member; clearing only some of them
        // would shift roles and minutes to the wrong person.
        avs->anfoTab.clear();
        avs->skemarolTab.clear();
        avs->minutTab.clear();
        avs->beregnTab.clear();
        avs->hvorfraTab.clear();
        break;
    case 'R': avs->risyNr = 0; break;
    case 'S': avs->begId = 0; break;
    case 'U': avs->skfaNr = 0; break;
    default: break;
    }
}

// Lesson 0 is valid: HentAVS takes it as the mark of an event placed by clock time.
bool SkeDagLektionOk(uint8_t dag, uint8_t lektion) { return dag >= 1 && dag <= 7 && lektion <= 48; }

bool HentAVS(AVS* avs, int aarIndeks, int uge, uint32_t rec, int /*flag*/)
{
    if (!avs) return false;
    FreeAVS(avs);
    TabData* week = SkemabegUgeTabFor(aarIndeks, uge);
    SkeRec head;
    if (!week || !ReadSkeRow(week, rec, &head)) return false;
    if (!SkeDagLektionOk(head.Dag, head.Lektion)) {
        LogPrintf("** Fejl: Begivenhed %u i uge %d/%d har ugyldig dag %u eller lektion %u - springes over",
                  unsigned(head.id), aarIndeks, uge, unsigned(head.Dag), unsigned(head.Lektion));
        return false;
    }
    const uint32_t forste = head.Forste;
    SkeRec row;
    // A chain ends at the first row with another Forste: with Forste 10 in rows 10 to 12 and 13 in
    // row 13, three rows are read. rec must be the chain's first row, since earlier rows are not
    // looked up.
    for (uint32_t r = rec; ReadSkeRow(week, r, &row) && row.Forste == forste; ++r) {
        // The row is a packed record: its fields are copied out, never referred to.
        if (row.akti_id) avs->aktiTab.push_back(uint32_t{row.akti_id});
        if (row.anfo_id) {
            avs->anfoTab.push_back(uint32_t{row.anfo_id});
            avs->skemarolTab.push_back(uint32_t{row.skemarol_id});
            avs->minutTab.push_back(float{row.Minutnorm});
            avs->beregnTab.push_back(float{row.Beregn});
            avs->hvorfraTab.push_back(uint8_t(row.Hvorfra));
        }
        if (row.loka_id) {
            avs->lokaTab.push_back(uint32_t{row.loka_id});
            avs->lokrolleTab.push_back(uint32_t{row.lokrolle_id});
        }
    }
    // From here on the values come from the first row only; the other rows of the chain add
    // nothing but list entries.
    avs->skfaNr = head.skfa_id;
    avs->bemNr = head.bem_id;
    if (head.bem_id) {
        const char* text = GetBemText(head.bem_id);
        if (text && *text) avs->bemLinjer.emplace_back(text);
    }
    avs->risyNr = head.risy_id;
    avs->Ejer = head.Ejer;
    // Only lesson mode (index 0) and time mode (index 2) come out of a stored row; day mode is not
    // told apart here.
    avs->tidsMode = head.Lektion ? 'L' : 'T';
    avs->modeIndex = head.Lektion ? 0 : 2;
    avs->begId = head.id;
    avs->forsteRec = int32_t(rec);
    avs->aarIndeks = uint8_t(aarIndeks);
    avs->uge = uint8_t(uge);
    avs->Dag = head.Dag;
    avs->Lektion = head.Lektion;
    avs->Starttid = head.Starttid;
    avs->Sluttid = head.Sluttid;
    avs->Antal_std_lektioner = head.Antal_std_lektioner;
    return true;
}

uint32_t AVSReferenceDato(const AVS& avs)
{
    // An index above 2 falls back to lesson mode, which keeps the lookup within the three modes.
    const int mode = avs.modeIndex <= 2 ? avs.modeIndex : 0;
    return WeekDayToDate(ColumnToWeek(gAktuelUgeKolonne), TidsModeInterval[mode].AktuelUgedag);
}

bool SkphAkkord(const AVS& avs)
{
    // Only the first activity is paired with the subject, even when the event has several.
    if (avs.aktiTab.empty() || avs.skfaNr == 0) return false;
    const uint32_t r = FindRelRec(kSkph.data, avs.aktiTab[0], avs.skfaNr, kSkph.def);
    const uint8_t* rec = RecFra1(kSkph, r);
    return rec && GetChar(rec, fSkphAkkord) == 'J';
}

bool FagfordlAkkord(const AVS& avs, uint32_t anfo)
{
    if (avs.aktiTab.size() != 1 || avs.skfaNr == 0) return false;
    if (anfo < 1 || anfo >= gTabData_anfo.wRecCnt) return false;
    const uint8_t* skfa = RecFra1(kSkfa, avs.skfaNr);
    if (!skfa) return false;
    const uint32_t dato = AVSReferenceDato(avs);
    uint32_t r = GetU32(skfa, fSkfaForsteFagfordl);
    // No more steps are taken than the table has records, so links that form a ring cannot keep
    // the loop running.
    const uint32_t maxSteps = RecAntal(kFagfordl);
    for (uint32_t steps = 0; r != 0 && steps < maxSteps; ++steps) {
        const uint8_t* ff = RecOf(kFagfordl, r);
        if (!ff) break;
        // Both ends of the period count, so a row whose Tildato equals the date still matches.
        if (GetU32(ff, fFfFra) <= dato && GetU32(ff, fFfTil) >= dato && GetU32(ff, fFfAnfo) == anfo &&
            GetU32(ff, fFfAkti) == avs.aktiTab[0] && GetU32(ff, fFfSkfa) == avs.skfaNr &&
            GetChar(ff, fFfAkkord) == 'J')
            return true;
        r = GetU32(ff, fFfNeste);
    }
    return false;
}

// With gSkphAkkord set, anfo plays no part and every staff member of the event gets the same
// answer.
bool AVSAkkord(const AVS& avs, uint32_t anfo)
{
    return gSkphAkkord ? SkphAkkord(avs) : FagfordlAkkord(avs, anfo);
}
