#include <gtest/gtest.h>

#include <algorithm>

#include "platform/files.h"
#include "support/temp_dir.h"

TEST(Paths, BothSeparatorsAndAnyCaseFindTheSameFile)
{
    TempDir dir;
    ASSERT_TRUE(CreateFolder(dir.File("Data")));
    WriteFileBytes(NativePath(dir.File("Data/akti.DAT")), "abc");
    for (const char* name : {"Data/akti.DAT", "data\\AKTI.dat", "DATA/Akti.Dat", "data\\akti.DAT"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(FileExists(dir.File(name)));
        EXPECT_EQ(FileSize(dir.File(name)), 3);
        std::string bytes;
        EXPECT_TRUE(ReadWholeFile(dir.File(name), bytes));
        EXPECT_EQ(bytes, "abc");
    }
    EXPECT_FALSE(FileExists(dir.File("data/akti.DA")));
    EXPECT_FALSE(FileExists(dir.File("Data")));
    EXPECT_TRUE(FolderExists(dir.File("dAtA")));
}

TEST(Paths, JoinFolderAndBase)
{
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
    EXPECT_EQ(JoinPath("", "a"), "a");
}

TEST(Files, CreateNestedFoldersTruncateRemoveAndList)
{
    TempDir dir;
    EXPECT_TRUE(CreateFolder(dir.File("a/b/c")));
    EXPECT_TRUE(FolderExists(dir.File("a\\b\\c")));
    ASSERT_TRUE(WriteWholeFile(dir.File("a/b/f.txt"), "0123456789", 10));
    EXPECT_TRUE(TruncateFile(dir.File("A/B/F.TXT"), 4));
    EXPECT_EQ(FileSize(dir.File("a/b/f.txt")), 4);
    auto names = ListFolder(dir.File("a/b"));
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"c", "f.txt"}));
    EXPECT_TRUE(MoveFileTo(dir.File("a/b/f.txt"), dir.File("a/g.txt")));
    EXPECT_FALSE(FileExists(dir.File("a/b/f.txt")));
    EXPECT_EQ(FileSize(dir.File("a/g.txt")), 4);
    EXPECT_TRUE(RemoveFile(dir.File("a/g.txt")));
    EXPECT_TRUE(RemoveFile(dir.File("a/g.txt")));   // already gone is fine
    EXPECT_EQ(FileSize(dir.File("a/g.txt")), -1);
}

TEST(SafeWriter, ReplacesOnlyWhenCommitted)
{
    TempDir dir;
    std::string path = dir.File("t.DAT");
    ASSERT_TRUE(WriteWholeFile(path, "old", 3));
    {
        SafeWriter w;
        ASSERT_TRUE(w.Open(path));
        ASSERT_TRUE(w.Write("new-and-longer", 14));
        EXPECT_EQ(ReadFileBytes(path), "old");   // nothing visible before the commit
        ASSERT_TRUE(w.Commit());
    }
    EXPECT_EQ(ReadFileBytes(path), "new-and-longer");
    {
        SafeWriter w;
        ASSERT_TRUE(w.Open(path));
        w.Write("abandoned", 9);
    }
    EXPECT_EQ(ReadFileBytes(path), "new-and-longer");
    EXPECT_EQ(ListFolder(dir.Path()).size(), 1u) << "temporary files are cleaned up";
}

TEST(SafeWriter, FailedReplaceLeavesTheOldFile)
{
    TempDir dir;
    std::string path = dir.File("akti.DAT");
    ASSERT_TRUE(WriteWholeFile(path, "previous", 8));
    gReplaceFaultHook = [](const std::string&) { return false; };
    bool ok = WriteWholeFile(path, "half", 4);
    gReplaceFaultHook = nullptr;
    EXPECT_FALSE(ok);
    EXPECT_EQ(ReadFileBytes(path), "previous");
    EXPECT_EQ(ListFolder(dir.Path()).size(), 1u);
}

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
    ASSERT_TRUE(WriteWholeFile(dir.File("a"), "first", 5));
    ASSERT_TRUE(WriteWholeFile(dir.File("b"), "second!", 7));
    EXPECT_TRUE(CopyFileTo(dir.File("a"), dir.File("b")));
    EXPECT_EQ(ReadFileBytes(dir.File("b")), "first");
    EXPECT_FALSE(CopyFileTo(dir.File("none"), dir.File("b")));
    EXPECT_EQ(ReadFileBytes(dir.File("b")), "first");
}
