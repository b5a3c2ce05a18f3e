/*
 * Groups file replacements and removals behind a journal, so that a stopped commit can be finished
 * or undone. Announce and Remove turn each change into an Entry, and Note appends its line to the
 * journal; Ready marks an announced file as complete. Commit needs every new file ready, then
 * writes the END line, replaces and removes the targets and deletes the journal. RecoverFileSet
 * parses the same lines without a FileSet object. The free functions at the end reach the open set
 * through a thread-local pointer, and a joined set passes its work on to the outer one.
 */
#include "platform/fileset.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/files.h"
#include "platform/files_impl.h"

std::function<bool(int done)> gFileSetStopHook;

namespace {

thread_local FileSet* tAaben = nullptr;   // the outermost set open on this thread

const char kHoved[] = "FILESET 1";

// Callers clear errno before the calls they judge, so a zero here means that the failing call left
// no number and the fallback is reported instead.
int ErrnoOr(int fallback) { return errno != 0 ? errno : fallback; }

bool IsSep(char c) { return c == '/' || c == '\\'; }

// Only the letters A to Z are folded on Windows, and the two separators count as equal there;
// elsewhere the bytes must match exactly.
bool SammeTegn(char a, char b)
{
#ifdef _WIN32
    // Windows compares file names without regard to case.
    auto lav = [](char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; };
    if (IsSep(a) && IsSep(b)) return true;
    return lav(a) == lav(b);
#else
    return a == b;
#endif
}

bool StarterMed(const std::string& s, const std::string& start)
{
    if (s.size() < start.size()) return false;
    for (size_t i = 0; i < start.size(); ++i)
        if (!SammeTegn(s[i], start[i])) return false;
    return true;
}

// Two names relative to the folder name the same file.
bool SammeNavn(const std::string& a, const std::string& b)
{
    return a.size() == b.size() && StarterMed(a, b);
}

bool KunCifre(const std::string& s)
{
    return !s.empty() && s.find_first_not_of("0123456789") == std::string::npos;
}

// The suffix of a new file written by SafeWriter: ".tmp<process>_<n>".
bool GyldigEndelse(const std::string& e)
{
    // With ".tmp12_3" the underscore is at 6, which leaves "12" and "3" to check. ".tmp_3" fails
    // on the empty first number, and ".tmp1_2_3" on the underscore left in the second.
    if (e.compare(0, 4, ".tmp") != 0) return false;
    const size_t u = e.find('_', 4);
    return u != std::string::npos && KunCifre(e.substr(4, u - 4)) && KunCifre(e.substr(u + 1));
}

// A name relative to the folder that stays inside it.
bool GyldigRelativ(const std::string& rel)
{
    // A colon is refused because on Windows it can introduce a drive, which would lead out of the
    // folder.
    if (rel.empty() || IsSep(rel[0]) || rel.find(':') != std::string::npos) return false;
    size_t i = 0;
    // The bound includes the size itself, so a trailing separator yields one more, empty
    // component: "a/" gives "a" and then "", and is refused.
    while (i <= rel.size()) {
        size_t j = i;
        while (j < rel.size() && !IsSep(rel[j])) ++j;
        const std::string del = rel.substr(i, j - i);
        if (del.empty() || del == "." || del == "..") return false;
        i = j + 1;
    }
    // A line break in a name would split its journal line in two.
    return rel.find('\n') == std::string::npos && rel.find('\r') == std::string::npos;
}

std::string Linje(const FileSet::Entry& e)
{
    // The suffix stands before the name because it holds no space while the name may: "N .tmp12_3
    // sub/my file.txt" is split again at the first space after the kind.
    return e.kind == 'N' ? "N " + e.suffix + " " + e.rel + "\n" : "R " + e.rel + "\n";
}

// One line of a journal; false when it is no entry.
bool LaesPost(const std::string& linje, FileSet::Entry& e)
{
    if (linje.size() < 3 || linje[1] != ' ') return false;
    e.kind = linje[0];
    if (e.kind == 'N') {
        const size_t mellem = linje.find(' ', 2);
        if (mellem == std::string::npos) return false;
        e.suffix = linje.substr(2, mellem - 2);
        e.rel = linje.substr(mellem + 1);
        return GyldigEndelse(e.suffix) && GyldigRelativ(e.rel);
    }
    if (e.kind == 'R') {
        e.suffix.clear();
        e.rel = linje.substr(2);
        return GyldigRelativ(e.rel);
    }
    return false;
}

std::string MappeMedSep(const std::string& folder)
{
    std::string f = NativePath(folder);
    // The closing separator keeps the prefix test in Relative honest: "data/" does not match
    // "database/x", as "data" would.
    if (f.empty() || !IsSep(f.back())) f += kPathSep;
    return f;
}

}  // namespace

FileSet::FileSet(const std::string& folder, const std::string& journal)
{
    // A joined set keeps neither folder nor journal of its own; both arguments are ignored and
    // Root() leads to the outer set.
    if (tAaben) {
        outer_ = tAaben;
        return;
    }
    folder_ = MappeMedSep(folder);
    journal_ = NativePath(journal);
    tAaben = this;
    // The set still registers itself when the journal path is taken, so writers under the folder
    // fail with it instead of replacing their files one by one.
    if (KindOfNativePath(journal_) != PathKind::None) Fail(journal_, EEXIST);
}

FileSet::~FileSet()
{
    if (outer_) {
        // Leaving the scope without Commit or Abandon counts as giving up, for instance on an
        // early return, and takes the outer set down too.
        if (!done_) outer_->Fail(outer_->journal_, ECANCELED);
        return;
    }
    if (!done_ && !keep_) Abandon();
    if (jf_) std::fclose(jf_);
    tAaben = nullptr;
}

bool FileSet::Failed() const { return Root()->failed_; }
std::string FileSet::ErrorPath() const { return Root()->errorPath_; }
int FileSet::Error() const { return Root()->error_; }
size_t FileSet::Count() const { return Root()->entries_.size(); }

void FileSet::Fail(const std::string& path, int error)
{
    // Later failures often follow from the first, so only the first path and number are kept.
    if (failed_) return;
    failed_ = true;
    errorPath_ = path;
    error_ = error;
}

bool FileSet::Relative(const std::string& nativePath, std::string* rel) const
{
    // The folder itself is no member of the set. With the folder "/d/", "/d/s/a.txt" gives
    // "s/a.txt".
    if (!StarterMed(nativePath, folder_) || nativePath.size() == folder_.size()) return false;
    *rel = nativePath.substr(folder_.size());
    for (char& c : *rel)
        if (c == '\\') c = '/';
    return GyldigRelativ(*rel);
}

bool FileSet::Note(const Entry& e)
{
    if (failed_) return false;
    errno = 0;
    // The journal is created with the first entry, so a set that changes nothing leaves no trace
    // on disk. ownJournal_ is set even if the heading then fails, which lets Abandon remove the
    // partial file.
    if (!jf_) {
        jf_ = OpenNewFile(journal_);
        ownJournal_ = jf_ != nullptr;
        if (!jf_ || std::fputs(kHoved, jf_) < 0 || std::fputc('\n', jf_) < 0) {
            Fail(journal_, ErrnoOr(EIO));
            return false;
        }
    }
    const std::string l = Linje(e);
    // The flush hands the line to the system before the caller may create its file, so a process
    // that stops afterwards leaves no new file unnamed. Forcing it to disk waits for Commit.
    if (std::fwrite(l.data(), 1, l.size(), jf_) != l.size() || std::fflush(jf_) != 0) {
        Fail(journal_, ErrnoOr(EIO));
        return false;
    }
    // A file written twice keeps its last new file; the earlier one goes at once.
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
        if (!SammeNavn(it->rel, e.rel)) continue;
        // An earlier file that is not ready is left alone here; only its entry is dropped.
        if (it->kind == 'N' && it->ready) RemoveFile(Target(*it) + it->suffix);
        entries_.erase(it);
        break;
    }
    entries_.push_back(e);
    return true;
}

std::string FileSet::Target(const Entry& e) const
{
    return e.native.empty() ? NativePath(folder_ + e.rel) : e.native;
}

bool FileSet::Announce(const std::string& nativeTarget, const std::string& nativeTemp, bool* failed)
{
    FileSet* root = Root();
    *failed = false;
    std::string rel;
    // The suffix is what follows the target in the new file's path, so the one must begin with the
    // other. False with *failed clear means that the set does not take part in this write.
    if (!root->Relative(nativeTarget, &rel) || !StarterMed(nativeTemp, nativeTarget)) return false;
    Entry e{'N', nativeTemp.substr(nativeTarget.size()), rel, nativeTarget};
    // Recovery applies the same test when it reads the line, so a suffix it would reject is never
    // noted.
    if (!GyldigEndelse(e.suffix)) return false;
    if (!root->Note(e)) {
        *failed = true;
        return false;
    }
    return true;
}

void FileSet::Ready(const std::string& nativeTarget, const std::string& nativeTemp)
{
    // The suffix must match as well as the target, so only the entry announced for this very file
    // becomes ready.
    for (Entry& e : Root()->entries_)
        if (e.kind == 'N' && e.native == nativeTarget && nativeTarget + e.suffix == nativeTemp) e.ready = true;
}

bool FileSet::Pending(const std::string& nativeTarget, std::string* newFile, bool* removed) const
{
    const FileSet* root = Root();
    std::string rel;
    if (!root->Relative(nativeTarget, &rel)) return false;
    for (auto it = root->entries_.rbegin(); it != root->entries_.rend(); ++it) {
        // A file still being written is passed over, and reads go on finding the target as it
        // stands.
        if (!SammeNavn(it->rel, rel) || (it->kind == 'N' && !it->ready)) continue;
        *removed = it->kind == 'R';
        if (!*removed) *newFile = nativeTarget + it->suffix;
        return true;
    }
    return false;
}

void FileSet::WriterFailed(const std::string& nativeTarget, int error)
{
    FileSet* root = Root();
    std::string rel;
    if (root->Relative(nativeTarget, &rel)) root->Fail(nativeTarget, error);
}

bool FileSet::Remove(const std::string& path)
{
    FileSet* root = Root();
    std::string rel;
    if (!root->Relative(NativePath(path), &rel)) {
        // Unlike Announce, which lets an outside target pass, a removal outside the folder fails
        // the whole set.
        root->Fail(NativePath(path), EINVAL);
        return false;
    }
    // Nothing is deleted yet; the target goes only when Commit reaches this entry.
    return root->Note(Entry{'R', std::string(), rel, NativePath(path)});
}

void FileSet::Abandon()
{
    if (outer_) {
        done_ = true;
        outer_->Fail(outer_->journal_, ECANCELED);
        return;
    }
    // Once keep_ is set, the journal and the new files are what recovery works from and must stay.
    if (keep_) return;
    if (jf_) {
        std::fclose(jf_);
        jf_ = nullptr;
    }
    // The new files go before the journal, so a stop in between leaves a journal that still names
    // the rest. A journal that this set did not create is left where it was.
    for (const Entry& e : entries_)
        if (e.kind == 'N') RemoveFile(Target(e) + e.suffix);
    entries_.clear();
    if (ownJournal_) RemoveFile(journal_);
    done_ = true;
}

bool FileSet::Commit()
{
    if (outer_) {
        done_ = true;
        return !outer_->failed_;
    }
    // After a failed replacement done_ is still false, so a second Commit takes the next branch,
    // where keep_ stops Abandon from removing anything.
    if (done_) return !failed_;
    if (failed_) {
        Abandon();
        return false;
    }
    // Past this point jf_ is open, since an entry exists only after Note has opened the journal.
    if (entries_.empty()) {
        Abandon();
        return true;
    }
    for (const Entry& e : entries_) {
        if (e.kind == 'N' && !e.ready) {
            // A new file that was never completed: the set cannot be whole.
            Fail(Target(e), ECANCELED);
            Abandon();
            return false;
        }
    }
    // The entries reach the disk before the line that makes the journal complete.
    errno = 0;
    bool ok = std::fflush(jf_) == 0 && SyncFile(jf_);
    if (ok && gFileSetStopHook && !gFileSetStopHook(-1)) return Stop();
    const std::string slut = "END " + std::to_string(entries_.size()) + "\n";
    ok = ok && std::fwrite(slut.data(), 1, slut.size(), jf_) == slut.size() && std::fflush(jf_) == 0 &&
         SyncFile(jf_);
    // fclose stands first so that the file is closed even when an earlier step failed.
    ok = std::fclose(jf_) == 0 && ok;
    jf_ = nullptr;
    // The journal's own folder entry must be durable before the first target changes, or a power
    // loss could leave replaced files and no journal.
    ok = ok && SyncFolderOf(journal_);
    if (!ok) {
        Fail(journal_, ErrnoOr(EIO));
        Abandon();
        return false;
    }
    // From here on the set is decided: what cannot be done now is done by RecoverFileSet.
    int gjorte = 0;
    for (const Entry& e : entries_) {
        if (gFileSetStopHook && !gFileSetStopHook(gjorte++)) return Stop();
        const std::string maal = Target(e);
        errno = 0;
        // RemoveFile is true when the file is already gone, so removing a missing target does not
        // fail the set.
        const bool gjort = e.kind == 'N' ? ReplaceWithTemp(maal + e.suffix, maal) : RemoveFile(maal);
        if (!gjort) {
            Fail(maal, ErrnoOr(EIO));
            // Without this the destructor would call Abandon and delete the new files not yet in
            // place.
            keep_ = true;
            return false;
        }
    }
    // The journal goes last: until then a stop can still be completed by recovery.
    RemoveFile(journal_);
    SyncFolderOf(journal_);
    done_ = true;
    return true;
}

bool FileSet::Stop()
{
    if (jf_) {
        std::fclose(jf_);
        jf_ = nullptr;
    }
    // Keeps the destructor from tidying up, so that a test finds the disk as a stopped process
    // would leave it.
    keep_ = true;
    Fail(journal_, EINTR);
    return false;
}

bool FileSetAnnounce(const std::string& nativeTarget, const std::string& nativeTemp, bool* failed)
{
    *failed = false;
    return tAaben && tAaben->Announce(nativeTarget, nativeTemp, failed);
}

void FileSetReady(const std::string& nativeTarget, const std::string& nativeTemp)
{
    if (tAaben) tAaben->Ready(nativeTarget, nativeTemp);
}

bool FileSetIsOpen() { return tAaben != nullptr; }

void FileSetWriterFailed(const std::string& nativeTarget, int error)
{
    if (tAaben) tAaben->WriterFailed(nativeTarget, error);
}

bool FileSetPending(const std::string& nativeTarget, std::string* newFile, bool* removed)
{
    return tAaben && tAaben->Pending(nativeTarget, newFile, removed);
}

FileSetRecovery RecoverFileSet(const std::string& folder, const std::string& journal, int* files,
                               std::string* errorPath, int* error)
{
    *files = 0;
    errorPath->clear();
    *error = 0;
    const std::string mappe = MappeMedSep(folder);
    const std::string jnl = NativePath(journal);
    const PathKind slags = KindOfNativePath(jnl);
    if (slags == PathKind::None) return FileSetRecovery::None;
    std::string indhold;
    errno = 0;
    if (slags != PathKind::File || !LaesWholeFile(jnl, indhold)) {
        *errorPath = jnl;
        *error = slags == PathKind::Folder ? EISDIR : slags == PathKind::Other ? ENODEV : ErrnoOr(EIO);
        return FileSetRecovery::Failed;
    }

    // Whole lines only: the first is the heading, the entries follow, and "END <n>" as the
    // last line, with n the number of entries, makes the journal complete.
    std::vector<FileSet::Entry> poster;
    size_t linjer = 0;
    bool fuldstaendig = false, ugyldig = false;
    size_t pos = 0;
    bool hoved = true;
    while (pos < indhold.size()) {
        const size_t nl = indhold.find('\n', pos);
        // A last line without its line break was cut off in writing and is ignored; a torn "END 3"
        // therefore does not complete the journal.
        if (nl == std::string::npos) break;
        const std::string linje = indhold.substr(pos, nl - pos);
        pos = nl + 1;
        if (hoved) {
            // A journal cut off before its heading was whole names no entries and ends in the roll
            // back with only itself to remove.
            if (linje != kHoved) break;
            hoved = false;
            continue;
        }
        if (linje.compare(0, 4, "END ") == 0) {
            // END counts only as the very last line and with the number of entry lines read,
            // invalid ones included: two lines need "END 2".
            fuldstaendig = pos == indhold.size() && linje.substr(4) == std::to_string(linjer);
            break;
        }
        ++linjer;
        FileSet::Entry e;
        if (LaesPost(linje, e))
            poster.push_back(e);
        else
            ugyldig = true;
    }
    *files = int(poster.size());

    if (fuldstaendig) {
        // An invalid line blocks only a complete journal; in an incomplete one it is skipped and
        // the valid entries are still rolled back.
        if (ugyldig) {
            // A complete journal naming files outside the folder is not ours to carry out.
            *errorPath = jnl;
            *error = EINVAL;
            return FileSetRecovery::Failed;
        }
        // Each step may be repeated: a target already removed counts as success and a new file
        // already moved is skipped, so a recovery that was itself stopped can run again.
        for (const FileSet::Entry& e : poster) {
            // The suffix is added after the target is resolved, so the new file is sought beside
            // the target's existing spelling.
            const std::string maal = NativePath(mappe + e.rel);
            errno = 0;
            bool ok = true;
            if (e.kind == 'R') {
                ok = RemoveFile(maal);
            } else if (KindOfNativePath(maal + e.suffix) == PathKind::File) {
                ok = ReplaceWithTemp(maal + e.suffix, maal);
            }
            // A new file that is gone was put in place before the stop (or replaced by a
            // later new file of the same target).
            if (!ok) {
                *errorPath = maal;
                *error = ErrnoOr(EIO);
                return FileSetRecovery::Failed;
            }
        }
        if (!RemoveFile(jnl)) {
            *errorPath = jnl;
            *error = ErrnoOr(EIO);
            return FileSetRecovery::Failed;
        }
        SyncFolderOf(jnl);
        return FileSetRecovery::RolledForward;
    }
    for (const FileSet::Entry& e : poster)
        if (e.kind == 'N') RemoveFile(NativePath(mappe + e.rel) + e.suffix);
    if (!RemoveFile(jnl)) {
        *errorPath = jnl;
        *error = ErrnoOr(EIO);
        return FileSetRecovery::Failed;
    }
    SyncFolderOf(jnl);
    return FileSetRecovery::RolledBack;
}
