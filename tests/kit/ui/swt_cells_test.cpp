// Single cells, box rows, rotated heads and bricks painted into a memory bitmap: where the
// text starts and stops, which columns are struck through, which brick columns stay blank.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "kit/celltext.h"
#include "kit/palette.h"
#include "kit/switchfield.h"
#include "kit/ui/cellpaint.h"
#include "kit/ui/cellpaint_seam.h"
#include "store/catalogue.h"
#include "store/events.h"
#include "store/fieldtext.h"
#include "store/services.h"
#include "support/ui/canvas.h"

namespace {

constexpr int kW = 400;
constexpr int kH = 160;
const GridMetrics kRow = {0, 11, 1, 0, 1};

// The canvas with a fixed-pitch font, a white background and a drawing context whose text
// colour is set through the palette (index 16), so the pixels are easy to tell apart.
class CellCanvas : public Canvas {
public:
    CellCanvas() : Canvas(kW, kH)
    {
        font_ = CreateFontA(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                            CLIP_DEFAULT_PRECIS, NONANTIALIASED_QUALITY, FIXED_PITCH | FF_MODERN,
                            "Courier New");
        oldFont_ = SelectObject(dc(), font_);
        ctx_ = DrawCtx{reinterpret_cast<KitDC>(dc()), kDrawCtxUnset, kDrawCtxUnset};
    }
    ~CellCanvas()
    {
        SelectObject(dc(), oldFont_);
        DeleteObject(font_);
    }
    DrawCtx* Ctx() { return &ctx_; }
    COLORREF At(int x, int y) const { return Pixel(x, y); }

private:
    HFONT font_ = nullptr;
    HGDIOBJ oldFont_ = nullptr;
    DrawCtx ctx_{};
};

// Palette: white background, black text, distinct selection and strike colours.
void TestPalette()
{
    PalSystemColors sys{};
    sys.Window = RGB(255, 255, 255);
    sys.ActiveCaption = RGB(0, 0, 200);
    sys.InactiveCaption = RGB(128, 128, 128);
    sys.ButtonText = RGB(0, 0, 0);
    sys.CaptionText = RGB(255, 255, 0);
    sys.InactiveCaptionText = RGB(0, 255, 255);
    sys.WindowText = RGB(0, 0, 0);
    SetPaletteFixedEntries(sys);
    gPalColorTab[7] = RGB(0, 0, 1);     // activities: near black, told apart from 16
    gPalColorTab[14] = RGB(220, 0, 0);  // the strike-through
}

class SwtCells : public ::testing::Test {
protected:
    void SetUp() override
    {
        SwtFreeAll();
        TestPalette();
        InitTabRecord0(&gTabData_akti, &gTabDef_akti);
        rec_ = NewRec(&gTabData_akti, &gTabDef_akti);
        Put("Aktivitet", "ABCDEFGHIJKL");
        Put("Kort_betegnelse", "Kort");
        GetRec(&gTabData_akti, rec_, &gTabDef_akti)[Field("Aflyst").Offset] = 'J';
        SetRecStatus(rec_, &gTabDef_akti, &gTabData_akti, 10);
    }
    void TearDown() override
    {
        ResetTab(&gTabData_akti, false, &gTabDef_akti);
        SwtFreeAll();
        FreeCellPaintBrushes();
    }
    const FieldDef& Field(const char* name)
    {
        return gTabDef_akti.Felt[FindFieldByName(&gTabDef_akti, name)];
    }
    void Put(const char* field, const char* text)
    {
        std::strcpy(reinterpret_cast<char*>(GetRec(&gTabData_akti, rec_, &gTabDef_akti) +
                                            Field(field).Offset), text);
    }
    uint32_t rec_ = 0;
};

void WideCalc(void*, int code, int, uint32_t, int32_t, int32_t, int32_t, char* text)
{
    if (code == 299) std::strcpy(text, "MMMMMMMMMM");
}

}  // namespace

TEST_F(SwtCells, TextStartsInsideTheBordersAndIsCutAtTheColumnWidth)
{
    CellCanvas c;
    // 12 characters with a left border of 1 and a pad of 2: the separator at x, text from x + 3.
    SwtField col{1, 2, 1, 0, 0, 12, 2, 0, 0, 0, nullptr};
    const int x = 10, y = 10;
    const int end = SwtDrawCellText(y, c.Ctx(), x, 0, &col, nullptr, "ABCDEFGHIJKLMNOP", &kRow);
    EXPECT_EQ(end, x + 1 + 2 + 96 + 2 + 0);
    const COLORREF dark = GetSysColor(COLOR_3DDKSHADOW);
    for (int yy = y; yy < y + 11; ++yy) EXPECT_EQ(c.At(x, yy), dark);
    // Nothing before x + 3 but the separator; text within twelve characters; nothing after.
    const COLORREF bg = PalColor(0);
    EXPECT_EQ(c.Count(x + 1, y, x + 3, y + 11, bg), 2 * 11);
    EXPECT_GT(96 * 11 - c.Count(x + 3, y, x + 3 + 96, y + 11, bg), 50);
    EXPECT_EQ(c.Count(x + 3 + 96, y, end, y + 11, bg), (end - x - 3 - 96) * 11);
    // The same text in a 4-character column stops after 4 characters.
    SwtField narrow{0, 0, 1, 0, 0, 4, 0, 0, 0, 0, nullptr};
    const int y2 = 40;
    SwtDrawCellText(y2, c.Ctx(), x, 0, &narrow, nullptr, "ABCDEFGHIJKLMNOP", &kRow);
    EXPECT_EQ(c.Count(x + 32, y2, x + 100, y2 + 11, bg), 68 * 11);
    EXPECT_GT(11 * 32 - c.Count(x, y2, x + 32, y2 + 11, bg), 20);
}

TEST_F(SwtCells, ACancelledActivityStrikesItsStoredColumnsNotItsComputedOnes)
{
    ServiceScope<CalcFieldServices> bred(CalcFieldServices{nullptr, nullptr, WideCalc, nullptr});
    SwtAddField(0, 40, 'K', {0, 0, 1, 0, 0, 12, 0, 0, 0, 0, nullptr});    // stored: 96 px
    SwtAddField(0, 40, 'K', {0, 0, 299, 0, 0, 10, 0, 0, 0, 0, nullptr});  // computed: 80 px
    CellCanvas c;
    const int y = 20;
    SwtCellArgs args;
    args.letter = 'K';
    const int end = SwtDrawRow(0, 40, args, c.Ctx(), y, 0, 0, 'K', &gTabDef_akti, &gTabData_akti,
                               rec_, &kRow, 0);
    EXPECT_EQ(end, 176);
    const int mid = y + 12 / 2 - 1;
    EXPECT_EQ(c.Count(0, mid, 96, mid + 1, PalColor(14)), 96);
    EXPECT_EQ(c.Count(96, mid, 176, mid + 1, PalColor(14)), 0);
    // Not cancelled: no line.
    GetRec(&gTabData_akti, rec_, &gTabDef_akti)[Field("Aflyst").Offset] = 'N';
    SwtDrawRow(0, 40, args, c.Ctx(), 60, 0, 0, 'K', &gTabDef_akti, &gTabData_akti, rec_, &kRow, 0);
    EXPECT_EQ(c.Count(0, 65, 176, 66, PalColor(14)), 0);
    // Deleted in the central administration: struck in colour 16.
    GetRec(&gTabData_akti, rec_, &gTabDef_akti)[Field("Slettet_i_VOKA").Offset] = 1;
    gPalColorTab[16] = RGB(0, 128, 0);
    SwtDrawRow(0, 40, args, c.Ctx(), 100, 0, 0, 'K', &gTabDef_akti, &gTabData_akti, rec_, &kRow, 0);
    EXPECT_EQ(c.Count(0, 105, 96, 106, RGB(0, 128, 0)), 96);
}

TEST_F(SwtCells, ABoxRowUsesTheSelectionTextColourAndTheRotatedHeadsStackUpwards)
{
    SwtAddField(0, 41, 'K', {0, 1, 1, 0, 0, 12, 1, 1, 0, 0, nullptr});   // 1 + 96 + 1 + 1 = 99
    CellCanvas c;
    SwtCellArgs args;
    const int end = SwtDrawRowBox(c.Ctx(), 5, 5, &kRow, 1, 41, 0, 'K', &gTabDef_akti,
                                  &gTabData_akti, rec_, args, 0);
    EXPECT_EQ(end, 5 + 99);
    EXPECT_GT(c.Count(5, 5, 104, 16, PalColor(17)), 10);   // selection text on brush 1
    EXPECT_EQ(c.At(5 + 98, 10), GetSysColor(COLOR_3DDKSHADOW));
    const int fixed = SwtDrawRowBox(c.Ctx(), 5, 30, &kRow, 0, 41, 0, 'K', &gTabDef_akti,
                                    &gTabData_akti, rec_, args, 150);
    EXPECT_EQ(fixed, 155);
    EXPECT_EQ(c.At(150, 35), PalColor(0));

    // Slot 65: two columns upwards from the bottom, 99 and 35 pixels high, in the turned font.
    gCellVerticalFont = CreateFontA(-11, 0, 900, 900, FW_NORMAL, 0, 0, 0, ANSI_CHARSET,
                                    OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                                    NONANTIALIASED_QUALITY, FIXED_PITCH | FF_MODERN, "Courier New");
    SwtAddField(0, 65, 'K', {0, 1, 1, 0, 0, 12, 1, 1, 0, 0, nullptr});
    SwtAddField(0, 65, 'K', {0, 1, 8, 0, 0, 4, 1, 1, 0, 0, nullptr});
    const int top = SwtDrawColumn(c.Ctx(), 200, 150, &kRow, 0, 'K', 2, &gTabDef_akti,
                                  &gTabData_akti, rec_, args);
    EXPECT_EQ(top, 150 - 99 - 35);
    EXPECT_EQ(c.At(205, 150 - 99 - 35), GetSysColor(COLOR_3DDKSHADOW));   // the last column's far edge
    EXPECT_EQ(c.At(205, 151), RGB(255, 255, 255));                        // nothing below the bottom
    // The inactive selection brush with the turned text on it, inside the column only.
    const int cell = c.Count(200, 16, 211, 150, PalColor(2));
    EXPECT_GT(cell, 11 * 134 / 2);
    EXPECT_LT(cell, 11 * 134 - 20);
    EXPECT_EQ(c.Count(211, 16, 260, 150, RGB(255, 255, 255)), 49 * 134);
    DeleteObject(gCellVerticalFont);
    gCellVerticalFont = nullptr;
}

TEST_F(SwtCells, ABrickColumnWhoseRowTheEventLacksStaysBlank)
{
    TabData week = {};
    InitTabRecord0(&week, &gSkeTabDef);
    const uint32_t first = NewRec(&week, &gSkeTabDef);
    SkeRec r = {};
    r.Status = 0x40;
    r.Forste = first;
    r.akti_id = rec_;
    std::memcpy(GetRec(&week, first, &gSkeTabDef), &r, sizeof r);
    // Brick slot 1, 'M' window: the activity of row 1, then the activity of row 2.
    SwtBrikAddField(0, 1, 'M', {0, 1, 1, 0, 0, 6, 1, 0, 'K', 1, nullptr});   // 50 px
    SwtBrikAddField(0, 1, 'M', {0, 1, 1, 0, 0, 6, 1, 0, 'K', 2, nullptr});   // 50 px
    CellCanvas c;
    gPalColorTab[3] = RGB(255, 255, 255);   // a white object colour keeps the text visible
    const int end = DrawBrikText(1, SwtCellArgs{}, c.Ctx(), 0, 10, 3, 0, 'M', &week, first, 6);
    EXPECT_EQ(end, 106);
    const COLORREF bg = PalColor(3);
    EXPECT_GT(50 * 11 - c.Count(0, 10, 50, 21, bg), 10);   // row 1 shows the activity
    EXPECT_EQ(c.Count(50, 10, 106, 21, bg), 56 * 11);      // row 2 does not exist: blank
    ResetTab(&week, false, &gSkeTabDef);
}
