/*
 * Builds a zip package of the program, data, ini and log folders and uploads it to support.
 * SendSupportPakke runs the steps in a fixed order: write the listing, pack the folders under a
 * working name, delete older packages, give the new one its dated name, and upload it. ZipFiles
 * and ZipOneFile both pack through ZipAddFile, which opens and closes the archive for each file,
 * so the archive on disk is the only state between calls. Unsaved changes are not included;
 * GemDataFoerSupport is the separate step that saves them first.
 */
#include "exchange/support.h"

#include <minizip/zip.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>
#include <vector>

#include "exchange/web.h"
#include "platform/clock.h"
#include "platform/folders.h"
#include "platform/frontend.h"
#include "platform/profile.h"
#include "platform/system.h"
#include "platform/text_fold.h"
#include "platform/log.h"
#include "store/settingkeys.h"
#include "platform/sidstefejl.h"
#include "store/globals.h"
#include "store/loadsave.h"

namespace {

// Bytes read and compressed at a time in ZipAddFile; a shorter read marks the end of the file.
constexpr size_t kZipBuffer = 16 * 1024;

// The entry name as the zip format writes it: '/' between folders, no leading separator.
std::string EntryName(const std::string& entry)
{
    // Both "\data\a.txt" and "data/a.txt" become "data/a.txt"; a name of separators alone becomes
    // "".
    std::string e = entry;
    for (char& c : e)
        if (c == '\\') c = '/';
    const size_t first = e.find_first_not_of('/');
    return first == std::string::npos ? "" : e.substr(first);
}

// A settings text as part of a file name: characters that separate or stand for paths become
// '_', and it is cut.
std::string NavnDel(std::string s, size_t max)
{
    // Cut first and then replaced one for one, so the result is never longer than max: "a:b*c"
    // becomes "a_b_c". The cast to unsigned char keeps letters above 127 from being negative and
    // so taken for control characters.
    if (s.size() > max) s.resize(max);
    for (char& c : s)
        if (static_cast<unsigned char>(c) < 32 || std::strchr("\\/:*?\"<>|", c)) c = '_';
    return s;
}

// Closes what ZipAddFile opened, in order; the first failure's code, or `code`.
int CloseZip(zipFile zf, bool entryOpen, FILE* in, int code)
{
    // The entry must be closed before the archive that holds it. Everything open is closed even
    // after an error, and a code passed in wins over a failure met while closing.
    if (in) std::fclose(in);
    if (entryOpen && zipCloseFileInZip(zf) != ZIP_OK && code == 0) code = kZipIndgangIkkeLukket;
    if (zf && zipClose(zf, nullptr) != ZIP_OK && code == 0) code = kZipArkivIkkeLukket;
    return code;
}

// Relative to gDataSti. It lies in the log folder, so the pattern for that folder also packs it.
const char kListing[] = "log\\dirlst.txt";

}  // namespace

// Gives "" for 0 and for codes it does not know, so the result can always be printed.
const char* ZipFejlTekst(int code)
{
    switch (code) {
    case kZipHukommelse: return "Error allocating memory";
    case kZipIkkeArkiv: return "Error opening zip file";
    case kZipIkkeIndgang: return "Error in opening file in the zipfile";
    case kZipIkkeFil: return "Error in opening file for reading";
    case kZipLaesefejl: return "Error in reading file";
    case kZipSkrivefejl: return "Error in writing file in the zipfile";
    case kZipIndgangIkkeLukket: return "Error in closing file in the zipfile";
    case kZipArkivIkkeLukket: return "Error in closing the zipfile";
    default: return "";
    }
}

// ---- the listing ----------------------------------------------------------------------------------

int WriteDirListing(const std::string& pattern, const std::string& listingFile)
{
    // Opened for appending, so the listings of several folders gather in one file; a caller that
    // wants a fresh listing removes the old one first.
    FILE* f = OpenFile(listingFile, "ab");
    if (!f) return 255;
    std::fprintf(f, "\nIndhold af : %s\n\n", pattern.c_str());
    const std::vector<FolderEntry> entries = FindEntries(pattern);
    // The heading is already written at this point, so a folder without matches still shows in the
    // listing by name.
    if (entries.empty()) {
        std::fclose(f);
        return 254;
    }
    int antal = 0;
    uint32_t sum = 0;
    for (const FolderEntry& e : entries) {
        const LocalTime t = UtcTimeOf(e.Skrevet);
        const uint32_t size = static_cast<uint32_t>(e.Stoerrelse);
        if (e.Mappe)
            std::fprintf(f, "%02i-%02i-%2i   %02i:%02i     <DIR>          %s\n", t.day, t.month, t.year, t.hour,
                         t.minute, e.Navn.c_str());
        else
            std::fprintf(f, "%02i-%02i-%2i   %02i:%02i       %10i   %s\n", t.day, t.month, t.year, t.hour, t.minute,
                         static_cast<int>(size), e.Navn.c_str());
        ++antal;
        sum += size;
    }
    std::fprintf(f, "             %i fil(er)        %i bytes\n", antal, static_cast<int>(sum));
    std::fclose(f);
    return antal;
}

// ---- the archive ----------------------------------------------------------------------------------

int ZipAddFile(const std::string& archive, const std::string& file, const std::string& entry)
{
    std::vector<char> buffer;
    // A failed allocation becomes an error code before any file is open, so there is nothing to
    // close.
    try {
        buffer.resize(kZipBuffer);
    } catch (const std::bad_alloc&) {
        return kZipHukommelse;
    }
    std::string arkiv = archive;
    // Only the last part of the path is tested, so "C:\a.b\pakke" still becomes
    // "C:\a.b\pakke.zip".
    if (BaseName(arkiv).find('.') == std::string::npos) arkiv += ".zip";
    // The file is opened first, so that an unreadable one leaves no empty entry behind.
    FolderEntry info;
    FILE* in = PathEntry(file, &info) && !info.Mappe ? OpenFile(file, "rb") : nullptr;
    if (!in) return kZipIkkeFil;
    // An existing archive is added to and a missing one is created. Repeated calls therefore build
    // one package, and an old file of the same name must be removed before the first call.
    zipFile zf = zipOpen(NativePath(arkiv).c_str(), FileExists(arkiv) ? APPEND_STATUS_ADDINZIP : APPEND_STATUS_CREATE);
    if (!zf) return CloseZip(nullptr, false, in, kZipIkkeArkiv);
    zip_fileinfo zi{};
    const LocalTime t = LocalTimeOf(info.Skrevet);
    zi.tmz_date.tm_sec = static_cast<uInt>(t.second);
    zi.tmz_date.tm_min = static_cast<uInt>(t.minute);
    zi.tmz_date.tm_hour = static_cast<uInt>(t.hour);
    zi.tmz_date.tm_mday = static_cast<uInt>(t.day);
    // minizip counts months from 0, so March is stored as 2.
    zi.tmz_date.tm_mon = static_cast<uInt>(t.month - 1);
    zi.tmz_date.tm_year = static_cast<uInt>(t.year);
    // On failure no entry is open, which is why CloseZip gets false here and true from the loop
    // on.
    if (zipOpenNewFileInZip(zf, EntryName(entry).c_str(), &zi, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                            Z_DEFAULT_COMPRESSION) != ZIP_OK)
        return CloseZip(zf, false, in, kZipIkkeIndgang);
    // A short read is either an error or the end, so ferror is asked first. A file of exactly
    // 16384 bytes takes a second read that returns 0, writes nothing and ends the loop.
    for (;;) {
        const size_t n = std::fread(buffer.data(), 1, buffer.size(), in);
        if (n < buffer.size() && std::ferror(in)) return CloseZip(zf, true, in, kZipLaesefejl);
        if (n > 0 && zipWriteInFileInZip(zf, buffer.data(), static_cast<unsigned>(n)) < 0)
            return CloseZip(zf, true, in, kZipSkrivefejl);
        if (n < buffer.size()) break;
    }
    return CloseZip(zf, true, in, 0);
}

int ZipOneFile(const std::string& archive, SupportDialog& dlg, const std::string& file, const std::string& entry)
{
    const int rc = ZipAddFile(archive, file, entry);
    if (rc == 0) return 0;
    // Fetched before the window and message calls, which may themselves change the system's last
    // error.
    const int sys = LastSystemError();
    // The progress window is hidden while the error box is up and shown again afterwards.
    if (dlg.Vis) dlg.Vis(false);
    char text[600];
    std::snprintf(text, sizeof text, "Fejl ved pakning af filen '%s'\n", file.c_str());
    VisSidsteFejl(text, UiButtons::Ok, UiIcon::Error);
    if (dlg.Vis) dlg.Vis(true);
    // The log line prefers the system's text and falls back to the zip code's own text when there
    // is no system error or no text for it.
    const std::string systemTekst = sys ? SystemErrorText(sys) : std::string();
    LogPrintf("** Fejl ved pakning af filen: %s, (%s)\n", file.c_str(),
              systemTekst.empty() ? ZipFejlTekst(rc) : systemTekst.c_str());
    return rc;
}

bool ZipFiles(const std::string& folder, const std::string& archive, SupportDialog& dlg, const std::string& pattern,
              std::vector<std::string>* packed)
{
    // The folder part of the pattern is kept in the entry names, so files found by "data\*.*" lie
    // under data/ in the archive.
    const std::string del = StripFileName(pattern);
    for (const FolderEntry& e : FindEntries(folder + pattern)) {
        // Folders are not descended into, and the lock file karv.lck is left out.
        if (e.Mappe || EqualNoCase1252(e.Navn, "karv.lck")) continue;
        const std::string file = folder + del + e.Navn;
        // Keeps the archive from being packed into itself when it lies in the folder being walked.
        if (EqualNoCase1252(NativePath(file), NativePath(archive))) continue;
        if (dlg.Tekst) dlg.Tekst("Pakker filen: " + e.Navn);
        const int rc = ZipAddFile(archive, file, del + e.Navn);
        // The first failure ends this pattern. What was packed before it stays in the archive, and
        // no message box is shown, only a log line.
        if (rc != 0) {
            LogPrintf("** Fejl ved pakning af filen: %s, (%s)\n", file.c_str(), ZipFejlTekst(rc));
            return false;
        }
        // Recorded in the form the archive uses, so the caller can look a name up with '/' between
        // folders.
        if (packed) packed->push_back(EntryName(del + e.Navn));
    }
    return true;
}

// ---- the package ----------------------------------------------------------------------------------

std::string SupportNavne::Zip(int year, int month, int day, int hour, int minute) const
{
    // For 5 March 2024 at 9:07 the tail is "-2024.03.05-09.07.zip"; the padded month, day and time
    // keep the names in date order when sorted.
    char tail[48];
    std::snprintf(tail, sizeof tail, "-%d.%02d.%02d-%02d.%02d.zip", year, month, day, hour, minute);
    return Stamme + tail;
}

SupportNavne SupportPakkeNavne()
{
    SupportNavne n;
    n.Mappe = TempFolder();
    // A missing temp folder, or a path of 260 characters or more, sends the package to the data
    // folder instead.
    if (n.Mappe.empty() || n.Mappe.size() >= 260) n.Mappe = gDataSti;
    std::string server = SettingText("kontakt", "server");
    // Keeps the server name up to its first dot: "srv1.skole" gives "srv1". A name without a dot
    // is kept whole.
    server = server.substr(0, server.find('.'));
    // Stamme holds the folder too. The texts from the settings go through NavnDel, so they cannot
    // add separators or wildcards to the path or to the later search for old packages.
    n.Stamme = n.Mappe + NavnDel(SettingText("kontakt", "database"), 9) + NavnDel(server, 49) + std::to_string(gInsNr);
    return n;
}

SupportUdfald SendSupportPakke(SupportDialog& dlg)
{
    // The listing: the program's version, then the four folders.
    const std::string patterns[4] = {gProgSti + "*.*", gDataSti + "data\\*.*", gDataSti + "ini\\*.*",
                                     gDataSti + "log\\*.*"};
    const std::string listing = gDataSti + kListing;
    // Both the version lines and the folder listings add to this file, so the one from an earlier
    // run has to go first.
    RemoveFile(listing);
    // The program file of the installed version ("<version>.exe" in the program folder), else
    // the running program.
    std::string program = gProgSti + std::to_string(SettingInt("global", "version")) + ".exe";
    if (!FileExists(program)) program = ProgramPath();
    IniWriteString("version", "FileVersion", GetVersionString("", program, "FileVersion").c_str(), listing);
    IniWriteString("version", "SpecialBuild", GetVersionString("", program, "SpecialBuild").c_str(), listing);
    // All four listings are finished before the packing starts, because the listing is itself
    // packed with the log folder.
    for (const std::string& p : patterns) WriteDirListing(p, listing);

    // The package.
    const SupportNavne navne = SupportPakkeNavne();
    const std::string krv = navne.Krv();
    LogPrintf("** User Temp mappe: %s\n", krv.c_str());
    // ZipAddFile adds to an archive that exists, so a leftover from a broken run would otherwise
    // end up in this package.
    RemoveFile(krv);
    std::vector<std::string> pakket;
    ZipFiles(gProgSti, krv, dlg, "*.*", &pakket);
    // The results are not tested: a pattern that fails does not keep the following ones from being
    // packed.
    for (const char* p : {"data\\*.*", "ini\\*.*", "log\\*.*"}) ZipFiles(gDataSti, krv, dlg, p);
    // The update lock is packed once, also when the program folder's files stopped before it.
    const std::string opdat = gProgSti + "opdat.lck";
    // Searches the names that were really packed, so a second entry of the same name is avoided.
    if (FileExists(opdat) && std::find(pakket.begin(), pakket.end(), "opdat.lck") == pakket.end())
        ZipOneFile(krv, dlg, opdat, "opdat.lck");

    // Earlier packages of this installation go; this one gets its dated name.
    for (const FolderEntry& e : FindEntries(navne.Stamme + "-*.zip"))
        if (!e.Mappe) RemoveFile(navne.Mappe + e.Navn);
    const LocalTime nu = NowLocal();
    const std::string zip = navne.Zip(nu.year, nu.month, nu.day, nu.hour, nu.minute);
    // Must follow the removal above, since the dated name matches the same pattern and would be
    // deleted with the old ones.
    if (!MoveFileTo(krv, zip)) LogPrintf("** Fejl: Pakken %s kunne ikke omdøbes til %s\n", krv.c_str(), zip.c_str());

    // The upload.
    if (dlg.Tekst) dlg.Tekst("Sender data til support. Vent...");
    const UploadSvar svar = WebUploadFile(zip);
    if (dlg.Vis) dlg.Vis(false);
    RemoveFile(listing);
    if (svar.Udfald == UploadUdfald::Sendt) {
        ShowMessage("Information", "Data'ene er nu sendt til KARV-support!", UiIcon::Info);
        // Deleted only after a successful upload; otherwise the package stays and the message
        // below names its path.
        RemoveFile(zip);
        return SupportUdfald::Sendt;
    }
    char grund[200];
    switch (svar.Udfald) {
    case UploadUdfald::IngenForbindelse:
        std::snprintf(grund, sizeof grund, "Der er ingen forbindelse til KARV's web-server.");
        break;
    case UploadUdfald::IkkeAabnet:
    case UploadUdfald::IkkeSendt:
        std::snprintf(grund, sizeof grund, "Forbindelsen til KARV's web-server fejlede (fejlkode %d).", svar.Fejl);
        break;
    case UploadUdfald::Afvist:
        // At most 20 characters of the server's status are shown, so a long answer does not fill
        // the message.
        std::snprintf(grund, sizeof grund, "KARV's web-server svarede %s.", svar.Status.substr(0, 20).c_str());
        break;
    default: std::snprintf(grund, sizeof grund, "Pakken kunne ikke læses."); break;
    }
    ShowMessageF("Send data til support", UiIcon::Warning,
                 "Data'ene kunne ikke sendes til KARV-support!\n%s\nPakken ligger i %s", grund, zip.c_str());
    return SupportUdfald::IkkeSendt;
}

void GemDataFoerSupport()
{
    // Nothing is saved when the schedule is locked or in gSuperKarv mode.
    if (gSkemaLaast || gSuperKarv) return;
    // Waits for the automatic save first, so that the two saves do not run at the same time.
    WaitForAutoSave();
    SaveDataWithProgress(false, true);
}
