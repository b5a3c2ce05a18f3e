/*
 * Reads a log file into list entries of at most 79 characters and gathers what the version dialog
 * shows. LaesVersionInfo fills a VersionInfo, the line functions add the labels, and
 * VersionDlgSize measures those same labelled lines through the caller's tekstBredde, so a changed
 * label also changes the dialog's width. No state is kept between calls.
 */
#include "shell/aboutinfo.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/files.h"
#include "platform/system.h"

const char* const kFejllisteMangler = "Filen 'Error.log' blev ikke fundet\neller den kan ikke læses.";
const char* const kSupportLinje = "Support: KARV-skema support, telefon 70 11 22 33";

// Entries are appended to linjer, which is not emptied first. An empty line in the file gives an
// empty entry.
bool LaesFejlliste(const std::string& path, std::vector<std::string>& linjer)
{
    FILE* f = OpenFile(path, "rb");
    if (!f) return false;
    char linje[80];
    bool afbrudt = false;   // the last entry was cut at 79 characters
    while (std::fgets(linje, sizeof linje, f)) {
        size_t n = std::strlen(linje);
        // Must be found before the loop below strips the line end, or a complete line would count
        // as cut.
        const bool helLinje = n && linje[n - 1] == '\n';
        while (n && (linje[n - 1] == '\n' || linje[n - 1] == '\r')) linje[--n] = '\0';
        // Only the line end of a line that filled the last entry is left: no entry of its own.
        if (!(afbrudt && n == 0)) linjer.emplace_back(linje, n);
        afbrudt = !helLinje;
    }
    std::fclose(f);
    return true;
}

VersionInfo LaesVersionInfo(const std::string& programFil)
{
    VersionInfo v;
    v.Firma = GetVersionString("", programFil, "CompanyName");
    v.Produkt = GetVersionString("", programFil, "ProductName");
    v.Beskrivelse = GetVersionString("", programFil, "FileDescription");
    v.FilVersion = GetVersionString("", programFil, "FileVersion");
    v.InternNavn = GetVersionString("", programFil, "InternalName");
    v.SpecialVersion = GetVersionString("", programFil, "SpecialBuild");
    v.Rettigheder = GetVersionString("", programFil, "LegalCopyright");
    return v;
}

std::string ProduktLinje(const VersionInfo& v) { return "Produkt navn: " + v.Produkt; }
std::string VersionLinje(const VersionInfo& v) { return "Version: " + v.FilVersion; }
std::string SpecialLinje(const VersionInfo& v) { return "Special Version: " + v.SpecialVersion; }

VersionDlgMaal VersionDlgSize(const VersionInfo& v, const std::function<int(const std::string&)>& tekstBredde,
                              int tekstHoejde, int titelHoejde, int knapHoejde)
{
    int bredest = std::max(tekstBredde(v.Firma), tekstBredde(v.Rettigheder));
    for (const std::string& s : {ProduktLinje(v), VersionLinje(v), SpecialLinje(v), std::string(kSupportLinje)})
        bredest = std::max(bredest, 84 + tekstBredde(s));
    // With a 200 wide company name and a 150 wide version line as the widest texts, bredest is
    // max(200, 84 + 150) = 234 and the width 254.
    return VersionDlgMaal{bredest + 20, titelHoejde + 3 * tekstHoejde + knapHoejde + 114};
}
