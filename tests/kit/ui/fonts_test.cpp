// The private fonts: loading from the data folder, the faces the program asks for, every
// character drawn pixel for pixel as its source, the special characters, and the start
// without a font file.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "kit/ui/fonts.h"
#include "kit/ui/kit_ui_util.h"
#include "kit/ui/workwnd.h"
#include "platform/log.h"
#include "platform/statescope.h"
#include "store/globals.h"
#include "support/temp_dir.h"

namespace {

// One font of the build's glyph list (glyphs.txt).
struct DumpFont {
    std::string Face, File;
    int Width = 0, Height = 0, Ascent = 0;
    struct Glyph {
        char Kind;                        // 'L' letter, 'S' special, 'B' brick part
        std::vector<std::string> Rows;    // as drawn
        std::vector<std::string> Plain;   // the alphabet's letter for the code (S and B)
    };
    std::map<int, Glyph> Glyphs;
};

std::vector<std::string> Split(const std::string& s, char sep)
{
    std::vector<std::string> out;
    std::string part;
    std::istringstream in(s);
    while (std::getline(in, part, sep)) out.push_back(part);
    return out;
}

std::vector<DumpFont> LaesGlyphDump()
{
    std::vector<DumpFont> fonts;
    std::ifstream in(BuiltGlyphDump());
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("font|", 0) == 0) {
            const auto f = Split(line, '|');
            DumpFont font;
            font.Face = f[1];
            font.File = f[2];
            font.Width = std::stoi(f[3]);
            font.Height = std::stoi(f[4]);
            font.Ascent = std::stoi(f[5]);
            fonts.push_back(font);
        } else if (!fonts.empty() && line.size() > 5) {
            const auto w = Split(line, ' ');
            DumpFont::Glyph g;
            g.Kind = w[0][0];
            g.Rows = Split(w[2], '/');
            if (w.size() > 3) g.Plain = Split(w[3], '/');
            fonts.back().Glyphs[std::stoi(w[1], nullptr, 16)] = g;
        }
    }
    return fonts;
}

std::string Face(HFONT font)
{
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, font);
    char face[LF_FACESIZE] = {};
    GetTextFaceA(dc, sizeof face, face);
    SelectObject(dc, old);
    DeleteDC(dc);
    return face;
}

int CALLBACK CollectFace(const LOGFONTA* lf, const TEXTMETRICA*, DWORD, LPARAM lp)
{
    reinterpret_cast<std::set<std::string>*>(lp)->insert(lf->lfFaceName);
    return 1;
}

std::set<std::string> FacesOfTheProcess()
{
    std::set<std::string> faces;
    LOGFONTA lf{};
    lf.lfCharSet = DEFAULT_CHARSET;
    HDC dc = GetDC(nullptr);
    EnumFontFamiliesExA(dc, &lf, CollectFace, reinterpret_cast<LPARAM>(&faces), 0);
    ReleaseDC(nullptr, dc);
    return faces;
}

// The program font that draws a face at its cell size (Krv9x6 has none: one is made).
HFONT ProgramFontOf(const std::string& face, HFONT* made)
{
    *made = nullptr;
    if (face == "Krv11x8Txt") return gFontGrid;
    if (face == "Krv11x8Tgn") return gFontTegn;
    if (face == "Blk14x12") return gFontBrik14;
    if (face == "Blk11x14") return gFontBrik11;
    if (face == "Elv11x11") return gFontElv;
    if (face == "KarvFont BS11x3") return gFontBS;
    *made = CreateFontA(9, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, DRAFT_QUALITY, 0, face.c_str());
    return *made;
}

std::vector<std::string> TegnCode(HFONT font, int code, int width, int height)
{
    Canvas c(width + 4, height + 4);
    HGDIOBJ old = SelectObject(c.dc(), font);
    SetTextColor(c.dc(), RGB(0, 0, 0));
    SetBkMode(c.dc(), TRANSPARENT);
    const char ch = static_cast<char>(code);
    TextOutA(c.dc(), 2, 2, &ch, 1);
    SelectObject(c.dc(), old);
    // Nothing may be drawn outside the cell.
    const auto all = c.Ink(0, 0, width + 4, height + 4);
    for (int y = 0; y < height + 4; ++y)
        for (int x = 0; x < width + 4; ++x)
            if (all[y][x] == '#' && (x < 2 || y < 2 || x >= width + 2 || y >= height + 2)) return {"outside"};
    return c.Ink(2, 2, width, height);
}

bool Blank(const std::vector<std::string>& rows)
{
    for (const auto& r : rows)
        if (r.find('#') != std::string::npos) return false;
    return true;
}

std::string Picture(const std::vector<std::string>& rows)
{
    std::string s;
    for (const auto& r : rows) s += "\n    " + r;
    return s;
}

class PrivateFonts : public ::testing::Test {
protected:
    void SetUp() override
    {
        gDataSti = data_.Path();
        ASSERT_TRUE(CreateFolder(data_.Path() + "log"));
        LogOpen(data_.Path() + "log\\karv.log");
    }
    void TearDown() override
    {
        UnloadPrivateFonts();
        LogClose(0);
    }
    std::string Log() { return LaesFileBytes(data_.Path() + "log\\karv.log"); }

    TempDir data_;
    StierScope dataSti_;
};

// Runs the named test of this program in a process of its own; true when it ran to its end
// (it then writes the file named by KARV_FONT_TEST_ALONE) and passed. The child runs that one
// test whole: the shard this process runs as (GoogleTest's sharding variables) is not handed on,
// or the child's share of the one test could be nothing.
bool RunAlone(const char* test, const std::string& doneFile)
{
    char exe[MAX_PATH];
    GetModuleFileNameA(nullptr, exe, sizeof exe);
    std::string cmd = std::string("\"") + exe + "\" --gtest_brief=1 --gtest_filter=" + test;
    struct Saved {
        const char* name;
        std::string value;
        bool set;
    } shard[] = {{"GTEST_TOTAL_SHARDS", "", false}, {"GTEST_SHARD_INDEX", "", false}};
    for (Saved& v : shard) {
        char b[64] = {};
        const DWORD n = GetEnvironmentVariableA(v.name, b, sizeof b);
        v.set = n > 0 && n < sizeof b;
        if (v.set) v.value = b;
        SetEnvironmentVariableA(v.name, nullptr);
    }
    SetEnvironmentVariableA("KARV_FONT_TEST_ALONE", doneFile.c_str());
    STARTUPINFOA si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    DWORD code = 99;
    if (CreateProcessA(nullptr, &cmd[0], nullptr, nullptr, TRUE, 0, nullptr, nullptr, &si, &pi)) {
        WaitForSingleObject(pi.hProcess, 120000);
        GetExitCodeProcess(pi.hProcess, &code);
        CloseHandle(pi.hProcess);
        CloseHandle(pi.hThread);
    }
    SetEnvironmentVariableA("KARV_FONT_TEST_ALONE", nullptr);
    for (const Saved& v : shard)
        if (v.set) SetEnvironmentVariableA(v.name, v.value.c_str());
    return code == 0 && FileExists(doneFile);
}

// Runs in a process of its own, in which no font of the program was added before (the font
// cache of a process may otherwise still know a face whose file was removed).
TEST_F(PrivateFonts, MissingFilesAreLoggedAndOtherFacesStandIn)
{
    const char* doneFile = std::getenv("KARV_FONT_TEST_ALONE");
    if (!doneFile) {
        EXPECT_TRUE(RunAlone("PrivateFonts.MissingFilesAreLoggedAndOtherFacesStandIn", data_.File("alene.ok")));
        return;
    }
    CopyBuiltIni(data_.Path(), {"Elv11x11.ttf", "Blk11x14.ttf"});
    LoadPrivateFonts();
    EXPECT_FALSE(gPrivateFontAdded[0]);   // Elv11x11
    EXPECT_FALSE(gPrivateFontAdded[5]);   // Blk11x14
    EXPECT_TRUE(gPrivateFontAdded[2]);    // Krv11x8Txt
    const std::string log = Log();
    EXPECT_NE(log.find("** Info: Skriftfilen " + PrivateFontPath(0) + " findes ikke"), std::string::npos) << log;
    EXPECT_NE(log.find("** Info: Skriftfilen " + PrivateFontPath(5) + " findes ikke"), std::string::npos) << log;
    EXPECT_EQ(log.find("Krv11x8Txt.ttf findes ikke"), std::string::npos);
    // Without its file the mark font is not made; the brick font is made in another face.
    EXPECT_EQ(gFontElv, nullptr);
    ASSERT_NE(gFontBrik11, nullptr);
    EXPECT_NE(Face(gFontBrik11), "Blk11x14");
    EXPECT_FALSE(Face(gFontBrik11).empty());
    EXPECT_EQ(Face(gFontGrid), "Krv11x8Txt");
    if (!HasFailure()) SkrivFileBytes(doneFile, "ok");
}

TEST_F(PrivateFonts, EveryFaceIsFoundAfterLoading)
{
    CopyBuiltIni(data_.Path());
    LoadPrivateFonts();
    const std::set<std::string> faces = FacesOfTheProcess();
    for (int i = 0; i < kPrivateFontCount; ++i) {
        EXPECT_TRUE(gPrivateFontAdded[i]) << gPrivateFontFiles[i].File;
        EXPECT_TRUE(faces.count(gPrivateFontFiles[i].Face)) << gPrivateFontFiles[i].Face << " is not listed";
    }
    const struct {
        HFONT font;
        const char* face;
        int height, width;
    } fonts[] = {
        {gFontGrid, "Krv11x8Txt", 11, 8},   {gFontTegn, "Krv11x8Tgn", 11, 8},
        {gFontBrik14, "Blk14x12", 14, 12},  {gFontBrik11, "Blk11x14", 11, 14},
        {gFontElv, "Elv11x11", 11, 11},     {gFontBS, "KarvFont BS11x3", 11, 3},
        {gFontGridBold, "Krv11x8Txt", 11, 0}, {gFontGridVertical, "Krv11x8Txt", 11, 0},
    };
    for (const auto& f : fonts) {
        ASSERT_NE(f.font, nullptr) << f.face;
        EXPECT_EQ(Face(f.font), f.face);
        HDC dc = CreateCompatibleDC(nullptr);
        HGDIOBJ old = SelectObject(dc, f.font);
        TEXTMETRICA tm;
        GetTextMetricsA(dc, &tm);
        SelectObject(dc, old);
        DeleteDC(dc);
        EXPECT_EQ(tm.tmHeight, f.height) << f.face;
        if (f.width) {
            EXPECT_EQ(tm.tmAveCharWidth, f.width) << f.face;
        }
    }
    EXPECT_EQ(gFontStandard, gFontGrid);
    EXPECT_EQ(gEnsGridFont, gFontGrid);
    EXPECT_EQ(gEnsFooterFont, gFontGridBold);
    EXPECT_EQ(gFontGui, GetStockObject(DEFAULT_GUI_FONT));
    ASSERT_NE(gFontVertical270, nullptr);
    ASSERT_NE(gScreenDC, nullptr);
    EXPECT_EQ(GetCurrentObject(gScreenDC, OBJ_FONT), gFontGui);
    EXPECT_GT(gTextHeight, 0);
    EXPECT_GT(gTextAvgWidth, 0);
    EXPECT_EQ(gTextRowHeight, gTextHeight + (gTextHeight % 2 ? 1 : 2));
}

TEST_F(PrivateFonts, EveryCharacterIsDrawnAsItsSource)
{
    CopyBuiltIni(data_.Path());
    LoadPrivateFonts();
    const std::vector<DumpFont> dump = LaesGlyphDump();
    ASSERT_EQ(dump.size(), 7u) << BuiltGlyphDump();
    for (const DumpFont& f : dump) {
        HFONT made;
        HFONT font = ProgramFontOf(f.Face, &made);
        ASSERT_NE(font, nullptr) << f.Face;
        int wrong = 0;
        for (const auto& [code, g] : f.Glyphs) {
            const auto drawn = TegnCode(font, code, f.Width, f.Height);
            if (drawn != g.Rows && ++wrong <= 3)
                ADD_FAILURE() << f.Face << " code " << code << " is drawn as" << Picture(drawn) << "\n  not as"
                              << Picture(g.Rows);
        }
        EXPECT_EQ(wrong, 0) << f.Face;
        EXPECT_EQ(f.Glyphs.size(), 224u) << f.Face;   // codes 32-255
        if (made) DeleteObject(made);
    }
}

TEST_F(PrivateFonts, SpecialCharactersAreNotTheirLetters)
{
    CopyBuiltIni(data_.Path());
    LoadPrivateFonts();
    // The codes that carry the program's marks, as the windows use them.
    const std::map<std::string, std::vector<int>> wanted = {
        {"Krv11x8Txt", {130, 131, 132, 147, 148, 224, 225, 226, 227}},
        {"Krv11x8Tgn", {33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 50, 51, 52, 53, 54, 56, 57,
                        58, 59, 61, 0x83, 0x84, 147, 148, 176, 177, 178, 187, 0xB3, 0xB4, 0xB9, 0xBA, 0xC3,
                        0xC4, 0xCC, 0xCD}},
        {"Elv11x11", {131, 132}},
        {"Blk14x12", {33, 36, 40, 44, 48, 52, 56, 60, 64, 68, 75, 84, 96, 124, 168, 254}},
        {"Blk11x14", {32, 35, 40, 41, 51, 60, 116, 188, 254}},
        {"KarvFont BS11x3", {32, 40, 41, 42, 52, 48, 60, 64, 68, 96}},
    };
    for (const DumpFont& f : LaesGlyphDump()) {
        auto it = wanted.find(f.Face);
        if (it == wanted.end()) continue;
        HFONT made;
        HFONT font = ProgramFontOf(f.Face, &made);
        std::set<std::vector<std::string>> seen;
        for (int code : it->second) {
            const auto& g = f.Glyphs.at(code);
            EXPECT_NE(g.Kind, 'L') << f.Face << " code " << code << " has no mark of its own";
            const auto drawn = TegnCode(font, code, f.Width, f.Height);
            EXPECT_FALSE(Blank(drawn)) << f.Face << " code " << code << " draws nothing";
            EXPECT_NE(drawn, g.Plain) << f.Face << " code " << code << " draws its plain letter";
            seen.insert(drawn);
        }
        // No two of these marks look the same.
        EXPECT_EQ(seen.size(), it->second.size()) << f.Face;
        if (made) DeleteObject(made);
    }
}

TEST_F(PrivateFonts, DanishLettersAreThereAndDistinct)
{
    CopyBuiltIni(data_.Path());
    LoadPrivateFonts();
    const std::string letters = "AaEeOoæøåÆØÅ";
    for (const DumpFont& f : LaesGlyphDump()) {
        // In the brick fonts most letter codes draw brick parts instead.
        if (f.Face.rfind("Blk", 0) == 0 || f.Face == "KarvFont BS11x3") continue;
        HFONT made;
        HFONT font = ProgramFontOf(f.Face, &made);
        std::set<std::vector<std::string>> seen;
        for (char ch : letters) {
            const auto drawn = TegnCode(font, static_cast<unsigned char>(ch), f.Width, f.Height);
            EXPECT_FALSE(Blank(drawn)) << f.Face << " " << static_cast<int>(static_cast<unsigned char>(ch));
            seen.insert(drawn);
        }
        EXPECT_EQ(seen.size(), letters.size()) << f.Face;
        if (made) DeleteObject(made);
    }
}

TEST_F(PrivateFonts, UnloadingDeletesTheFontsAndForgetsTheFiles)
{
    CopyBuiltIni(data_.Path());
    LoadPrivateFonts();
    HFONT grid = gFontGrid;
    UnloadPrivateFonts();
    EXPECT_EQ(gFontGrid, nullptr);
    EXPECT_EQ(gFontElv, nullptr);
    EXPECT_EQ(gScreenDC, nullptr);
    EXPECT_EQ(GetObjectType(grid), 0u);   // deleted
    for (int i = 0; i < kPrivateFontCount; ++i) EXPECT_FALSE(gPrivateFontAdded[i]);
    // The faces are gone, and the files are no longer held by the program: they can be deleted.
    const std::set<std::string> faces = FacesOfTheProcess();
    for (int i = 0; i < kPrivateFontCount; ++i) EXPECT_FALSE(faces.count(gPrivateFontFiles[i].Face)) << gPrivateFontFiles[i].Face;
    for (int i = 0; i < kPrivateFontCount; ++i) EXPECT_TRUE(RemoveFile(PrivateFontPath(i))) << PrivateFontPath(i);
}

}  // namespace
