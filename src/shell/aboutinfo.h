// What the version dialog and the error list show, without their windows: the lines of
// log\error.log, the values read from the program file's version resource, and the size of
// the version dialog from the widths of its lines.
#pragma once

#include <functional>
#include <string>
#include <vector>

// The lines of the error list: each line of the file without its line end, at most 79
// characters (a longer line goes on in the next entry). False when the file cannot be read.
bool LaesFejlliste(const std::string& path, std::vector<std::string>& linjer);
// The text shown when log\error.log cannot be read.
extern const char* const kFejllisteMangler;

// The values of the version dialog, read from a program file's version resource.
struct VersionInfo {
    std::string Firma, Produkt, Beskrivelse, FilVersion, InternNavn, SpecialVersion, Rettigheder;
};
VersionInfo LaesVersionInfo(const std::string& programFil);
// The support line under the version.
extern const char* const kSupportLinje;

// The version dialog's lines at x = 84 and the two lines at the left edge (company, rights).
std::string ProduktLinje(const VersionInfo& v);
std::string VersionLinje(const VersionInfo& v);
std::string SpecialLinje(const VersionInfo& v);

// The version dialog's size from the widths its font gives the texts: the widest of the
// company name, 84 + each line at x = 84 (product, version, special version, support) and the
// rights line, + 20; the height of the caption, three text lines, the OK button and 114.
struct VersionDlgMaal {
    int Bredde;
    int Hoejde;
};
VersionDlgMaal VersionDlgSize(const VersionInfo& v, const std::function<int(const std::string&)>& tekstBredde,
                              int tekstHoejde, int titelHoejde, int knapHoejde);
