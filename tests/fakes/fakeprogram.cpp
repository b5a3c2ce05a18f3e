#include "fakes/fakeprogram.h"

#include <chrono>
#include <cstdlib>
#include <thread>

#include "platform/files.h"

std::string FakeProgramPath(const std::string& name)
{
    const char* b = std::getenv("KARV_BINARY_DIR");
    std::string dir = b ? b : ".";
#ifdef _WIN32
    // The build folder is a path of the machine under Wine: drive Z: holds its root.
    if (!dir.empty() && dir[0] == '/') dir = "Z:" + dir;
    for (char& c : dir)
        if (c == '/') c = '\\';
    return dir + "\\tests\\fake_" + name + ".exe";
#else
    return dir + "/tests/fake_" + name;
#endif
}

namespace {

// Waits until the file is gone; false when it is still there after ms.
bool WaitGone(const std::string& path, int ms)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (FileExists(path)) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

}  // namespace

bool SendFakeServerControl(const std::string& root, const std::string& lines, int waitMs)
{
    const std::string path = JoinPath(root, "control.txt");
    // One file at a time: an earlier one not yet taken would be replaced unread.
    if (!WaitGone(path, waitMs)) return false;
    // (written beside it and moved into place)
    if (!SkrivWholeFile(path, lines.data(), lines.size())) return false;
    return WaitGone(path, waitMs);
}
