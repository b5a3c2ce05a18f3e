#include "platform/log.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/files.h"
#include "platform/system.h"
#include "platform/version.h"

LogRec gLog;

namespace {

// Registered secrets; guarded by gLogMutex.
std::vector<std::string>& Secrets()
{
    static std::vector<std::string> secrets;
    return secrets;
}

std::string FormatV(const char* fmt, va_list ap)
{
    char small[512];
    va_list copy;
    va_copy(copy, ap);
    int n = std::vsnprintf(small, sizeof small, fmt, copy);
    va_end(copy);
    if (n < 0) return std::string();
    if (static_cast<size_t>(n) < sizeof small) return std::string(small, static_cast<size_t>(n));
    std::string out(static_cast<size_t>(n) + 1, '\0');
    std::vsnprintf(&out[0], out.size(), fmt, ap);
    out.resize(static_cast<size_t>(n));
    return out;
}

void MaskSecrets(std::string& text)
{
    for (const std::string& s : Secrets()) {
        size_t at = 0;
        while ((at = text.find(s, at)) != std::string::npos) {
            text.replace(at, s.size(), "********");
            at += 8;
        }
    }
}

// Reads `count` bytes of a file from `offset` (negative: from the end).
bool LaesPart(FILE* f, long offset, int whence, std::string& out, size_t count)
{
    try {
        out.assign(count, '\0');
    } catch (const std::bad_alloc&) {
        return false;
    }
    if (std::fseek(f, offset, whence) != 0) return false;
    size_t n = std::fread(&out[0], 1, count, f);
    out.resize(n);
    return n > 0;
}

// What a trim of a file larger than the log limit starts from: `count` bytes from `offset`
// (negative: from the end) into `part`. 9 when the file cannot be opened, else 0; `part` is
// empty when the file is within the limit or that many bytes could not be read.
int LaesTrimPart(const std::string& path, long offset, int whence, size_t count, std::string& part)
{
    part.clear();
    FILE* f = OpenFile(path, "rb");
    if (!f) return 9;
    if (FileSize(path) > kLogMaxBytes && (!LaesPart(f, offset, whence, part, count) || part.size() != count))
        part.clear();
    std::fclose(f);
    return 0;
}

// Writes the kept bytes as the new content of the file. Written beside it and put in place
// only when complete, so a failure leaves the untrimmed file.
void Rewrite(const std::string& path, const char* data, size_t size)
{
    SkrivWholeFile(path, data, size);
}

}  // namespace

std::string ProgramVersionText()
{
    std::string v = ProgramFileVersion();
    return v.empty() ? std::string(KARV_VERSION_TEXT) : v;
}

int TrimLogTail(const std::string& path)
{
    MutexLock lock(gLogMutex);
    // One byte more than is kept, so that we can see whether the cut falls on a line start.
    std::string tail;
    const int rc = LaesTrimPart(path, -static_cast<long>(kLogMaxBytes + 1), SEEK_END,
                                static_cast<size_t>(kLogMaxBytes + 1), tail);
    if (rc != 0 || tail.empty()) return rc;
    // Keep whole lines only: skip the rest of the line the cut falls into. A tail without
    // any line end is kept as it is.
    size_t start = tail.find('\n');
    if (start == std::string::npos) start = 0;
    ++start;
    Rewrite(path, tail.data() + start, tail.size() - start);
    return 0;
}

int TrimFileHead(const std::string& path)
{
    MutexLock lock(gLogMutex);
    std::string head;
    const int rc = LaesTrimPart(path, 0, SEEK_SET, static_cast<size_t>(kLogMaxBytes), head);
    if (rc != 0 || head.empty()) return rc;
    // Keep whole lines only: end after the last line end within the limit. A head without
    // any line end is kept as it is.
    size_t end = head.rfind('\n');
    end = end == std::string::npos ? head.size() : end + 1;
    Rewrite(path, head.data(), end);
    return 0;
}

int LogOpen(const std::string& path)
{
    {
        MutexLock lock(gLogMutex);
        gLogFlush = 1;
        if (gLogAabninger == 0) {
            TrimLogTail(path);
            TrimLogTail(gLogReserveFil);
            gLogFil = OpenFile(path, "a+");
            if (gLogFil) {
                RemoveFile(gLogReserveFil);
            } else {
                gLogFil = OpenFile(gLogReserveFil, "a+");
                if (!gLogFil) return 99;
            }
        }
        ++gLogAabninger;
    }
    LogPrintf("Starter KARV ver %s (make %s %s)\n\n", ProgramVersionText().c_str(), __DATE__, __TIME__);
    LogMemoryUse("start");
    return 0;
}

int LogClose(int value)
{
    {
        MutexLock lock(gLogMutex);
        if (!gLogFil) return value;
    }
    LogMemoryUse("lukker");
    LogPrintf("Lukker KARV (make %s %s)\n\n", __DATE__, __TIME__);
    MutexLock lock(gLogMutex);
    if (gLogAabninger > 0 && --gLogAabninger == 0 && gLogFil) {
        std::fclose(gLogFil);
        gLogFil = nullptr;
    }
    return value;
}

void LogPrintf(const char* fmt, ...)
{
    va_list ap;
    va_start(ap, fmt);
    std::string text = FormatV(fmt, ap);
    va_end(ap);

    MutexLock lock(gLogMutex);
    if (!gLogFil) return;
    MaskSecrets(text);
    LocalTime t = NowLocal();
    char stamp[40];
    std::snprintf(stamp, sizeof stamp, "%2.2d-%2.2d-%4.4d %2.2d:%2.2d:%2.2d ", t.day, t.month, t.year,
                  t.hour, t.minute, t.second);
    // One write per line, so that a line reaches the file in one piece.
    std::string line = stamp + text;
    std::fwrite(line.data(), 1, line.size(), gLogFil);
    if (gLogFlush) std::fflush(gLogFil);
}

void LogAssertStop(const char* condition, const char* file)
{
    LogPrintf("** Fejl: Assertion failed: %s, file %s\n", condition, file);
    std::abort();
}

void LogMemoryUse(const char* text)
{
    {
        MutexLock lock(gLogMutex);
        if (!gLogFil) return;
    }
    uint64_t privat = ProcessMemoryUse();
    uint64_t total = 0, ledig = 0;
    uint32_t belastning = 0;
    if (!PhysicalMemoryStatus(&total, &ledig, &belastning)) total = ledig = 0;
    LogPrintf("** Info: Hukommelsesforbrug = %ldkb (ialt %lldkb (%ld %%)) - %s\n",
              static_cast<long>(privat / 1024), static_cast<long long>((total - ledig) / 1024),
              static_cast<long>(belastning), text ? text : "");
}

void LogAddSecret(const std::string& secret)
{
    if (secret.empty()) return;
    MutexLock lock(gLogMutex);
    auto& s = Secrets();
    if (std::find(s.begin(), s.end(), secret) != s.end()) return;
    s.push_back(secret);
    // Longer secrets first, so that a secret containing another is masked whole.
    std::sort(s.begin(), s.end(), [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
}

void LogRemoveSecret(const std::string& secret)
{
    MutexLock lock(gLogMutex);
    auto& s = Secrets();
    s.erase(std::remove(s.begin(), s.end(), secret), s.end());
}

void LogClearSecrets()
{
    MutexLock lock(gLogMutex);
    Secrets().clear();
}
