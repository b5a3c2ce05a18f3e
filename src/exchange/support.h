// The support package: all data saved, the program, data, settings and log folders listed in
// log\dirlst.txt, every file of them packed into one zip archive in the temporary folder,
// the archive uploaded to the maker's web server (exchange/web.h) and removed again. The
// work runs in dialog 127 (exchange/ui/supportdlg.h), which shows the file being packed;
// everything here is portable and changes no current directory.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/folders.h"

// What the work shows of itself in its dialog: the text line, and the dialog hidden (false)
// while a message box is up and shown again (true). Either may be empty.
struct SupportDialog {
    std::function<void(const std::string&)> Tekst;
    std::function<void(bool)> Vis;
};

// ZipAddFile's error codes.
enum ZipFejl {
    kZipIkkeArkiv = -3,          // the archive cannot be opened
    kZipHukommelse = -4,         // no memory
    kZipIkkeIndgang = -5,        // the entry cannot be opened
    kZipIkkeFil = -6,            // the file cannot be opened
    kZipLaesefejl = -7,          // a read error
    kZipSkrivefejl = -8,         // a write error into the entry
    kZipIndgangIkkeLukket = -9,  // the entry cannot be closed
    kZipArkivIkkeLukket = -10,   // the archive cannot be closed
};
// The log text of an error code ("Error opening zip file" ...); "" for others.
const char* ZipFejlTekst(int code);

// Appends one folder's listing to the listing file: the head line, a line per entry (the
// last-write time in UTC, "<DIR>" or the size) and the totals. The number of entries listed,
// 254 when nothing matched (only the head line is written), 255 when the listing file cannot
// be opened.
int WriteDirListing(const std::string& pattern, const std::string& listingFile);

// Adds one file to the archive (created when missing, else appended to) as the entry, deflated
// at the default level with the file's last-write time as local DOS time; the entry name is
// written with '/' and without leading separators, and an archive name without a '.' gets
// ".zip". 0, or a ZipFejl.
int ZipAddFile(const std::string& archive, const std::string& file, const std::string& entry);
// ZipAddFile; a failure is shown (the dialog hidden meanwhile) and logged.
int ZipOneFile(const std::string& archive, SupportDialog& dlg, const std::string& file, const std::string& entry);
// Adds every plain file of folder + pattern but "karv.lck" (any case) and the archive itself,
// each under the pattern's folder part and its name, showing "Pakker filen: " and the name;
// stops at the first failure (logged). False then. The entries packed are added to *packed.
bool ZipFiles(const std::string& folder, const std::string& archive, SupportDialog& dlg, const std::string& pattern,
              std::vector<std::string>* packed = nullptr);

// The package's names: Stamme is folder + database (9) + server up to its first '.' (49) +
// installation number, path characters made '_'; the package is packed as Stamme + ".krv",
// sent as Stamme + "-yyyy.mm.dd-hh.mm.zip". The folder is the temporary folder, or the data
// folder when that has no name shorter than 260 characters.
struct SupportNavne {
    std::string Mappe;
    std::string Stamme;
    std::string Krv() const { return Stamme + ".krv"; }
    std::string Zip(int year, int month, int day, int hour, int minute) const;
};
SupportNavne SupportPakkeNavne();

// How the work went.
enum class SupportUdfald { Sendt, IkkeSendt };
// The work of dialog 127 (its message 3030): the listing, the package, the earlier packages
// of this installation removed, the upload and its closing box. After a good upload neither
// the package nor the listing is left; otherwise the package stays and a warning names it.
SupportUdfald SendSupportPakke(SupportDialog& dlg);

// Saves all data under the wait dialog before the package is made (not in a read-only or
// central copy, which save nothing).
void GemDataFoerSupport();
