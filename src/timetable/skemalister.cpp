/*
 * Builds the two lists behind a schedule window's axes: the object records in Ens.ObjTab and the
 * week columns in Ens.UgeTab, both 1-based with entry 0 unused. A builder makes a new list, frees
 * the old one and sets the count and current position of the matching axis, so list and axis have
 * to change together. When several layers are shown, an expansion step then repeats entries once
 * per layer and records the layer numbers in LagTabNo. That step reads the list just built, so it
 * belongs after a fresh build and is not to be repeated on its own result.
 */
#include "timetable/skemalister.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "store/avs.h"
#include "store/calendar.h"
#include "store/period.h"
#include "store/sort.h"
#include "store/tabdata.h"
#include "store/tally/tallyutil.h"
#include "timetable/markgrid.h"

namespace {

// Memory comes zeroed, which gives the 1-based lists their 0 in entry 0 without a separate write.
// A request for no elements still allocates one, so a null pointer from calloc means failure.
template <class T>
T* Alloker(size_t n, const char* betingelse)
{
    void* p = std::calloc(n ? n : 1, sizeof(T));
    if (!p) tally::Fatal(betingelse, "SKEMA");
    return static_cast<T*>(p);
}

// Takes the pointer by reference and clears it, so a list can be released twice, or before it was
// ever built, without harm.
template <class T>
void Frigiv(T*& p)
{
    std::free(p);
    p = nullptr;
}

// A 1-based object list of the records given, entry 0 being 0.
uint32_t* NyListe(const std::vector<uint32_t>& recs)
{
    uint32_t* liste = Alloker<uint32_t>(recs.size() + 1, "SkeStruct->Ens.ObjTab != NULL");
    std::copy(recs.begin(), recs.end(), liste + 1);
    return liste;
}

uint32_t FeltU32(const TabDef* def, const uint8_t* rec, int felt) { return RdU32(rec + def->Felt[felt].Offset); }

bool Indeholder(const std::vector<uint32_t>& liste, uint32_t rec)
{
    return std::find(liste.begin(), liste.end(), rec) != liste.end();
}

// The event being built limits the objects of an all-objects window to its own.
bool ErAktuelAVSObjekt(const SkeStruct* ske, uint32_t rec)
{
    // With nothing chosen for the event there is no limit. Once one of the three lists has an
    // entry, a window whose own kind is still empty shows no objects.
    if (AktuelAVS.aktiTab.empty() && AktuelAVS.anfoTab.empty() && AktuelAVS.lokaTab.empty()) return true;
    switch (ske->Ens.TabType) {
    case 'K': return Indeholder(AktuelAVS.aktiTab, rec);
    case 'M': return Indeholder(AktuelAVS.anfoTab, rec);
    case 'L': return Indeholder(AktuelAVS.lokaTab, rec);
    default: return false;
    }
}

// The auto-schedule pane shows the records its flags of the table's kind mark.
bool AutoMarkeret(const SkeStruct* ske, uint32_t rec)
{
    const std::vector<uint8_t>* flag = nullptr;
    switch (ske->Ens.TabType) {
    case 'K': flag = &ske->AutoAkti; break;
    case 'M': flag = &ske->AutoAnfo; break;
    case 'L': flag = &ske->AutoLoka; break;
    default: return false;
    }
    // The flags may be shorter than the table; a record past their end counts as unmarked.
    return rec < flag->size() && (*flag)[rec] != 0;
}

// An object's first and last ISO week: StartUge and SlutUge, or while they are not worked out
// yet the weeks of its dates (Fradato, Tildato), an end without a date open.
void ObjektUger(const TabDef* def, const uint8_t* r, uint32_t* foerste, uint32_t* sidste)
{
    *foerste = FeltU32(def, r, def->iStartUge);
    *sidste = FeltU32(def, r, def->iSlutUge);
    const int fra = FindFieldByName(def, "Fradato"), til = FindFieldByName(def, "Tildato");
    if (*foerste == 0 && fra > 0 && FeltU32(def, r, fra) != 0) *foerste = WeekOfDate(FeltU32(def, r, fra));
    if (*sidste == 0) *sidste = til > 0 && FeltU32(def, r, til) != 0 ? WeekOfDate(FeltU32(def, r, til)) : UINT32_MAX;
}

// The first and last week column of an object's weeks held inside the planning period; false
// when the object's weeks run backwards.
bool ObjektKolonner(const TabDef* def, const uint8_t* rec, int* foerste, int* sidste)
{
    uint32_t start = 0, slut = 0;
    ObjektUger(def, rec, &start, &slut);
    // Reversed weeks are refused before clamping, since clamping could turn them into a
    // valid-looking single week.
    if (start > slut || gAntalUger < 1) return false;
    *foerste = WeekToColumn(std::clamp(start, gFraUge, gTilUge));
    *sidste = WeekToColumn(std::clamp(slut, gFraUge, gTilUge));
    return *foerste >= 1 && *foerste <= *sidste;
}

// Sorts the entries by field 1, then field 0, and puts the object axis on the table's
// current record.
void SorterOgPlacer(SkeStruct* ske, uint32_t* liste, uint32_t antal)
{
    Ens& e = ske->Ens;
    if (antal > 1 && e.pTabDef && e.pTabData) {
        const int felter[2] = {1, 0};
        SortRecsByFields(e.pTabData, e.pTabDef, nullptr, liste, antal, felter, 2, 0, 0);
    }
    // The window takes over liste here and frees the one it had, so the caller must not free liste
    // or pass in the window's present list.
    Frigiv(e.ObjTab);
    e.ObjTab = liste;
    e.ObjTabAntal = antal;
    ske->ObjektAkse.count = antal;
    uint32_t aktuel = e.pTabData ? FindInObjTab(antal, liste, e.pTabData->AktuelRec) : 0;
    // When the table's current record is not in the list, an active window falls back to the first
    // entry, while an inactive one stays at 0, meaning no current object.
    if (aktuel == 0 && e.Active && antal > 0) aktuel = 1;
    ske->ObjektAkse.current = aktuel;
}

// The expansion of a list by layers: each of the antal entries stands once per layer of its
// key; the current position is the entry whose key is noegle at layer lag, or at its last
// layer when it has fewer.
struct Udvidelse {
    uint32_t* liste;
    std::vector<int32_t> lagNo;
    uint32_t antal;
    uint32_t aktuel;
};

// Counts the expanded entries first, then fills them in. Keys 7 and 9 with 2 and 1 layers give the
// list 7, 7, 9 and the layer numbers 1, 2, 1; asking for key 7 at layer 5 gives position 2, its
// last layer. The caller owns the returned list.
Udvidelse UdvidLag(const SkeStruct* ske, const uint32_t* liste, uint32_t antal, uint32_t noegle, int lag,
                   const char* listeBetingelse)
{
    lag = std::max(lag, 1);
    uint32_t udvidet = 0;
    for (uint32_t j = 1; j <= antal; ++j) udvidet += uint32_t(SkemaLagAntal(ske, liste[j]));
    Udvidelse u{Alloker<uint32_t>(size_t(udvidet) + 1, listeBetingelse), std::vector<int32_t>(size_t(udvidet) + 1, 0),
                udvidet, 0};
    uint32_t i = 0;
    for (uint32_t j = 1; j <= antal; ++j) {
        const int lagAntal = SkemaLagAntal(ske, liste[j]);
        for (int k = 1; k <= lagAntal; ++k) {
            u.liste[++i] = liste[j];
            u.lagNo[i] = k;
            // The test for aktuel being 0 keeps the first match when the same key stands in the
            // list more than once.
            if (liste[j] == noegle && u.aktuel == 0 && (k == lag || (k == lagAntal && lag > lagAntal))) u.aktuel = i;
        }
    }
    if (u.aktuel == 0 && udvidet > 0) u.aktuel = 1;
    return u;
}

}  // namespace

// The result is at least 1, also for a key without a layer count, so an expansion cannot drop an
// entry.
int SkemaLagAntal(const SkeStruct* ske, uint32_t noegle)
{
    const std::vector<int32_t>& lag = ske->Optag.lagAntal;
    if (!ske->VisFlereLag || noegle >= lag.size()) return 1;
    return std::max(1, int(lag[noegle]));
}

bool VisObjekt(uint32_t rec, const SkeStruct* ske, uint32_t uge)
{
    const TabDef* def = ske->Ens.pTabDef;
    const TabData* data = ske->Ens.pTabData;
    if (!def || !data || rec < 2 || rec >= data->wRecCnt) return false;
    const uint8_t* r = GetRec(data, rec, def);
    if (!r || !IsOwnLiveStatus(GetRecStatus(data, rec, def))) return false;
    // Week 0 asks for no week limit, and a hosted window ignores the week altogether.
    if (uge != 0 && !ske->Hosted) {
        uint32_t foerste = 0, sidste = 0;
        ObjektUger(def, r, &foerste, &sidste);
        if (uge < foerste || uge > sidste) return false;
    }
    // A record in no group is shown while every group is.
    const uint32_t gruppe = FeltU32(def, r, def->iGruppe);
    if ((gruppe & ske->GruppeMaske) == 0 && !(gruppe == 0 && ske->GruppeMaske == 0x7fffffff)) return false;
    // The limit to the event's own objects is decided before the auto-schedule pane, so the pane's
    // flags are not consulted when both apply.
    if (ske->EventObjekter && ske->AlleObjekter) return ErAktuelAVSObjekt(ske, rec);
    if (ske->PaneMode == 'A') return AutoMarkeret(ske, rec);
    return true;
}

void ByggObjTab(SkeStruct* ske, uint32_t uge)
{
    const TabData* data = ske->Ens.pTabData;
    const uint32_t recAntal = data && data->wRecCnt >= 2 ? data->wRecCnt : 0;
    std::vector<uint32_t> vist;
    for (uint32_t r = 0; r < recAntal; ++r)
        if (VisObjekt(r, ske, uge)) vist.push_back(r);
    SorterOgPlacer(ske, NyListe(vist), uint32_t(vist.size()));
}

// Replaces the object list with the live records sharing the current object's uvfo_id; the week,
// group and pane tests of VisObjekt are not applied. It returns 0 and leaves the list alone when
// there is no current object or no such field. An object whose uvfo_id is 0 belongs to no group of
// this sort, so the result is an empty list and 1.
int ByggForloebObjTab(SkeStruct* ske)
{
    Ens& e = ske->Ens;
    const TabDef* def = e.pTabDef;
    const TabData* data = e.pTabData;
    const uint32_t pos = ske->ObjektAkse.current;
    if (!def || !data || !e.ObjTab || pos == 0 || pos > ske->ObjektAkse.count) return 0;
    const int felt = FindFieldByName(def, "uvfo_id");
    const uint32_t akti = e.ObjTab[pos];
    const uint8_t* aktuel = akti ? GetRec(data, akti, def) : nullptr;
    if (felt < 0 || !aktuel) return 0;
    const uint32_t forloeb = FeltU32(def, aktuel, felt);
    auto iForloeb = [&](uint32_t r) {
        return forloeb != 0 && IsOwnLiveStatus(GetRecStatus(data, r, def)) &&
               FeltU32(def, GetRec(data, r, def), felt) == forloeb;
    };
    std::vector<uint32_t> vist;
    for (uint32_t r = 1; r < data->wRecCnt; ++r)
        if (iForloeb(r)) vist.push_back(r);
    SorterOgPlacer(ske, NyListe(vist), uint32_t(vist.size()));
    return 1;
}

// The single entry is left at 0, so the axis has one position but no record stands behind it yet.
void EnkeltObjTab(SkeStruct* ske)
{
    Frigiv(ske->Ens.ObjTab);
    ske->Ens.ObjTab = Alloker<uint32_t>(2, "SkeStruct->Ens.ObjTab != NULL");
    ske->Ens.ObjTabAntal = 1;
    ske->ObjektAkse.count = 1;
    ske->ObjektAkse.current = 1;
}

// ObjTabAntal keeps the count before expansion while ObjektAkse.count gets the expanded one. A
// second call would therefore read just the front of the expanded list; rebuild the list first.
void UdvidObjTabLag(SkeStruct* ske, uint32_t rec, int lag)
{
    Ens& e = ske->Ens;
    ske->ObjektAkse.current = 0;
    Udvidelse u = UdvidLag(ske, e.ObjTab, e.ObjTab ? e.ObjTabAntal : 0, rec, lag, "lkObjTab != NULL");
    Frigiv(e.ObjTab);
    e.ObjTab = u.liste;
    ske->LagTabNo = std::move(u.lagNo);
    ske->ObjektAkse.count = u.antal;
    ske->ObjektAkse.current = u.aktuel;
}

void ByggUgeTab(uint32_t rec, SkeStruct* ske)
{
    int foerste = 1, sidste = gAntalUger;
    const TabDef* def = ske->Ens.pTabDef;
    const TabData* data = ske->Ens.pTabData;
    // An all-objects window, a call without a record and pane mode 'B' show the whole period;
    // otherwise the list is cut to the object's own week columns.
    if (!ske->AlleObjekter && rec != 0 && ske->PaneMode != 'B') {
        const uint8_t* r = def && data ? GetRec(data, rec, def) : nullptr;
        // The reset matters because ObjektKolonner may have written its results before failing; 1
        // and 0 make the count come out as 0.
        if (!r || !ObjektKolonner(def, r, &foerste, &sidste)) foerste = 1, sidste = 0;
    }
    const uint32_t antal = uint32_t(std::max(0, sidste - foerste + 1));
    const int offset = foerste - 1;
    Frigiv(ske->Ens.UgeTab);
    ske->Ens.UgeTab = Alloker<uint32_t>(size_t(antal) + 1, "SkeStruct->Ens.UgeTab != NULL");
    for (uint32_t i = 1; i <= antal; ++i) ske->Ens.UgeTab[i] = uint32_t(offset) + i;
    ske->UgeAkse.count = antal;
    ske->InversInternUgeTab.clear();
    // Turns the current week's column into a position in this list. For an object in columns 10 to
    // 20 the offset is 9, so column 12 becomes position 3, and column 25 becomes 16 and is held at
    // the last position, 11.
    ske->UgeAkse.current = antal == 0 ? 0 : uint32_t(std::clamp(gAktuelUgeKolonne - offset, 1, int(antal)));
}

void UdvidUgeTabLag(SkeStruct* ske, int kolonne, int lag)
{
    Ens& e = ske->Ens;
    const uint32_t antal = e.UgeTab ? ske->UgeAkse.count : 0;
    Udvidelse u = UdvidLag(ske, e.UgeTab, antal, uint32_t(std::max(kolonne, 0)), lag, "lkUgeTab != NULL");
    // Maps a position before expansion to its first row after it: layer counts 2, 1 and 3 give 1,
    // 3 and 4. It is worked out before the old list is freed because it reads the columns there.
    std::vector<int32_t> invers(size_t(antal) + 1, 0);
    int naeste = 1;
    for (uint32_t j = 1; j <= antal; ++j) {
        invers[j] = naeste;
        naeste += SkemaLagAntal(ske, e.UgeTab[j]);
    }
    Frigiv(e.UgeTab);
    e.UgeTab = u.liste;
    ske->LagTabNo = std::move(u.lagNo);
    ske->InversInternUgeTab = std::move(invers);
    ske->UgeAkse.count = u.antal;
    ske->UgeAkse.current = u.aktuel;
}

// Restores the plain list of all weeks, where position, column and inverse are the same number. It
// does nothing while several layers are shown, as the expanded list must then stand.
void NulstilUgeTab(SkeStruct* ske)
{
    if (ske->VisFlereLag) return;
    const uint32_t antal = uint32_t(std::max(gAntalUger, 0));
    Frigiv(ske->Ens.UgeTab);
    ske->Ens.UgeTab = Alloker<uint32_t>(size_t(antal) + 1, "SkeStruct->Ens.UgeTab != NULL");
    ske->LagTabNo.assign(size_t(antal) + 1, 1);
    ske->LagTabNo[0] = 0;
    ske->InversInternUgeTab.assign(size_t(antal) + 1, 0);
    for (uint32_t i = 1; i <= antal; ++i) ske->Ens.UgeTab[i] = ske->InversInternUgeTab[i] = int32_t(i);
    ske->UgeAkse.count = antal;
    int uge = 0;
    // FindMarkeretUge limits its search by UgeAkse.count, so the count has to be set before this
    // call. A mark found in row 0 has no place on the axis and gives way to the current week.
    if (!FindMarkeretUge(ske, &uge) || uge < 1) uge = gAktuelUgeKolonne;
    const uint32_t aktuel = antal == 0 ? 0 : uint32_t(std::clamp(uge, 1, int(antal)));
    ske->UgeAkse.current = aktuel;
    ske->UgeAkse.first = aktuel;
}

bool FindMarkeretUge(const SkeStruct* ske, int* uge)
{
    // The size is checked against BlokUger before any cell is read, since the loops below index
    // the block without further checks.
    if (!ske->BlokTab || ske->BlokTab->size() < BlokTabBytes(ske->BlokUger)) return false;
    const uint8_t* blok = ske->BlokTab->data();
    const int raekker = std::min(int(ske->UgeAkse.count), ske->BlokUger);
    const int slots = ske->TidsMode == 'T' ? 288 : 48;
    // Searches by week, then day, then slot, so the earliest marked week wins. Row 0 is included,
    // and uge is left untouched when nothing is marked.
    for (int w = 0; w <= raekker; ++w)
        for (int dag = 1; dag <= 7; ++dag)
            for (int slot = 1; slot <= slots; ++slot)
                if (blok[BlokIndex(w, dag, slot)] & kBlokMarkeret) {
                    *uge = w;
                    return true;
                }
    return false;
}

// Scrolls the week axis to the activity's first week, or to the current week when akti is 0; the
// current position does not move.
void VisAktiUger(uint32_t akti, SkeStruct* ske)
{
    int foerste = gAktuelUgeKolonne, sidste = gAktuelUgeKolonne;
    if (akti != 0) {
        TabDef* def = nullptr;
        TabData* data = nullptr;
        FindTabByType('K', &def, &data);
        const uint8_t* r = def && data ? GetRec(data, akti, def) : nullptr;
        if (!r || !ObjektKolonner(def, r, &foerste, &sidste)) return;
    }
    // A span that does not fit is not scrolled to: columns 5 to 9 need five visible rows.
    if (sidste - foerste + 1 > int(ske->UgeAkse.visible) || !ske->Ens.UgeTab) return;
    // In a list expanded by layers a column stands several times; stopping at the first match puts
    // its layer 1 at the top.
    for (uint32_t i = 1; i <= ske->UgeAkse.count; ++i)
        if (ske->Ens.UgeTab[i] == uint32_t(foerste)) {
            ske->UgeAkse.first = i;
            return;
        }
}

// The counts go to 0 together with the lists, so code that loops up to an axis count does not
// touch a freed list.
void FrigivSkemaLister(SkeStruct* ske)
{
    Frigiv(ske->Ens.ObjTab);
    Frigiv(ske->Ens.UgeTab);
    ske->LagTabNo.clear();
    ske->InversInternUgeTab.clear();
    ske->Ens.ObjTabAntal = 0;
    ske->ObjektAkse.count = ske->ObjektAkse.current = 0;
    ske->UgeAkse.count = ske->UgeAkse.current = 0;
}
