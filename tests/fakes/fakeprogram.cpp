#include "fakes/fakeprogram.h"

#include <cstdlib>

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
