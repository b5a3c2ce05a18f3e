/*
 * Finds out whether a newer program version is waiting and starts the external updater for it.
 * CheckForUpdate is the way in: it stops at the lock file, then weighs the numbered updaters in
 * the folder, the version checker's exit code and the koropd flag into one result. The flags live
 * in the settings and are deleted as they are used. Two smaller checks stand beside it: whether a
 * browser version may show the news, and whether night job data are waiting.
 */
#include "shell/update.h"

#include <cctype>
#include <cstdlib>
#include <cstring>

#include "platform/files.h"
#include "platform/frontend.h"
#include "platform/profile.h"
#include "platform/sharedfile.h"
#include "platform/log.h"
#include "shell/mainkeys.h"
#include "shell/settings.h"
#include "shell/startlog.h"
#include "store/calendar.h"
#include "store/globals.h"

namespace {

// A folder path without its closing separator, as the update programs take it.
std::string WithoutTrailingSep(std::string s)
{
    while (s.size() > 1 && (s.back() == '\\' || s.back() == '/')) s.pop_back();
    // The callers put the path in quotes, and by the usual Windows argument rules a backslash
    // right before the closing quote would escape it. The loop leaves at least one character.
    return s;
}

std::string WithTrailingSep(std::string s)
{
    // An empty path stays empty instead of turning into the root folder.
    if (!s.empty() && s.back() != '\\' && s.back() != '/') s += '\\';
    return s;
}

// Only the characters of s are lowered, so the prefix must be given in lower case.
bool StartsWithNoCase(const std::string& s, const char* prefix)
{
    size_t n = std::strlen(prefix);
    if (s.size() < n) return false;
    for (size_t i = 0; i < n; ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
}

// As with the prefix, the suffix must be given in lower case.
bool EndsWithNoCase(const std::string& s, const char* suffix)
{
    size_t n = std::strlen(suffix);
    if (s.size() < n) return false;
    for (size_t i = 0; i < n; ++i)
        if (std::tolower(static_cast<unsigned char>(s[s.size() - n + i])) != suffix[i]) return false;
    return true;
}

}  // namespace

bool ShowUpdateRunning()
{
    const std::string path = gProgSti + "opdat.lck";
    // The existence of the file alone decides the result; its content only adds detail to the
    // message, so an unreadable lock file still counts as a running update.
    if (!FileExists(path)) return false;
    std::string text = "Opdatering er under afvikling. Prøv igen om lidt.\n";
    std::string content;
    if (LaesWholeFile(path, content)) {
        // Takes the first line, without its line break and cut to 199 characters; a file with no
        // line break is taken from its start in the same way.
        std::string first = content.substr(0, content.find_first_of("\r\n")).substr(0, 199);
        StartLineFields f;
        ParseStartLine(first, f);
        char nr[16];
        std::snprintf(nr, sizeof nr, "%2d", f.InsNr);
        text += std::string("  Insnr:    \t\t") + nr + "\n";
        text += "  Bruger:     \t" + f.Bruger + "\n";
        text += "  PC-navn:    \t" + f.PcNavn + "\n";
        text += "  Startdato:  \t" + f.StartDato + "\n";
        text += "  Starttid:   \t" + f.StartTid + "\n";
    }
    LogPrintf("** Info: Opdatering er under afvikling (%s findes)\n", path.c_str());
    ShowMessage("Opdatering", text.c_str(), UiIcon::Error);
    return true;
}

int FindNextOpdExe(const std::string& folder)
{
    int best = 0;
    for (const std::string& name : ListFolder(folder)) {
        if (!StartsWithNoCase(name, "opd") || !EndsWithNoCase(name, ".exe")) continue;
        // For "opd12.exe" the dot is at 5, so 5 - 3 = 2 characters give "12"; "opd.exe" gives an
        // empty text and is skipped.
        std::string digits = name.substr(3, name.find('.') - 3);
        // At most nine digits, so the number (up to 999999999) fits the int that atoi returns.
        if (digits.empty() || digits.size() > 9) continue;
        bool allDigits = true;
        for (char c : digits) allDigits = allDigits && std::isdigit(static_cast<unsigned char>(c));
        if (!allDigits) continue;
        int n = std::atoi(digits.c_str());
        // The value 0 in best means none found yet. With gVersion 10 and updaters 9, 12 and 11, 9
        // is passed over, 12 is taken and then replaced by 11.
        if (n > static_cast<int>(gVersion) && (best == 0 || n < best)) best = n;
    }
    return best;
}

std::string OpdateringsMappe()
{
    std::string s = IniGetString("opdatering", "opdateringsmappe", "", gIniFil);
    return s.empty() ? gProgSti : WithTrailingSep(s);
}

std::string VersionstjekProgram()
{
    std::string s = IniGetString("opdatering", "versionstjek", "", gIniFil);
    return s.empty() ? gProgSti + "CheckVersion.exe" : s;
}

bool RunCheckVersion()
{
    // Cleared before the checker is looked up, so the flag is gone whatever the outcome.
    DeleteSetting("flag", "checkversion");
    const std::string prog = VersionstjekProgram();
    if (!FileExists(prog)) {
        LogPrintf("** Info: Versionstjek springes over: %s findes ikke\n", prog.c_str());
        // A missing checker counts as yes, which lets CheckForUpdate go on and look for updaters
        // in the folder.
        return true;
    }
    char v[16];
    std::snprintf(v, sizeof v, "%u", gVersion);
    std::string cmd = "\"" + prog + "\" -p\"" + WithoutTrailingSep(gProgSti) + "\" -d\"" +
                      WithoutTrailingSep(gDataSti) + "\" -v" + v;
    int code = 0;
    switch (RunProgramWithin(cmd, gVersionstjekMaksMs, &code)) {
    case ProgramRun::NotStarted:
        LogPrintf("** Fejl: Versionstjek %s kunne ikke startes\n", prog.c_str());
        return false;
    case ProgramRun::TimedOut:
        LogPrintf("** Fejl: Versionstjek %s svarede ikke inden for %d ms; der regnes med intet svar\n", prog.c_str(),
                  gVersionstjekMaksMs);
        return false;
    case ProgramRun::Ended: break;
    }
    LogPrintf("** Info: Versionstjek gav %d\n", code);
    // Zero and negative exit codes both mean no newer version.
    return code > 0;
}

bool ReadNyVersion()
{
    if (RunCheckVersion()) return true;
    int ny = IniGetInt("global", "nyversion", 0, gIniFil);
    // A missing or zero nyversion leaves gNyVersionNyere as it was, and so does a yes from the
    // checker above.
    if (ny != 0) gNyVersionNyere = IsNewerVersion(ny) ? 1 : 0;
    return false;
}

std::string UpdaterCommandLine(int n)
{
    char num[16];
    std::snprintf(num, sizeof num, "%d", n);
    return "\"" + OpdateringsMappe() + "opd" + num + ".exe\" -p\"" + WithoutTrailingSep(gProgSti) +
           "\" -d\"" + WithoutTrailingSep(gDataSti) + "\"";
}

int CheckForUpdate()
{
    if (ShowUpdateRunning()) return kOpdKoerer;
    int result = kOpdIngen;
    const std::string folder = OpdateringsMappe();
    int k = IniGetInt("flag", "koropd", 0, gIniFil);
    // When an updater is there and koropd is set, the short circuit skips the version checker and
    // its wait.
    if ((FindNextOpdExe(folder) != 0 && k != 0) || ReadNyVersion()) {
        result = kOpdNyVersion;
        int n = FindNextOpdExe(folder);
        if (n == 0) LogPrintf("** Info: Ingen opdateringsprogrammer i %s\n", folder.c_str());
        // Read again because the condition above may have run the version checker in the meantime.
        k = IniGetInt("flag", "koropd", 0, gIniFil);
        // Only the low byte asks for a start: a koropd of 256 passes the test above, but 256 &
        // 0xFF is 0 and no updater is started.
        if (n != 0 && (k & 0xFF) != 0) {
            std::string cmd = UpdaterCommandLine(n);
            if (StartProgram(cmd, false)) {
                LogPrintf("** Info: Opdatering startet: %s\n", cmd.c_str());
                result = kOpdStartet;
            } else {
                LogPrintf("** Fejl: Opdateringen kunne ikke startes: %s\n", cmd.c_str());
            }
            // Deleted after a failed start too, so the same request is not tried again at the next
            // check; the result then stays kOpdNyVersion.
            DeleteSetting("flag", "koropd");
        }
    } else if (FindNextOpdExe(folder) == 0) {
        LogPrintf("** Info: Ingen opdateringsprogrammer i %s\n", folder.c_str());
    }
    return result;
}

bool BrowserVersionAllowsNews(const char* version)
{
    if (!version) return false;
    char* end = nullptr;
    long major = std::strtol(version, &end, 10);
    // No number at the start of the text means no news.
    if (end == version) return false;
    long minor = 0;
    if (*end == '.') minor = std::strtol(end + 1, nullptr, 10);
    // "5.5" and "5.10" pass (minor 10 is above 5), "5.01" does not (minor 1), and "10.0" passes,
    // which a comparison as text would get wrong.
    return major > 5 || (major == 5 && minor >= 5);
}

int CheckNightJobData(bool ask)
{
    const uint32_t kontakt = uint32_t(SettingInt("tider", "fremmedkontakt"));
    // Cut to nine characters so that the number fits a long. A text without a leading number reads
    // as 0, and then only the comparison with today decides.
    const uint32_t natjob = uint32_t(std::atol(SettingText("global", "natjobtid").substr(0, 9).c_str()));
    if (kontakt >= natjob && kontakt >= Today()) return 0;
    if (gSuperKarv && ask &&
        AskUser("OBS! Nye data!", "Der er nye data til din SuperKarv!\nØnsker du at hente dem?", UiButtons::YesNo,
                UiIcon::Question) == UiAnswer::Yes) {
        // Shift+F11 on the main window starts a server contact that fetches them.
        constexpr int kVkF11 = 0x7A;
        PressMainKey(kVkF11, true, false, false);
    }
    // Data are still waiting at this point whatever the user answered, as Yes merely sends the key
    // press.
    return 1;
}
