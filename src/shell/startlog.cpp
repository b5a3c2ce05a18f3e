/*
 * Keeps a shared text file with one line per installation: LogStart puts a fresh line in place and
 * LogStop completes it. Both read the file whole into a list of lines, change one line in memory
 * and rewrite everything through the same handle, which stays open until the end so that no other
 * station gets in between. StartPart and StopPart build the two halves of a line, and
 * ParseStartLine takes a line apart again. FindLine decides which line belongs to an installation,
 * from the number the line begins with.
 */
#include "shell/startlog.h"

#include <cstdlib>
#include <cstring>

#include "platform/clock.h"
#include "platform/files.h"
#include "platform/frontend.h"
#include "platform/sharedfile.h"
#include "platform/system.h"
#include "platform/log.h"
#include "store/globals.h"

namespace {

// The one clock reading of a line: date and time belong to the same moment.
struct Moment {
    uint32_t date;
    unsigned hhmm;
};

Moment Now()
{
    // Two separate readings around midnight could pair the old date with the new time. 5 March
    // 2024 at 08:05 becomes 20240305 and 805.
    LocalTime t = NowLocal();
    return {static_cast<uint32_t>(t.year * 10000 + t.month * 100 + t.day),
            static_cast<unsigned>(t.hour * 100 + t.minute)};
}

std::string NameOrMissing(const std::string& name)
{
    // At most 19 characters of a name get through, which bounds the length of the line for the
    // fixed buffers it is built in.
    return name.empty() || name.size() >= 20 ? std::string("ikke fundet !") : name;
}

// The leading number of a line as the installation number it names (signed 8-bit, as it
// is stored); 0 when the line does not begin with a number.
int LineInsNr(const std::string& line)
{
    return static_cast<int8_t>(std::atoi(line.c_str()));
}

int FindLine(const std::vector<std::string>& lines, int insNr)
{
    // Narrowed the same way as in LineInsNr. Without this, 200 would not match its own line, whose
    // number reads as -56.
    const int want = static_cast<int8_t>(insNr);
    for (size_t i = 0; i < lines.size(); ++i)
        if (!lines[i].empty() && LineInsNr(lines[i]) == want) return static_cast<int>(i);
    return -1;
}

void CopyCut(const std::string& s, char* buf, size_t size)
{
    // A null buffer or size 0 skips the copy. Otherwise one byte is kept for the terminator: with
    // size 5, "20240305" becomes "2024".
    if (!buf || size == 0) return;
    size_t n = s.size() < size - 1 ? s.size() : size - 1;
    std::memcpy(buf, s.data(), n);
    buf[n] = '\0';
}

}  // namespace

unsigned ClockHHMM() { return Now().hhmm; }

std::string StartPart(int insNr, int version, const std::string& user, const std::string& pc,
                      uint32_t date, unsigned hhmm)
{
    char buf[160];
    // A time of 805 is split into 8 and 5 and printed as 08:05. The comma at the end leaves the
    // line open, so that StopPart can be appended directly.
    std::snprintf(buf, sizeof buf, "%02d,%5d,%s,%s,%u,%02u:%02u,", insNr, version,
                  NameOrMissing(user).c_str(), NameOrMissing(pc).c_str(), date, hhmm / 100,
                  hhmm % 100);
    return buf;
}

std::string FormatStartLine(int insNr, int version)
{
    Moment m = Now();
    return StartPart(insNr, version, UserName(), ComputerName(), m.date, m.hhmm);
}

void FormatStartLine(char* buf, int insNr, int version)
{
    // With a two-digit number, a five-digit version and two names of 19 characters the line has 64
    // characters, so it fits in the 80 uncut.
    CopyCut(FormatStartLine(insNr, version), buf, 80);
}

std::string StopPart(uint32_t date, unsigned hhmm)
{
    char buf[40];
    std::snprintf(buf, sizeof buf, "%u,%02u:%02u;", date, hhmm / 100, hhmm % 100);
    return buf;
}

int ParseStartLine(const std::string& line, StartLineFields& out)
{
    // Cleared first, so that fields after the point where reading stops are 0 or empty and not
    // left from an earlier line.
    out = StartLineFields();
    const char* p = line.c_str();
    // Two numbers as %d reads them: optional blanks and sign, then digits.
    auto readInt = [&p](int* v) {
        char* end = nullptr;
        // strtol skips leading blanks, which the version needs: StartPart pads it to five places.
        long n = std::strtol(p, &end, 10);
        if (end == p) return false;
        *v = static_cast<int>(n);
        p = end;
        return true;
    };
    auto literal = [&p](char c) {
        if (*p != c) return false;
        ++p;
        return true;
    };
    // A text up to (not including) the stop character; at least one character.
    auto readText = [&p](char stop, std::string* v) {
        const char* s = p;
        while (*p && *p != stop) ++p;
        // An empty text counts as not read and ends the parse, as %[ does in sscanf.
        if (p == s) return false;
        v->assign(s, p);
        return true;
    };
    int n = 0;
    if (!readInt(&out.InsNr)) return n;
    ++n;
    if (!literal(',') || !readInt(&out.Version)) return n;
    ++n;
    std::string* texts[] = {&out.Bruger, &out.PcNavn, &out.StartDato, &out.StartTid, &out.StopDato};
    for (std::string* t : texts) {
        // The line of a run that has not ended stops after the comma behind the start time.
        // StopDato then finds no character, and the result is 6 instead of 8.
        if (!literal(',') || !readText(',', t)) return n;
        ++n;
    }
    // The stop time runs to the semicolon or to the end of the line; anything after the semicolon
    // is ignored.
    if (!literal(',') || !readText(';', &out.StopTid)) return n;
    return n + 1;
}

int ParseStartLine(const char* line, int* insNr, int* version, char* user, size_t userSize,
                   char* pc, size_t pcSize, char* startDate, size_t startDateSize, char* startTime,
                   size_t startTimeSize, char* stopDate, size_t stopDateSize, char* stopTime,
                   size_t stopTimeSize)
{
    StartLineFields f;
    int n = ParseStartLine(std::string(line ? line : ""), f);
    // Only fields that were read are stored. The caller's other variables and buffers keep their
    // old contents, so the returned count must be checked before they are used.
    if (insNr && n >= 1) *insNr = f.InsNr;
    if (version && n >= 2) *version = f.Version;
    if (n >= 3) CopyCut(f.Bruger, user, userSize);
    if (n >= 4) CopyCut(f.PcNavn, pc, pcSize);
    if (n >= 5) CopyCut(f.StartDato, startDate, startDateSize);
    if (n >= 6) CopyCut(f.StartTid, startTime, startTimeSize);
    if (n >= 7) CopyCut(f.StopDato, stopDate, stopDateSize);
    if (n >= 8) CopyCut(f.StopTid, stopTime, stopTimeSize);
    return n;
}

std::vector<std::string> SplitTextLines(const std::string& bytes)
{
    std::vector<std::string> lines;
    if (bytes.empty()) return lines;
    lines.emplace_back();
    for (size_t i = 0; i < bytes.size(); ++i) {
        char c = bytes[i];
        if (c == '\r') {
            if (i + 1 < bytes.size() && bytes[i + 1] == '\n') {
                ++i;
                // A new line is opened only when more bytes follow. "a", CR LF, "b", CR LF
                // therefore gives two lines, not three.
                if (i + 1 < bytes.size()) lines.emplace_back();
            }
            // A lone CR is dropped; the byte after it belongs to the line as usual.
            continue;
        }
        lines.back() += c;
    }
    return lines;
}

int ReadTextLines(FILE* fp, std::vector<std::string>& lines)
{
    std::string bytes;
    std::rewind(fp);
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, fp)) > 0) bytes.append(buf, n);
    // The caller's list is left as it was for an empty file; LogStart and LogStop pass in a new,
    // empty one.
    if (bytes.empty()) return 0;
    lines = SplitTextLines(bytes);
    return static_cast<int>(lines.size());
}

bool WriteTextLines(FILE* fp, const std::vector<std::string>& lines)
{
    std::string out;
    // Empty lines are dropped here, so blank lines in the file disappear at the next start or
    // stop.
    for (const std::string& l : lines)
        if (!l.empty()) out += l + "\r\n";
    std::rewind(fp);
    bool ok = out.empty() || std::fwrite(out.data(), 1, out.size(), fp) == out.size();
    // The new text can be shorter than the old, and without the cut the old tail would remain.
    // After an incomplete write the file is cut to length 0 and the result is false.
    return TruncateOpenFile(fp, ok ? static_cast<int64_t>(out.size()) : 0) && ok;
}

std::string StartLogPath() { return gProgSti + "START.LOG"; }

FILE* OpenStartLog()
{
    for (;;) {
        FILE* fp = OpenFileNoSharing(StartLogPath());
        if (fp) return fp;
        UiAnswer a = AskUser(" Start.log ",
                             " KARV-skema kunne ikke få tilgang til start.log, prøv igen om 5-10 sekunder !",
                             UiButtons::OkCancel, UiIcon::Warning);
        // Any answer but OK ends the loop. The callers then return without writing, and the
        // program goes on without its line in the file.
        if (a != UiAnswer::Ok) {
            LogPrintf("** Fejl: %s kunne ikke åbnes; linjen er ikke skrevet\n", StartLogPath().c_str());
            return nullptr;
        }
    }
}

void StartLogSetStart(std::vector<std::string>& lines, int insNr, const std::string& startPart)
{
    // The whole line is replaced, including the stop part of the previous run, so only the latest
    // run is kept.
    int i = FindLine(lines, insNr);
    if (i >= 0)
        lines[static_cast<size_t>(i)] = startPart;
    else
        lines.push_back(startPart);
}

void StartLogSetStop(std::vector<std::string>& lines, int insNr, const std::string& startPart,
                     const std::string& stopPart)
{
    // The stop part completes the line already there. startPart is used only when the installation
    // has no line, for example after the file was deleted during the run.
    int i = FindLine(lines, insNr);
    if (i >= 0)
        lines[static_cast<size_t>(i)] += stopPart;
    else
        lines.push_back(startPart + stopPart);
}

void LogStart(int insNr)
{
    FILE* fp = OpenStartLog();
    if (!fp) return;
    std::vector<std::string> lines;
    ReadTextLines(fp, lines);
    StartLogSetStart(lines, insNr, FormatStartLine(insNr, static_cast<int>(gVersion)));
    if (!WriteTextLines(fp, lines)) LogPrintf("** Fejl: %s kunne ikke skrives\n", StartLogPath().c_str());
    std::fclose(fp);
}

void LogStop(int insNr)
{
    FILE* fp = OpenStartLog();
    if (!fp) return;
    std::vector<std::string> lines;
    ReadTextLines(fp, lines);
    // One reading serves both halves, so a line that has to be made up here shows the same start
    // and stop time.
    Moment m = Now();
    StartLogSetStop(lines, insNr,
                    StartPart(insNr, static_cast<int>(gVersion), UserName(), ComputerName(), m.date, m.hhmm),
                    StopPart(m.date, m.hhmm));
    if (!WriteTextLines(fp, lines)) LogPrintf("** Fejl: %s kunne ikke skrives\n", StartLogPath().c_str());
    std::fclose(fp);
}
