/*
 * Keeps the column layouts of lists and briks in memory, reads and writes them as text files, and
 * answers questions about widths, positions and captions. A slot holds a linked list of entries,
 * one per object letter and switch number, and an entry holds its columns in file order.
 * LoadSwitchIni reads the layout files first and the choices after them, because a choice can only
 * mark an entry that already exists. The lookups go through the bounds-checked list heads, so an
 * unknown slot, letter or switch gives null, 0 or an empty text. The lists own their entries and
 * columns until SwtFreeAll.
 */
#include "kit/switchfield.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "kit/ens.h"
#include "platform/files.h"
#include "platform/log.h"
#include "platform/messages.h"
#include "store/globals.h"
#include "store/services.h"
#include "store/services_windows.h"
#include "store/settingvalues.h"

SwtSlots gSwtSlots;

namespace {

constexpr size_t kMaxLine = 253;   // longer lines are cut here
constexpr int kMaxValues = 14;
constexpr int kValueChars = 3;     // every value is read from its first three characters

const char* const kObjSection = "[ObjectSwitchField]";
const char* const kBrikSection = "[BrikSwitchField]";
const char* const kChoiceObj = "[ObjSwitchNo]";
const char* const kChoiceBrk = "[BrkSwitchNo]";
const char* const kChoiceSort = "[ObjSortFelt]";
constexpr size_t kChoiceHeadLen = 13;

// The file and line being read, for the log lines of skipped lines.
struct SwtLaesning {
    std::string File;
    int Line = 0;
};
// Shared by both file readers. The line parsers take no file name, so when one is called on its
// own, its log line names the file and line read last.
SwtLaesning gSwtLaesning;
std::string& gReadingFile = gSwtLaesning.File;
int& gReadingLine = gSwtLaesning.Line;

void LogSkipped(const char* line, const char* why)
{
    LogPrintf("** Fejl: %s linje %d springes over (%s): %.*s", BaseName(gReadingFile).c_str(),
              gReadingLine, why, int(kMaxLine), line);
}

// A slot out of range gives an empty list, which spares the lookups built on this and BrikHead a
// range check of their own.
SwtEntry* ObjHead(int slot) { return slot >= 0 && slot < kSwtObjSlots ? gSwtObjSlot[slot] : nullptr; }
SwtEntry* BrikHead(int slot) { return slot >= 0 && slot < kSwtBrikSlots ? gSwtBrikSlot[slot] : nullptr; }

SwtEntry* FindIn(SwtEntry* list, char letter, int sw)
{
    for (SwtEntry* e = list; e; e = e->Next)
        if (e->ObjType == letter && e->SwitchNo == sw) return e;
    return nullptr;
}

int CountIn(SwtEntry* list, char letter)
{
    int n = 0;
    for (SwtEntry* e = list; e; e = e->Next)
        if (e->ObjType == letter) ++n;
    return n;
}

// Gives 0 when no entry is active, which cannot be told from switch 0 being active. Should several
// be marked, the last in the list counts.
int ActiveIn(SwtEntry* list, char letter)
{
    int sw = 0;
    for (SwtEntry* e = list; e; e = e->Next)
        if (e->ObjType == letter && e->Active) sw = e->SwitchNo;
    return sw;
}

// Marks the entry with this number and clears the others of the letter. With switches 0, 1 and 2,
// choosing 2 leaves just 2 active; choosing 9 matches none, clears all three, and ActiveIn then
// answers 0.
void SetActiveIn(SwtEntry* list, char letter, int sw)
{
    for (SwtEntry* e = list; e; e = e->Next)
        if (e->ObjType == letter) e->Active = e->SwitchNo == sw ? 1 : 0;
}

// Appends a copy of the column to the entry for this letter and switch, creating the entry when it
// is new. A list therefore holds at most one entry per letter and number, which FindIn relies on,
// and columns stand in the order they were added.
void AddTo(SwtEntry** head, int sw, char letter, const SwtField& column)
{
    SwtEntry** link = head;
    SwtEntry* entry = nullptr;
    // link points at the pointer to follow, not at the entry. When the search fails it rests on
    // the list's final null pointer (or the head of an empty list), so a new entry is hung there
    // without a special case.
    for (; *link; link = &(*link)->Next)
        if ((*link)->ObjType == letter && (*link)->SwitchNo == sw) {
            entry = *link;
            break;
        }
    if (!entry) {
        entry = new SwtEntry{};
        entry->ObjType = letter;
        entry->SwitchNo = sw;
        *link = entry;
    }
    // Walk to the end of the columns in the same way. The copy's Next is cleared because the
    // caller's column may carry a link of its own.
    SwtField** f = &entry->Fields;
    while (*f) f = &(*f)->Next;
    *f = new SwtField(column);
    (*f)->Next = nullptr;
}

// Takes the head by reference and leaves it null, so the slot can be filled again. Each link is
// saved before its node is deleted.
void FreeList(SwtEntry*& head)
{
    while (head) {
        SwtEntry* e = head;
        head = e->Next;
        while (e->Fields) {
            SwtField* f = e->Fields;
            e->Fields = f->Next;
            delete f;
        }
        delete e;
    }
}

// One value of a layout line: blanks around it removed, then its first three characters.
struct Value {
    std::string text;
    // Looks at the first character after an optional sign and no further: "12a" counts as a number
    // and Number gives 12, while "-" or an empty value does not.
    bool IsNumber() const
    {
        size_t i = text[0] == '-' || text[0] == '+' ? 1 : 0;
        return i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]));
    }
    int Number() const { return std::atoi(text.c_str()); }
    char Letter() const { return text.empty() ? '\0' : text[0]; }
};

std::string Trimmed(const std::string& s)
{
    size_t a = 0, b = s.size();
    while (a < b && (s[a] == ' ' || s[a] == '\t')) ++a;
    while (b > a && (s[b - 1] == ' ' || s[b - 1] == '\t' || s[b - 1] == '\r' || s[b - 1] == '\n')) --b;
    return s.substr(a, b - a);
}

// Splits a layout line into its values. A "//" starts a comment: when a comma follows it the
// values end before the value that holds it; otherwise that value ends where it begins.
std::vector<Value> SplitValues(const char* line)
{
    // strnlen bounds the copy for callers that pass a line which FileLines has not already cut.
    std::string text(line, strnlen(line, kMaxLine));
    const size_t comment = text.find("//");
    std::vector<std::string> raw;
    size_t start = 0;
    for (;;) {
        const size_t comma = text.find(',', start);
        raw.push_back(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    // The text was split before the comment was looked for, so find the value in which the comment
    // begins; pos is where value i starts in the text. In "1,K,2 // note" the comment is at 6 and
    // the third value starts at 4, so two characters of it are kept and trimming leaves "2". In
    // "1,K,2 // a, b" a comma follows, and only "1" and "K" remain.
    if (comment != std::string::npos) {
        size_t pos = 0, i = 0;
        for (; i < raw.size(); ++i) {
            if (comment < pos + raw[i].size() + 1) break;   // the value (or its comma) holds it
            pos += raw[i].size() + 1;
        }
        if (i < raw.size()) {
            if (text.find(',', comment) != std::string::npos) {
                raw.resize(i);
            } else {
                raw[i] = raw[i].substr(0, comment - pos);
                raw.resize(i + 1);
            }
        }
    }
    std::vector<Value> values;
    for (size_t i = 0; i < raw.size() && i < size_t(kMaxValues); ++i) {
        Value v;
        // Blanks go first, so that they do not use up the three characters: " 1234" becomes "123"
        // and "-1234" becomes "-12". Numbers thus lie between -99 and 999.
        v.text = Trimmed(raw[i]).substr(0, kValueChars);
        values.push_back(v);
    }
    return values;
}

// Values of a column line: slot, letter, switch, FieldId, LeadBorder, LeftPad, SubOffset,
// Spare, Chars, RightPad, RightBorder, flag, Row.
enum { vSlot, vLetter, vSwitch, vField, vLead, vLeftPad, vSub, vSpare, vChars, vRightPad,
       vRightBorder, vFlag, vRow, kColumnValues };
// A line must reach as far as Chars, which makes nine values; the four after it may be left out.
constexpr int kRequiredValues = vChars + 1;

// Reads a column line; false (logged) when it is malformed.
bool ParseColumn(const char* line, std::vector<Value>& v, SwtField& column)
{
    v = SplitValues(line);
    if (int(v.size()) < kRequiredValues) {
        LogSkipped(line, "for få værdier");
        return false;
    }
    if (!v[vSlot].IsNumber() || !v[vSwitch].IsNumber() || v[vLetter].Letter() == '\0') {
        LogSkipped(line, "plads, objekt eller nummer mangler");
        return false;
    }
    // Brings the list to exactly 13 values. Those left out become empty texts, which read as 0, or
    // as no flag, and a fourteenth value is dropped.
    v.resize(kColumnValues);
    column = SwtField{};
    column.FieldId = v[vField].Number();
    column.LeadBorder = v[vLead].Number();
    column.LeftPad = v[vLeftPad].Number();
    column.SubOffset = v[vSub].Number();
    column.Spare = v[vSpare].Number();
    column.Chars = v[vChars].Number();
    column.RightPad = v[vRightPad].Number();
    column.RightBorder = v[vRightBorder].Number();
    column.Flag = v[vFlag].Letter();
    column.Row = v[vRow].Number();
    // Spare and Row are not tested and may be negative. The slot is, so the callers have just its
    // upper bound left to check.
    if (v[vSlot].Number() < 0 || v[vSwitch].Number() < 0 || column.FieldId < 0 ||
        column.LeadBorder < 0 || column.LeftPad < 0 || column.SubOffset < 0 || column.Chars < 0 ||
        column.RightPad < 0 || column.RightBorder < 0) {
        LogSkipped(line, "negativ værdi");
        return false;
    }
    return true;
}

// A single '/' in the first position is enough to skip a line; with blanks before it the line is
// parsed.
bool IsSkippedLine(const char* line)
{
    if (line[0] == '/') return true;
    for (const char* p = line; *p; ++p)
        if (*p != ' ' && *p != '\t' && *p != '\r' && *p != '\n') return false;
    return true;
}

// Splits a file into lines without their line ends, each cut to kMaxLine characters.
std::vector<std::string> FileLines(const std::string& bytes)
{
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < bytes.size()) {
        size_t end = bytes.find('\n', start);
        if (end == std::string::npos) end = bytes.size();
        std::string line = bytes.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.size() > kMaxLine) line.resize(kMaxLine);
        lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

// A choices line "slot,letter,number"; false (logged) when malformed.
bool ParseChoice(const char* line, int* slot, char* letter, int* number)
{
    std::string text(line, strnlen(line, kMaxLine));
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        const size_t comma = text.find(',', start);
        parts.push_back(Trimmed(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start)));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    auto isNumber = [](const std::string& s) {
        size_t i = !s.empty() && s[0] == '-' ? 1 : 0;
        if (i >= s.size()) return false;
        for (; i < s.size(); ++i)
            if (!std::isdigit(static_cast<unsigned char>(s[i]))) return false;
        return true;
    };
    if (parts.size() != 3 || !isNumber(parts[0]) || parts[1].size() != 1 || !isNumber(parts[2])) {
        LogSkipped(line, "forventet plads,objekt,nummer");
        return false;
    }
    *slot = std::atoi(parts[0].c_str());
    *letter = parts[1][0];
    *number = std::atoi(parts[2].c_str());
    return true;
}

std::string IniPath(const char* name) { return JoinPath(JoinPath(gDataSti, "ini"), name); }

// Writes the 13 values in the order ParseColumn reads them. The reader keeps three characters of a
// value, so numbers above 999 would not come back whole.
void AppendColumnLine(std::string& out, int slot, const SwtEntry* e, const SwtField* f)
{
    char buf[160];
    std::snprintf(buf, sizeof buf, "%d,%c,%d,%d,%d,%d,%d,%d,%d,%d,%d,", slot, e->ObjType,
                  e->SwitchNo, f->FieldId, f->LeadBorder, f->LeftPad, f->SubOffset, f->Spare,
                  f->Chars, f->RightPad, f->RightBorder);
    out += buf;
    // Without a flag nothing stands between the two commas; the empty value reads back as no flag,
    // and the row keeps its place.
    if (f->Flag) out += f->Flag;
    std::snprintf(buf, sizeof buf, ",%d\r\n", f->Row);
    out += buf;
}

}  // namespace

// --- Building the lists ---------------------------------------------------------------------

void SwtAddField(int sw, int slot, char letter, const SwtField& column)
{
    if (slot < 0 || slot >= kSwtObjSlots) return;
    AddTo(&gSwtObjSlot[slot], sw, letter, column);
}

void SwtBrikAddField(int sw, int slot, char letter, const SwtField& column)
{
    if (slot < 0 || slot >= kSwtBrikSlots) return;
    AddTo(&gSwtBrikSlot[slot], sw, letter, column);
}

// AddTo appends to entries that exist, so loading the files twice would double the columns. Call
// this before loading again; pointers to entries or columns obtained earlier are invalid
// afterwards.
void SwtFreeAll()
{
    for (auto& head : gSwtObjSlot) FreeList(head);
    for (auto& head : gSwtBrikSlot) FreeList(head);
}

// Gives 1 for a line that was handled and 0 for a malformed one. Columns left out on purpose also
// give 1, so the file reader does not count them as errors. gVinduerMedOpg and gNormsystem must
// have their values before the layout files are read, since the choice is made here, once.
int SwtParseObjLine(const char* line)
{
    std::vector<Value> v;
    SwtField column;
    if (!ParseColumn(line, v, column)) return 0;
    const int slot = v[vSlot].Number();
    if (slot >= kSwtObjSlots) {
        LogSkipped(line, "ukendt plads");
        return 0;
    }
    const char letter = v[vLetter].Letter();
    // Staff summary columns only when the staff summary windows are on; the norm-system
    // installations have no "Sving" column in the staff summary layout 5.
    if (letter == 'M' && column.Flag == 'S' && !gVinduerMedOpg) return 1;
    if (gNormsystem != 0 && v[vSlot].text == "73" && letter == 'M' && v[vSwitch].text[0] == '5' &&
        v[vField].text == "316" && column.Flag == 'S')
        return 1;
    SwtAddField(v[vSwitch].Number(), slot, letter, column);
    return 1;
}

// The same for the brik slots, without the conditions on staff columns.
int SwtParseBrikLine(const char* line)
{
    std::vector<Value> v;
    SwtField column;
    if (!ParseColumn(line, v, column)) return 0;
    const int slot = v[vSlot].Number();
    if (slot >= kSwtBrikSlots) {
        LogSkipped(line, "ukendt brikplads");
        return 0;
    }
    SwtBrikAddField(v[vSwitch].Number(), slot, v[vLetter].Letter(), column);
    return 1;
}

// A well-formed line for a slot out of range changes nothing but still gives 1. A switch number
// with no entry leaves the letter with no active switch in that slot (see SetActiveIn).
int SwtParseObjSwitchNo(const char* line)
{
    int slot, number;
    char letter;
    if (!ParseChoice(line, &slot, &letter, &number)) return 0;
    if (slot >= 0 && slot < kSwtObjSlots) SwtSetActiveSwitch(slot, letter, number);
    return 1;
}

int SwtParseBrkSwitchNo(const char* line)
{
    int slot, number;
    char letter;
    if (!ParseChoice(line, &slot, &letter, &number)) return 0;
    if (slot >= 0 && slot < kSwtBrikSlots) SwtBrikSetActiveSwitch(slot, letter, number);
    return 1;
}

// Needs no range check here: SwtSetSortField does nothing when the slot or its switch 0 is not
// there.
int SwtParseSortFelt(const char* line)
{
    int slot, field;
    char letter;
    if (!ParseChoice(line, &slot, &letter, &field)) return 0;
    SwtSetSortField(slot, letter, field);
    return 1;
}

// Gives the number of malformed lines, or -1 when the file cannot be read. The section is the
// caller's variable, so it carries over from one file to the next. While it is 0, lines are passed
// over without being parsed or counted.
int SwtReadLayoutFile(const std::string& path, int* section)
{
    std::string bytes;
    if (!LaesWholeFile(path, bytes)) return -1;
    gReadingFile = path;
    int skipped = 0;
    const std::vector<std::string> lines = FileLines(bytes);
    for (size_t i = 0; i < lines.size(); ++i) {
        gReadingLine = int(i) + 1;
        const char* line = lines[i].c_str();
        if (IsSkippedLine(line)) continue;
        // Just the beginning of the line is compared, so text after the closing bracket does no
        // harm.
        if (std::strncmp(line, kObjSection, std::strlen(kObjSection)) == 0) {
            *section = 1;
            continue;
        }
        if (std::strncmp(line, kBrikSection, std::strlen(kBrikSection)) == 0) {
            *section = 2;
            continue;
        }
        if (*section == 1) skipped += SwtParseObjLine(line) ? 0 : 1;
        else if (*section == 2) skipped += SwtParseBrikLine(line) ? 0 : 1;
    }
    return skipped;
}

// Works as SwtReadLayoutFile does, but starts outside any section each time. The layouts have to
// be loaded before it, because active switches and sort fields are stored in their entries.
int SwtReadChoiceFile(const std::string& path)
{
    std::string bytes;
    if (!LaesWholeFile(path, bytes)) return -1;
    gReadingFile = path;
    int skipped = 0;
    int section = 0;
    const std::vector<std::string> lines = FileLines(bytes);
    for (size_t i = 0; i < lines.size(); ++i) {
        gReadingLine = int(i) + 1;
        const char* line = lines[i].c_str();
        if (IsSkippedLine(line)) continue;
        // One length serves for all three headings because each of them is 13 characters long; a
        // heading of another length would need its own.
        if (std::strncmp(line, kChoiceObj, kChoiceHeadLen) == 0) { section = 1; continue; }
        if (std::strncmp(line, kChoiceBrk, kChoiceHeadLen) == 0) { section = 2; continue; }
        if (std::strncmp(line, kChoiceSort, kChoiceHeadLen) == 0) { section = 3; continue; }
        int ok = 1;
        if (section == 1) ok = SwtParseObjSwitchNo(line);
        else if (section == 2) ok = SwtParseBrkSwitchNo(line);
        else if (section == 3) ok = SwtParseSortFelt(line);
        skipped += ok ? 0 : 1;
    }
    return skipped;
}

// The results of the reads are not used: a missing file leaves the lists as they are, and the
// answer is 1 in any case.
int LoadSwitchIni()
{
    int section = 0;
    SwtReadLayoutFile(IniPath("KarvSwt.ini"), &section);
    // The section variable is passed on, so lines at the top of this file, before a heading,
    // belong to the section that KarvSwt.ini ended in. Columns for a slot, letter and switch
    // already present are added after the existing ones.
    SwtReadLayoutFile(IniPath("LokalSwt.ini"), &section);
    const std::string old = IniPath("Lokal.ini");
    const std::string valgt = IniPath("ValgtSwt.ini");
    // Takes over an existing Lokal.ini as the choices file. An existing ValgtSwt.ini is not
    // replaced, and after the move the condition no longer holds.
    if (FileExists(old) && !FileExists(valgt)) MoveFileTo(old, valgt);
    SwtReadChoiceFile(valgt);
    return 1;
}

// Writes the three sections that SwtReadChoiceFile reads, for the letters listed here; a choice
// for another letter is not saved. The answer is 1 whether or not the file could be written.
int SaveValgtSwt()
{
    static const char kLetters[] = {'K', 'L', 'M', 'U'};
    static const char kBrikLetters[] = {'K', 'L', 'M'};
    std::string out;
    char buf[64];
    out += kChoiceObj;
    out += "\r\n";
    for (char letter : kLetters)
        for (int slot = 0; slot < kSwtObjSlots; ++slot) {
            const int sw = SwtActiveSwitch(slot, letter);
            // 0 need not be written: with no line for the slot, reading leaves no switch active
            // and SwtActiveSwitch answers 0 again.
            if (sw > 0) {
                std::snprintf(buf, sizeof buf, "%i,%c,%i\r\n", slot, letter, sw);
                out += buf;
            }
        }
    out += kChoiceBrk;
    out += "\r\n";
    for (char letter : kBrikLetters)
        for (int slot = 0; slot < kSwtBrikSlots; ++slot) {
            const int sw = SwtBrikActiveSwitch(slot, letter);
            if (sw > 0) {
                std::snprintf(buf, sizeof buf, "%i,%c,%i\r\n", slot, letter, sw);
                out += buf;
            }
        }
    out += kChoiceSort;
    out += "\r\n";
    for (char letter : kLetters)
        for (int slot = 0; slot < kSwtObjSlots; ++slot) {
            const int field = SwtGetSortField(slot, letter);
            if (field != 0) {
                std::snprintf(buf, sizeof buf, "%i,%c,%i\r\n", slot, letter, field);
                out += buf;
            }
        }
    SkrivWholeFile(IniPath("ValgtSwt.ini"), out.data(), out.size());
    return 1;
}

// Writes the lists as they stand in memory, so columns that SwtParseObjLine left out are absent.
// Active switches and sort fields are not included; SaveValgtSwt stores those.
bool SwtWriteLayoutFile(const std::string& path)
{
    std::string out;
    // Begins with '/', so SwtReadLayoutFile skips it.
    out += "// Kolonner: plads,objekt,nummer,felt,venstre kant,venstre luft,forskydning,reserve,"
           "tegn,hoejre luft,hoejre kant,flag,raekke\r\n";
    out += kObjSection;
    out += "\r\n";
    for (int slot = 0; slot < kSwtObjSlots; ++slot)
        for (const SwtEntry* e = gSwtObjSlot[slot]; e; e = e->Next)
            for (const SwtField* f = e->Fields; f; f = f->Next) AppendColumnLine(out, slot, e, f);
    out += kBrikSection;
    out += "\r\n";
    for (int slot = 0; slot < kSwtBrikSlots; ++slot)
        for (const SwtEntry* e = gSwtBrikSlot[slot]; e; e = e->Next)
            for (const SwtField* f = e->Fields; f; f = f->Next) AppendColumnLine(out, slot, e, f);
    return SkrivWholeFile(path, out.data(), out.size());
}

// --- Lookups ----------------------------------------------------------------------------------

SwtField* SwtFindFields(char letter, SwtEntry* slotList, int sw)
{
    SwtEntry* e = FindIn(slotList, letter, sw);
    return e ? e->Fields : nullptr;
}

SwtEntry* SwtFindEntry(int slot, char letter, int sw) { return FindIn(ObjHead(slot), letter, sw); }
SwtEntry* SwtBrikFindEntry(int slot, char letter, int sw) { return FindIn(BrikHead(slot), letter, sw); }
int SwtCountSwitches(int slot, char letter) { return CountIn(ObjHead(slot), letter); }
int SwtActiveSwitch(int slot, char letter) { return ActiveIn(ObjHead(slot), letter); }
void SwtSetActiveSwitch(int slot, char letter, int sw) { SetActiveIn(ObjHead(slot), letter, sw); }
int SwtBrikCountSwitches(int slot, char letter) { return CountIn(BrikHead(slot), letter); }
int SwtBrikActiveSwitch(int slot, char letter) { return ActiveIn(BrikHead(slot), letter); }
void SwtBrikSetActiveSwitch(int slot, char letter, int sw) { SetActiveIn(BrikHead(slot), letter, sw); }

// The sort field belongs to the slot and letter as a whole and is kept in the entry for switch 0.
// Without that entry nothing can be stored, and the answer is 0.
int SwtGetSortField(int slot, char letter)
{
    const SwtEntry* e = SwtFindEntry(slot, letter, 0);
    return e ? e->SortField : 0;
}

void SwtSetSortField(int slot, char letter, int field)
{
    if (SwtEntry* e = SwtFindEntry(slot, letter, 0)) e->SortField = field;
}

int SwtFieldCount(char letter, int slot, int sw)
{
    int n = 0;
    for (const SwtField* f = SwtFindFields(letter, ObjHead(slot), sw); f; f = f->Next) ++n;
    return n;
}

// n counts from 0. A negative n, or one past the last column, gives null.
SwtField* SwtGetField(char letter, int slot, int n, int sw)
{
    if (n < 0) return nullptr;
    SwtField* f = SwtFindFields(letter, ObjHead(slot), sw);
    for (; f && n > 0; --n) f = f->Next;
    return f;
}

int SwtGetFieldId(char letter, int slot, int n, int sw)
{
    const SwtField* f = SwtGetField(letter, slot, n, sw);
    return f ? f->FieldId : 0;
}

// Gives 0 both for the first column and when the field is not found; a caller that must know the
// difference can compare SwtGetFieldId at 0.
int SwtFindFieldIndex(char letter, int slot, int fieldId, int sw)
{
    int n = 0;
    for (const SwtField* f = SwtFindFields(letter, ObjHead(slot), sw); f; f = f->Next, ++n)
        if (f->FieldId == fieldId) return n;
    return 0;
}

// Borders and padding are pixels, Chars is a number of characters. With borders of 1, padding of
// 2, 10 characters and a charWidth of 7 the width is 1 + 2 + 70 + 2 + 1 = 76. SubOffset is not
// part of the width.
int SwtFieldWidthPx(const SwtField* column, int charWidth)
{
    if (!column) return 0;
    return column->LeadBorder + column->LeftPad + column->Chars * charWidth + column->RightPad +
           column->RightBorder;
}

int SwtFieldWidth(char letter, int slot, int n, int sw)
{
    return SwtFieldWidthPx(SwtGetField(letter, slot, n, sw), kSwtCharWidth);
}

int SwtFieldChars(char letter, int slot, int n, int sw)
{
    const SwtField* f = SwtGetField(letter, slot, n, sw);
    return f ? f->Chars : 0;
}

int SwtTotalWidth(char letter, int slot, int sw)
{
    int w = 0;
    for (const SwtField* f = SwtFindFields(letter, ObjHead(slot), sw); f; f = f->Next)
        w += SwtFieldWidthPx(f, kSwtCharWidth);
    return w;
}

// The left edge of column n, as the sum of the columns before it. When n exceeds the number of
// columns the result is the total width.
int SwtFieldOffset(char letter, int slot, int sw, int n)
{
    int x = 0;
    const SwtField* f = SwtFindFields(letter, ObjHead(slot), sw);
    for (int i = 0; f && i < n; ++i, f = f->Next) x += SwtFieldWidthPx(f, kSwtCharWidth);
    return x;
}

// Gives n + 1 places. With columns of 50 and 30 pixels and a strip of 400 they are {0,50}, {50,30}
// and {80,400}: the last has the full strip width, not what remains of it. An index without a
// column gets width 0.
std::vector<SwtHeaderPlace> SwtHeaderPlaces(char letter, int slot, int sw, int n, int stripWidth)
{
    std::vector<SwtHeaderPlace> places;
    int x = 0;
    for (int i = 0; i < n; ++i) {
        const int w = SwtFieldWidth(letter, slot, i, sw);
        places.push_back({x, w});
        x += w;
    }
    places.push_back({x, stripWidth});
    return places;
}

// Slot 7 is measured with the narrow character width, and slots 0 to 2 get the bar added, even
// when no columns are found for the letter and switch.
int SwtBrikTotalWidth(char letter, int sw, int brikSlot)
{
    const int charWidth = brikSlot == 7 ? kSwtNarrowCharWidth : kSwtCharWidth;
    int w = 0;
    for (const SwtField* f = SwtFindFields(letter, BrikHead(brikSlot), sw); f; f = f->Next)
        w += SwtFieldWidthPx(f, charWidth);
    if (brikSlot >= 0 && brikSlot <= 2) w += kSwtBrikBarWidth;
    return brikSlot >= 0 && brikSlot < kSwtBrikSlots ? w : 0;
}

// The columns alone: no bar, and the ordinary character width for slot 7 as well, so the result
// can differ from SwtBrikTotalWidth.
int SwtBrikFieldsWidth(char letter, int brikSlot, int sw)
{
    int w = 0;
    for (const SwtField* f = SwtFindFields(letter, BrikHead(brikSlot), sw); f; f = f->Next)
        w += SwtFieldWidthPx(f, kSwtCharWidth);
    return w;
}

// Counts columns from 1, as 0 means that x lies past the last one. The gap belongs to the column
// on its left: with widths 50 and 30 and a gap of 2, x = 51 gives 1, x = 52 gives 2 and x = 84
// gives 0.
int SwtColumnAtX(int slot, char letter, int sw, int gap, int x)
{
    int sum = 0, n = 0;
    for (const SwtField* f = SwtFindFields(letter, ObjHead(slot), sw); f; f = f->Next) {
        ++n;
        sum += SwtFieldWidthPx(f, kSwtCharWidth) + gap;
        if (sum > x) return n;
    }
    return 0;
}

// The left edge of column number count, counted from 1, with a gap after each column before it.
// For widths 50 and 30 and a gap of 2, a count of 3 gives 84; a count of 1 or less gives 0.
int SwtLastColumnX(int count, int slot, char letter, int sw, int gap)
{
    int sum = 0;
    const SwtField* f = SwtFindFields(letter, ObjHead(slot), sw);
    for (int i = 0; f && i < count - 1; ++i, f = f->Next) sum += SwtFieldWidthPx(f, kSwtCharWidth) + gap;
    return sum;
}

int SwtFieldIdAtX(int start, char letter, int slot, int sw, int x)
{
    int left = start;
    for (const SwtField* f = SwtFindFields(letter, ObjHead(slot), sw); f; f = f->Next) {
        const int w = SwtFieldWidthPx(f, kSwtCharWidth);
        // Both edges are excluded: with left 10 and width 50, x from 11 to 59 hits. At 60 neither
        // this column nor the next one matches, and the result is 0.
        if (x > left && x < left + w) return f->FieldId;
        left += w;
    }
    return 0;
}

// The flag of the first column decides for the whole layout; flags further on are not looked at.
bool SwtIsSummaryLayout(char letter, int slot, int sw)
{
    const SwtField* f = SwtFindFields(letter, ObjHead(slot), sw);
    return f && f->Flag == 'I';
}

bool SwtHasAftaleField(char letter, int slot, int sw)
{
    for (const SwtField* f = SwtFindFields(letter, ObjHead(slot), sw); f; f = f->Next)
        if (f->FieldId == 246 || f->FieldId == 323 || f->FieldId == 324) return true;
    return false;
}

// Ids above 200 get their caption from the CalcFieldServices, if installed. Lower ids are field
// numbers in def; a reference field takes its caption from the table it refers to. The result is
// an empty text, not null, when the column, table, field or service caption is missing.
const char* DictFieldCaption(const TabDef* def, const TabData* data, const SwtField* column)
{
    (void)data;
    if (!column) return "";
    if (column->FieldId > 200) {
        const auto caption = Services<CalcFieldServices>().Caption;
        const char* c = caption ? caption(column->FieldId) : nullptr;
        return c ? c : "";
    }
    int felt = column->FieldId;
    // A reference leads to field 1 of the other table, which may itself be a reference. The limit
    // of eight steps ends a chain of tables that refer to each other in a ring.
    for (int depth = 0; def && depth < 8; ++depth) {
        if (felt < 0 || felt >= def->AntalFelter) return "";
        const FieldDef& f = def->Felt[felt];
        if (!IsReferenceCode(f.Ref)) return f.Navn;
        TabDef* to = nullptr;
        if (FindTabByRefCode(f.Ref, &to, nullptr) != 0) return "";
        def = to;
        felt = 1;
    }
    return "";
}

const char* SwtColumnCaption(int sw, int slot, int n, char letter)
{
    const SwtField* f = SwtGetField(letter, slot, n, sw);
    if (!f) return "";
    TabDef* def = nullptr;
    TabData* data = nullptr;
    // The table is looked up only for ids up to 200; above that DictFieldCaption does not use def,
    // so a letter without a table still gets its caption. The limit must be the same in both
    // functions.
    if (f->FieldId <= 200 && FindTabByType(letter, &def, &data) != 0) return "";
    return DictFieldCaption(def, data, f);
}

// --- Switch selection by key ----------------------------------------------------------------

int SwtSelectByDigit(int key, UiWnd window, bool enabled, int count, int mode)
{
    if (mode != 2) return 1;
    if (!enabled || key == '0') return 0;
    if (key >= '1' && key <= '9') {
        const int d = key - '0';
        if (d <= count) SendUiMessage(window, UM_SWT_SELECT, uintptr_t(199 + d), 0);
    }
    return 1;
}

int SwtObjKey(int key, bool groupSelector, Ens* e, UiWnd window, bool layoutFlag, int layoutCount, int mode)
{
    int answer = 0;
    if (groupSelector) {
        const auto entry = Services<ObjectWindowServices>().GroupKeyEntry;
        // e may be null; the service then gets a null buffer of size 0 and no title window.
        if (entry)
            answer = entry(key, e ? e->TypeAhead : nullptr, e ? sizeof e->TypeAhead : 0,
                           e ? UiWnd(e->hwndTitle) : nullptr, groupSelector, mode)
                         ? 1
                         : 0;
    }
    // Replaces the answer from the group selector rather than combining the two. With both flags
    // set, both steps see the key and the layout's answer is returned.
    if (layoutFlag) answer = SwtSelectByDigit(key, window, layoutFlag, layoutCount, mode);
    return answer;
}
