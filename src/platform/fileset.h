// Files replaced as one.
//
// While a FileSet is open on a thread, every SafeWriter of that thread whose file lies under
// the set's folder notes its new file in the set's journal before it creates it, and leaves it
// beside the old one when it is committed; reads on that thread (OpenFile, LaesWholeFile, FileSize,
// FileExists, KindOfPath) already see the new files. Commit flushes the journal, marks it
// complete, puts every new file in place, carries out the removals and removes the journal.
//
// A process stopped at any moment leaves no journal, an incomplete one (nothing was replaced
// yet) or a complete one. RecoverFileSet then removes the new files of an incomplete journal
// (roll back) or puts the rest of a complete one in place (roll forward): afterwards every
// file of the set is the old one, or every one is the new one.
//
// A SafeWriter of a file under the folder that fails or is given up fails the set: a set is
// never put in place with one of its files missing.
//
// A set opened while another is open on the same thread joins it: the outer set's Commit
// decides for both, and a joined set that is abandoned fails the outer one.
#pragma once

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

class FileSet {
public:
    // folder: every file of the set lies under it (the journal names files relative to it);
    // journal: the journal's path, under folder. A journal that is already there is never
    // overwritten: the set fails (EEXIST) until RecoverFileSet has dealt with it.
    FileSet(const std::string& folder, const std::string& journal);
    ~FileSet();   // abandons a set that was not committed
    FileSet(const FileSet&) = delete;
    FileSet& operator=(const FileSet&) = delete;

    // The file is removed when the set is committed; false when it lies outside the folder
    // or the journal cannot be written.
    bool Remove(const std::string& path);
    // Puts every new file in place. False when the set had failed (then nothing is replaced
    // and the new files are removed) or a replacement failed after the journal was complete
    // (then the journal stays for RecoverFileSet). A joined set only tells whether the outer
    // set has failed so far.
    bool Commit();
    // Removes every new file and the journal: nothing is replaced.
    void Abandon();

    bool Joined() const { return outer_ != nullptr; }
    bool Failed() const;
    // The file and the system error number of the first failure ("" and 0 when none).
    std::string ErrorPath() const;
    int Error() const;
    // The number of files the set replaces or removes.
    size_t Count() const;

    // Used by the file layer (through platform/files_impl.h).
    struct Entry {
        char kind;            // 'N': a new file beside its target; 'R': the target is removed
        std::string suffix;   // the new file is the target's path followed by this
        std::string rel;      // the target relative to the folder, with '/'
        std::string native;   // the target as the system spells it (known inside a run)
        bool ready = false;   // the new file is complete (inside a run)
    };
    bool Announce(const std::string& nativeTarget, const std::string& nativeTemp, bool* failed);
    void Ready(const std::string& nativeTarget, const std::string& nativeTemp);
    bool Pending(const std::string& nativeTarget, std::string* newFile, bool* removed) const;
    void WriterFailed(const std::string& nativeTarget, int error);

private:
    FileSet* Root() { return outer_ ? outer_ : this; }
    const FileSet* Root() const { return outer_ ? outer_ : this; }
    bool Relative(const std::string& nativePath, std::string* rel) const;
    bool Note(const Entry& e);
    std::string Target(const Entry& e) const;
    void Fail(const std::string& path, int error);
    bool Stop();

    std::string folder_;   // native, ending in a separator
    std::string journal_;  // native
    FileSet* outer_ = nullptr;
    FILE* jf_ = nullptr;
    std::vector<Entry> entries_;
    bool failed_ = false;
    bool done_ = false;    // committed or abandoned
    bool keep_ = false;    // a replacement failed after the commit point: leave all for recovery
    bool ownJournal_ = false;   // this set created the journal
    std::string errorPath_;
    int error_ = 0;
};

// Test hook: asked by Commit before it makes the journal complete (done = -1) and before each
// replacement (done = the replacements made so far); false stops the commit there as a
// process stopped at that moment would: the journal and the new files stay as they are.
extern std::function<bool(int done)> gFileSetStopHook;

// Whether a file set is open on this thread.
bool FileSetIsOpen();

enum class FileSetRecovery { None, RolledBack, RolledForward, Failed };
// Deals with a journal left behind by a set that was stopped (see above). files: the number
// of files the journal names. On Failed, errorPath and error tell what could not be done; the
// journal then stays.
FileSetRecovery RecoverFileSet(const std::string& folder, const std::string& journal, int* files,
                               std::string* errorPath, int* error);
