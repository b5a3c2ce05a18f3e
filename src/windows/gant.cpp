/*
 * Computes what the Gantt charts of activities, staff and rooms show, without drawing them. The
 * list builders pick and sort records and leave entry 0 unused, so a row number indexes the list
 * directly. GantBuildBars lays out one byte per record and week, and GantMarkEvents then
 * overwrites the weeks that have events, so it must run second on the same GantBars. Starting
 * timetable work passes a chain of checks and then refills the globals AktuelAVS and
 * OprindeligAVS. The summary functions add up displayed cell texts and format the totals.
 */
#include "windows/gant.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <unordered_set>

#include "platform/frontend.h"
#include "store/calendar.h"
#include "store/eventrows.h"
#include "store/events.h"
#include "store/format.h"
#include "store/settingvalues.h"
#include "store/period.h"
#include "store/sort.h"
#include "store/predicates.h"
#include "store/avs.h"
#include "timetable/ringetider.h"
#include "store/rolleforslag.h"
#include "timetable/statusfilter.h"
#include "windows/groups.h"

namespace {

uint32_t FeltU32(const TabDef* def, const uint8_t* rec, int felt)
{
    return felt < 0 ? 0 : RdU32(rec + def->Felt[felt].Offset);
}

// A week field of a period; one that was never filled (0) is taken from the date before it
// (the table's Fradato or Tildato), as the week that date lies in.
uint32_t UgeFelt(const TabDef* def, const uint8_t* rec, int felt, const char* datoFelt)
{
    const uint32_t uge = FeltU32(def, rec, felt);
    if (uge != 0) return uge;
    const uint32_t dato = FeltU32(def, rec, FindFieldByName(def, datoFelt));
    if (dato == 0) return 0;
    uint32_t w = 0;
    int dag = 0;
    DateToWeek(dato, &w, &dag);
    return w;
}

}  // namespace

const char* GantTitle(char type, int layout)
{
    switch (type) {
    case 'K':
        return layout == 5 ? "Aktivitets opgørelse" : "Aktivitets gantkort";
    case 'M':
        if (layout == 3 || layout == 4) return "Medarbejder opgørelse";
        return layout == kGantFerieLayout ? "Medarbejder ferieopgørelse" : "Medarbejder gantkort";
    default:
        return "Lokale gantkort";
    }
}

std::vector<uint32_t> GantBuildList(const TabDef* def, const TabData* data, bool firstPerStaff, int sortField)
{
    std::vector<uint32_t> list(1, 0);
    if (!def || !data) return list;
    const int fra = FindFieldByName(def, "Fradato");
    const int til = FindFieldByName(def, "Tildato");
    const int meda = firstPerStaff ? FindFieldByName(def, "meda_id") : -1;
    std::unordered_set<uint32_t> medarbejdere;
    for (uint32_t r = 1; r < data->wRecCnt; ++r) {
        const uint8_t* rec = GetRec(data, r, def);
        if (!rec || !IsOwnLiveStatus(GetRecStatus(data, r, def))) continue;
        if (fra >= 0 && FeltU32(def, rec, fra) > gTilDato) continue;
        if (til >= 0 && FeltU32(def, rec, til) < gFraDato) continue;
        if (!InGroupSelection(RdU32(GetRecGruppePtr(const_cast<TabData*>(data), r, def)), data->GruppeValg)) continue;
        // Tested last, so a record refused above does not use up its staff member; the first
        // accepted record in record order stands for the person, and only then are the rows
        // sorted.
        if (meda >= 0 && !medarbejdere.insert(FeltU32(def, rec, meda)).second) continue;
        list.push_back(r);
    }
    const uint32_t antal = uint32_t(list.size() - 1);
    if (antal > 1) SortRecsByFields(data, def, nullptr, list.data(), antal, &sortField, 1, 0, 0);
    return list;
}

std::vector<uint32_t> GantForloebListe(const TabDef* def, const TabData* data, uint32_t akti, int sortField)
{
    std::vector<uint32_t> list(1, 0);
    const int felt = def ? FindFieldByName(def, "uvfo_id") : -1;
    const uint8_t* rec = felt >= 0 && data && akti != 0 ? GetRec(data, akti, def) : nullptr;
    // A missing table, field or record ends as 0 just like an unset uvfo_id, and 0 yields the
    // empty list, so activities without one are never grouped together.
    const uint32_t forloeb = rec ? FeltU32(def, rec, felt) : 0;
    if (forloeb == 0) return list;
    for (uint32_t r = 1; r < data->wRecCnt; ++r)
        if (IsOwnLiveStatus(GetRecStatus(data, r, def)) && FeltU32(def, GetRec(data, r, def), felt) == forloeb)
            list.push_back(r);
    const uint32_t antal = uint32_t(list.size() - 1);
    if (antal > 1) SortRecsByFields(data, def, nullptr, list.data(), antal, &sortField, 1, 0, 0);
    return list;
}

uint32_t GantAntalSammeForloeb(const TabDef* def, const TabData* data, uint32_t akti)
{
    const std::vector<uint32_t> list = GantForloebListe(def, data, akti, 0);
    // The activity is subtracted only when listed, since one with a status the list refuses is not
    // in it. Three entries with akti among them give 2, without it 3.
    const bool med = std::find(list.begin() + 1, list.end(), akti) != list.end();
    return uint32_t(list.size() - 1) - (med ? 1 : 0);
}

int GantStatusColumns(char type, int columns, const TabDef* def, const TabData* data)
{
    if (type == 'M' || columns <= 0) return 0;
    if (type != 'K' || !def || !data) return columns;
    const int kursist = FindFieldByName(def, "Kursistlektioner"), elev = FindFieldByName(def, "Elevlektioner");
    // A single record with a nonzero sum keeps all columns; if none has one, two are dropped, so 7
    // becomes 5 and 1 becomes 0.
    for (uint32_t r = 1; r < data->wRecCnt; ++r)
        if (const uint8_t* rec = GetRec(data, r, def); rec && FeltU32(def, rec, kursist) + FeltU32(def, rec, elev) != 0)
            return columns;
    return std::max(0, columns - 2);
}

uint32_t GantListRow(const std::vector<uint32_t>& list, uint32_t rec)
{
    if (list.size() < 2) return 0;
    for (size_t i = 1; i < list.size(); ++i)
        if (list[i] == rec) return uint32_t(i);
    return 1;
}

void GantBuildBars(const TabDef* def, const TabData* data, GantBars* bars)
{
    const uint32_t antal = def && data ? data->wRecCnt : 0;
    bars->Uger = std::max(gAntalUger, 0);
    bars->Periode.assign(antal, GantPeriode{});
    // One flat array: record r starts at r x Uger and week k sits at k - 1, so with 52 weeks
    // record 3, week 1 is index 156. Record 0 keeps an unused row.
    bars->Linjer.assign(size_t(antal) * size_t(bars->Uger), 0);
    for (uint32_t r = 1; r < antal; ++r) {
        const uint8_t* rec = GetRec(data, r, def);
        if (!rec) continue;
        GantPeriode& p = bars->Periode[r];
        p.MinStart = WeekToColumn(UgeFelt(def, rec, def->iMinStartUge, "Fradato"));
        p.MaxSlut = WeekToColumn(UgeFelt(def, rec, def->iMaxSlutUge, "Tildato"));
        p.Start = WeekToColumn(UgeFelt(def, rec, def->iStartUge, "Fradato"));
        p.Slut = WeekToColumn(UgeFelt(def, rec, def->iSlutUge, "Tildato"));
        uint8_t* linje = bars->Linjer.data() + size_t(r) * size_t(bars->Uger);
        // The loop is cut to the shown weeks, but the end pieces compare with the uncut period:
        // MinStart -2 and MaxSlut 6 draw week 1 as an inside piece, as the bar goes on to the
        // left.
        for (int k = std::max(p.MinStart, 1); k <= std::min(p.MaxSlut, bars->Uger); ++k) {
            const bool start = k == p.MinStart, slut = k == p.MaxSlut;
            linje[k - 1] = start && slut ? kGantPeriodeEn : start ? kGantPeriodeStart : slut ? kGantPeriodeSlut : kGantPeriodeInde;
        }
    }
}

void GantMarkEvents(char type, GantBars* bars)
{
    const uint32_t antal = uint32_t(bars->Periode.size());
    for (int w = 1; w <= bars->Uger; ++w) {
        const TabData* uge = SkemabegUgeTabForKolonne(w);
        if (!uge || !uge->pbTab) continue;
        SkeRec s;
        for (uint32_t r = 1; r < uge->wRecCnt; ++r) {
            if (!LaesSkeRow(uge, r, &s)) continue;
            if (!BegFilterPasses(s.Status, s.Ejer, s.Fejl)) continue;
            const uint32_t obj = type == 'K' ? s.akti_id : type == 'M' ? s.anfo_id : type == 'L' ? s.loka_id : 0;
            if (obj == 0 || obj >= antal) continue;
            const GantPeriode& p = bars->Periode[obj];
            // Weeks at an end of the period keep their end shape in the event version; an event
            // outside the period is marked too, as plain kGantBeg.
            const bool start = w == p.MinStart, slut = w == p.MaxSlut;
            bars->Linjer[size_t(obj) * size_t(bars->Uger) + size_t(w - 1)] =
                start && slut ? kGantBegEn : start ? kGantBegStart : slut ? kGantBegSlut : kGantBeg;
        }
    }
}

bool GantPeriodeCheck(char type, const GantPeriode& p, int kolonne, bool execute)
{
    if (p.Start <= kolonne && kolonne <= p.Slut) return true;
    // Only a period wholly outside the shown weeks is refused. With Start 10, Slut 20 and column 5
    // the check passes and an execute moves the current week to 10; with Start -3, Slut 4 and
    // column 7 it moves to 1.
    if (p.Start > gAntalUger || p.Slut < 1) {
        if (execute) {
            const char* hvis = type == 'K' ? "aktivitetens" : type == 'M' ? "medarbejderens" : "lokalets";
            ShowMessageF("Advarsel", UiIcon::Warning,
                         "Du står uden for %s periode. \nPlacér markøren indenfor %s periodestreg og prøv igen!", hvis,
                         hvis);
        }
        return false;
    }
    if (execute) gAktuelUgeKolonne = p.Start >= 1 ? p.Start : 1;
    return true;
}

bool GantStartSkemalaeg(char type, uint32_t rec, const GantPeriode& p, int kolonne, bool execute)
{
    if (rec == 0) return false;
    if (!AlleRollerSat()) {
        if (execute)
            ShowMessage("Roller mangler",
                        "Alle rolleforslag skal være sat for at kunne skemalægge !\n\nDette gøres under System / Roller ",
                        UiIcon::Warning);
        return false;
    }
    if (!GantPeriodeCheck(type, p, kolonne, execute)) return false;
    if (!CanScheduleOn(rec, type, execute ? 2 : 0)) return false;
    // A probe returns before the globals below are emptied, so asking whether the command is
    // possible leaves the current selection alone.
    if (!execute) return true;
    FreeAVS(&OprindeligAVS);
    FreeAVS(&AktuelAVS);
    AktuelAVS.tidsMode = 'L';
    AktuelAVS.modeIndex = 0;
    AktuelAVS.regArt = 'S';
    AktuelAVS.retArt = 'B';
    FindMestBrugteRingetid();
    if (gMestBrugteRisy) AVSAdd('R', gMestBrugteRisy, &AktuelAVS, 0, -1.0f);
    AVSAdd(type, rec, &AktuelAVS, RolleForslag(type, rec, &AktuelAVS), -1.0f);
    CopyAVS(&OprindeligAVS, &AktuelAVS);
    if (type == 'K' && AktuelAVS.risyNr == 0) {
        ShowMessage("Fejl",
                    "Der er ingen ringetid på denne aktivitet.\nAktiviteten skal have tilknyttet en ringetid, før der "
                    "kan skemalægges på den.",
                    UiIcon::Warning);
        return false;
    }
    return true;
}

bool GantArchiveObject(char type, uint32_t rec, std::vector<std::array<uint8_t, 32>>* medlem)
{
    TabDef* def = nullptr;
    TabData* data = nullptr;
    if (FindTabByType(type, &def, &data) != 0 || rec == 0 || rec >= data->wRecCnt) return false;
    if (gSkemaLaast) {
        ShowMessage("Arkivering", "Der kan ikke arkiveres i et låst skema.", UiIcon::Warning);
        return false;
    }
    uint8_t* gruppe = GetRecGruppePtr(data, rec, def);
    if (!gruppe) return false;
    if (medlem) {
        // medlem is indexed by record number and grows to reach rec; every flag of the object is
        // cleared before the last group's is set, so it belongs to no other group there.
        if (medlem->size() <= rec) medlem->resize(size_t(rec) + 1);
        (*medlem)[rec].fill(0);
        (*medlem)[rec][kGroupCount - 1] = 1;
    }
    // An object already in the archive group still answers true but is not marked dirty, as
    // nothing changed.
    if (RdU32(gruppe) != kArchiveGroup) {
        WrU32(gruppe, kArchiveGroup);
        MarkRecDirty(rec, def, data);
    }
    return true;
}

uint32_t GantRowAfterRemoval(uint32_t row, uint32_t count)
{
    // Row 5 with count 5 becomes 4, row 2 stays 2; a count of 1 or less leaves no row.
    if (count <= 1) return 0;
    return std::min(row, count - 1);
}

int GantWidth(int chartWidth, int rowPaneWidth, int vScrollWidth, int frameWidth, int available)
{
    const int w = chartWidth + rowPaneWidth + vScrollWidth + 2 * frameWidth + 6;
    // The minimum is applied last, so 150 wins even when available is smaller.
    return std::max(std::min(w, available), 150);
}

int GantHeight(const GantHeightArgs& a, int available)
{
    const int fast = kGantHeaderHeight + a.strips + (a.statusStrip ? kGantStatusStripHeight : 0);
    const int h = fast + kGantRowHeight * int(a.objects) +
                  (a.hosted ? 2 : 2 * a.frameHeight + a.captionHeight + 63);
    return std::max(std::min(h, available), fast + 100);
}

// --- Summary mode ------------------------------------------------------------------------------

int GantSummarySlot(bool normsystem, int layout)
{
    return normsystem && (layout == 3 || layout == 4) ? kGantNormSumSlot : kGantSumSlot;
}

// " -12,5 t" gives -12.5: reading stops at the first character that does not fit, and text without
// a digit, such as "-", counts as 0. There is no thousands separator, so "1.234" is a little over
// one.
double GantCellValue(const std::string& text)
{
    size_t i = text.find_first_not_of(' ');
    if (i == std::string::npos) return 0.0;
    bool negativ = false;
    if (text[i] == '-' || text[i] == '+') negativ = text[i++] == '-';
    double v = 0.0;
    bool tal = false;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, tal = true) v = v * 10 + (text[i] - '0');
    // The first ',' reads as the decimal point, and so does a '.'.
    if (i < text.size() && (text[i] == ',' || text[i] == '.')) {
        double f = 0.1;
        for (++i; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, f /= 10, tal = true) v += (text[i] - '0') * f;
    }
    if (!tal) return 0.0;
    return negativ ? -v : v;
}

std::string GantSumText(double total, int width, bool holidayColumn)
{
    char buf[256];
    if (holidayColumn) {
        // Works in whole tenths, cut and not rounded: 12.39 gives 123 and "12,3". The sign is
        // printed apart because -0.5 gives -5, whose whole part 0 would lose it; the result is
        // "-0,5".
        const long long tiendedele = static_cast<long long>(total * 10.0);
        const unsigned long long hele = static_cast<unsigned long long>(std::llabs(tiendedele / 10));
        const unsigned rest = unsigned(std::llabs(tiendedele % 10));
        char tal[64];
        std::snprintf(tal, sizeof tal, "%s%llu", tiendedele < 0 ? "-" : "", hele);
        std::snprintf(buf, sizeof buf, "%*s,%01u", std::max(width - 2, 0), tal, rest);
        return buf;
    }
    const double t = std::trunc(total);
    // Clamped before the cast, as converting a double outside the int32_t range is undefined.
    const int32_t v = t > 2147483647.0 ? 2147483647 : t < -2147483648.0 ? INT32_MIN : int32_t(t);
    return FormatLongFit(v, width, buf, sizeof buf);
}

std::vector<std::string> GantSumColumns(const std::vector<uint32_t>& list, const std::vector<int>& widths,
                                        bool holidayAccount, const std::function<std::string(int, uint32_t)>& cell)
{
    std::vector<std::string> texter;
    texter.reserve(widths.size());
    for (size_t j = 0; j < widths.size(); ++j) {
        double sum = 0.0;
        // Starts at 1 because entry 0 of the list is the placeholder. The sum uses the cell texts,
        // so digits a cell does not show are not counted.
        for (size_t i = 1; i < list.size(); ++i) sum += GantCellValue(cell(int(j), list[i]));
        texter.push_back(GantSumText(sum, widths[j], holidayAccount && j < 5));
    }
    return texter;
}

std::string GantSumExplanation(char type, int layout, bool aktiSumPerAar, bool anfoSumPerAar, uint32_t paneDate)
{
    if (type != 'M') return aktiSumPerAar ? "Sum per kalender år!" : "Sum for objekt periode!";
    if (layout == kGantFerieLayout) {
        const uint32_t aar = paneDate / 10000, md = paneDate / 100 % 100;
        // The holiday year starts in May: paneDate 20240315 has month 3, so its year began in 2023
        // and the text reads 2023/24 (20230501 - 20240430); 20240501 moves on to 2024/25.
        const uint32_t start = md >= 5 ? aar : aar - 1;
        uint32_t slut = (start + 1) % 1000;
        if (slut > 100) slut %= 100;
        char buf[96];
        std::snprintf(buf, sizeof buf, "Ferie opgørelse. År: %u/%u. (%u - %u)", start, slut, start * 10000 + 501,
                      (start + 1) * 10000 + 430);
        return buf;
    }
    return anfoSumPerAar ? "Sum per kalender år!" : "Sum for opgørelsesperiode!";
}

bool GantSumRecompute(char type, int fromColumn, int toColumn)
{
    // Staff totals are always recomputed, the others only when the year changes: weeks 202452 and
    // 202501 give 2024 and 2025, while two weeks of one year give the same.
    if (type == 'M') return true;
    return ColumnToWeek(fromColumn) / 100 != ColumnToWeek(toColumn) / 100;
}
