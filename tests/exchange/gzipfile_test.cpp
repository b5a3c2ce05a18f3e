// Packing and unpacking of the exchange files.
#include <gtest/gtest.h>

#include <string>

#include "exchange/gzipfile.h"
#include "platform/files.h"
#include "support/temp_dir.h"

namespace {

// Each successful call consumes its source: packing removes the plain file and unpacking removes
// the packed one, so the two never remain side by side.
TEST(GzipFile, PackingAndUnpackingGiveTheBytesBackAndRemoveWhatWasDone)
{
    TempDir dir;
    const std::string plain = dir.File("exp.dat"), packed = dir.File("exp.dat.gz");
    std::string bytes = "K;J;5;10000;20240801;20250731;0;0;0;0;0;0\n";
    // Stops once the text has at least 24593 bytes, more than three blocks of 8192, so the round
    // trip cannot pass on a single short read.
    for (int i = 0; bytes.size() < 3 * 8192 + 17; ++i) bytes += "linje " + std::to_string(i) + "\n";
    SkrivFileBytes(plain, bytes);
    ASSERT_EQ(GzipFile(plain.c_str(), packed.c_str()), 0);
    EXPECT_FALSE(FileExists(plain));
    std::string head;
    // Reading the first line must leave the packed file in place, since the unpacking below still
    // needs it. The line comes back without its newline.
    ASSERT_TRUE(LaesGzipFirstLine(packed, &head));
    EXPECT_EQ(head, "K;J;5;10000;20240801;20250731;0;0;0;0;0;0");
    ASSERT_EQ(GunzipFile(plain.c_str(), packed.c_str()), 0);
    EXPECT_FALSE(FileExists(packed));
    EXPECT_EQ(LaesFileBytes(plain), bytes);
    // An empty file packs and unpacks too.
    SkrivFileBytes(plain, "");
    ASSERT_EQ(GzipFile(plain.c_str(), packed.c_str()), 0);
    ASSERT_EQ(GunzipFile(plain.c_str(), packed.c_str()), 0);
    EXPECT_EQ(LaesFileBytes(plain), "");
}

TEST(GzipFile, AnUnpackedFileAboveTheBoundIsRefusedAndThePackedFileStays)
{
    TempDir dir;
    const std::string plain = dir.File("imp.dat"), packed = dir.File("imp.dat.gz");
    const std::string bytes(20000, 'x');  // packs to a few dozen bytes
    // The bound is inclusive: 20000 bytes against 19999 give 5, against 20000 give 0. The ull
    // suffix gives both pairs the same type, which the braced list needs. The second round packs
    // over the file the refused one left.
    for (const auto& [bound, result] : {std::pair{19999ull, 5}, std::pair{20000ull, 0}}) {
        SkrivFileBytes(plain, bytes);
        ASSERT_EQ(GzipFile(plain.c_str(), packed.c_str()), 0);
        EXPECT_EQ(GunzipFile(plain.c_str(), packed.c_str(), bound), result) << bound;
        EXPECT_EQ(FileExists(packed), result != 0) << bound;
        EXPECT_EQ(FileExists(plain), result == 0) << bound;
    }
}

TEST(GzipFile, AMissingOrDamagedSourceFailsAndKeepsWhatWasThere)
{
    TempDir dir;
    const std::string plain = dir.File("exp.dat"), packed = dir.File("exp.dat.gz");
    EXPECT_EQ(GzipFile(plain.c_str(), packed.c_str()), -1);
    EXPECT_FALSE(FileExists(packed));
    EXPECT_NE(GunzipFile(plain.c_str(), packed.c_str()), 0);

    // A packed file cut in the middle of its data.
    std::string bytes;
    // The multiplication scatters the numbers (0, 7919, 5831, ...) without repeats, and the
    // largest product, 3999 * 7919, still fits an int.
    for (int i = 0; i < 4000; ++i) bytes += "linje " + std::to_string(i * 7919 % 10007) + "\n";
    SkrivFileBytes(plain, bytes);
    ASSERT_EQ(GzipFile(plain.c_str(), packed.c_str()), 0);
    const std::string helt = LaesFileBytes(packed);
    SkrivFileBytes(packed, helt.substr(0, helt.size() / 2));
    EXPECT_NE(GunzipFile(plain.c_str(), packed.c_str()), 0);
    EXPECT_TRUE(FileExists(packed));
    // Packing had already removed the plain file, so one found here would be partial output of the
    // failed unpacking.
    EXPECT_FALSE(FileExists(plain));
    // A gzip header followed by rubbish has no first line.
    SkrivFileBytes(packed, helt.substr(0, 10) + std::string(40, '\x55'));
    std::string head;
    EXPECT_FALSE(LaesGzipFirstLine(packed, &head));
}

}  // namespace
