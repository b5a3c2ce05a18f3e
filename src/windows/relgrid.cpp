/*
 * Builds the row and column lists of the relation grids, works out their size, brushes and repaint
 * areas, and switches the relation of the current cell. A rebuild first settles the shown weeks,
 * then filters and sorts both lists, and last sets the current position, which the toggle turns
 * back into a pair of records. The lists hold record numbers while a new relation line carries
 * ids, so the toggle translates between the two. In the toggles and the week step, probe mode only
 * answers and execute mode acts. The lock flag and the current week column are shared globals.
 */
#include "windows/relgrid.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "store/calcfields_rows.h"
#include "store/felter.h"
#include "store/importline.h"
#include "planning/planview.h"
#include "platform/frontend.h"
#include "kit/keys.h"
#include "platform/log.h"
#include "store/settingkeys.h"
#include "store/catalogue.h"
#include "store/datalock.h"
#include "store/period.h"
#include "store/recfields.h"
#include "store/reorg.h"
#include "store/sort.h"
#include "store/tablehandles.h"

namespace {

using calc::fAktiType;
using felt::fAktiStartUge;
using felt::fAktiSlutUge;
const Felt fLokaStartUge{&gTabDef_loka, "StartUge"};
const Felt fLokaSlutUge{&gTabDef_loka, "SlutUge"};

// The id is the first four bytes of the record; 0 tells the caller that there is no such object.
uint32_t Id(const Tabel& t, uint32_t rec)
{
    const uint8_t* r = RecFra1(t, rec);
    return r ? RdU32(r) : 0;
}

// The listed objects of a table within the weeks; keep(rec) adds a test of its own.
template <class Keep>
std::vector<uint32_t> Liste(const Tabel& t, const Felt& start, const Felt& slut, uint32_t fra, uint32_t til,
                            int sortField, Keep keep)
{
    // Entry 0 is a placeholder: the sort is told of size() - 1 records, and the placeholder is
    // erased before returning so that position 1 becomes entry 0.
    std::vector<uint32_t> liste{0};
    const uint32_t n = RecAntal(t);
    for (uint32_t r = 1; r < n; ++r) {
        const uint8_t* rec = RecOf(t, r);
        if (!rec || !RelListedStatus(RecStatusOf(t, rec))) continue;
        // Keeps objects whose weeks overlap the shown ones, ends included: for weeks 10 to 12 an
        // object running 12 to 20 stays and one running 13 to 20 goes.
        if (GetU32(rec, start) > til || GetU32(rec, slut) < fra) continue;
        // A mask of 0 fits any selection; otherwise one common bit is enough, so mask 6 fits
        // selection 2 but not 8.
        if (!RelGroupFits(RdU32(rec + t.def->Felt[t.def->iGruppe].Offset), t.data->GruppeValg)) continue;
        if (keep(rec)) liste.push_back(r);
    }
    // More than two entries means at least two real records besides the placeholder; fewer need no
    // sorting.
    if (sortField >= 0 && liste.size() > 2)
        SortRecsByFields(t.data, t.def, nullptr, liste.data(), uint32_t(liste.size() - 1), &sortField, 1, 0, 0);
    liste.erase(liste.begin());
    return liste;
}

}  // namespace

int RelPosition(const std::vector<uint32_t>& list, uint32_t rec)
{
    if (rec == 0) return 0;
    const auto it = std::find(list.begin(), list.end(), rec);
    return it == list.end() ? 0 : int(it - list.begin()) + 1;
}

// The minimum is applied after the cut to available, so it wins in a narrow space. With 20
// columns, a scroll bar of 17, frames of 4 and heads of 100 the sum is 320 + 17 + 8 + 100 + 5 =
// 450; with only 200 available the result is 100 + 190 = 290.
int RelNaturalWidth(const RelSizeParts& p, int columns, int available)
{
    int w = kRelCell * columns + p.vScrollWidth + 2 * p.frameWidth + p.rowHeadWidth + 5;
    if (w >= available) w = available;
    return std::max(w, p.rowHeadWidth + kRelMinWidthOverHeads);
}

// As with the width, the minimum comes last, so the result can exceed available when that is below
// 270.
int RelNaturalHeight(const RelSizeParts& p, int rows, int available)
{
    int h = p.colHeadHeight + kRelCell * rows + p.hScrollHeight + 2 * p.frameHeight + p.captionHeight + 27;
    h = std::min(h, available);
    return std::max(h, kRelMinHeight);
}

// With the current cell at row 5, column 3, the cells (2,3) and (5,1) lie on the path and get 5,
// while (6,3) and (5,4) lie beyond it and get 0.
int RelCellBrush(int row, int col, int curRow, int curCol, bool active)
{
    if (row == curRow && col == curCol) return active ? 1 : 2;
    if ((col == curCol && row < curRow) || (row == curRow && col < curCol)) return 5;
    return 0;
}

std::vector<RelCellBlock> RelMoveRepaint(int prevRow, int prevCol, int row, int col, int rows, int cols)
{
    std::vector<RelCellBlock> blokke;
    // An unmoved position is tested before the check for 0, so staying at no cell repaints nothing
    // instead of the whole grid.
    if (rows < 1 || cols < 1 || (prevRow == row && prevCol == col)) return blokke;
    if (prevRow < 1 || prevCol < 1 || row < 1 || col < 1) return {{1, rows, 1, cols}};
    // Moving from (2,3) to (4,3) gives row 2 columns 1..3, column 3 rows 1..2, row 4 columns 1..3
    // and column 3 rows 1..4. The old path is included because its cells lose brush 5.
    for (const auto& [r, c] : {std::pair{prevRow, prevCol}, std::pair{row, col}}) {
        const int rr = std::min(r, rows), cc = std::min(c, cols);
        blokke.push_back({rr, rr, 1, cc});   // the row up to the cell
        blokke.push_back({1, rr, cc, cc});   // the column down to it
    }
    return blokke;
}

void AlrelShownWeeks(uint32_t* fromWeek, uint32_t* toWeek)
{
    *fromWeek = *toWeek = ColumnToWeek(gAktuelUgeKolonne);
    // The current week column is only the default; an open plan window's group replaces both ends.
    if (const uint32_t ffpg = PlanWindowGroup()) PlanGroupWeeks(ffpg, fromWeek, toWeek);
}

std::vector<uint32_t> AlrelBuildAktiObjTab(uint32_t fromWeek, uint32_t toWeek, int sortField)
{
    return Liste(kAkti, fAktiStartUge, fAktiSlutUge, fromWeek, toWeek, sortField,
                 [](const uint8_t* rec) { return GetText(rec, fAktiType) == "HOLD"; });
}

std::vector<uint32_t> AlrelBuildLokaObjTab(uint32_t fromWeek, uint32_t toWeek, int sortField)
{
    return Liste(kLoka, fLokaStartUge, fLokaSlutUge, fromWeek, toWeek, sortField, [](const uint8_t*) { return true; });
}

void RelPositionsAfterRebuild(RelGrid& g, uint32_t rowCurrent, uint32_t colCurrent)
{
    // These looked-up positions survive only when at least one list is empty, and the empty list
    // then gives 0. Otherwise the next line puts the cell at the top left.
    g.col = RelPosition(g.cols, colCurrent);
    g.row = RelPosition(g.rows, rowCurrent);
    if (!g.rows.empty() && !g.cols.empty()) g.row = g.col = 1;
}

void AlrelBuildObjTabs(RelGrid& g, int rowSortField, int colSortField)
{
    // The weeks come first because both lists are filtered by them, and the positions last because
    // they are searched in the finished lists.
    uint32_t fra = 0, til = 0;
    AlrelShownWeeks(&fra, &til);
    g.rows = AlrelBuildAktiObjTab(fra, til, rowSortField);
    g.cols = AlrelBuildLokaObjTab(fra, til, colSortField);
    RelPositionsAfterRebuild(g, gTabData_akti.AktuelRec, gTabData_loka.AktuelRec);
}

bool RelMayChange(bool warn)
{
    if (!gSkemaLaast) return true;
    if (warn) ShowMessage("Relation", "Relationer kan ikke ændres i et låst skema", UiIcon::Warning);
    return false;
}

uint32_t RelAddLine(TabDef* def, TabData* data, const char* line, char letter)
{
    const uint32_t rec = TilfoejTabLinje(data, def, line, letter);
    if (rec == 0) {
        LogPrintf("** Fejl: %s: linjen \"%s\" kunne ikke tilføjes\n", def->Navn, line);
        UiBeep();
    }
    return rec;
}

uint32_t AlrelFind(uint32_t akti, uint32_t loka)
{
    if (!akti || !loka || !kAlrel.data->pbTab) return 0;
    return FindRecByKeyPair(kAlrel.def, kAlrel.data, akti, loka);
}

namespace {

using calc::fSkphAkti;
using felt::fSkphSkfa;

// Space in a grid of a two-field relation table (row object; column object): clears the
// record of the pair or adds "<row id>;<column id>" with 'L', then sets the table's export key.
bool ToggleRelation(const Tabel& rel, const Tabel& rows, const Tabel& cols, const RelGrid& g, int mode,
                    const char* flagKey)
{
    // The lock is tested before the mode, so a probe on a locked schedule answers false without a
    // message. On an open one it answers true without looking at the current cell.
    if (!RelMayChange(mode == kRelExecute)) return false;
    if (mode == kRelProbe) return true;
    DataLock lock;
    const uint32_t r = g.RowObj(), c = g.ColObj();
    // The lookup takes record numbers; it is skipped when there is no current cell or the relation
    // table has no data.
    const uint32_t fundet = r && c && rel.data->pbTab ? FindRecByKeyPair(rel.def, rel.data, r, c) : 0;
    if (fundet) {
        ClearRec(fundet, rel.def, rel.data);
        rel.data->fReorg = 1;
    } else {
        // A missing row or column ends here with 0, before any record is added or the export flag
        // is set.
        const uint32_t rId = Id(rows, r), cId = Id(cols, c);
        if (rId == 0 || cId == 0) return false;
        char linje[32];
        // The line holds ids, not record numbers: ids 1204 and 37 give "1204;37". Two 32-bit
        // numbers take at most 10 digits each, so 22 characters with the separator and the
        // terminator fit in 32.
        std::snprintf(linje, sizeof linje, "%lu;%lu", static_cast<unsigned long>(rId), static_cast<unsigned long>(cId));
        if (!RelAddLine(rel.def, rel.data, linje, 'L')) return false;
    }
    // Reached only after a record was cleared or added, so a refused line leaves both the table
    // and the export flag alone.
    RebuildTab(rel.data, rel.def);
    SkrivSettingText("flag", flagKey, "1");
    return true;
}

}  // namespace

bool AlrelToggle(const RelGrid& g, int mode) { return ToggleRelation(kAlrel, kAkti, kLoka, g, mode, "exporteralrel"); }

std::vector<uint32_t> SkfaLokaRelBuildSkfaObjTab(int sortField)
{
    std::vector<uint32_t> liste{0};
    const uint32_t ffpg = PlanWindowGroup();
    if (!ffpg) return {};
    // One mark per subject record, so a subject taught on several activities is listed once, and
    // the second loop yields record order whatever order the relations come in.
    std::vector<uint8_t> maerket(RecAntal(kSkfa), 0);
    for (uint32_t r = 1; r < RecAntal(kSkph); ++r) {
        const uint8_t* rec = RecOf(kSkph, r);
        if (!rec) continue;
        const uint32_t skfa = GetU32(rec, fSkphSkfa);
        // The bound check keeps a reference beyond the subject table from indexing outside the
        // marks, and a subject already marked skips the plan group lookup.
        if (skfa < maerket.size() && !maerket[skfa] && PlanGroupHasAkti(ffpg, GetU32(rec, fSkphAkti))) maerket[skfa] = 1;
    }
    for (uint32_t r = 1; r < maerket.size(); ++r) {
        const uint8_t* rec = RecOf(kSkfa, r);
        if (maerket[r] && rec && RelListedStatus(RecStatusOf(kSkfa, rec))) liste.push_back(r);
    }
    if (sortField >= 0 && liste.size() > 2)
        SortRecsByFields(kSkfa.data, kSkfa.def, nullptr, liste.data(), uint32_t(liste.size() - 1), &sortField, 1, 0, 0);
    liste.erase(liste.begin());
    return liste;
}

void SkfaLokaRelBuildObjTabs(RelGrid& g, int rowSortField, int colSortField)
{
    // The weeks limit only the rooms; the subjects follow from the plan group itself.
    uint32_t fra = 0, til = 0;
    AlrelShownWeeks(&fra, &til);
    g.rows = SkfaLokaRelBuildSkfaObjTab(rowSortField);
    g.cols = AlrelBuildLokaObjTab(fra, til, colSortField);
    RelPositionsAfterRebuild(g, gTabData_skfa.AktuelRec, gTabData_loka.AktuelRec);
}

bool ToggleSkfaLokaRel(const RelGrid& g, int mode)
{
    // Unlike the activity-room grid, Space is not offered on an empty list.
    if (g.rows.empty() || g.cols.empty()) return false;
    return ToggleRelation(kSkfalokarel, kSkfa, kLoka, g, mode, "exporterskfalokarel");
}

bool RelStepWeek(int dir, int mode)
{
    // A dir of 0 counts as forward. From column 1 a step back gives 0 and is refused, as is a step
    // beyond gAntalUger.
    const int ny = gAktuelUgeKolonne + (dir < 0 ? -1 : 1);
    if (ny < 1 || ny > gAntalUger) return false;
    if (mode == kRelExecute) gAktuelUgeKolonne = ny;
    return true;
}

namespace {

// A ctrl of -1 marks a shortcut with Ctrl and 0 one without. The double-click entries carry the
// key code of Space, since both gestures do the same thing.
constexpr KeyRec Genvej(int ctrl, int key, const char* tast, const char* tekst)
{
    return KeyRec{0, ctrl, 0, int(kWmKeyDown), key, 0, tekst, tast};
}
constexpr KeyRec kSlut{0, 0, 0, 0, 0, 0, nullptr, ""};
constexpr KeyRec kLuk = Genvej(-1, kVkF4, "<Ctrl> + <F4>", "Luk fokus vindue.");

const KeyRec gAlrelGenveje[] = {
    kLuk,
    Genvej(0, kVkSpace, "<Mellemrum>", "Tilføj / slet relation."),
    Genvej(0, kVkSpace, "<Dobbelt klikke venstre musetast>", "Tilføj / slet relation."),
    kSlut,
};
const KeyRec gElvRelGenveje[] = {
    kLuk,
    Genvej(0, kVkSpace, "<Mellemrum>", "Tilføj / slet lokal elevrelation."),
    Genvej(0, kVkSpace, "<Dobbelt klikke venstre musetast>", "Tilføj / slet lokal elevrelation."),
    Genvej(-1, 'E', "<Ctrl> + <e>", "Vis liste med elever, som er tilknyttet begge aktiviteter."),
    kSlut,
};
const KeyRec gAspGenveje[] = {
    kLuk,
    Genvej(0, kVkSpace, "<Mellemrum>", "Tilføj / slet aktivitet fra gruppe."),
    Genvej(0, kVkSpace, "<Dobbelt klikke venstre musetast>", "Tilføj / slet aktivitet fra gruppe."),
    kSlut,
};

}  // namespace

// The lists have static storage, so the returned pointer stays valid and the caller frees nothing.
const KeyRec* RelShortcuts(char kind)
{
    switch (kind) {
    case 'A': return gAlrelGenveje;
    case 'E': return gElvRelGenveje;
    case 'P': return gAspGenveje;
    default: return nullptr;
    }
}
