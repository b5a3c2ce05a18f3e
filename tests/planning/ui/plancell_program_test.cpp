// Typing into the plan window of the real program on the demo school: a digit and Enter type a
// week of a staff row and its activity header and totals follow, a whole-plan value spreads over
// the weeks, a 'max' below what is typed is refused with its box, Delete clears the typed week
// and moves on, and after a save and a restart the plan holds the same week values.
#include <windows.h>

#include <cstddef>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "planning/planmodel.h"
#include "platform/messages.h"
#include "resources/karv_res.h"
#include "shell/startup.h"
#include "store/eventrows.h"
#include "store/events.h"
#include "store/globals.h"
#include "store/calendar.h"
#include "store/period.h"
#include "support/ui/karvprocess.h"
#include "support/ui/screenshot.h"
#include "support/ui/skemafind.h"

namespace {

HWND FindPlan(HWND main) { return KlasseVindue(main, "PlanWndClass"); }

// The program's Plan record and the arrays it points to, read from outside.
class Fjern {
public:
    explicit Fjern(HWND plan) : plan_(plan)
    {
        DWORD pid = 0;
        GetWindowThreadProcessId(plan, &pid);
        proc_ = OpenProcess(PROCESS_VM_READ, FALSE, pid);
    }
    ~Fjern()
    {
        if (proc_) CloseHandle(proc_);
    }
    // The record as it is now; false when it cannot be read.
    bool Opdater()
    {
        DWORD_PTR adr = 0;
        if (!proc_ || !SendMessageTimeoutA(plan_, UM_PLAN_GET, 0, 0, SMTO_NORMAL, 10000, &adr) || !adr) return false;
        return Laes(reinterpret_cast<const void*>(adr), &p, 1);
    }
    template <class T>
    bool Laes(const void* adr, T* out, size_t n)
    {
        SIZE_T got = 0;
        return adr && ReadProcessMemory(proc_, adr, out, sizeof(T) * n, &got) && got == sizeof(T) * n;
    }
    template <class T>
    T En(const T* tab, size_t i)
    {
        T v{};
        Laes(tab + i, &v, 1);
        return v;
    }
    // The plan row (GrundTab index) at a shown row position.
    uint32_t RaekkeVed(uint32_t pos) { return En(p.Ens.ObjTab, En(p.StyrY.ObjTab, pos)); }
    uint32_t Type(uint32_t row) { return En(p.ObjTypeTab, row); }
    PlanRaekke Raekke(uint32_t row) { return En(p.GrundTab, row); }
    // The value column kind at a shown column position.
    uint32_t KolKind(uint32_t pos) { return En(p.ObjTypeTabX, En(p.StyrX.ObjTab, pos)); }
    // Every week cell of a row: the whole-plan cell, the weeks, the spare one.
    std::vector<PlanUgeCelle> Uger(uint32_t row)
    {
        std::vector<PlanUgeCelle> v(p.AntalUger + 2);
        const PlanRaekke r = Raekke(row);
        if (!Laes(r.TalTab, v.data(), v.size())) v.clear();
        return v;
    }
    Plan p{};

private:
    HWND plan_;
    HANDLE proc_ = nullptr;
};

// Whether the saved month files hold a live own posting of the date with these hours (read
// with the data folder's planning period, which the week columns then follow).
bool HarPostering(const std::string& data, uint32_t dato, int32_t timer100)
{
    gDataSti = data;
    SetupFilePaths();
    if (SetPlanningPeriodFromSettings() != 0 || LoadTimoak() != 0) return false;
    bool fundet = false;
    for (int kol = 1; kol <= gAntalMdr && !fundet; ++kol) {
        const TabData* t = TimoakMndTabForKolonne(kol);
        TimoakRec r;
        for (uint32_t i = 1; t && LaesTimoakRow(t, i, &r) && !fundet; ++i)
            fundet = (r.Status & kSyncIBrug) && !(r.Status & kSyncSlettet) && r.Dato == dato && r.Timer == timer100;
    }
    FreeTimoak();
    return fundet;
}

BOOL CALLBACK FindBogProc(HWND h, LPARAM lp)
{
    char cls[64] = "";
    GetClassNameA(h, cls, sizeof cls);
    if (std::string(cls) == "BogWndClass" && IsWindowVisible(h)) {
        *reinterpret_cast<HWND*>(lp) = h;
        return FALSE;
    }
    return TRUE;
}

class PlanCellProgramTest : public ProgramTest {
protected:
    static HWND OpenPlan(HWND main)
    {
        PostMessageA(main, WM_COMMAND, IDM_PLAN_VINDUE, 0);
        return Karv::WaitFor([&] { return FindPlan(main); }, 60000);
    }
    static void Key(HWND main, HWND w, WPARAM vk, UINT msg = WM_KEYDOWN)
    {
        PostMessageA(w, msg, vk, 1);
        ASSERT_TRUE(Karv::Idle(main));
    }
    // Moves the value cursor to a shown column position with Left and Right.
    static void TilKolonne(HWND main, HWND plan, Fjern& f, uint32_t pos)
    {
        for (int i = 0; i < 400 && f.Opdater() && (f.p.StyrLX.current != 0 || f.p.StyrX.current != pos); ++i)
            Key(main, plan, f.p.StyrLX.current != 0 || f.p.StyrX.current < pos ? VK_RIGHT : VK_LEFT);
        ASSERT_EQ(f.p.StyrX.current, pos);
    }
    HWND Editor(Karv& k) { return k.FindTop("EditboxWndClass"); }
    // A key with Ctrl held, from the keyboard (posted keys carry no modifiers).
    static void MedCtrl(HWND main, WORD vk)
    {
        SetForegroundWindow(main);
        std::vector<INPUT> in;
        for (WORD k : {WORD(VK_CONTROL), vk}) in.push_back(KeyEvent(k, false));
        for (WORD k : {vk, WORD(VK_CONTROL)}) in.push_back(KeyEvent(k, true));
        SendInput(UINT(in.size()), in.data(), sizeof(INPUT));
    }
};

TEST_F(PlanCellProgramTest, TypingSpreadingRefusingClearingAndAfterARestart)
{
    MakeInstalledDemo();
    uint32_t ffgrund = 0;
    std::vector<uint32_t> gemt;
    {
        Karv k;
        HWND main = Open(k, "", true);
        ASSERT_TRUE(main);
        HWND plan = OpenPlan(main);
        ASSERT_TRUE(plan) << LaesAll(data + "log\\karv.log");
        ASSERT_TRUE(Karv::Idle(main));
        Fjern f(plan);
        ASSERT_TRUE(f.Opdater());
        ASSERT_EQ(f.p.View, 'A');

        // The first staff row, and its activity's header above it.
        uint32_t pos = 0, row = 0, hoved = 0;
        for (uint32_t i = 1; i <= f.p.StyrY.count && !row; ++i)
            if (f.Type(f.RaekkeVed(i)) == kRaekkeFag) pos = i, row = f.RaekkeVed(i);
        ASSERT_NE(row, 0u) << "the demo plan has no staff row";
        const uint32_t akti = f.Raekke(row).Aktivitet;
        for (uint32_t i = 1; i < pos; ++i)
            if (f.Type(f.RaekkeVed(i)) == kRaekkeAktiHoved && f.Raekke(f.RaekkeVed(i)).Aktivitet == akti)
                hoved = f.RaekkeVed(i);
        ASSERT_NE(hoved, 0u);
        ffgrund = f.Raekke(row).ffgrund;
        for (int i = 0; i < 400 && f.Opdater() && f.p.StyrY.current != pos; ++i)
            Key(main, plan, f.p.StyrY.current < pos ? VK_DOWN : VK_UP);
        ASSERT_EQ(f.p.StyrY.current, pos);

        // A digit on the first week that takes it opens the text box with that digit.
        const std::vector<PlanUgeCelle> foer = f.Uger(row), hovedFoer = f.Uger(hoved);
        const uint32_t sumFoer = f.Raekke(row).SumLektioner;
        uint32_t uge = 0;
        HWND box = nullptr;
        for (uint32_t c = 1; c <= f.p.StyrX.count && !box; ++c) {
            if (f.KolKind(c) != kKolUge) continue;
            TilKolonne(main, plan, f, c);
            Key(main, plan, '4');
            box = Editor(k);
            uge = c;
        }
        ASSERT_TRUE(box) << "no week of the staff row took a digit";
        Key(main, box, VK_RETURN);
        ASSERT_TRUE(Karv::WaitFor([&] { return Editor(k) ? nullptr : main; }, 10000));
        ASSERT_TRUE(f.Opdater());
        EXPECT_EQ(f.p.hwndEdit, nullptr);
        const std::vector<PlanUgeCelle> efter = f.Uger(row), hovedEfter = f.Uger(hoved);
        ASSERT_EQ(efter.size(), foer.size());
        size_t kol = 0, aendret = 0;
        for (size_t i = 0; i < efter.size(); ++i)
            if (efter[i].Lektioner != foer[i].Lektioner || efter[i].PlanStatus != foer[i].PlanStatus) kol = i, ++aendret;
        ASSERT_EQ(aendret, 1u) << "one week typed";
        EXPECT_EQ(efter[kol].Lektioner, 40u);
        EXPECT_EQ(efter[kol].PlanStatus & kCelTastet, kCelTastet);
        const int32_t tillaeg = 40 - int32_t(foer[kol].Lektioner);
        EXPECT_EQ(int32_t(hovedEfter[kol].Lektioner - hovedFoer[kol].Lektioner), tillaeg) << "the header follows";
        EXPECT_EQ(int32_t(f.Raekke(row).SumLektioner - sumFoer), tillaeg) << "the row's total follows";
        Karv::WaitPainted(plan);
        GemWindowPng(plan, "plancell_typed_week");

        // 2 in the whole-plan column spreads over the weeks; the typed week keeps its 4.
        uint32_t hele = 0;
        for (uint32_t c = 1; c <= f.p.StyrX.count && !hele; ++c)
            if (f.KolKind(c) == kKolHelePlan) hele = c;
        ASSERT_NE(hele, 0u);
        TilKolonne(main, plan, f, hele);
        Key(main, plan, '2');
        box = Editor(k);
        ASSERT_TRUE(box);
        Key(main, box, VK_RETURN);
        ASSERT_TRUE(Karv::WaitFor([&] { return Editor(k) ? nullptr : main; }, 10000));
        ASSERT_TRUE(f.Opdater());
        const std::vector<PlanUgeCelle> spredt = f.Uger(row);
        EXPECT_EQ(f.Raekke(row).Lektioner, 20);
        EXPECT_EQ(spredt[kol].Lektioner, 40u);
        size_t fraHele = 0;
        for (size_t i = 1; i + 1 < spredt.size(); ++i)
            if ((spredt[i].PlanStatus & kCelFraHelePlan) && spredt[i].Lektioner > 0) ++fraHele;
        EXPECT_GT(fraHele, 1u);
        Karv::WaitPainted(plan);
        GemWindowPng(plan, "plancell_spread_row");

        // "-1" there: a 'max' below the 4 lessons typed is refused with its box. (The commit
        // moved the cursor on by the last arrow key.)
        TilKolonne(main, plan, f, hele);
        Key(main, plan, VK_OEM_MINUS);
        box = Editor(k);
        ASSERT_TRUE(box);
        Key(main, box, '1', WM_CHAR);
        PostMessageA(box, WM_KEYDOWN, VK_RETURN, 1);
        const Box b = k.WaitBox(30000, "Ikke gyldigt tal!");
        ASSERT_TRUE(b.hwnd);
        EXPECT_NE(b.text.find("Det indtastede 'max' tal (1) er mindre end summen"), std::string::npos) << b.text;
        Karv::Answer(b, IDOK);
        ASSERT_TRUE(Karv::WaitFor([&] { return Editor(k) ? nullptr : main; }, 10000));
        ASSERT_TRUE(Karv::Idle(main));
        ASSERT_TRUE(f.Opdater());
        EXPECT_EQ(f.Raekke(row).Lektioner, 20) << "nothing changed";

        // Delete on the typed week clears it (it takes the whole-plan share again) and moves on.
        TilKolonne(main, plan, f, uge);
        const uint32_t sidste = f.p.SidsteTast;
        Key(main, plan, VK_DELETE);
        ASSERT_TRUE(f.Opdater());
        const std::vector<PlanUgeCelle> ryddet = f.Uger(row);
        EXPECT_EQ(ryddet[kol].PlanStatus & kCelTastet, 0u);
        EXPECT_NE(ryddet[kol].Lektioner, 40u);
        EXPECT_EQ(f.p.StyrX.current, sidste == VK_LEFT ? uge - 1 : uge + 1) << "the cursor moved on";

        // Typed again, saved with S.
        TilKolonne(main, plan, f, uge);
        Key(main, plan, '3');
        box = Editor(k);
        ASSERT_TRUE(box);
        Key(main, box, VK_RETURN);
        ASSERT_TRUE(Karv::WaitFor([&] { return Editor(k) ? nullptr : main; }, 10000));
        Key(main, plan, 'S');
        ASSERT_TRUE(f.Opdater());
        for (const PlanUgeCelle& c : f.Uger(row)) gemt.push_back(c.Lektioner);
        ASSERT_EQ(gemt[kol], 30u);

        // Ctrl+M on "M1" opens the minute-norm dialog over the cell; 45 typed there is the
        // row's minute norm.
        uint32_t m1 = 0;
        for (uint32_t c = 1; c <= f.p.StyrLX.count && !m1; ++c)
            if (f.En(f.p.ObjTypeTabLX, f.p.StyrLX.ObjTab ? f.En(f.p.StyrLX.ObjTab, c) : c) == kKolM1) m1 = c;
        ASSERT_NE(m1, 0u);
        TilKolonne(main, plan, f, 1);
        for (int i = 0; i < 20 && f.Opdater() && f.p.StyrLX.current != m1; ++i) Key(main, plan, VK_LEFT);
        ASSERT_EQ(f.p.StyrLX.current, m1);
        MedCtrl(main, 'M');
        HWND dlg = Karv::WaitFor([&] { return k.FindTop("#32770"); }, 30000);
        ASSERT_TRUE(dlg) << "no minute-norm dialog";
        GemWindowPng(plan, "plancell_minutnorm_dialog");
        Type("45");
        Press(VK_RETURN);
        ASSERT_TRUE(Karv::WaitFor([&] { return IsWindow(dlg) ? nullptr : main; }, 30000));
        ASSERT_TRUE(Karv::Idle(main));
        ASSERT_TRUE(f.Opdater());
        EXPECT_FLOAT_EQ(f.Raekke(row).Minutnorm1, 45.0f);

        // Ctrl+D adds a duplicate of the staff row; Delete on its label removes it again.
        const uint32_t raekker = f.p.StyrY.count;
        MedCtrl(main, 'D');
        ASSERT_TRUE(Karv::Idle(main));
        ASSERT_TRUE(f.Opdater());
        ASSERT_EQ(f.p.StyrY.count, raekker + 1);
        uint32_t dublet = 0;
        for (uint32_t i = 1; i <= f.p.StyrY.count && !dublet; ++i)
            if (f.Type(f.RaekkeVed(i)) == kRaekkeFag && f.Raekke(f.RaekkeVed(i)).Dublet > 0) dublet = i;
        ASSERT_NE(dublet, 0u);
        for (int i = 0; i < 400 && f.Opdater() && f.p.StyrY.current != dublet; ++i)
            Key(main, plan, f.p.StyrY.current < dublet ? VK_DOWN : VK_UP);
        uint32_t navn = 0;
        for (uint32_t c = 1; c <= f.p.StyrLX.count && !navn; ++c)
            if (f.En(f.p.ObjTypeTabLX, f.p.StyrLX.ObjTab ? f.En(f.p.StyrLX.ObjTab, c) : c) == kKolNavn) navn = c;
        ASSERT_NE(navn, 0u);
        for (int i = 0; i < 20 && f.Opdater() && f.p.StyrLX.current != navn; ++i)
            Key(main, plan, f.p.StyrLX.current > navn ? VK_LEFT : VK_RIGHT);
        ASSERT_EQ(f.p.StyrLX.current, navn);
        Key(main, plan, VK_DELETE);
        ASSERT_TRUE(f.Opdater());
        EXPECT_EQ(f.p.StyrY.count, raekker);
        EXPECT_EQ(Close(k, main), 0);
    }
    // After a restart the row holds the same week values.
    Karv k;
    HWND main = Open(k, "", true);
    ASSERT_TRUE(main);
    HWND plan = OpenPlan(main);
    ASSERT_TRUE(plan);
    ASSERT_TRUE(Karv::Idle(main));
    Fjern f(plan);
    ASSERT_TRUE(f.Opdater());
    uint32_t row = 0;
    for (uint32_t i = 1; i <= f.p.Ens.ObjTabAntal && !row; ++i)
        if (f.Raekke(i).ffgrund == ffgrund && f.Type(i) == kRaekkeFag) row = i;
    ASSERT_NE(row, 0u);
    std::vector<uint32_t> igen;
    for (const PlanUgeCelle& c : f.Uger(row)) igen.push_back(c.Lektioner);
    EXPECT_EQ(igen, gemt);
    EXPECT_EQ(Close(k, main), 0);
}

// In view O, P on the camp school's week of 2,5 hours answered Yes posts them on that week's
// Wednesday; the postings window opens on the employment; the posting is saved.
TEST_F(PlanCellProgramTest, PInViewOTransfersTheWeeksHours)
{
    MakeInstalledDemo();
    Karv k;
    HWND main = Open(k, "", true);
    ASSERT_TRUE(main);
    HWND plan = OpenPlan(main);
    ASSERT_TRUE(plan);
    ASSERT_TRUE(Karv::Idle(main));
    Key(main, plan, VK_PRIOR);
    Fjern f(plan);
    ASSERT_TRUE(f.Opdater());
    ASSERT_EQ(f.p.View, 'O');
    // Ctrl+Y unfolds the camp school's header, the current row.
    MedCtrl(main, 'Y');
    ASSERT_TRUE(Karv::Idle(main));
    ASSERT_TRUE(f.Opdater());
    uint32_t pos = 0, row = 0;
    for (uint32_t i = 1; i <= f.p.StyrY.count && !row; ++i)
        if (f.Type(f.RaekkeVed(i)) == kRaekkeTimer) pos = i, row = f.RaekkeVed(i);
    ASSERT_NE(row, 0u) << "the camp school's hours row";
    for (int i = 0; i < 400 && f.Opdater() && f.p.StyrY.current != pos; ++i)
        Key(main, plan, f.p.StyrY.current < pos ? VK_DOWN : VK_UP);
    ASSERT_EQ(f.p.StyrY.current, pos);
    // The week of 2,5 hours, and its column.
    ASSERT_FALSE(HarPostering(data, 0, 0));   // sets the planning period here too
    const std::vector<PlanUgeCelle> uger = f.Uger(row);
    uint32_t uge = 0;
    for (size_t i = 1; i + 1 < uger.size() && !uge; ++i)
        if (uger[i].Timer == 2.5f) uge = ColumnToWeek(int(i));
    ASSERT_NE(uge, 0u);
    uint32_t kol = 0;
    for (uint32_t c = 1; c <= f.p.StyrX.count && !kol; ++c)
        if (f.KolKind(c) == kKolUge && f.En(f.p.UgeTab, f.En(f.p.StyrX.ObjTab, c)) == uge) kol = c;
    ASSERT_NE(kol, 0u);
    TilKolonne(main, plan, f, kol);

    PostMessageA(plan, WM_KEYDOWN, 'P', 1);
    const Box spoerg = k.WaitBox(30000, "Overf\xf8r planposter til VOKA");
    ASSERT_TRUE(spoerg.hwnd);
    EXPECT_EQ(spoerg.text.rfind("Vil du vippe disse plan poster til VOKA?", 0), 0u) << spoerg.text;
    Karv::Answer(spoerg, IDYES);
    const Box svar = k.WaitBox(30000, "Overf\xf8rt planposter til VOKA");
    ASSERT_TRUE(svar.hwnd);
    EXPECT_EQ(svar.text, "Antal plan poster, der blev vippet: 1 ");
    Karv::Answer(svar, IDOK);
    ASSERT_TRUE(Karv::WaitFor([&] { return IsWindow(svar.hwnd) ? nullptr : main; }, 10000));
    ASSERT_TRUE(Karv::Idle(main));

    PostMessageA(main, WM_COMMAND, IDM_MEDA_POSTERING, 0);
    HWND bog = Karv::WaitFor(
        [&] {
            HWND h = nullptr;
            EnumChildWindows(main, FindBogProc, reinterpret_cast<LPARAM>(&h));
            return h;
        },
        30000);
    ASSERT_TRUE(bog);
    ASSERT_TRUE(Karv::Idle(main));
    Karv::WaitPainted(main);
    GemWindowPng(main, "plancell_transferred_posting");
    EXPECT_EQ(Close(k, main), 0);
    EXPECT_TRUE(HarPostering(data, WeekDayToDate(uge, 3), 250));
}

}  // namespace
