// Helpers of the kit's window tests: the canvas to draw on and read back, and a data folder
// whose ini folder holds the fonts and palette file the build made.
#pragma once

#include <windows.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/files.h"
#include "support/ui/canvas.h"

// The folder where the build put the fonts and karv.pal for a data folder's ini folder.
inline std::string BuiltIniDir()
{
    const char* bin = std::getenv("KARV_BINARY_DIR");
    return std::string(bin ? bin : ".") + "/ini/";
}

inline std::string BuiltGlyphDump()
{
    const char* bin = std::getenv("KARV_BINARY_DIR");
    return std::string(bin ? bin : ".") + "/fonts/glyphs.txt";
}

// Copies the built ini files into dataDir's ini folder, leaving out the names given.
inline void CopyBuiltIni(const std::string& dataDir, const std::vector<std::string>& leaveOut = {})
{
    ASSERT_TRUE(CreateFolder(dataDir + "ini"));
    const std::vector<std::string> names = ListFolder(BuiltIniDir());
    ASSERT_FALSE(names.empty()) << "nothing in " << BuiltIniDir();
    for (const std::string& n : names) {
        bool skip = false;
        for (const std::string& l : leaveOut) skip = skip || l == n;
        if (!skip) {
            ASSERT_TRUE(CopyFileTo(BuiltIniDir() + n, dataDir + "ini\\" + n)) << n;
        }
    }
}
