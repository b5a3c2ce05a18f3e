/*
 * Builds, edits and reads the in-memory form of one schedule event. HentAVS decodes a chain of
 * week-table rows into lists and single values; AVSAdd, AVSRemove and the two setters change an
 * AVS by kind letter and then recompute its numbers through Genberegn, which the clear and copy
 * functions do not. The staff lists are parallel and so are the room lists, so code that changes
 * one must change its companions at the same index. The piece-rate tests read an AVS that is
 * already filled.
 */
#include "store/avs.h"

#include <algorithm>
#include <cstring>

#include "platform/log.h"
#include "store/calcfields_rows.h"
#include "store/felter.h"
#include "store/settingvalues.h"
#include "store/absence.h"
#include "store/calendar.h"
#include "store/catalogue.h"
#include "store/dictionary.h"
#include "store/eventnumbers.h"
#include "store/eventrows.h"
#include "store/fieldtext.h"
#include "store/format.h"
#include "store/period.h"
#include "store/recfields.h"
#include "store/rolleforslag.h"
#include "store/services.h"
#include "store/sort.h"
#include "store/tablehandles.h"

namespace {

using calc::fSkphAkkord;
const Felt fSkfaForsteFagfordl{&gTabDef_skfa, "forste_fagfordl"};
const Felt fFfFra{&gTabDef_fagfordl, "Fradato"};
const Felt fFfTil{&gTabDef_fagfordl, "Tildato"};
const Felt fFfAnfo{&gTabDef_fagfordl, "anfo_id"};
const Felt fFfAkti{&gTabDef_fagfordl, "akti_id"};
const Felt fFfSkfa{&gTabDef_fagfordl, "skfa_id"};
const Felt fFfAkkord{&gTabDef_fagfordl, "Akkord"};
const Felt fFfNeste{&gTabDef_fagfordl, "neste_fagfordl_fag"};
const Felt fAktiRisy{&gTabDef_akti, "risy_id"};
using felt::fRolLoty;
using felt::fLotyEakt;
const Felt fLotyType{&gTabDef_loty, "Aktivitetstype"};
const Felt fEaktType{&gTabDef_eakt, "Aktivitetstype"};

// The index of the last entry holding rec, -1 when none does.
int SidsteIndeks(const std::vector<uint32_t>& liste, uint32_t rec)
{
    // The test runs before the decrement takes effect, so the unsigned index never wraps and an
    // empty list falls through to -1. For {7, 9, 7} and rec 7 the result is 2.
    for (size_t i = liste.size(); i-- > 0;)
        if (liste[i] == rec) return int(i);
    return -1;
}

// The list of a kind letter that AVSFindIndex searches; null for other kinds.
const std::vector<uint32_t>* ListeAf(char kind, const AVS& avs)
{
    switch (kind) {
    case 'K': return &avs.aktiTab;
    case 'M': return &avs.anfoTab;
    case 'L': return &avs.lokaTab;
    default: return nullptr;
    }
}

// Keeps "absent" (-1) apart from "first entry" (0). The editing functions need that difference;
// AVSFindIndex gives it up.
int Indeks(char kind, const AVS& avs, uint32_t rec)
{
    const std::vector<uint32_t>* liste = ListeAf(kind, avs);
    return liste ? SidsteIndeks(*liste, rec) : -1;
}

template <typename V>
void TagUd(V& v, size_t i)
{
    v.erase(v.begin() + std::ptrdiff_t(i));
}

// The date follows the time mode of the AVS itself, so modeIndex must be right before an edit
// triggers this.
void Genberegn(AVS* avs) { BeregnAVSTal(AVSReferenceDato(*avs), avs, 0.0f); }

}  // namespace

AVSTilstand gAVSTilstand;

void FreeAVSTab()
{
    for (AVS& a : HuskUgeAVS) FreeAVS(&a);
    HuskUgeAVS.clear();
    // clear keeps the vector's capacity; this asks for that memory back as well.
    HuskUgeAVS.shrink_to_fit();
}

void FreeEventViews()
{
    FreeAVS(&AktuelAVS);
    FreeAVS(&OprindeligAVS);
    FreeAVS(&HuskBrikAVS);
    FreeAVSTab();
}

void FreeAVS(AVS* avs)
{
    if (!avs) return;
    // Assigning a fresh AVS resets every member, so the values that must survive are set aside
    // first. HentAVS starts with this call, so after a failed load they are still those the AVS
    // held before.
    const uint8_t dag = avs->Dag, lektion = avs->Lektion;
    const uint32_t dato = avs->Dato, start = avs->Starttid, slut = avs->Sluttid;
    const float std = avs->Antal_std_lektioner;
    *avs = AVS{};
    avs->Dag = dag;
    avs->Dato = dato;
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
        avs->lokaTab.clear();
        avs->lokrolleTab.clear();
        break;
    case 'M':
        // The five staff lists share one index and must be emptied together, or a later AVSAdd
        // would put its entries at different positions in them.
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

void CopyAVSKind(AVS* target, const AVS* source, char kind)
{
    // The same-object test has to come before the clearing, which would otherwise empty the source
    // too.
    if (!target || target == source) return;
    // Clearing before the null test is what lets a null source empty the kind.
    ClearAVSKind(kind, target);
    if (!source) return;
    switch (kind) {
    case '-':
        target->bemNr = source->bemNr;
        target->bemLinjer = source->bemLinjer;
        break;
    case 'K': target->aktiTab = source->aktiTab; break;
    case 'L':
        target->lokaTab = source->lokaTab;
        target->lokrolleTab = source->lokrolleTab;
        break;
    case 'M':
        target->anfoTab = source->anfoTab;
        target->skemarolTab = source->skemarolTab;
        target->minutTab = source->minutTab;
        target->beregnTab = source->beregnTab;
        target->hvorfraTab = source->hvorfraTab;
        break;
    case 'R': target->risyNr = source->risyNr; break;
    case 'S': target->begId = source->begId; break;
    case 'U': target->skfaNr = source->skfaNr; break;
    case 'F': target->Ejer = source->Ejer; break;
    default: break;
    }
}

uint32_t AktiRisy(uint32_t akti)
{
    const uint8_t* a = RecFra1(kAkti, akti);
    if (!a) return 0;
    const uint32_t risy = GetU32(a, fAktiRisy);
    // Record 0 means none, and the upper bound is exclusive: with a count of 5, ids 1 to 4 pass
    // and 5 becomes 0.
    return risy >= 1 && risy < RecAntal(kRisy) ? risy : 0;
}

void AVSAdd(char kind, uint32_t rec, AVS* avs, uint32_t role, float minutes)
{
    if (!avs || rec == 0) return;
    switch (kind) {
    case 'K':
        avs->aktiTab.push_back(rec);
        // Tested after the push, so a size of 1 means the list was empty before. Whatever bell
        // system was set is replaced, even by 0, and this happens again when the list has been
        // emptied and gets a new first activity.
        if (avs->aktiTab.size() == 1 && avs->modeIndex == 0) avs->risyNr = AktiRisy(rec);
        break;
    case 'M':
        avs->anfoTab.push_back(rec);
        avs->skemarolTab.push_back(role);
        avs->minutTab.push_back(minutes);
        // The computed value and its origin get placeholders, so that all five lists are equally
        // long when Genberegn runs below.
        avs->beregnTab.push_back(0.0f);
        avs->hvorfraTab.push_back(0);
        break;
    case 'L':
        avs->lokaTab.push_back(rec);
        avs->lokrolleTab.push_back(role);
        break;
    case 'U': avs->skfaNr = rec; break;
    case 'R': avs->risyNr = rec; break;
    // Only the record number changes; the lines in bemLinjer stay as they are.
    case '-': avs->bemNr = rec; break;
    default: break;
    }
    Genberegn(avs);
}

int AVSFindIndex(char kind, const AVS* avs, uint32_t rec)
{
    // A result of 0 may mean the first entry or no entry at all, so it proves neither that the
    // record is present nor, for an empty list, that index 0 may be read.
    return avs ? std::max(0, Indeks(kind, *avs, rec)) : 0;
}

void AVSRemove(char kind, uint32_t rec, AVS* avs)
{
    if (!avs) return;
    switch (kind) {
    case 'K':
    case 'M':
    case 'L': {
        const int i = Indeks(kind, *avs, rec);
        // This leaves the switch, not the function: the numbers are recomputed even when nothing
        // was removed.
        if (i < 0) break;
        // The record was found, so the list holds exactly this one entry and clearing the kind
        // removes it with its companions.
        if (ListeAf(kind, *avs)->size() <= 1) {
            ClearAVSKind(kind, avs);
            break;
        }
        // The position is fixed before anything is erased, and the same n is then used on each
        // parallel list; searching again after the first erase could hit another entry.
        const size_t n = size_t(i);
        if (kind == 'K') {
            TagUd(avs->aktiTab, n);
        } else if (kind == 'M') {
            TagUd(avs->anfoTab, n);
            TagUd(avs->skemarolTab, n);
            TagUd(avs->minutTab, n);
            TagUd(avs->beregnTab, n);
            TagUd(avs->hvorfraTab, n);
        } else {
            TagUd(avs->lokaTab, n);
            TagUd(avs->lokrolleTab, n);
        }
        break;
    }
    case 'U': avs->skfaNr = 0; break;
    case 'R': avs->risyNr = 0; break;
    case '-': avs->bemNr = 0; break;
    case 'S': avs->begId = 0; break;
    default: break;
    }
    Genberegn(avs);
}

void AVSSetRolle(char kind, uint32_t rec, AVS* avs, uint32_t role)
{
    if (!avs) return;
    // Only staff and rooms carry roles. Without this test an index found for 'K' would be used to
    // write into lokrolleTab, which has nothing to do with the activity list.
    const int i = kind == 'M' || kind == 'L' ? Indeks(kind, *avs, rec) : -1;
    if (i >= 0) (kind == 'M' ? avs->skemarolTab : avs->lokrolleTab)[size_t(i)] = role;
    Genberegn(avs);
}

void AVSSetMinut(uint32_t rec, AVS* avs, float minutes)
{
    if (!avs) return;
    const int i = Indeks('M', *avs, rec);
    if (i >= 0) avs->minutTab[size_t(i)] = minutes;
    Genberegn(avs);
}

int AVSKindCount(char kind, const AVS* avs)
{
    if (!avs) return 0;
    switch (kind) {
    case 'K': return avs->aktiAntal();
    case 'M': return avs->anfoAntal();
    case 'L': return avs->lokaAntal();
    case 'U': return avs->skfaNr ? 1 : 0;
    case 'R': return avs->risyNr ? 1 : 0;
    case '/': return 1;
    default: return 0;
    }
}

std::string RolleAktivitetstype(uint32_t role)
{
    const uint8_t* r = RecFra1(kSkemarol, role);
    const uint8_t* l = r ? RecFra1(kLoty, GetU32(r, fRolLoty)) : nullptr;
    if (!l) return std::string();
    // An existing central type decides even when its text is empty; the local text is used only
    // when there is no central record.
    if (const uint8_t* e = RecFra1(kEakt, GetU32(l, fLotyEakt))) return std::string(GetText(e, fEaktType));
    return std::string(GetText(l, fLotyType));
}

bool RolleHarAktivitetstype(uint32_t role) { return !RolleAktivitetstype(role).empty(); }

bool SkeDagLektionOk(uint8_t dag, uint8_t lektion) { return dag >= 1 && dag <= 7 && lektion <= 48; }

namespace {

// The time mode and registration kind of an event without a bell system, by the staff role
// of its first row; the first test that fits decides.
void ModeOgArtFraRolle(uint32_t rolle, AVS* avs)
{
    char mode = 'T', art = 'S';
    if (RolleErAfspadsering(rolle)) art = 'A';
    else if (RolleErOmsorg(rolle)) art = 'O';
    else if (rolle == gRolleForslag[kForslagOvak]) art = 'S';
    else if (RolleErF(rolle)) mode = 'D', art = 'F';
    else if (RolleErSygdom(rolle)) mode = 'D', art = 'Y';
    else if (RolleErSF(rolle)) art = 'H';
    avs->tidsMode = mode;
    // modeIndex must agree with tidsMode, since AVSReferenceDato selects the interval by it. Index
    // 0 is missing here because HentAVS sets it itself for events with a bell system.
    avs->modeIndex = mode == 'D' ? 1 : 2;
    avs->regArt = art;
}

// The display width of the remark text, the whole width the remark lines share.
int BemVisBredde()
{
    const int nr = FindFieldByName(&gTabDef_bem, "Betegnelse");
    return nr >= 0 ? gTabDef_bem.Felt[nr].VisBredde : 0;
}

constexpr int kBemLayoutSlot = 48;

}  // namespace

void DelBemaerkning(std::vector<std::string>* linjer, const char* tekst, int bredde)
{
    if (!linjer) return;
    linjer->clear();
    const size_t visBredde = size_t(BemVisBredde());
    // Text beyond the display width is cut before the splitting, and strnlen reads no further than
    // that width. A width of 0, as when the field is not found, gives an empty text.
    const std::string t = tekst ? std::string(tekst, strnlen(tekst, visBredde)) : std::string();
    if (bredde <= 0) {
        // No remark column to measure by: one line holds the whole text.
        linjer->push_back(t);
        return;
    }
    const size_t n = size_t(bredde);
    // With a display width of 54 and n 10 there are 5 lines, so the last 4 characters of a full
    // text are dropped. With n 30 the division gives 1, which is raised to 2.
    const size_t antal = std::max<size_t>(2, visBredde / n);
    linjer->assign(antal, std::string());
    size_t pos = 0, i = 0;
    // A line is taken here only while more than n characters remain, so pos never passes the end
    // and the subtraction cannot wrap. With n 10 a text of 25 fills two lines, and the remaining 5
    // characters go into the third below; a text of exactly 10 is left wholly to that last step.
    for (; t.size() - pos > n && i < antal; ++i, pos += n) (*linjer)[i] = t.substr(pos, n);
    if (pos < t.size() && i < antal) (*linjer)[i] = t.substr(pos);
}

void DelBemaerkning(std::vector<std::string>* linjer, const char* tekst)
{
    const auto tegn = Services<StoreServices>().SwtFieldChars;
    // The service may be unset; width 0 then selects the single-line form.
    DelBemaerkning(linjer, tekst, tegn ? tegn('-', kBemLayoutSlot, 0, 0) : 0);
}

uint32_t HentBegStatus(int uge, int aarIndeks, uint32_t rec)
{
    SkeRec r;
    // A missing row and a row whose status is 0 give the same answer.
    return LaesSkeRow(SkemabegUgeTabFor(aarIndeks, uge), rec, &r) ? r.Status : 0;
}

void SaetBegStatus(int uge, int aarIndeks, uint32_t rec, uint32_t status)
{
    TabData* week = SkemabegUgeTabFor(aarIndeks, uge);
    SkeRec r;
    // The whole row is read, changed in one field and written back, so the other fields keep their
    // stored values.
    if (!LaesSkeRow(week, rec, &r)) return;
    r.Status = status;
    SkrivSkeRow(week, rec, r);
}

bool HentAVS(AVS* avs, int aarIndeks, int uge, uint32_t rec, int copyId)
{
    if (!avs) return false;
    // Emptied before any test, so that each failing return below leaves no lists from an earlier
    // event.
    FreeAVS(avs);
    const TabData* week = SkemabegUgeTabFor(aarIndeks, uge);
    if (!week || rec == 0) return false;
    // The rows are packed records: their fields are copied out, never referred to.
    std::vector<SkeRec> raekker;
    SkeRec row;
    // A chain is a run of adjacent rows naming the same head, and it ends at the first row that
    // cannot be read or names another. With rec 12 and rows 12 to 14 naming 12, three rows are
    // taken. Starting at 13 finds nothing, since that row names 12.
    for (uint32_t r = rec; LaesSkeRow(week, r, &row) && row.Forste == rec; ++r) {
        if (!SkeDagLektionOk(row.Dag, row.Lektion)) {
            LogPrintf("** Fejl: Begivenhed %u i uge %d/%d har ugyldig dag %u eller lektion %u - springes over",
                      unsigned(row.id), aarIndeks, uge, unsigned(row.Dag), unsigned(row.Lektion));
            // The rows are gathered and checked before the AVS is filled, so one bad row rejects
            // the whole event without leaving half of it behind.
            return false;
        }
        raekker.push_back(row);
    }
    if (raekker.empty()) return false;

    const SkeRec& head = raekker.front();
    avs->risyNr = head.risy_id;
    avs->forsteRec = int32_t(rec);
    avs->Ejer = head.Ejer;
    avs->aarIndeks = uint8_t(aarIndeks);
    avs->uge = uint8_t(uge);
    if (copyId) avs->begId = head.id;
    if (avs->risyNr) {
        avs->tidsMode = 'L';
        avs->modeIndex = 0;
        avs->regArt = 'S';
    } else {
        // The role is the one on the head row, whether or not that row has an employment.
        ModeOgArtFraRolle(head.skemarol_id, avs);
    }
    if (head.bem_id) DelBemaerkning(&avs->bemLinjer, GetBemText(head.bem_id));

    // A row may bring an activity, an employment, a room or any mix of them, so the three main
    // lists can differ in length. The absence test stays inside the loop because the first
    // activity and the first employment may come from different rows.
    for (const SkeRec& r : raekker) {
        if (r.akti_id) avs->aktiTab.push_back(uint32_t{r.akti_id});
        if (r.anfo_id) {
            avs->anfoTab.push_back(uint32_t{r.anfo_id});
            avs->skemarolTab.push_back(uint32_t{r.skemarol_id});
            avs->beregnTab.push_back(float{r.Beregn});
            avs->hvorfraTab.push_back(uint8_t(r.Hvorfra));
            avs->minutTab.push_back(float{r.Minutnorm});
        }
        if (r.loka_id) {
            avs->lokaTab.push_back(uint32_t{r.loka_id});
            avs->lokrolleTab.push_back(uint32_t{r.lokrolle_id});
        }
        // The single values are overwritten on each pass, which is how the last row comes to
        // decide them.
        avs->skfaNr = r.skfa_id;
        avs->Dag = r.Dag;
        avs->Starttid = r.Starttid;
        avs->Sluttid = r.Sluttid;
        avs->Lektion = r.Lektion;
        avs->Antal_std_lektioner = r.Antal_std_lektioner;
        avs->bemNr = r.bem_id;
        // An absence of an employment with auxiliary activities is a special schedule.
        if (avs->regArt != 'S' && avs->regArt != 'P' && !avs->aktiTab.empty() && !avs->anfoTab.empty() &&
            AntalHjaelpeAkti(avs->anfoTab[0], avs->aktiTab[0]) != 0)
            avs->regArt = 'P';
    }
    return true;
}

uint32_t AVSReferenceDato(const AVS& avs)
{
    // An index above 2 falls back to lesson mode instead of reaching past the three time modes in
    // TidsModeInterval.
    const int mode = avs.modeIndex <= 2 ? avs.modeIndex : 0;
    return WeekDayToDate(ColumnToWeek(gAktuelUgeKolonne), TidsModeInterval[mode].AktuelUgedag);
}

bool SkphAkkord(const AVS& avs)
{
    // Looks at the first activity however many there are, whereas FagfordlAkkord refuses an event
    // with more than one.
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
    // A sound chain has no more links than the table has records, so this bound ends the walk even
    // if the links run in a circle.
    const uint32_t maxSteps = RecAntal(kFagfordl);
    for (uint32_t steps = 0; r != 0 && steps < maxSteps; ++steps) {
        const uint8_t* ff = RecOf(kFagfordl, r);
        if (!ff) break;
        // Both ends of the period count. Every condition must hold on the same row; a row that
        // fails one is passed over and the chain goes on.
        if (GetU32(ff, fFfFra) <= dato && GetU32(ff, fFfTil) >= dato && GetU32(ff, fFfAnfo) == anfo &&
            GetU32(ff, fFfAkti) == avs.aktiTab[0] && GetU32(ff, fFfSkfa) == avs.skfaNr &&
            GetChar(ff, fFfAkkord) == 'J')
            return true;
        r = GetU32(ff, fFfNeste);
    }
    return false;
}

bool AVSAkkord(const AVS& avs, uint32_t anfo)
{
    // With gSkphAkkord set, anfo plays no part and the answer is the same for all staff of the
    // event.
    return gSkphAkkord ? SkphAkkord(avs) : FagfordlAkkord(avs, anfo);
}
