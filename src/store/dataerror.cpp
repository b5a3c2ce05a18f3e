/*
 * Keeps one error record of file, cause and kind, which a later note overwrites and readers get as
 * a copy. The system-error and path-check functions both end in NoteDataFileError, which formats
 * the cause and stores it under the mutex; reading and clearing take the same mutex. The Noteret
 * flag, not an empty path, decides whether DataFileErrorLine returns any text.
 */
#include "store/dataerror.h"

#include <cerrno>
#include <cinttypes>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <mutex>

#include "platform/files.h"

namespace {

// The last error noted, under its mutex.
struct FejlNote {
    std::mutex Mutex;
    DataFileError Sidste;
    bool Noteret = false;
};
FejlNote gFejlNote;
std::mutex& gFejlMutex = gFejlNote.Mutex;
DataFileError& gSidste = gFejlNote.Sidste;
bool& gNoteret = gFejlNote.Noteret;

}  // namespace

void NoteDataFileError(const std::string& path, DataFileErrorKind kind, const char* fmt, ...)
{
    char buf[512];
    va_list ap;
    va_start(ap, fmt);
    // Formatted before the lock is taken; a cause longer than 511 bytes is cut.
    std::vsnprintf(buf, sizeof buf, fmt, ap);
    va_end(ap);
    std::lock_guard<std::mutex> l(gFejlMutex);
    gSidste.path = NativePath(path);
    gSidste.cause = buf;
    gSidste.kind = kind;
    gNoteret = true;
}

std::string SystemCause(const char* what, int error)
{
    char buf[256];
    std::snprintf(buf, sizeof buf, "%s: %s (%d)", what, std::strerror(error), error);
    return buf;
}

void NoteDataFileSystemError(const std::string& path, DataFileErrorKind kind, int error)
{
    // The path is examined first, so a folder is reported as a folder, with kind Unreadable even
    // when a write failed; the system error is used only when the path itself is no obstacle.
    if (NoteUnusableDataPath(path)) return;
    NoteDataFileError(path, kind, "%s",
                      SystemCause(kind == DataFileErrorKind::Write ? "kan ikke skrives" : "kan ikke læses", error).c_str());
}

const char* UnusablePathCause(PathKind kind)
{
    switch (kind) {
    case PathKind::Folder: return "er en mappe, ikke en fil";
    case PathKind::Other: return "er ikke en almindelig fil (en enhed, en kanal eller en henvisning uden mål)";
    case PathKind::None:
    case PathKind::File: break;
    }
    return nullptr;
}

bool NoteUnusableDataPath(const std::string& path, int64_t* stoerrelse)
{
    int64_t size = -1;
    const PathKind kind = KindOfPath(path, &size);
    if (stoerrelse) *stoerrelse = size;
    if (kind == PathKind::None) return false;
    if (const char* cause = UnusablePathCause(kind)) {
        NoteDataFileError(path, DataFileErrorKind::Unreadable, "%s", cause);
        return true;
    }
    // A file of exactly 2147483647 bytes passes; one byte more is refused.
    if (size <= kMaxDataFileBytes) return false;
    NoteDataFileError(path, DataFileErrorKind::Unreadable, "er for stor: %" PRId64 " bytes, højst %" PRId64,
                      size, int64_t(kMaxDataFileBytes));
    return true;
}

DataFileError LastDataFileError()
{
    std::lock_guard<std::mutex> l(gFejlMutex);
    return gSidste;
}

void ClearDataFileError()
{
    std::lock_guard<std::mutex> l(gFejlMutex);
    gSidste = DataFileError();
    gNoteret = false;
}

std::string DataFileErrorLine()
{
    std::lock_guard<std::mutex> l(gFejlMutex);
    return gNoteret ? gSidste.path + ": " + gSidste.cause : std::string();
}
