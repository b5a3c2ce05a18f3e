/*
 * Builds the week-by-week overview of one employment's month and keeps the window's place in it.
 * Lines come from three sources, the timetable's events, the month's postings and the working time
 * rows, and MedTimeBuildLines sorts, merges and sums them. The model's moves run from employment
 * to months to lines, each rebuilding what hangs below it. The current employment is shared
 * through gTabData_anfo.AktuelRec, which an object step writes at once, while the date is handed
 * on only by MedTimePublish.
 */
#include "stafftime/medtime.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "kit/arrange.h"
#include "kit/ens.h"
#include "store/absence.h"
#include "store/arbejdstidrows.h"
#include "store/calcfields_rows.h"
#include "store/calendar.h"
#include "store/catalogue.h"
#include "store/dictionary.h"
#include "store/eventrows.h"
#include "store/events.h"
#include "store/felter.h"
#include "store/hours.h"
#include "store/period.h"
#include "store/postindex.h"
#include "store/predicates.h"
#include "store/recfields.h"
#include "store/shares.h"
#include "store/sort.h"
#include "store/tablehandles.h"

namespace {

using calc::fAnfoMeda;
using calc::fAktiNavn;
using felt::fSkfaNavn;
using calc::fRolleGenererer;
const Felt fRolleBetegnelse{&gTabDef_skemarol, "Betegnelse"};
const Felt fArbMeda{&gTabDef_arbejdstid, "meda_id"};
const Felt fArbDato{&gTabDef_arbejdstid, "Dato"};
const Felt fArbBidrag{&gTabDef_arbejdstid, "Bidrag"};

int UgeKolAf(uint32_t dato) { return WeekToColumn(WeekOfDate(dato)); }

// first ... last clipped to the planning period; false when nothing is left.
bool Klip(uint32_t* fra, uint32_t* til)
{
    *fra = std::max(*fra, gFraDato);
    *til = std::min(*til, gTilDato);
    // With both period dates 0, til becomes 0 and the test fails. The two values are overwritten
    // even then, so a caller that needs the originals passes copies.
    return *fra != 0 && *fra <= *til;
}

std::string Navn(const Tabel& t, const Felt& f, uint32_t r)
{
    const uint8_t* rec = RecFra1(t, r);
    return rec ? std::string(GetText(rec, f)) : std::string();
}

}  // namespace

// Rewrites a text in place so that a plain byte comparison gives the wanted order. Digits move to
// 238..247 ('0' to 238, '9' to 247) and so come after the letters, and '*' becomes 255, the very
// last. The Danish letters take the codes just after 'Z' and 'z', in the order æ, ø, å. It works
// byte by byte, so the text must have one byte per letter; UTF-8 would not be recognised.
void MedTimeSortKeyText(char* text, size_t len)
{
    if (!text) return;
    for (size_t i = 0; i < len; ++i) {
        const uint8_t c = static_cast<uint8_t>(text[i]);
        uint8_t n = c;
        if (c == '*') n = 255;
        else if (c >= '0' && c <= '9') n = uint8_t(238 + (c - '0'));
        else if (c == 0xE6) n = '{';   // æ
        else if (c == 0xF8) n = '|';   // ø
        else if (c == 0xE5) n = '}';   // å
        else if (c == 0xC6) n = '[';   // Æ
        else if (c == 0xD8) n = '\\';  // Ø
        else if (c == 0xC5) n = ']';   // Å
        text[i] = char(n);
    }
}

// The two names are joined without a separator and mapped in the key's own copy, so the names
// shown keep their spelling.
MedTimeSortKey MakeMedTimeSortKey(int ugeKol, bool medFag, const std::string& aktivitet, const std::string& fag)
{
    MedTimeSortKey k;
    k.UgeKol = ugeKol;
    k.MedFag = medFag;
    k.Tekst = aktivitet + fag;
    MedTimeSortKeyText(k.Tekst.data(), k.Tekst.size());
    return k;
}

bool operator<(const MedTimeSortKey& a, const MedTimeSortKey& b)
{
    if (a.UgeKol != b.UgeKol) return a.UgeKol < b.UgeKol;
    // Lines with a subject come before those without. The flags differ here, so returning a's flag
    // keeps the order strict, as std::stable_sort requires.
    if (a.MedFag != b.MedFag) return a.MedFag;
    // Bytes compare unsigned (memcmp), without copies of the texts.
    const size_t n = std::min(a.Tekst.size(), b.Tekst.size());
    const int c = n ? std::memcmp(a.Tekst.data(), b.Tekst.data(), n) : 0;
    // When one text begins with the other, the shorter comes first.
    return c != 0 ? c < 0 : a.Tekst.size() < b.Tekst.size();
}

// Adds a line for each activity share of the employment's events between the two dates. The rows
// are read week table by week table; the row itself supplies day, role and calculation, its head
// row the times, subject and activity.
void MedTimeEventLines(uint32_t anfo, uint32_t fra, uint32_t til, std::vector<MedTimeLinie>* ud)
{
    if (!ud || anfo == 0 || !Klip(&fra, &til)) return;
    for (int kol = UgeKolAf(fra); kol <= UgeKolAf(til); ++kol) {
        const TabData* uge = SkemabegUgeTabForKolonne(kol);
        if (!uge) continue;
        const uint32_t uge0 = ColumnToWeek(kol);
        for (const uint32_t r : SkeRowsOfAnfo(uge, anfo)) {
            SkeRec s;
            if (!LaesSkeRow(uge, r, &s) || s.anfo_id != anfo) continue;
            if (!(s.Status & kSyncIBrug) || (s.Status & kSyncSlettet)) continue;
            const uint32_t dato = WeekDayToDate(uge0, s.Dag);
            // The first and last week usually reach outside the range: in a month that starts on a
            // Wednesday, that week's Monday and Tuesday are dropped here.
            if (dato < fra || dato > til) continue;
            const uint8_t* rolle = RecFra1(kSkemarol, s.skemarol_id);
            if (!rolle) continue;
            const bool genererer = GetChar(rolle, fRolleGenererer) == 'J';
            // A role that generates no hours is left out unless it is "AK", which is then listed
            // with 0 hours.
            if (!genererer && GetText(rolle, fRolleBetegnelse) != "AK") continue;
            SkeRec hoved;
            // Forste is looked up in the same week table as the row; a row whose head cannot be
            // read gives no line.
            if (!LaesSkeRow(uge, s.Forste, &hoved)) continue;
            const float m = float(HHMMDiffMinutes(hoved.Sluttid, hoved.Starttid));
            const float x = AntalStdLektioner(hoved.Antal_std_lektioner, m);
            // The two absence roles count only when there is no activity; an event with an
            // activity is classed by that activity alone.
            auto art = [&](uint32_t akti) {
                if (akti == 0 && RolleErAfspadsering(s.skemarol_id)) return 'a';
                if (akti == 0 && RolleErOmsorg(s.skemarol_id)) return 'o';
                return IsAktiOvak(akti) ? 'A' : 'U';
            };
            auto tilfoej = [&](uint32_t akti, float andel) {
                MedTimeLinie l;
                l.UgeKol = kol;
                l.akti = akti;
                l.skfa = hoved.skfa_id;
                l.Art = art(akti);
                l.Lektioner = andel * x;
                // A head without a stored lesson count has its lessons worked out from the
                // minutes, the employment and the date, replacing the product above.
                if (hoved.Antal_std_lektioner == 0.0f) SkalerTilLektion(anfo, m, dato, andel, &l.Lektioner);
                l.Timer = genererer ? MinutTilTimer(s.Beregn, l.Lektioner) : 0.0f;
                // Must come after Timer, which is calculated from the lessons; clearing them
                // earlier would lose the hours of these lines too.
                if (IsAktiOvak(akti) || l.Art == 'a' || l.Art == 'o') l.Lektioner = 0;
                ud->push_back(l);
            };
            const auto andele = EventActivityShares(r, kol);
            // With at most one share the head's own activity takes the whole event. Otherwise each
            // share gets its part: 2 lessons with a share of 0.25 give 0.5.
            if (andele.size() <= 1) {
                tilfoej(hoved.akti_id, 1.0f);
                continue;
            }
            for (const auto& [akti, andel] : andele) tilfoej(akti, float(andel));
        }
    }
}

// Adds a line for each live posting of the employment in one month column, leaving out activities
// that IsAktiPlus picks out. Nothing is added without a month table.
void MedTimePostLines(uint32_t anfo, int mndKol, std::vector<MedTimeLinie>* ud)
{
    const TabData* mnd = ud && anfo ? TimoakMndTabForKolonne(mndKol) : nullptr;
    if (!mnd) return;
    TimoakRec p;
    for (const uint32_t r : PostIndexRaekker(mnd, anfo)) {
        if (!LaesTimoakRow(mnd, r, &p)) continue;
        // The employment is compared again although the rows come from its index, so an entry that
        // no longer fits cannot add foreign hours.
        if (p.anfo_id != anfo || p.Status == 0 || (p.Status & kSyncSlettet) || IsAktiPlus(p.akti_id)) continue;
        float norm = 60.0f;
        bool plus = false;
        float m = 0;
        // Only types F, H, P and A use the activity's minute norm, and only when one is found for
        // the date; the rest count 60 minutes to the hour.
        if (p.Type && std::string("FHPA").find(p.Type) != std::string::npos && GetAktiMinutNorm(p.akti_id, p.Dato, &m, &plus))
            norm = m;
        MedTimeLinie l;
        l.UgeKol = UgeKolAf(p.Dato);
        l.akti = p.akti_id;
        // 'a' already marks one of the absence kinds among the event lines, so a posting of that
        // type is shown as 'A'. The norm test above has by then seen the original letter.
        l.Art = p.Type == 'a' ? 'A' : p.Type;
        // Timer is in hundredths: 150 at norm 60 gives 1.5 hours, at norm 45 it gives 1.125.
        l.Timer = float(p.Timer) * norm / 60.0f / 100.0f;
        ud->push_back(l);
    }
}

// Working time hangs on the employment's meda_id, not on the employment, so two employments with
// the same meda_id get the same rows.
void MedTimeArbejdstidLines(uint32_t anfo, uint32_t fra, uint32_t til, std::vector<MedTimeLinie>* ud)
{
    const uint8_t* a = ud ? RecFra1(kAnfo, anfo) : nullptr;
    if (!a || !Klip(&fra, &til)) return;
    const uint32_t meda = GetU32(a, fAnfoMeda);
    for (const uint32_t r : ArbejdstidRowsOfMeda(meda)) {
        const uint8_t* w = RecOf(kArbejdstid, r);
        if (!w || !IsOwnLiveStatus(RecStatusOf(kArbejdstid, w)) || GetU32(w, fArbMeda) != meda) continue;
        const uint32_t dato = GetU32(w, fArbDato);
        if (dato < fra || dato > til) continue;
        MedTimeLinie l;
        l.UgeKol = UgeKolAf(dato);
        // The contribution is in minutes: 450 becomes 7.5 hours.
        l.ArbTimer = float(GetU32(w, fArbBidrag)) / 60.0f;
        ud->push_back(l);
    }
}

// The result starts with the month's total, followed by each week's lines and then that week's
// sum. Two unlike lines in one week and one in the next give six entries: total, line, line, sum,
// line, sum. From layout mode 2 the single lines are left out, which leaves three. Without an
// employment or a month only an empty total is returned.
std::vector<MedTimeLinie> MedTimeBuildLines(uint32_t anfo, int mndKol, int layoutMode)
{
    std::vector<MedTimeLinie> ud(1);
    ud[0].Art = ' ';
    const uint32_t maaned = ColumnToMonth(mndKol);
    if (anfo == 0 || maaned == 0) return ud;
    const uint32_t fra = maaned * 100 + 1, til = LastDayOfMonth(maaned);
    std::vector<MedTimeLinie> l;
    MedTimeEventLines(anfo, fra, til, &l);
    MedTimePostLines(anfo, mndKol, &l);
    MedTimeArbejdstidLines(anfo, fra, til, &l);
    std::vector<std::pair<MedTimeSortKey, size_t>> orden;
    for (size_t i = 0; i < l.size(); ++i)
        orden.emplace_back(MakeMedTimeSortKey(l[i].UgeKol, l[i].skfa != 0, Navn(kAkti, fAktiNavn, l[i].akti),
                                              Navn(kSkfa, fSkfaNavn, l[i].skfa)),
                           i);
    // Only the keys are compared and the sort is stable, so equal keys stay in the order they were
    // collected: events, postings, working time.
    std::stable_sort(orden.begin(), orden.end(), [](const auto& a, const auto& b) { return a.first < b.first; });

    auto add = [](MedTimeLinie* t, const MedTimeLinie& x) {
        t->Lektioner += x.Lektioner;
        t->Timer += x.Timer;
        t->ArbTimer += x.ArbTimer;
    };
    MedTimeLinie uge;
    uge.Art = ' ';
    bool foerste = true;
    bool forrigeFindes = false;
    MedTimeLinie* forrige = nullptr;
    size_t forrigeIx = 0;
    for (const auto& [noegle, i] : orden) {
        const MedTimeLinie& x = l[i];
        add(&ud[0], x);
        // A new week first closes the old one. Forgetting the previous line keeps equal activities
        // in two weeks from being merged.
        if (!foerste && x.UgeKol != uge.UgeKol) {
            ud.push_back(uge);
            uge = MedTimeLinie{};
            uge.Art = ' ';
            forrigeFindes = false;
        }
        foerste = false;
        uge.UgeKol = x.UgeKol;
        add(&uge, x);
        // The total and the week sum are already updated at this point, so skipping the single
        // lines does not change them.
        if (layoutMode >= 2) continue;
        // The pointer is fetched anew from the index each time, because push_back may move the
        // vector's contents.
        forrige = forrigeFindes ? &ud[forrigeIx] : nullptr;
        // Only the latest line is compared, so merging depends on the sort having placed equal
        // lines next to each other.
        if (forrige && forrige->akti == x.akti && forrige->skfa == x.skfa && forrige->Art == x.Art) {
            add(forrige, x);
        } else {
            ud.push_back(x);
            forrigeIx = ud.size() - 1;
            forrigeFindes = true;
        }
    }
    // The loop closes a week only when the next one begins, so the last week is added here, unless
    // there were no lines at all.
    if (!foerste) ud.push_back(uge);
    return ud;
}

// Lists the month columns in which the employment overlaps the planning period. Klip works on
// copies, so when it finds no overlap the period's own dates stand.
std::vector<int> MedTimeBuildMndTab(uint32_t anfo)
{
    static const Felt fFra{&gTabDef_anfo, "Fradato"}, fTil{&gTabDef_anfo, "Tildato"};
    uint32_t fra = gFraDato, til = gTilDato;
    if (const uint8_t* a = RecFra1(kAnfo, anfo)) {
        uint32_t f = GetU32(a, fFra), t = GetU32(a, fTil);
        if (Klip(&f, &t)) fra = f, til = t;
    }
    std::vector<int> mdr;
    if (fra == 0 || til < fra) return mdr;
    for (int k = MonthToColumn(fra / 100); k >= 1 && k <= MonthToColumn(til / 100); ++k) mdr.push_back(k);
    return mdr;
}

// A date inside the period whose month is not listed falls back to the first listed month; -1
// means that there is no month to show.
int MedTimeMonthIndex(const std::vector<int>& mdr, uint32_t dato)
{
    const int kol = MonthToColumn(dato / 100);
    for (size_t i = 0; i < mdr.size(); ++i)
        if (mdr[i] == kol) return int(i);
    return !mdr.empty() && dato >= gFraDato && dato <= gTilDato ? 0 : -1;
}

// The index stops at the ends of the list, and a date is returned even when it did not move; a
// caller that must know compares the index.
uint32_t MedTimeMonthStep(const std::vector<int>& mdr, int* ix, int step, int dagIMaaned)
{
    if (!ix || mdr.empty()) return 0;
    *ix = std::clamp(*ix + step, 0, int(mdr.size()) - 1);
    return NearestShownDayInMonth(dagIMaaned, mdr[size_t(*ix)], gFraDato, gTilDato);
}

// Collects the employments with status 10 to 29 that are valid in the date's month and belong to a
// group in the mask. The result is 0-based, unlike the list while it is sorted.
std::vector<uint32_t> MedTimeBuildObjTab(uint32_t dato, uint32_t mask)
{
    static const Felt fFra{&gTabDef_anfo, "Fradato"}, fTil{&gTabDef_anfo, "Tildato"};
    std::vector<uint32_t> liste(1, 0);   // 1-based while sorting
    const uint32_t md = dato / 100;
    const int gruppe = gTabDef_anfo.iGruppe;
    for (uint32_t r = 1; r < RecAntal(kAnfo); ++r) {
        const uint8_t* a = RecOf(kAnfo, r);
        if (!a) continue;
        const uint8_t st = RecStatusOf(kAnfo, a);
        if (st < 10 || st > 29) continue;
        const uint32_t fra = GetU32(a, fFra) / 100, til = GetU32(a, fTil) / 100;
        // Whole months are compared, so an employment ending on the 15th is still listed for that
        // month. An end date of 0 means no end.
        if (md < fra || (til != 0 && md > til)) continue;
        // Where the table has a group field, a record with no group bit set is left out under any
        // mask.
        if (gruppe > 0 && !(RdU32(a + gTabDef_anfo.Felt[gruppe].Offset) & mask)) continue;
        liste.push_back(r);
    }
    // Slot 0 is a filler for the 1-based sort, so a size above 2 means at least two records.
    if (liste.size() > 2) {
        const int felter[2] = {FindFieldByName(&gTabDef_anfo, "meda_id"), FindFieldByName(&gTabDef_anfo, "id")};
        SortRecsByFields(&gTabData_anfo, &gTabDef_anfo, nullptr, liste.data(), uint32_t(liste.size() - 1), felter, 2,
                         0, 0);
    }
    liste.erase(liste.begin());
    return liste;
}

// A docked window adds nothing for scroll bar and frames: columns of 100 and 60 need 164.
int MedTimeWidth(int width58, int width57, int available, bool docked)
{
    int w = width58 + width57 + 4;
    if (!docked) w += gKitMetrics.cxVScroll + 2 * gKitMetrics.cxFrame;
    if (w >= available) return available;
    return std::max(w, 150);
}

int MedTimeHeight(int rows, int available, int layoutMode, bool docked)
{
    // Seven rows hold the total and the sums of the six weeks a month can touch at most.
    if (layoutMode >= 2) rows = 7;
    int h = kMedTimeRowHeight * rows;
    h += docked ? 39
                : gKitMetrics.cyCaption + kTitleStripHeight + kMedTimeHeaderHeight + gKitMetrics.cyHScroll +
                      2 * gKitMetrics.cyFrame + 4;
    if (h >= available) return available;
    return std::max(h, 120);
}

void MedTimeTakeDate(MedTimeModel* m)
{
    // The current weekday of a week cut by the period's start or end may lie outside the
    // period (today after its end, a Friday of a week that ends on Thursday): the window then
    // takes the period's nearest day, so that it still has a month and its lines.
    uint32_t dato = CurrentDate();
    // The period is tested first because std::clamp is undefined when the lower bound exceeds the
    // upper.
    if (gFraDato != 0 && gTilDato >= gFraDato) dato = std::clamp(dato, gFraDato, gTilDato);
    m->Dato = dato;
    m->Dag = int(m->Dato % 100);
}

namespace {

void ByggLinier(MedTimeModel* m)
{
    m->Linier.clear();
    const uint32_t anfo = m->Anfo();
    if (anfo != 0 && m->Dato >= gFraDato && m->Dato <= gTilDato && m->MndKol() > 0)
        m->Linier = MedTimeBuildLines(anfo, m->MndKol(), m->LayoutMode);
    // The inner max keeps the upper bound at 0 when there are no lines.
    m->AktLinie = std::clamp(m->AktLinie, 0, std::max(0, int(m->Linier.size()) - 1));
}

void ByggMaaneder(MedTimeModel* m)
{
    m->MndTab = MedTimeBuildMndTab(m->Anfo());
    m->AktMnd = MedTimeMonthIndex(m->MndTab, m->Dato);
}

}  // namespace

// Rebuilds the employments, the months and the lines, in that order, since the lines are built for
// the current month column. The current line is kept as far as the new list reaches.
void MedTimeRebuild(MedTimeModel* m)
{
    m->ObjTab = MedTimeBuildObjTab(m->Dato, m->Docked ? 0xffffffffu : m->GrpMask);
    const uint32_t aktuel = gTabData_anfo.AktuelRec;
    m->AktObj = -1;
    // Only when no employment is current is the first one chosen and shared. One that is current
    // but not listed stays current, and AktObj is then -1.
    if (aktuel == 0 && !m->ObjTab.empty()) {
        m->AktObj = 0;
        gTabData_anfo.AktuelRec = m->ObjTab[0];
    } else {
        const auto it = std::find(m->ObjTab.begin(), m->ObjTab.end(), aktuel);
        if (it != m->ObjTab.end()) m->AktObj = int(it - m->ObjTab.begin());
    }
    ByggMaaneder(m);
    ByggLinier(m);
}

bool MedTimeStepObject(MedTimeModel* m, int step)
{
    // From -1 a step forward reaches the first employment, while a step back is refused.
    const int ny = m->AktObj + step;
    if (m->ObjTab.empty() || ny < 0 || ny >= int(m->ObjTab.size())) return false;
    m->AktObj = ny;
    gTabData_anfo.AktuelRec = m->ObjTab[size_t(ny)];
    m->AktLinie = 0;
    ByggMaaneder(m);
    ByggLinier(m);
    return true;
}

bool MedTimeStepMonth(MedTimeModel* m, int step)
{
    if (m->AktMnd < 0 || m->MndTab.empty()) return false;
    int ix = m->AktMnd;
    const uint32_t dato = MedTimeMonthStep(m->MndTab, &ix, step, m->Dag);
    // At either end of the list the index stays put, and nothing is rebuilt.
    if (ix == m->AktMnd) return false;
    m->AktMnd = ix;
    // Dag is left as it was, so a day cut short by a brief month is still the one aimed at in the
    // next.
    if (dato) m->Dato = dato;
    m->AktLinie = 0;
    ByggLinier(m);
    return true;
}

int MedTimeHeadClickMonthStep(int x, int width)
{
    if (width <= 0) return 0;
    // Left half back, right half forward: at width 100, x = 49 gives -1 and x = 50 gives 1.
    return 2 * x < width ? -1 : 1;
}

bool MedTimeStepLine(MedTimeModel* m, int step)
{
    const int ny = m->AktLinie + step;
    if (ny < 0 || ny >= int(m->Linier.size())) return false;
    m->AktLinie = ny;
    return true;
}

// A selected line publishes the current weekday in its week, kept within the period but not within
// the month. The total in row 0 names no week, so the day is looked up in the current month; 0
// means no date.
uint32_t MedTimePublishDate(const MedTimeModel& m)
{
    if (m.AktLinie > 0 && size_t(m.AktLinie) < m.Linier.size()) {
        const uint32_t uge = ColumnToWeek(m.Linier[size_t(m.AktLinie)].UgeKol);
        if (uge) return std::clamp(WeekDayToDate(uge, TidsModeInterval[0].AktuelUgedag), gFraDato, gTilDato);
    }
    return m.MndKol() > 0 ? NearestShownDayInMonth(m.Dag, m.MndKol(), gFraDato, gTilDato) : 0;
}

// A missing employment or date leaves the shared value untouched; the returned 0 tells that no
// date was set.
uint32_t MedTimePublish(const MedTimeModel& m)
{
    if (const uint32_t anfo = m.Anfo()) gTabData_anfo.AktuelRec = anfo;
    const uint32_t dato = MedTimePublishDate(m);
    if (dato) SetCurrentDate(dato);
    return dato;
}
