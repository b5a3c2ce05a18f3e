/*
 * Makes temporary folders and files under names of its own and moves whole files to and from
 * strings for tests. Creating a folder or file also tests whether its name is free, so a taken
 * name just leads to another try. Files are read and written in binary, which keeps every byte,
 * line ends included.
 */
#include "support/temp_dir.h"

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include <gtest/gtest.h>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#endif

namespace fs = std::filesystem;

namespace {
// A name in the temp folder no other test program picks: a random number and a counter.
fs::path TempName(const char* prefix)
{
    static std::atomic<int> counter{0};
    std::random_device rd;
    std::ostringstream name;
    name << prefix << rd() << "-" << counter++;
    return fs::temp_directory_path() / name.str();
}
}  // namespace

TempDir::TempDir()
{
    for (;;) {
        fs::path p = TempName("karvtest-");
        std::error_code ec;
        // True only when this call made the folder; one that exists already gives false, and the
        // loop draws a new name.
        if (fs::create_directory(p, ec)) {
            path_ = p.string();
            path_ += static_cast<char>(fs::path::preferred_separator);
            break;
        }
    }
}

TempDir::~TempDir()
{
    // With an error code remove_all reports failure without throwing, which a destructor must not
    // do.
    std::error_code ec;
    fs::remove_all(path_, ec);
}

std::FILE* OpenTempFile()
{
#ifdef _WIN32
    // Never a file that is there already; removed when closed.
    for (int i = 0; i < 100; ++i) {
        const int fd = _open(TempName("karvtmp-").string().c_str(),
                             _O_CREAT | _O_EXCL | _O_RDWR | _O_BINARY | _O_TEMPORARY, _S_IREAD | _S_IWRITE);
        if (fd == -1) continue;
        // The stream takes over fd, so closing the stream closes it too; only a failed _fdopen
        // leaves it to be closed here.
        if (std::FILE* f = _fdopen(fd, "w+b")) return f;
        _close(fd);
    }
    return nullptr;
#else
    return std::tmpfile();
#endif
}

std::string LaesFileBytes(const std::string& path)
{
    std::ifstream f(path, std::ios::binary);
    EXPECT_TRUE(f.good()) << "cannot read " << path;
    std::ostringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

void SkrivFileBytes(const std::string& path, const std::string& bytes)
{
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    // ASSERT_TRUE returns at once, which only a void function allows; LaesFileBytes returns a
    // value and so uses EXPECT_TRUE.
    ASSERT_TRUE(f.good()) << "cannot write " << path;
    f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string TestDataDir()
{
    const char* src = std::getenv("KARV_SOURCE_DIR");
    std::string s = src ? src : ".";
    s += "/tests/data/";
    return s;
}
