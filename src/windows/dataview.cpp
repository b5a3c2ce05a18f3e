/*
 * Presents a table as a grid of fixed-width texts, one row per record, with buttons that sort by
 * column. DvInit looks the table up by its letter and fills the rows with record numbers; the
 * layout, cell text and sort functions then work from the table definition. Reference fields are
 * followed into other tables, so a cell shows the text of the record referred to and takes its
 * width from that field. DvSortButton picks column and direction, and DvSortByColumn reorders the
 * rows while the current record stays current.
 */
#include "windows/dataview.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "kit/celltext.h"
#include "resources/karv_res.h"
#include "store/format.h"

namespace {

struct DvCmd {
    int cmd;
    char letter;
};

// Upper and lower case letters are different tables, and two commands share '!', so a letter can't
// be mapped back to a single command.
const DvCmd kDvCmds[] = {
    {IDM_DV_ANOM, 'a'},     {IDM_DV_HONTITY, 'h'},  {IDM_DV_KALDAG, 'G'},   {IDM_DV_LEKTREGL, 'l'},
    {IDM_DV_NOJT, 'n'},     {IDM_DV_EAKT, 'e'},     {IDM_DV_LOTY, 'o'},     {IDM_DV_ALDTIL, 'd'},
    {IDM_DV_AFSP, 'f'},     {IDM_DV_BELTIL, 'b'},   {IDM_DV_OMSDAG, 'm'},   {IDM_DV_OPGKAL, 'p'},
    {IDM_DV_OPGPER, 'g'},   {IDM_DV_ARAF, 'r'},     {IDM_DV_AFTALOP, 't'},  {IDM_DV_AFME, 'A'},
    {IDM_DV_MEDA, 'E'},     {IDM_DV_ANFO, 'M'},     {IDM_DV_ACSA, 'c'},     {IDM_DV_UDGR, 'u'},
    {IDM_DV_LOKA, 'L'},     {IDM_DV_RISY, 'R'},     {IDM_DV_SKKA, 'k'},     {IDM_DV_KDAGREL, 'D'},
    {IDM_DV_AKTI, 'K'},     {IDM_DV_SKFA, 'U'},     {IDM_DV_SKPH, 'P'},     {IDM_DV_LOKROTYP, 'T'},
    {IDM_DV_LOKROLLE, 'x'}, {IDM_DV_SKEMRTYP, 'X'}, {IDM_DV_SKEMAROL, 'z'}, {IDM_DV_AAKREL, 'O'},
    {IDM_DV_MIAK, 'i'},     {IDM_DV_MINUTFAU, 'j'}, {IDM_DV_MINUTUD, 'q'},  {IDM_DV_ANSK, 'Z'},
    {IDM_DV_PLANAKT, 'v'},  {IDM_DV_MIPL, 'y'},     {IDM_DV_FAGFORDL, 's'}, {IDM_DV_UDLPLAN, 'C'},
    {IDM_DV_ANSC, 'Y'},     {IDM_DV_BUDT, 'F'},     {IDM_DV_BUFTIM, 'N'},   {IDM_DV_NORMJUST, 'Q'},
    {IDM_DV_RET, 'V'},      {IDM_DV_INS, '3'},      {IDM_DV_POM, 'W'},      {IDM_DV_BYGN, '1'},
    {IDM_DV_AMM, '2'},
    // "Personer / Elever" and "Elev fritagelser" open the tables their texts name.
    {IDM_DV_AKPL, '!'},     {IDM_DV_UVFO, char(0xA4)},
    {IDM_DV_PERS, '!'},
};

// The table a reference field refers to, followed to a field that is no reference; false when
// it cannot be resolved. def and field are replaced by the field finally shown.
bool FollowRef(const TabDef** def, int* field)
{
    // The depth limit ends circular references. Field 1 of the target is the one shown, hence the
    // demand for at least two fields. On failure def and field may already have moved part of the
    // way, so callers needing the original keep their own copy.
    for (int depth = 0; IsReferenceCode((*def)->Felt[*field].Ref); ++depth) {
        TabDef* to = nullptr;
        if (depth > 8 || FindTabByRefCode((*def)->Felt[*field].Ref, &to, nullptr) != 0 || to->AntalFelter < 2)
            return false;
        *def = to;
        *field = 1;
    }
    return true;
}

// Reads a little-endian number of up to four bytes: the bytes 0x2C 0x01 with width 2 give 300.
uint32_t ElementU32(const uint8_t* p, int width)
{
    uint32_t v = 0;
    for (int i = 0; i < width && i < 4; ++i) v |= uint32_t(p[i]) << (8 * i);
    return v;
}

// The text of the value at p of field f, width characters.
std::string ValueText(const FieldDef& f, const uint8_t* p, int width)
{
    char buf[kCellTextSize];
    const int digits = std::max(0, width - f.Decimaler);
    switch (f.Type) {
    case kTypeChar:
    case kTypeFlag: return std::string(1, char(*p ? *p : ' '));
    case kTypeByte: return FormatFixed(buf, digits, f.Decimaler, double(*p));
    case kTypeInt32:
    case kTypeUInt32:
    case kTypeUInt: return FormatFixed(buf, digits, f.Decimaler, double(RdU32(p)));
    case kTypeHundredths: return FormatFixed(buf, digits, f.Decimaler, double(RdI32(p)));
    case kTypeFloat: return FormatFixed(buf, digits, f.Decimaler, double(RdF32(p)));
    case kTypeDouble: return FormatFixed(buf, width, 0, RdF64(p));
    // The length is bounded by both the width and the field's size, since a text filling its field
    // has no terminating zero.
    case kTypeText: return std::string(reinterpret_cast<const char*>(p), strnlen(reinterpret_cast<const char*>(p), size_t(std::max(0, std::min<int>(width, f.Bredde)))));
    default: return std::string();
    }
}

// Cuts as well as pads, so the result is exactly width characters; zero bytes become spaces.
std::string Pad(std::string s, int width)
{
    if (width < 0) width = 0;
    s.resize(size_t(width), ' ');
    for (char& c : s)
        if (c == 0) c = ' ';
    return s;
}

}  // namespace

char DvLetterOfCommand(int cmd)
{
    for (const DvCmd& c : kDvCmds)
        if (c.cmd == cmd) return c.letter;
    return 0;
}

const std::vector<int>& DvCommands()
{
    // Built on the first call and kept, so the returned reference stays valid.
    static const std::vector<int> cmds = [] {
        std::vector<int> v;
        for (const DvCmd& c : kDvCmds) v.push_back(c.cmd);
        return v;
    }();
    return cmds;
}

const char* TabNameByLetter(char letter)
{
    TabDef* def = nullptr;
    if (FindTabByType(letter, &def, nullptr) != 0) return nullptr;
    return def->Navn;
}

int DvDispWidth(const TabDef* def, int field)
{
    // The width is in characters and belongs to the field finally shown; a reference that can't be
    // resolved gives 0.
    if (!def || field < 0 || field >= def->AntalFelter) return 0;
    if (!FollowRef(&def, &field)) return 0;
    return def->Felt[field].VisBredde;
}

std::vector<DvColumn> DvColumns(const TabDef* def)
{
    // The record number column comes first and is marked by field -1.
    std::vector<DvColumn> cols{{-1, 0, 0, kDvRecNrWidth}};
    int x = kDvRecNrWidth;
    for (int f = 0; f < def->AntalFelter; ++f) {
        // Eight per character plus 6: a field 10 characters wide takes 86.
        const int w = DvDispWidth(def, f) * 8 + 6;
        for (int r = 1; r <= std::max<int>(1, def->Felt[f].Antal); ++r) {
            cols.push_back({f, r, x, w});
            x += w;
        }
    }
    return cols;
}

int DvTotalWidth(const TabDef* def)
{
    const auto cols = DvColumns(def);
    // There is always a last column, as the record number column is present even for a table
    // without fields.
    return cols.back().x + cols.back().width;
}

std::vector<DvButton> DvButtons(const TabDef* def)
{
    std::vector<DvButton> b{{kDvRecNrButton, 0, kDvRecNrWidth, "RecNr", "Sorter efter RecNr"}};
    for (const DvColumn& c : DvColumns(def)) {
        if (c.field < 0) continue;
        if (c.rep > 1) {
            // Repetitions follow their first element directly in DvColumns, so the last button is
            // the field's own: three elements of 86 share one button of 258.
            b.back().width += c.width;
            continue;
        }
        const TabDef* d = def;
        int f = c.field;
        const bool ok = FollowRef(&d, &f);
        const std::string name = ok ? d->Felt[f].Navn : def->Felt[c.field].Navn;
        b.push_back({kDvFieldButton + c.field, c.x, c.width, name, "Sorter efter " + name});
    }
    return b;
}

std::string DvCellText(const TabDef* def, const TabData* data, uint32_t rec, int field, int rep)
{
    if (!def || !data || field < 0 || field >= def->AntalFelter) return std::string(kDvBlankCell, ' ');
    const int width = DvDispWidth(def, field);
    // A record outside the table gives the fixed blank cell, while one with status 0 gives blanks
    // of the column's width.
    if (rec == 0 || rec >= data->wRecCnt || !data->pbTab) return std::string(kDvBlankCell, ' ');
    if (GetRecStatus(data, rec, def) == 0) return std::string(size_t(width), ' ');
    const TabDef* d = def;
    const TabData* t = data;
    int f = field;
    // Elements of a repeated field lie side by side: the third element of a 4-byte field starts 8
    // bytes after the first.
    const uint8_t* p = GetRec(t, rec, d) + d->Felt[f].Offset + (rep > 1 ? (rep - 1) * d->Felt[f].Bredde : 0);
    for (int depth = 0; IsReferenceCode(d->Felt[f].Ref); ++depth) {
        TabDef* toDef = nullptr;
        TabData* toData = nullptr;
        const uint32_t to = ElementU32(p, d->Felt[f].Bredde);
        // A chain that breaks anywhere, by a zero reference, an unknown table or a record out of
        // range or with status 0, shows as blanks.
        if (depth > 8 || FindTabByRefCode(d->Felt[f].Ref, &toDef, &toData) != 0 || toDef->AntalFelter < 2 || to == 0 ||
            !toData->pbTab || to >= toData->wRecCnt || GetRecStatus(toData, to, toDef) == 0)
            return std::string(size_t(width), ' ');
        d = toDef;
        t = toData;
        f = 1;
        // The repetition counts only in the first table; in a table referred to, the first element
        // is read.
        p = GetRec(t, to, d) + d->Felt[1].Offset;
    }
    return Pad(ValueText(d->Felt[f], p, width), width);
}

int DvPrefWidth(const TabDef* def, int available, int vscroll, int frameWidth)
{
    // The available width is applied last, so it wins over the minimum of 150.
    return std::min(available, std::max(150, DvTotalWidth(def) + vscroll + 2 * frameWidth + 4));
}

int DvPrefHeight(uint32_t recCount, int available, int captionHeight, int frameHeight, int hscroll)
{
    // The cap keeps the product well inside an int. Ten records with caption 20, frame 4 and
    // scroll bar 16 give 120 + 43 + 20 + 8 + 16 = 207.
    const int h = int(std::min<uint32_t>(recCount, 100000)) * 12 + 43 + captionHeight + 2 * frameHeight + hscroll;
    return std::min(available, std::max(100, h));
}

bool DvInit(DvState* s, char letter, int cmd)
{
    if (FindTabByType(letter, &s->def, &s->data) != 0) return false;
    s->letter = letter;
    s->cmd = cmd;
    // Entry 0 is a filler, so row numbers start at 1 and 0 can mean no row.
    s->rows.assign(1, 0);
    const uint32_t n = s->data->pbTab ? s->data->wRecCnt : 0;
    for (uint32_t r = 1; r < n; ++r) s->rows.push_back(r);
    s->sortColumn = -1;
    s->descending = false;
    // Must follow the filling of the rows, which it searches for the table's current record;
    // without a match the first row is taken.
    DvFollowView(s);
    if (!s->current && s->RowCount()) s->current = 1;
    return true;
}

namespace {

uint32_t RowOfRec(const DvState& s, uint32_t rec)
{
    for (uint32_t i = 1; i <= s.RowCount(); ++i)
        if (s.rows[i] == rec) return i;
    return 0;
}

}  // namespace

void DvFollowView(DvState* s) { s->current = RowOfRec(*s, s->data ? s->data->AktuelRec : 0); }

void DvSortButton(DvState* s, int id)
{
    if (id < kDvRecNrButton) return;
    const int column = id == kDvRecNrButton ? -1 : id - kDvFieldButton;
    if (column >= 0 && (!s->def || column >= s->def->AntalFelter)) return;
    // The same column again turns the direction. DvInit starts with column -1 ascending, so a
    // first press on RecNr gives descending order.
    if (column == s->sortColumn) s->descending = !s->descending;
    else {
        s->sortColumn = column;
        s->descending = false;
    }
    DvSortByColumn(s);
}

void DvSortByColumn(DvState* s)
{
    const uint32_t n = s->RowCount();
    if (n < 2) return;
    const uint32_t rec = s->CurrentRec();
    const int column = s->sortColumn;
    size_t width = 10;
    bool danish = false;
    if (column >= 0) {
        width = size_t(std::max(1, DvDispWidth(s->def, column)));
        const TabDef* d = s->def;
        int f = column;
        // Has to be read before FollowRef replaces the definition and field.
        const bool ref = IsReferenceCode(d->Felt[f].Ref);
        FollowRef(&d, &f);
        const uint8_t type = d->Felt[f].Type;
        danish = ref || type == kTypeChar || type == kTypeFlag || type == kTypeText;
    }
    // One key per record number, as wide as the column.
    const uint32_t count = s->data->wRecCnt;
    // Indexed by record number, not row, so the keys stay put while the rows are moved.
    std::vector<uint8_t> keys(size_t(count) * width, 0);
    for (uint32_t i = 0; i < n; ++i) {
        const uint32_t r = s->rows[i + 1];
        if (r >= count) continue;
        char* k = reinterpret_cast<char*>(&keys[size_t(r) * width]);
        if (column < 0) {
            char buf[16];
            // Right-aligned digits make byte order equal numeric order: 9 sorts before 10.
            std::snprintf(buf, sizeof buf, "%8u", unsigned(r));
            std::memcpy(k, buf, 8);
        } else {
            // A repeated field is sorted by its first element only.
            const std::string text = DvCellText(s->def, s->data, r, column, 1);
            std::memcpy(k, text.data(), std::min(width, text.size()));
            if (danish) DanishSortChars(k, width);
        }
    }
    // Equal keys stay in record order.
    const uint8_t* kb = keys.data();
    std::stable_sort(s->rows.begin() + 1, s->rows.end(), [&](uint32_t a, uint32_t b) {
        return std::memcmp(kb + size_t(a) * width, kb + size_t(b) * width, width) < 0;
    });
    // Reversing also turns records with equal keys round: A1 A2 B3 becomes B3 A2 A1.
    if (s->descending) std::reverse(s->rows.begin() + 1, s->rows.end());
    // The row number is looked up again, since the record has probably moved.
    if (rec) s->current = RowOfRec(*s, rec);
}
