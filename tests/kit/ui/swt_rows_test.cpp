// Rows of a real table painted through a delivered column layout: the separators, the
// selection and the strike-through land where the layout puts them, and a window shows them
// for a person to look at (build/<preset>/screenshots/kit_swt_rows.png).
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "kit/ui/paint.h"
#include "kit/celltext.h"
#include "kit/palette.h"
#include "kit/switchfield.h"
#include "kit/ui/cellpaint.h"
#include "kit/ui/cellpaint_seam.h"
#include "platform/files.h"
#include "store/catalogue.h"
#include "support/ui/canvas.h"
#include "support/ui/screenshot.h"
#include "support/ui/wait.h"

namespace {

constexpr int kRowSlot = 46;     // selection windows: the activity rows
constexpr int kRefSlot = 15;     // event editor lists: switch 2 holds reference columns
const GridMetrics kRow = {0, 11, 1, 0, 1};   // 11-pixel rows with a 1-pixel gap
constexpr int kLeft = 4;
constexpr int kHeadTop = 4;
constexpr int kRowsTop = 22;
constexpr int kRefTop = 84;
constexpr int kWidth = 520;
constexpr int kHeight = 140;

std::string SourceDir()
{
    const char* src = std::getenv("KARV_SOURCE_DIR");
    return src ? src : ".";
}

void PutText(const TabDef* def, TabData* data, uint32_t rec, const char* field, const char* text)
{
    const int i = FindFieldByName(def, field);
    ASSERT_GE(i, 0) << field;
    std::strcpy(reinterpret_cast<char*>(GetRec(data, rec, def) + def->Felt[i].Offset), text);
}

void PutU32(const TabDef* def, TabData* data, uint32_t rec, const char* field, uint32_t v)
{
    const int i = FindFieldByName(def, field);
    ASSERT_GE(i, 0) << field;
    WrU32(GetRec(data, rec, def) + def->Felt[i].Offset, v);
}

void PutByte(const TabDef* def, TabData* data, uint32_t rec, const char* field, uint8_t v)
{
    const int i = FindFieldByName(def, field);
    ASSERT_GE(i, 0) << field;
    GetRec(data, rec, def)[def->Felt[i].Offset] = v;
}

// The painted picture: a caption line, three activity rows (the second current and
// cancelled, the third named with '+'), then the same rows through a layout with reference
// columns.
struct Picture {
    uint32_t recs[3] = {0, 0, 0};
    HFONT font = nullptr;

    void Paint(HDC dc) const
    {
        RECT all{0, 0, kWidth, kHeight};
        FillRect(dc, &all, CellBrush(0));
        HGDIOBJ old = SelectObject(dc, font);
        DrawCtx ctx{reinterpret_cast<KitDC>(dc), kDrawCtxUnset, kDrawCtxUnset};
        int x = kLeft;
        for (int n = 0; n < SwtFieldCount('K', kRowSlot, 0); ++n) {
            DrawLabelText(&ctx, x, kHeadTop, 0, 16, SwtColumnCaption(0, kRowSlot, n, 'K'), 2, 0);
            x += SwtFieldWidth('K', kRowSlot, n, 0);
        }
        SwtCellArgs args;
        args.letter = 'K';
        for (int i = 0; i < 3; ++i) {
            SwtDrawRow(kLeft, kRowSlot, args, &ctx, kRowsTop + 12 * i, i == 1 ? 1 : 0, 0, 'K',
                       &gTabDef_akti, &gTabData_akti, recs[i], &kRow, 20);
            SwtDrawRow(kLeft, kRefSlot, args, &ctx, kRefTop + 12 * i, i == 1 ? 2 : 0, 2, 'K',
                       &gTabDef_akti, &gTabData_akti, recs[i], &kRow, 0);
        }
        SelectObject(dc, old);
    }
};

Picture* gPicture = nullptr;

LRESULT CALLBACK RowsWndProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    if (msg == WM_PAINT) {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        if (gPicture) gPicture->Paint(dc);
        EndPaint(hwnd, &ps);
        return 0;
    }
    return DefWindowProcA(hwnd, msg, wp, lp);
}

class SwtRows : public ::testing::Test {
protected:
    void SetUp() override
    {
        SwtFreeAll();
        int section = 0;
        ASSERT_EQ(SwtReadLayoutFile(SourceDir() + "/src/resources/ini/KarvSwt.ini", &section), 0);
        SetPaletteFixedEntries(SystemPaletteColors());
        ASSERT_TRUE(ReadPaletteFile(SourceDir() + "/src/resources/ini/karv.pal"));

        for (auto t : tables_) InitTabRecord0(t.second, t.first);
        const uint32_t hold = NewRec(&gTabData_udgr, &gTabDef_udgr);
        PutText(&gTabDef_udgr, &gTabData_udgr, hold, "Gruppe", "2.a");
        const uint32_t risy = NewRec(&gTabData_risy, &gTabDef_risy);
        PutText(&gTabDef_risy, &gTabData_risy, risy, "Ringesystem", "STD");
        struct { const char* name; const char* kort; const char* type; uint32_t fra, til; char aflyst; } rows[] = {
            {"Fys 2.a", "Fysik B", "HOLD", 20240812, 20250620, 'N'},
            {"Mat 1.b", "Matematik A", "HOLD", 20240812, 20241220, 'J'},
            {"+Ekskursion", "Studietur", "OVAK", 20250303, 20250307, 'N'},
        };
        for (int i = 0; i < 3; ++i) {
            const uint32_t r = NewRec(&gTabData_akti, &gTabDef_akti);
            picture_.recs[i] = r;
            PutText(&gTabDef_akti, &gTabData_akti, r, "Aktivitet", rows[i].name);
            PutText(&gTabDef_akti, &gTabData_akti, r, "Kort_betegnelse", rows[i].kort);
            PutText(&gTabDef_akti, &gTabData_akti, r, "Type", rows[i].type);
            PutU32(&gTabDef_akti, &gTabData_akti, r, "Fradato", rows[i].fra);
            PutU32(&gTabDef_akti, &gTabData_akti, r, "Tildato", rows[i].til);
            PutByte(&gTabDef_akti, &gTabData_akti, r, "Aflyst", uint8_t(rows[i].aflyst));
            PutU32(&gTabDef_akti, &gTabData_akti, r, "udgr_id", i == 2 ? 0 : hold);
            PutU32(&gTabDef_akti, &gTabData_akti, r, "risy_id", risy);
            SetRecStatus(r, &gTabDef_akti, &gTabData_akti, 10);
        }
        picture_.font = CreateFontA(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                                    CLIP_DEFAULT_PRECIS, NONANTIALIASED_QUALITY, FIXED_PITCH | FF_MODERN,
                                    "Courier New");
        ASSERT_NE(picture_.font, nullptr);
        gPicture = &picture_;
    }
    void TearDown() override
    {
        gPicture = nullptr;
        if (picture_.font) DeleteObject(picture_.font);
        for (auto t : tables_) ResetTab(t.second, false, t.first);
        SwtFreeAll();
        FreeCellPaintBrushes();
    }

    // Paints the picture onto a canvas, whose pixels the checks read.
    void TegnToMemory()
    {
        canvas_ = std::make_unique<Canvas>(kWidth, kHeight);
        ASSERT_TRUE(canvas_->Ok());
        picture_.Paint(canvas_->dc());
    }
    COLORREF At(int x, int y) const { return canvas_->Pixel(x, y); }
    int Differing(int left, int top, int right, int bottom, COLORREF c) const
    {
        return canvas_->Differing(left, top, right, bottom, c);
    }

    Picture picture_;
    std::unique_ptr<Canvas> canvas_;
    const std::pair<TabDef*, TabData*> tables_[3] = {{&gTabDef_akti, &gTabData_akti},
                                                     {&gTabDef_udgr, &gTabData_udgr},
                                                     {&gTabDef_risy, &gTabData_risy}};
};

}  // namespace

TEST_F(SwtRows, ColumnsSelectionAndStrikeThroughLandWhereTheLayoutPutsThem)
{
    ASSERT_GE(SwtFieldCount('K', kRowSlot, 0), 3);
    ASSERT_EQ(SwtGetFieldId('K', kRowSlot, 0, 0), 1);   // the name column first
    TegnToMemory();
    const COLORREF dark = GetSysColor(COLOR_3DDKSHADOW);
    const int w0 = SwtFieldWidth('K', kRowSlot, 0, 0);
    const int total = SwtTotalWidth('K', kRowSlot, 0);
    const SwtField* first = SwtGetField('K', kRowSlot, 0, 0);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(first->RightBorder, 0);
    for (int i = 0; i < 3; ++i) {
        const int top = kRowsTop + 12 * i;
        // The separator at the right edge of the first column runs over the cell height.
        for (int y = top; y < top + 11; ++y) {
            if (i == 1 && y == top + 12 / 2 - 1) continue;   // the strike-through crosses it
            EXPECT_EQ(At(kLeft + w0 - 1, y), dark) << i << " " << y;
        }
        // The name is drawn inside the first column, not over its separator.
        EXPECT_GT(Differing(kLeft + first->LeftPad, top, kLeft + w0 - 1, top + 11, At(kLeft + 1, top)), 5) << i;
    }
    // The current row stands on the active selection colour, the others on the background.
    EXPECT_EQ(At(kLeft + 1, kRowsTop + 12 + 10), PalColor(1));
    EXPECT_EQ(At(kLeft + 1, kRowsTop + 10), PalColor(0));
    // The cancelled activity is struck through across its stored columns at mid-row.
    const int strikeY = kRowsTop + 12 + 12 / 2 - 1;
    int struck = 0;
    for (int x = kLeft; x < kLeft + total; ++x) struck += At(x, strikeY) == PalColor(14);
    EXPECT_GT(struck, total * 9 / 10);
    int plain = 0;
    for (int x = kLeft; x < kLeft + total; ++x) plain += At(x, kRowsTop + 12 / 2 - 1) == PalColor(14);
    EXPECT_EQ(plain, 0);
    // The extra band after the last column is the background.
    EXPECT_EQ(Differing(kLeft + total, kRowsTop, kLeft + total + 20, kRowsTop + 11, PalColor(0)), 0);
    // The reference columns show the referred records: a row referring to record 0 stays blank
    // in that column.
    const int udgrCol = SwtFindFieldIndex('K', kRefSlot, 6, 2);
    ASSERT_GT(udgrCol, 0);
    const int ux = kLeft + SwtFieldOffset('K', kRefSlot, 2, udgrCol);
    const int uw = SwtFieldWidth('K', kRefSlot, udgrCol, 2);
    EXPECT_GT(Differing(ux + 2, kRefTop, ux + uw - 1, kRefTop + 11, PalColor(0)), 3);
    EXPECT_EQ(Differing(ux + 2, kRefTop + 24, ux + uw - 1, kRefTop + 35, PalColor(0)), 0);
}

TEST_F(SwtRows, AWindowShowsTheRowsForAPersonToLookAt)
{
    WNDCLASSA wc{};
    wc.lpfnWndProc = RowsWndProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "KarvSwtRowsTestClass";
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    ASSERT_NE(RegisterClassA(&wc), 0);
    RECT rc{0, 0, kWidth, kHeight};
    AdjustWindowRect(&rc, WS_OVERLAPPEDWINDOW, FALSE);
    HWND hwnd = CreateWindowExA(0, wc.lpszClassName, "Kolonner - Aktiviteter", WS_OVERLAPPEDWINDOW,
                                20, 20, rc.right - rc.left, rc.bottom - rc.top, nullptr, nullptr,
                                wc.hInstance, nullptr);
    ASSERT_NE(hwnd, nullptr);
    ShowWindow(hwnd, SW_SHOWNORMAL);
    UpdateWindow(hwnd);
    // The window reaches the screen a little after it is shown: a capture before that holds
    // only the empty desktop (a few hundred bytes of PNG).
    std::string path;
    EXPECT_TRUE(WaitUntil([&] {
        path = GemWindowPng(hwnd, "kit_swt_rows");
        return !path.empty() && FileSize(path) > 1000;
    })) << path;
    DestroyWindow(hwnd);
    UnregisterClassA(wc.lpszClassName, wc.hInstance);
}
