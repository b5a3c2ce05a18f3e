// The parts of the file layer that are the same on every system.
#include "platform/files.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/files_impl.h"

FileFaultHooks gFileFaultHooks;

namespace {

// The path reads go to: the new version of a file that the thread's file set will put in
// place, "" when the set removes it, else the file itself.
std::string LaesPath(const std::string& path)
{
    std::string native = NativePath(path);
    std::string nyFil;
    bool fjernet = false;
    if (FileSetPending(native, &nyFil, &fjernet)) return fjernet ? std::string() : nyFil;
    return native;
}

}  // namespace

PathKind KindOfPath(const std::string& path)
{
    const std::string p = LaesPath(path);
    return p.empty() ? PathKind::None : KindOfNativePath(p);
}

PathKind KindOfPath(const std::string& path, int64_t* size)
{
    *size = -1;
    const std::string p = LaesPath(path);
    return p.empty() ? PathKind::None : KindOfNativePath(p, size);
}

bool FileExists(const std::string& path) { return KindOfPath(path) == PathKind::File; }

int64_t FileSize(const std::string& path)
{
    const std::string p = LaesPath(path);
    return p.empty() ? -1 : NativeFileSize(p);
}

FILE* OpenFile(const std::string& path, const char* mode)
{
    if (gOpenFaultHook) {
        if (const int e = gOpenFaultHook(path, mode)) {
            errno = e;
            return nullptr;
        }
    }
    const bool laes = mode[0] == 'r' && !std::strchr(mode, '+');
    const std::string p = laes ? LaesPath(path) : NativePath(path);
    if (p.empty()) {
        errno = ENOENT;
        return nullptr;
    }
    return OpenRegularFile(p, mode);
}

static bool IsSep(char c) { return c == '/' || c == '\\'; }

std::string JoinPath(const std::string& folder, const std::string& name)
{
    if (folder.empty()) return name;
    if (IsSep(folder.back())) return folder + name;
    return folder + kPathSep + name;
}

std::string FolderOf(const std::string& path)
{
    size_t i = path.find_last_of("/\\");
    return i == std::string::npos ? std::string() : path.substr(0, i + 1);
}

std::string BaseName(const std::string& path)
{
    size_t i = path.find_last_of("/\\");
    return i == std::string::npos ? path : path.substr(i + 1);
}

bool LaesWholeFile(const std::string& path, std::string& out)
{
    out.clear();
    FILE* f = OpenFile(path, "rb");
    if (!f) return false;
    // The expected size is read in one piece; a file that grew meanwhile is read on to its end.
    const int64_t size = FileSize(path);
    if (size > 0) {
        out.resize(static_cast<size_t>(size));
        out.resize(std::fread(&out[0], 1, out.size(), f));
    }
    char buf[65536];
    bool ok = true;
    for (;;) {
        size_t n = std::fread(buf, 1, sizeof buf, f);
        out.append(buf, n);
        if (n < sizeof buf) {
            ok = !std::ferror(f);
            break;
        }
    }
    std::fclose(f);
    return ok;
}

bool LaesWholeFile(const std::string& path, FilBytes& out)
{
    out = FilBytes{};
    FILE* f = OpenFile(path, "rb");
    if (!f) return false;
    // The expected size is read in one piece into storage not zeroed first; a file that grew
    // meanwhile is read on to its end.
    const int64_t size = FileSize(path);
    size_t plads = size > 0 ? static_cast<size_t>(size) : 0;
    if (plads > 0) {
        out.data.reset(new char[plads]);
        out.size = std::fread(out.data.get(), 1, plads, f);
    }
    char buf[65536];
    bool ok = true;
    for (;;) {
        const size_t n = std::fread(buf, 1, sizeof buf, f);
        if (out.size + n > plads) {
            plads = std::max(out.size + n, plads * 2);
            std::unique_ptr<char[]> stoerre(new char[plads]);
            if (out.size > 0) std::memcpy(stoerre.get(), out.data.get(), out.size);
            out.data = std::move(stoerre);
        }
        if (n > 0) std::memcpy(out.data.get() + out.size, buf, n);
        out.size += n;
        if (n < sizeof buf) {
            ok = !std::ferror(f);
            break;
        }
    }
    std::fclose(f);
    return ok;
}

bool SkrivWholeFile(const std::string& path, const void* data, size_t size)
{
    SafeWriter w;
    return w.Open(path) && w.Write(data, size) && w.Commit();
}

bool CopyFileTo(const std::string& from, const std::string& to)
{
    std::string bytes;
    if (!LaesWholeFile(from, bytes)) return false;
    return SkrivWholeFile(to, bytes.data(), bytes.size());
}

SafeWriter::~SafeWriter() { Abandon(); }

bool SafeWriter::Open(const std::string& path)
{
    Abandon();
    failed_ = false;
    iSaet_ = false;
    target_ = NativePath(path);
    // The temporary file lives in the same folder so that the final rename stays on one volume.
    // Inside a file set it is noted in the set's journal before it is created.
    for (int attempt = 0; attempt < 100 && !fp_; ++attempt) {
        temp_ = target_ + ".tmp" + std::to_string(ProcessIdForTemp()) + "_" + std::to_string(attempt);
        if (KindOfNativePath(temp_) != PathKind::None) continue;
        bool setFejl = false;
        iSaet_ = FileSetAnnounce(target_, temp_, &setFejl);
        if (setFejl) break;
        fp_ = OpenNewFile(temp_);
        if (iSaet_) break;
    }
    if (!fp_) {
        failed_ = true;
        temp_.clear();
        FileSetWriterFailed(target_, errno != 0 ? errno : EIO);
        return false;
    }
    return true;
}

bool SafeWriter::Write(const void* data, size_t size)
{
    if (!fp_ || failed_) return false;
    if (size && std::fwrite(data, 1, size, fp_) != size) failed_ = true;
    return !failed_;
}

bool SafeWriter::Commit()
{
    if (!fp_ || failed_) {
        if (!target_.empty()) FileSetWriterFailed(target_, EIO);
        Abandon();
        return false;
    }
    bool ok = std::fflush(fp_) == 0 && SyncFile(fp_);
    ok = std::fclose(fp_) == 0 && ok;
    fp_ = nullptr;
    if (ok && gReplaceFaultHook && !gReplaceFaultHook(target_)) ok = false;
    if (ok && iSaet_) {
        // The set puts it in place with the others.
        FileSetReady(target_, temp_);
        temp_.clear();
        return true;
    }
    if (ok) ok = ReplaceWithTemp(temp_, target_);
    if (!ok) {
        const int e = errno != 0 ? errno : EIO;
        RemoveFile(temp_);
        failed_ = true;
        FileSetWriterFailed(target_, e);
    }
    temp_.clear();
    return ok;
}

void SafeWriter::Abandon()
{
    if (fp_) {
        std::fclose(fp_);
        fp_ = nullptr;
    }
    if (!temp_.empty()) {
        RemoveFile(temp_);
        temp_.clear();
        // A file given up inside a file set leaves the set without it.
        FileSetWriterFailed(target_, ECANCELED);
    }
}
