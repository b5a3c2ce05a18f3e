// The staff timesheet's portable half: the order of its lines.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Rewrites a Windows-1252 text for sorting the timesheet's lines: '*' becomes 255 and the
// digits 238-247, so digits and starred names come after letters; æ ø å Æ Ø Å become
// '{' '|' '}' '[' '\' ']', right after z and Z as the store's Danish order has them. Every
// other byte is left as it is.
void MedTimeSortKeyText(char* text, size_t len);

// The order of two timesheet lines: the week column as a number, then lines with a subject
// before lines without, then the activity's name followed by the subject's, both rewritten by
// MedTimeSortKeyText and compared as bytes.
struct MedTimeSortKey {
    int UgeKol = 0;
    bool MedFag = false;
    std::string Tekst;   // activity name + subject name, already rewritten
};
MedTimeSortKey MakeMedTimeSortKey(int ugeKol, bool medFag, const std::string& aktivitet, const std::string& fag);
bool operator<(const MedTimeSortKey& a, const MedTimeSortKey& b);
