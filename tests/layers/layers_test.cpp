// The layers of src/: platform < store < kit < timetable < planning < windows < exchange <
// stafftime < students < shell, the order of their libraries. A file includes headers of its
// own layer and the layers below it; a ui/ folder counts as its subsystem, and the resources
// are anyone's. The includes that still run upward are listed once below (kSeams), each header
// with why it is there; a new upward include fails, and so does an entry of the list that is
// no longer in the tree, so the list only shrinks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/files.h"
#include "support/temp_dir.h"

namespace {

// The layer of each top folder of src/.
const std::map<std::string, int> kLayers = {
    {"platform", 0}, {"store", 1},    {"kit", 2},       {"timetable", 3}, {"planning", 4},
    {"windows", 5},  {"exchange", 6}, {"stafftime", 7}, {"students", 8},  {"shell", 9},
};
// Top folders outside the layers: included by anyone, checked for nothing.
const std::set<std::string> kOutside = {"resources"};

// The top folder of a path inside src/ ("store/tally/x.cpp" is "store").
std::string TopFolder(const std::string& rel)
{
    const size_t slash = rel.find('/');
    return slash == std::string::npos ? std::string() : rel.substr(0, slash);
}

// Whether file `rel` (a path inside src/) including `header` (as its #include names it)
// includes upward. A header named without a known top folder is beside the file or outside
// the tree.
bool IsUpward(const std::string& rel, const std::string& header)
{
    const auto from = kLayers.find(TopFolder(rel));
    const auto to = kLayers.find(TopFolder(header));
    return from != kLayers.end() && to != kLayers.end() && to->second > from->second;
}

struct Include {
    std::string file;     // inside src/
    int line;
    std::string header;   // as the #include names it
    bool operator==(const Include& o) const { return file == o.file && line == o.line && header == o.header; }
};

// The quoted includes of a file's text ("#include" and "#  include" at a line's start).
std::vector<Include> IncludesOf(const std::string& rel, const std::string& text)
{
    std::vector<Include> out;
    size_t pos = 0;
    for (int line = 1; pos <= text.size(); ++line) {
        size_t end = text.find('\n', pos);
        if (end == std::string::npos) end = text.size();
        std::string l = text.substr(pos, end - pos);
        pos = end + 1;
        size_t i = l.find_first_not_of(" \t");
        if (i == std::string::npos || l[i] != '#') continue;
        i = l.find_first_not_of(" \t", i + 1);
        if (i == std::string::npos || l.compare(i, 7, "include") != 0) continue;
        const size_t open = l.find('"', i + 7);
        const size_t close = open == std::string::npos ? open : l.find('"', open + 1);
        if (close == std::string::npos) continue;
        out.push_back({rel, line, l.substr(open + 1, close - open - 1)});
    }
    return out;
}

// Every upward include of the source files under `root` (the src folder), in path order; top
// folders that have no layer go to `unknown`, and `scanned` (when given) counts the files read.
std::vector<Include> UpwardIncludes(const std::string& root, std::vector<std::string>* unknown,
                                    size_t* scanned = nullptr)
{
    std::vector<Include> out;
    std::vector<std::string> pending;
    for (const std::string& name : ListFolder(root)) {
        if (!FolderExists(JoinPath(root, name)) || kOutside.count(name)) continue;
        if (!kLayers.count(name)) unknown->push_back(name);
        else pending.push_back(name);
    }
    std::sort(pending.begin(), pending.end());
    while (!pending.empty()) {
        const std::string rel = pending.front();
        pending.erase(pending.begin());
        std::vector<std::string> names = ListFolder(JoinPath(root, rel));
        std::sort(names.begin(), names.end());
        std::vector<std::string> sub;
        for (const std::string& name : names) {
            const std::string r = rel + "/" + name;
            const std::string path = JoinPath(root, r);
            if (FolderExists(path)) {
                sub.push_back(r);
                continue;
            }
            const size_t dot = name.rfind('.');
            const std::string ext = dot == std::string::npos ? "" : name.substr(dot);
            if (ext != ".h" && ext != ".cpp") continue;
            std::string text;
            EXPECT_TRUE(LaesWholeFile(path, text)) << path;
            if (scanned) ++*scanned;
            for (const Include& inc : IncludesOf(r, text))
                if (IsUpward(r, inc.header)) out.push_back(inc);
        }
        pending.insert(pending.begin(), sub.begin(), sub.end());
    }
    return out;
}

// The upward includes that remain, by the header included: why, and every file that includes it.
struct Seam {
    const char* header;
    const char* why;
    std::vector<const char*> files;
};
// None remain: what the store needs of a higher layer comes through its service records
// (store/services.h), installed by that layer at the program's start.
const std::vector<Seam> kSeams = {};

TEST(Layers, AnIncludeIsUpwardOnlyToAHigherLayer)
{
    struct Case {
        const char* file;
        const char* header;
        bool upward;
    } cases[] = {
        {"store/period.cpp", "shell/log.h", true},
        {"store/tally/medtal.cpp", "stafftime/staffperiods.h", true},
        {"platform/posix/files.cpp", "store/globals.h", true},
        {"kit/switchfield.cpp", "windows/services.h", true},
        {"windows/ui/gantwnd.cpp", "shell/ui/mainwnd.h", true},
        {"store/ui/supportdlg.cpp", "kit/ui/brushes.h", true},
        {"shell/settings.cpp", "exchange/services.h", false},      // down
        {"timetable/skemalaeg.cpp", "stafftime/shares.h", true},   // the subsystems are ordered too
        {"stafftime/bogfoering.cpp", "windows/ui/valgwnd.h", false},
        {"windows/gant.cpp", "timetable/ringetider.h", false},
        {"exchange/ui/exportdlg.cpp", "planning/planservices.h", false},
        {"kit/ui/workwnd.cpp", "kit/wndlist.h", false},           // a ui/ folder is its subsystem
        {"store/catalogue.cpp", "store/settingvalues.h", false},
        {"platform/services.h", "resources/karv_res.h", false},    // the resources are anyone's
        {"store/zipfile.cpp", "zip.h", false},                     // beside the file or outside the tree
        {"resources/karv.rc", "shell/version.h", false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsUpward(c.file, c.header), c.upward) << c.file << " -> " << c.header;
}

TEST(Layers, ATreeIsScannedForEveryUpwardIncludeWithItsLine)
{
    TempDir dir;
    const auto put = [&](const std::string& rel, const std::string& text) {
        CreateFolder(FolderOf(dir.File(rel)));
        SkrivFileBytes(dir.File(rel), text);
    };
    put("store/a.cpp", "#include \"store/a.h\"\n\n#include \"shell/log.h\"\n#include <string>\n");
    put("store/tally/b.h", "#pragma once\n  #  include \"kit/helpers.h\"\n// #include \"shell/keys.h\"\n");
    put("kit/ui/c.cpp",
        "#include \"kit/c.h\"\r\n#include \"resources/karv_res.h\"\r\n#include \"timetable/avs.h\"\r\n");
    put("planning/d.cpp", "#include \"timetable/shares.h\"\n#include \"d.h\"\n");
    put("shell/ui/e.cpp", "#include \"students/services.h\"\n");
    put("store/notes.txt", "#include \"shell/log.h\"\n");
    put("resources/karv.rc", "#include \"shell/version.h\"\n");
    put("extra/f.cpp", "#include \"shell/log.h\"\n");

    std::vector<std::string> unknown;
    const std::vector<Include> found = UpwardIncludes(dir.Path(), &unknown);
    const std::vector<Include> expected = {
        {"kit/ui/c.cpp", 3, "timetable/avs.h"},
        {"store/a.cpp", 3, "shell/log.h"},
        {"store/tally/b.h", 2, "kit/helpers.h"},
    };
    EXPECT_EQ(found.size(), expected.size());
    for (const Include& e : expected)
        EXPECT_NE(std::find(found.begin(), found.end(), e), found.end()) << e.file << ":" << e.line << " " << e.header;
    EXPECT_EQ(unknown, std::vector<std::string>{"extra"});
}

TEST(Layers, NoUpwardIncludeBeyondTheReviewedOnes)
{
    const char* src = std::getenv("KARV_SOURCE_DIR");
    ASSERT_NE(src, nullptr);
    std::vector<std::string> unknown;
    size_t scanned = 0;
    const std::vector<Include> found = UpwardIncludes(JoinPath(src, "src"), &unknown, &scanned);
    for (const std::string& u : unknown) ADD_FAILURE() << "src/" << u << " has no place in the layers (kLayers)";

    std::set<std::pair<std::string, std::string>> allowed, seen;
    for (const Seam& s : kSeams)
        for (const char* f : s.files)
            EXPECT_TRUE(allowed.insert({f, s.header}).second) << f << " " << s.header << " twice";
    for (const Include& inc : found) {
        seen.insert({inc.file, inc.header});
        if (!allowed.count({inc.file, inc.header}))
            ADD_FAILURE() << "src/" << inc.file << ":" << inc.line << " includes \"" << inc.header
                          << "\", a layer above " << TopFolder(inc.file)
                          << ": include downward, or put what is needed in a lower layer";
    }
    for (const auto& a : allowed)
        if (!seen.count(a))
            ADD_FAILURE() << "src/" << a.first << " no longer includes \"" << a.second << "\": take it off kSeams";
    EXPECT_GT(scanned, 100u) << "the scan found the tree";
}

}  // namespace
