/*
 * Exercises file and folder access on real files in temporary folders, from single path lookups up
 * to sets of files replaced together. The tests build on each other: path and open rules first,
 * then one file replaced through a temporary one, then file sets that hold back several
 * replacements and removals until a commit. A journal in the data folder records a set in
 * progress, and recovery later finishes or undoes what the journal describes. Failures are
 * provoked through global hooks, which a test must set back to nullptr so that later file calls in
 * the same process run normally.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "platform/files.h"
#include "platform/fileset.h"
#include "support/temp_dir.h"

TEST(Paths, BothSeparatorsAndAnyCaseFindTheSameFile)
{
    TempDir dir;
    ASSERT_TRUE(CreateFolder(dir.File("Data")));
    SkrivFileBytes(NativePath(dir.File("Data/akti.DAT")), "abc");
    for (const char* name : {"Data/akti.DAT", "data\\AKTI.dat", "DATA/Akti.Dat", "data\\akti.DAT", "Data/AKTI.dat"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(FileExists(dir.File(name)));
        EXPECT_EQ(FileSize(dir.File(name)), 3);
        int64_t size = 0;
        EXPECT_EQ(KindOfPath(dir.File(name), &size), PathKind::File);
        EXPECT_EQ(size, 3);
        std::string bytes;
        EXPECT_TRUE(LaesWholeFile(dir.File(name), bytes));
        EXPECT_EQ(bytes, "abc");
        FILE* f = OpenFile(dir.File(name), "rb");
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(OpenFileSize(f), 3);
        std::fclose(f);
    }
    // The name is the stored one less its last letter, so ignoring case must not turn into
    // matching a prefix.
    EXPECT_FALSE(FileExists(dir.File("data/akti.DA")));
    EXPECT_FALSE(FileExists(dir.File("Data/akti.DA")));
    EXPECT_FALSE(FileExists(dir.File("Data")));
    EXPECT_TRUE(FolderExists(dir.File("dAtA")));
    // A folder and a missing path both report size -1, so only the returned kind tells them apart.
    // The variable starts at 0 to show that the call itself writes the -1.
    int64_t size = 0;
    EXPECT_EQ(KindOfPath(dir.File("dAtA"), &size), PathKind::Folder);
    EXPECT_EQ(size, -1);
    EXPECT_EQ(KindOfPath(dir.File("Data/akti.DA"), &size), PathKind::None);
    EXPECT_EQ(size, -1);
}

TEST(Paths, JoinFolderAndBase)
{
    // FolderOf keeps the trailing separator, so folderOf followed by base gives the joined path
    // again: "/tmp/x/data/" and "akti.DAT" make "/tmp/x/data/akti.DAT".
    struct Case { const char* folder; const char* name; const char* folderOf; const char* base; };
    const Case cases[] = {
        {"C:\\karv\\", "ini\\karv.ini", "C:\\karv\\ini\\", "karv.ini"},
        {"/tmp/x/", "data/akti.DAT", "/tmp/x/data/", "akti.DAT"},
    };
    for (const auto& c : cases) {
        std::string p = JoinPath(c.folder, c.name);
        EXPECT_EQ(FolderOf(p), c.folderOf);
        EXPECT_EQ(BaseName(p), c.base);
    }
    // An empty folder must add no separator, otherwise the relative name "a" would become a path
    // from the root.
    EXPECT_EQ(JoinPath("", "a"), "a");
}

TEST(Files, CreateNestedFoldersTruncateRemoveAndList)
{
    TempDir dir;
    EXPECT_TRUE(CreateFolder(dir.File("a/b/c")));
    EXPECT_TRUE(FolderExists(dir.File("a\\b\\c")));
    ASSERT_TRUE(SkrivWholeFile(dir.File("a/b/f.txt"), "0123456789", 10));
    // Truncation finds the file in another case too and keeps the first 4 of its 10 bytes.
    EXPECT_TRUE(TruncateFile(dir.File("A/B/F.TXT"), 4));
    EXPECT_EQ(FileSize(dir.File("a/b/f.txt")), 4);
    auto names = ListFolder(dir.File("a/b"));
    // Sorted first, so the check does not depend on the order in which the file system lists the
    // entries.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"c", "f.txt"}));
    EXPECT_TRUE(MoveFileTo(dir.File("a/b/f.txt"), dir.File("a/g.txt")));
    EXPECT_FALSE(FileExists(dir.File("a/b/f.txt")));
    EXPECT_EQ(FileSize(dir.File("a/g.txt")), 4);
    EXPECT_TRUE(RemoveFile(dir.File("a/g.txt")));
    EXPECT_TRUE(RemoveFile(dir.File("a/g.txt")));   // already gone is fine
    // -1 means no file, which keeps a missing file distinct from an empty one of size 0.
    EXPECT_EQ(FileSize(dir.File("a/g.txt")), -1);
}

TEST(SafeWriter, ReplacesOnlyWhenCommitted)
{
    TempDir dir;
    std::string path = dir.File("t.DAT");
    ASSERT_TRUE(SkrivWholeFile(path, "old", 3));
    {
        SafeWriter w;
        ASSERT_TRUE(w.Open(path));
        ASSERT_TRUE(w.Write("new-and-longer", 14));
        EXPECT_EQ(LaesFileBytes(path), "old");   // nothing visible before the commit
        ASSERT_TRUE(w.Commit());
    }
    EXPECT_EQ(LaesFileBytes(path), "new-and-longer");
    {
        // This writer leaves its scope without Commit, so its end must discard the bytes written
        // and the temporary file that held them.
        SafeWriter w;
        ASSERT_TRUE(w.Open(path));
        w.Write("abandoned", 9);
    }
    EXPECT_EQ(LaesFileBytes(path), "new-and-longer");
    EXPECT_EQ(ListFolder(dir.Path()).size(), 1u) << "temporary files are cleaned up";
}

TEST(SafeWriter, FailedReplaceLeavesTheOldFile)
{
    TempDir dir;
    std::string path = dir.File("akti.DAT");
    ASSERT_TRUE(SkrivWholeFile(path, "previous", 8));
    // Returning false from the hook makes the replacement step fail after the new bytes were
    // written, the moment when both the old file and a temporary one could be left behind.
    gReplaceFaultHook = [](const std::string&) { return false; };
    bool ok = SkrivWholeFile(path, "half", 4);
    // Cleared before the checks, since the hook is global and would otherwise make later
    // replacements fail as well.
    gReplaceFaultHook = nullptr;
    EXPECT_FALSE(ok);
    EXPECT_EQ(LaesFileBytes(path), "previous");
    EXPECT_EQ(ListFolder(dir.Path()).size(), 1u);
}

// After a failed Open the writer stays failed: Write and Commit answer false too, so a caller that
// looks only at Commit still learns of the failure.
TEST(SafeWriter, FolderThatDoesNotExistFails)
{
    TempDir dir;
    SafeWriter w;
    EXPECT_FALSE(w.Open(dir.File("missing/x.dat")));
    EXPECT_FALSE(w.Write("x", 1));
    EXPECT_FALSE(w.Commit());
}

TEST(Files, CopyReplacesTarget)
{
    TempDir dir;
    ASSERT_TRUE(SkrivWholeFile(dir.File("a"), "first", 5));
    ASSERT_TRUE(SkrivWholeFile(dir.File("b"), "second!", 7));
    EXPECT_TRUE(CopyFileTo(dir.File("a"), dir.File("b")));
    EXPECT_EQ(LaesFileBytes(dir.File("b")), "first");
    // A missing source must be noticed before the target is touched; the next check shows that the
    // target still holds the earlier copy.
    EXPECT_FALSE(CopyFileTo(dir.File("none"), dir.File("b")));
    EXPECT_EQ(LaesFileBytes(dir.File("b")), "first");
}

TEST(Files, OnlyRegularFilesOpenAndNothingElseIsWaitedOn)
{
    TempDir dir;
    SkrivFileBytes(dir.File("fil.dat"), "abc");
    ASSERT_TRUE(CreateFolder(dir.File("mappe")));
    EXPECT_EQ(KindOfPath(dir.File("fil.dat")), PathKind::File);
    EXPECT_EQ(KindOfPath(dir.File("mappe")), PathKind::Folder);
    EXPECT_EQ(KindOfPath(dir.File("ingen")), PathKind::None);
    // Opening a folder for reading can succeed in the C library on some platforms, so the refusal
    // and its EISDIR have to come from OpenFile.
    EXPECT_EQ(OpenFile(dir.File("mappe"), "rb"), nullptr);
    EXPECT_EQ(errno, EISDIR);
#ifndef _WIN32
    // A pipe without a writer and a link to an endless device: refused at once.
    ASSERT_EQ(::mkfifo(dir.File("fifo.dat").c_str(), 0600), 0);
    ASSERT_EQ(::symlink("/dev/zero", dir.File("nul.dat").c_str()), 0);
    // The link's target does not exist, yet the link itself does, so its kind is Other and not
    // None.
    ASSERT_EQ(::symlink(dir.File("ingen").c_str(), dir.File("blind.dat").c_str()), 0);
    for (const char* navn : {"fifo.dat", "nul.dat"}) {
        SCOPED_TRACE(navn);
        EXPECT_EQ(KindOfPath(dir.File(navn)), PathKind::Other);
        for (const char* mode : {"rb", "r+b", "ab", "wb"}) {
            // Cleared on each round so that an error left by the previous mode cannot satisfy the
            // check below.
            errno = 0;
            EXPECT_EQ(OpenFile(dir.File(navn), mode), nullptr) << mode;
            // A pipe without a reader refuses a writer by itself (ENXIO).
            EXPECT_TRUE(errno == ENODEV || errno == ENXIO) << mode << " " << errno;
        }
        std::string bytes;
        EXPECT_FALSE(LaesWholeFile(dir.File(navn), bytes));
        EXPECT_FALSE(FileExists(dir.File(navn)));
        EXPECT_EQ(FileSize(dir.File(navn)), -1);
    }
    EXPECT_EQ(KindOfPath(dir.File("blind.dat")), PathKind::Other);
#endif
    FILE* f = OpenFile(dir.File("fil.dat"), "rb");
    ASSERT_NE(f, nullptr);
    std::fclose(f);
}

TEST(Files, TheOpenFaultHookMakesAFileUnreadable)
{
    TempDir dir;
    SkrivFileBytes(dir.File("akti.DAT"), "abc");
    // The hook answers with an errno value to fail the open with, or 0 to let it proceed. Only
    // paths containing "akti" fail here, so meda.DAT can still be written while the hook is set.
    gOpenFaultHook = [](const std::string& path, const char*) {
        return path.find("akti") != std::string::npos ? EACCES : 0;
    };
    std::string bytes;
    EXPECT_FALSE(LaesWholeFile(dir.File("akti.DAT"), bytes));
    EXPECT_EQ(errno, EACCES);
    EXPECT_TRUE(SkrivWholeFile(dir.File("meda.DAT"), "x", 1));
    gOpenFaultHook = nullptr;
    EXPECT_TRUE(LaesWholeFile(dir.File("akti.DAT"), bytes));
}

// The read into storage of its own gives the same bytes and answers as the read into a string:
// files of no bytes, of a few, and around the size of the read's chunks; a missing file and one
// that cannot be opened.
TEST(Files, AWholeFileReadIntoItsOwnStorageIsTheStringRead)
{
    TempDir dir;
    // 65535 and 65536 lie on either side of a 64 KiB boundary, and 200001 is three such blocks
    // plus 3393 bytes, which ends in a partly filled one.
    for (const size_t stoerrelse : {size_t(0), size_t(3), size_t(65535), size_t(65536), size_t(200001)}) {
        SCOPED_TRACE(stoerrelse);
        std::string indhold(stoerrelse, '\0');
        // The pattern repeats every 23 bytes, which does not divide 65536: byte 0 is 'a' but byte
        // 65536 is 'j'. A block read twice or put in the wrong place therefore changes the
        // content.
        for (size_t i = 0; i < stoerrelse; ++i) indhold[i] = char('a' + i % 23);
        ASSERT_TRUE(SkrivWholeFile(dir.File("f.dat"), indhold.data(), indhold.size()));
        FilBytes fil;
        ASSERT_TRUE(LaesWholeFile(dir.File("f.dat"), fil));
        EXPECT_TRUE(fil.View() == indhold);
    }
    FilBytes fil;
    EXPECT_FALSE(LaesWholeFile(dir.File("ingen.dat"), fil));
    EXPECT_EQ(fil.size, 0u);
    gOpenFaultHook = [](const std::string&, const char*) { return EACCES; };
    EXPECT_FALSE(LaesWholeFile(dir.File("f.dat"), fil));
    gOpenFaultHook = nullptr;
}

namespace {

// Starts each test with three old files in two folders. The journal lies in data, so a listing of
// that folder also shows whether the journal or a temporary file was left behind.
struct FileSetTest : ::testing::Test {
    TempDir dir;
    std::string Jnl() const { return dir.File("data/gem.jnl"); }
    // Also called by tests that loop, to put the old contents back between rounds. The folders
    // then exist already, so CreateFolder has to succeed on them; files added by a round are not
    // removed here.
    void SetUp() override
    {
        ASSERT_TRUE(CreateFolder(dir.File("data")));
        ASSERT_TRUE(CreateFolder(dir.File("ini")));
        SkrivFileBytes(dir.File("data/a.DAT"), "gammel a");
        SkrivFileBytes(dir.File("data/b.DAT"), "gammel b");
        SkrivFileBytes(dir.File("ini/c.ini"), "gammel c");
    }
    std::vector<std::string> Names(const char* folder) const
    {
        auto n = ListFolder(dir.File(folder));
        std::sort(n.begin(), n.end());
        return n;
    }
};

}  // namespace

TEST_F(FileSetTest, NothingIsReplacedBeforeTheCommitAndEverythingAfterIt)
{
    {
        // The set is not passed to the writes below: while it lives, SkrivWholeFile on this thread
        // joins it by itself.
        FileSet set(dir.Path(), Jnl());
        ASSERT_TRUE(SkrivWholeFile(dir.File("data/a.DAT"), "ny a", 4));
        ASSERT_TRUE(SkrivWholeFile(dir.File("ini/c.ini"), "ny c", 4));
        ASSERT_TRUE(SkrivWholeFile(dir.File("data/ny.DAT"), "ny", 2));
        ASSERT_TRUE(set.Remove(dir.File("data/b.DAT")));
        // LaesFileBytes shows what is on disk, still the old bytes, whereas LaesWholeFile below
        // answers with the pending ones.
        EXPECT_EQ(LaesFileBytes(dir.File("data/a.DAT")), "gammel a");
        // This thread already reads what the set will put in place.
        std::string b;
        EXPECT_TRUE(LaesWholeFile(dir.File("data/A.dat"), b));
        EXPECT_EQ(b, "ny a");
        EXPECT_FALSE(FileExists(dir.File("data/b.DAT")));
        EXPECT_EQ(FileSize(dir.File("data/ny.DAT")), 2);
        EXPECT_TRUE(FileExists(Jnl()));
        ASSERT_TRUE(set.Commit());
        // Three writes and one removal; a removal counts as an entry like a written file.
        EXPECT_EQ(set.Count(), 4u);
    }
    EXPECT_EQ(LaesFileBytes(dir.File("data/a.DAT")), "ny a");
    EXPECT_EQ(LaesFileBytes(dir.File("ini/c.ini")), "ny c");
    EXPECT_EQ(LaesFileBytes(dir.File("data/ny.DAT")), "ny");
    EXPECT_EQ(Names("data"), (std::vector<std::string>{"a.DAT", "ny.DAT"}));
    EXPECT_EQ(Names("ini"), (std::vector<std::string>{"c.ini"}));
}

TEST_F(FileSetTest, AFailureOrAnAbandonReplacesNothingAndLeavesNoNewFile)
{
    for (int maade = 0; maade < 3; ++maade) {
        SCOPED_TRACE(maade);
        SetUp();
        {
            FileSet set(dir.Path(), Jnl());
            ASSERT_TRUE(SkrivWholeFile(dir.File("data/a.DAT"), "ny a", 4));
            if (maade == 0) {
                // Only the write to c.ini fails. The earlier write of a.DAT went well, but one
                // failed member must make the whole set refuse to commit.
                gReplaceFaultHook = [](const std::string& t) { return t.find("c.ini") == std::string::npos; };
                EXPECT_FALSE(SkrivWholeFile(dir.File("ini/c.ini"), "ny c", 4));
                gReplaceFaultHook = nullptr;
                EXPECT_FALSE(set.Commit());
            } else if (maade == 1) {
                // A set inside it gives up: the whole set fails.
                FileSet indre(dir.Path(), Jnl());
                EXPECT_TRUE(indre.Joined());
                ASSERT_TRUE(SkrivWholeFile(dir.File("ini/c.ini"), "ny c", 4));
                indre.Abandon();
                EXPECT_TRUE(set.Failed());
                EXPECT_FALSE(set.Commit());
            }
            // maade 2: the set ends without a commit.
        }
        EXPECT_EQ(LaesFileBytes(dir.File("data/a.DAT")), "gammel a");
        EXPECT_EQ(LaesFileBytes(dir.File("ini/c.ini")), "gammel c");
        EXPECT_EQ(Names("data"), (std::vector<std::string>{"a.DAT", "b.DAT"}));
        EXPECT_EQ(Names("ini"), (std::vector<std::string>{"c.ini"}));
    }
}

TEST_F(FileSetTest, AJoinedSetIsCommittedByTheOuterOne)
{
    FileSet ydre(dir.Path(), Jnl());
    {
        FileSet indre(dir.Path(), Jnl());
        ASSERT_TRUE(SkrivWholeFile(dir.File("data/a.DAT"), "ny a", 4));
        // The inner commit succeeds without replacing anything; it only leaves its files to the
        // outer set, as the unchanged a.DAT below shows.
        EXPECT_TRUE(indre.Commit());
    }
    EXPECT_EQ(LaesFileBytes(dir.File("data/a.DAT")), "gammel a");
    ASSERT_TRUE(ydre.Commit());
    EXPECT_EQ(LaesFileBytes(dir.File("data/a.DAT")), "ny a");
    // Checked while the outer set still lives, so it is Commit that removes the journal and not
    // the end of the set.
    EXPECT_FALSE(FileExists(Jnl()));
}

// Journals as a set stopped at some moment leaves them: a complete one is carried out, an
// incomplete one undone, and a set cannot start while one is there.
TEST_F(FileSetTest, AStoppedSetIsRolledForwardOrBack)
{
    // In a journal, N gives a suffix and a target: "N .tmp7_0 data/a.DAT" means that
    // data/a.DAT.tmp7_0 replaces data/a.DAT. R names a file to remove, and END gives the number of
    // entries. A null b means that b.DAT must be gone afterwards.
    struct Case {
        const char* hvad;
        std::string journal;
        FileSetRecovery udfald;
        const char* a;
        const char* b;
        bool tmpAGone;    // the new file of a.DAT that the journal names is gone
    };
    // In the second case .tmp7_1 is not on disk, which counts as a already replaced: a.DAT is left
    // as it is and only b.DAT changes. The unnamed .tmp7_0 of a.DAT stays. "END 1" without its
    // newline counts as cut, and a cut heading names no files, so nothing is cleaned up.
    const Case cases[] = {
        {"complete, nothing replaced yet", "FILESET 1\nN .tmp7_0 data/a.DAT\nR data/b.DAT\nEND 2\n",
         FileSetRecovery::RolledForward, "ny a", nullptr, true},
        {"complete, a already replaced", "FILESET 1\nN .tmp7_1 data/a.DAT\nN .tmp7_0 data/b.DAT\nEND 2\n",
         FileSetRecovery::RolledForward, "gammel a", "ny b", false},
        {"no end line", "FILESET 1\nN .tmp7_0 data/a.DAT\nR data/b.DAT\n", FileSetRecovery::RolledBack,
         "gammel a", "gammel b", true},
        {"end line cut", "FILESET 1\nN .tmp7_0 data/a.DAT\nEND 1", FileSetRecovery::RolledBack, "gammel a",
         "gammel b", true},
        {"wrong count", "FILESET 1\nN .tmp7_0 data/a.DAT\nEND 2\n", FileSetRecovery::RolledBack, "gammel a",
         "gammel b", true},
        {"heading cut", "FILE", FileSetRecovery::RolledBack, "gammel a", "gammel b", false},
        {"complete, naming a file outside", "FILESET 1\nN .tmp7_0 ../a.DAT\nEND 1\n", FileSetRecovery::Failed,
         "gammel a", "gammel b", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hvad);
        SetUp();
        SkrivFileBytes(dir.File("data/a.DAT.tmp7_0"), "ny a");
        SkrivFileBytes(dir.File("data/b.DAT.tmp7_0"), "ny b");
        SkrivFileBytes(Jnl(), c.journal);
        {
            FileSet blokeret(dir.Path(), Jnl());
            EXPECT_TRUE(blokeret.Failed());
            EXPECT_EQ(blokeret.Error(), EEXIST);
            // A write under the blocked set must fail and not fall back to replacing the file
            // directly, which would change a file the old journal still covers.
            EXPECT_FALSE(SkrivWholeFile(dir.File("data/a.DAT"), "x", 1));
        }
        EXPECT_TRUE(FileExists(Jnl()));
        int filer = -1, fejl = 0;
        std::string sti;
        EXPECT_EQ(RecoverFileSet(dir.Path(), Jnl(), &filer, &sti, &fejl), c.udfald);
        if (c.udfald == FileSetRecovery::Failed) {
            EXPECT_EQ(fejl, EINVAL);
            EXPECT_TRUE(FileExists(Jnl()));
            // A refused journal stays in place after recovery, so it is removed by hand; the last
            // check of the test needs a folder without one.
            RemoveFile(Jnl());
        } else {
            EXPECT_FALSE(FileExists(Jnl()));
        }
        EXPECT_EQ(LaesFileBytes(dir.File("data/a.DAT")), c.a);
        EXPECT_EQ(FileExists(dir.File("data/b.DAT")), c.b != nullptr);
        if (c.b) {
            EXPECT_EQ(LaesFileBytes(dir.File("data/b.DAT")), c.b);
        }
        EXPECT_EQ(FileExists(dir.File("data/a.DAT.tmp7_0")), !c.tmpAGone);
        // Some cases leave these files behind and SetUp does not delete them. RemoveFile accepts a
        // file already gone, so one cleanup serves every case.
        RemoveFile(dir.File("data/a.DAT.tmp7_0"));
        RemoveFile(dir.File("data/b.DAT.tmp7_0"));
    }
    int filer = -1, fejl = 0;
    std::string sti;
    EXPECT_EQ(RecoverFileSet(dir.Path(), Jnl(), &filer, &sti, &fejl), FileSetRecovery::None);
}
