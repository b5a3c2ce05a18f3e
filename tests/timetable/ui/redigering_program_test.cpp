// Editing a week of events from the staff week list in the real program on the demo school,
// driven by keys only: '+' and Insert elsewhere copy an event (a new event, id 0), Delete and
// Insert elsewhere move one (its id goes along), Ctrl+'+' / Ctrl+Insert copy a day onto another
// weekday, Alt+'+' / Alt+Insert a week into the next week, Ctrl+S with the criteria dialog,
// Space and Enter delete the marked event, Ctrl+R with Space and Enter opens the event window
// on the marked one, and Ctrl+Y starts the sickness marking without a dialog. After the program ends the saved
// event file, read back by the store's loader, holds exactly these changes. A read-only start
// refuses each command with its text and changes no file. One program run serves each.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <set>
#include <fstream>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "platform/messages.h"
#include "resources/karv_res.h"
#include "shell/startup.h"
#include "store/calendar.h"
#include "store/changes.h"
#include "store/eventrows.h"
#include "store/events.h"
#include "store/globals.h"
#include "store/period.h"
#include "store/tabdata.h"
#include "support/datafolder_writer.h"
#include "support/folder_snapshot.h"
#include "support/ui/canvas.h"
#include "support/ui/glyphtext.h"
#include "support/ui/karvprocess.h"
#include "support/ui/screenshot.h"
#include "support/ui/skemavinduer.h"

namespace {

// The demo school's records (the store keeps its reserved records first): employments 2-7,
// rooms 2-6, activities 4-11, bell system 1 (lesson 1 8.00-8.45, 2 8.50-9.35, 3 9.55-10.40,
// 4 10.45-11.30).
constexpr uint8_t kEgen = 7;
constexpr uint32_t kRisy = 1;
constexpr uint32_t Anfo(uint32_t n) { return n + 1; }
constexpr uint32_t Loka(uint32_t n) { return n + 1; }
constexpr uint32_t Akti(uint32_t n) { return n + 3; }
constexpr uint32_t kStart[] = {0, 800, 850, 955, 1045};
constexpr uint32_t kServerId = 990101;

struct Kaede {
    uint32_t akti, anfo, loka;
    uint8_t dag, lektion;
    uint32_t status, id;
};
// A: copied with '+'; B: a server event moved with Delete; C1, C2: alike but for the day (the
// deletion's marked event and candidate); D: edited; E: sickness.
const Kaede kA{Akti(1), Anfo(1), Loka(1), 1, 2, 0x40, 0};
const Kaede kB{Akti(2), Anfo(2), Loka(2), 2, 3, 0x60, kServerId};
const Kaede kC1{Akti(3), Anfo(3), 0, 3, 1, 0x40, 0};
const Kaede kC2{Akti(3), Anfo(3), 0, 4, 1, 0x40, 0};
const Kaede kD{Akti(4), Anfo(4), Loka(3), 4, 2, 0x40, 0};
const Kaede kE{Akti(5), Anfo(5), 0, 5, 1, 0x40, 0};

std::vector<fixture::BegRaekke> FixturUge()
{
    std::vector<fixture::BegRaekke> v;
    uint32_t id = kServerId;
    for (const Kaede& k : {kA, kB, kC1, kC2, kD, kE}) {
        const uint32_t forste = uint32_t(v.size()) + 1;
        for (int raekke = 0; raekke < 3; ++raekke) {
            fixture::BegRaekke b;
            b.id = k.id ? id++ : 0;
            b.status = k.status;
            b.dag = k.dag;
            b.lektion = k.lektion;
            b.start = kStart[k.lektion];
            b.slut = b.start + 45;
            b.risy = kRisy;
            b.ejer = kEgen;
            b.forste = forste;
            if (raekke == 0) {
                b.akti = k.akti;
                b.skfa = 1;
            } else if (raekke == 1) {
                b.anfo = k.anfo;
            } else if (k.loka) {
                b.loka = k.loka;
            } else {
                continue;
            }
            v.push_back(b);
        }
    }
    return v;
}

// One saved event: its head's id and status, and its objects, day and lesson.
struct Begivenhed {
    uint32_t id, status, akti, anfo, loka;
    uint8_t dag, lektion;
    bool operator<(const Begivenhed& o) const
    {
        return std::tie(dag, lektion, anfo, akti, status, id, loka) <
               std::tie(o.dag, o.lektion, o.anfo, o.akti, o.status, o.id, o.loka);
    }
    bool operator==(const Begivenhed& o) const { return !(*this < o) && !(o < *this); }
};

std::ostream& operator<<(std::ostream& o, const Begivenhed& b)
{
    return o << "{id " << b.id << " status 0x" << std::hex << b.status << std::dec << " akti " << b.akti << " anfo "
             << b.anfo << " loka " << b.loka << " day " << int(b.dag) << " lesson " << int(b.lektion) << "}";
}

Begivenhed Af(const Kaede& k, uint8_t dag, uint8_t lektion, uint32_t status = 0x40, uint32_t id = 0)
{
    return {id, status, k.akti, k.anfo, k.loka, dag, lektion};
}

// The events of a week as the store's loader reads the saved file (rows of a chain merged).
std::vector<Begivenhed> LaesUge(uint32_t uge)
{
    std::vector<Begivenhed> ud;
    const TabData* t = SkemabegUgeTabForKolonne(WeekToColumn(uge));
    SkeRec r;
    for (uint32_t i = 1; t && LaesSkeRow(t, i, &r); ++i) {
        if (r.Status == 0) continue;
        if (r.Forste == i) ud.push_back({r.id, r.Status, 0, 0, 0, r.Dag, r.Lektion});
        Begivenhed& b = ud.back();
        b.akti = std::max(b.akti, r.akti_id);
        b.anfo = std::max(b.anfo, r.anfo_id);
        b.loka = std::max(b.loka, r.loka_id);
    }
    std::sort(ud.begin(), ud.end());
    return ud;
}

class RedigeringProgramTest : public ProgramTest {
protected:
    // The demo school with the fixture's week in the week after Easter week and its following
    // week emptied.
    void Skole()
    {
        MakeInstalledDemo();
        const uint32_t til = GetPrivateProfileIntA("global", "tildato", 0, (data + "ini\\karv.ini").c_str());
        mandag_ = AddDays(EasterSunday(til / 10000), 15);
        uge_ = fixture::IsoUge(mandag_);
        naeste_ = fixture::IsoUge(AddDays(mandag_, 7));
        const std::string fil = data + "data\\skemabeg.dat";
        std::string bytes = fixture::MedUgeAfsnit(LaesAll(fil), uge_, FixturUge());
        bytes = fixture::MedUgeAfsnit(bytes, naeste_, {});
        std::ofstream(fil, std::ios::binary | std::ios::trunc).write(bytes.data(), std::streamsize(bytes.size()));
    }
    // The program on the school, the staff week list open at the fixture's week.
    void Start(Karv& k, const std::string& ekstra = "")
    {
        main_ = Open(k, ekstra, true);
        ASSERT_TRUE(main_);
        dato_ = FindWindowExA(main_, nullptr, "DatoWndClass", nullptr);
        ASSERT_TRUE(dato_);
        PostMessageA(main_, WM_COMMAND, WPARAM(IDM_MEDA_ALLE_UGER), 0);
        HWND en = VentVindue(main_, IDM_MEDA_ALLE_UGER);
        ASSERT_TRUE(en);
        Spoerg(en, UM_ACTIVATE, 1, 0);
        std::string spor;
        for (int i = 0; i < 60 && VistUge() != uge_; ++i) {
            spor += std::to_string(VistUge()) + " ";
            Tast(main_, VistUge() < uge_ ? VK_RIGHT : VK_LEFT);
        }
        ASSERT_EQ(VistUge(), uge_) << spor << k.WaitBox(0).text;
        PostMessageA(main_, WM_COMMAND, WPARAM(IDM_MEDA_UGE), 0);
        liste_ = VentVindue(main_, IDM_MEDA_UGE);
        ASSERT_TRUE(liste_);
        PostMessageA(en, UM_SWT_SELECT, 0, 8192);
        ASSERT_TRUE(WaitUntil([&] { return !IsWindow(en); }, 20000));
        ASSERT_TRUE(Aktiver());
    }
    uint32_t VistUge() const { return fixture::IsoUge(uint32_t(Spoerg(dato_, UM_GET_DATE))); }
    // The week list active, the main window in front (keys with modifiers reach it there).
    HWND Aktiver()
    {
        SetWindowPos(liste_, HWND_TOP, 0, 0, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
        Spoerg(liste_, UM_ACTIVATE, 1, 0);
        return ToForeground(main_) ? liste_ : nullptr;
    }
    // The cursor at a staff member's lesson of a weekday of the fixture's week (the list shows
    // staff across and the lessons of the days down). Each key makes the list build and paint
    // itself anew, so the cursor goes by the fewest keys its day tells: down across the days a
    // move down crosses lands on the first lesson, up onto the day before lands on its last.
    bool Gaa(uint32_t anfo, int dag, int lektion)
    {
        if (Spoerg(liste_, UM_GET_CUR_OBJECT) != LRESULT(anfo)) {
            for (int i = 0; i < 12; ++i) Tast(main_, VK_LEFT);
            for (int i = 0; i < 12 && Spoerg(liste_, UM_GET_CUR_OBJECT) != LRESULT(anfo); ++i) Tast(main_, VK_RIGHT);
        }
        const int maal = dag - 1;
        const int nu = Dag();
        bool foerste = false;   // the cursor on the first lesson of the day
        if (nu >= 0 && nu < maal) {
            foerste = TilDag(VK_DOWN, maal);
        } else if (nu >= 0 && maal > 0) {
            foerste = TilDag(VK_UP, maal - 1);
            Tast(main_, VK_DOWN);
            foerste = foerste && Dag() == maal;
        } else if (nu >= 0 && mandagLektioner_ > 0) {
            // Monday, whose lessons are known: onto it, then up past all but its first.
            foerste = TilDag(VK_UP, 0);
            for (int i = 1; i < mandagLektioner_; ++i) Tast(main_, VK_UP);
        }
        if (!foerste) {
            // Anywhere else: to the top, and Monday's lessons counted once on the way down.
            for (int i = 0; i < 80; ++i) Tast(main_, VK_UP);
            if (Dag() == 0 && mandagLektioner_ == 0) {
                int n = 0;
                while (n < 80 && Dag() == 0) {
                    Tast(main_, VK_DOWN);
                    ++n;
                }
                if (Dag() == 1) mandagLektioner_ = n;
                for (int i = 0; i < n && Dag() != 0; ++i) Tast(main_, VK_UP);
                for (int i = 1; i < mandagLektioner_; ++i) Tast(main_, VK_UP);
            }
            TilDag(VK_DOWN, maal);
        }
        for (int i = 1; i < lektion; ++i) Tast(main_, VK_DOWN);
        return Spoerg(liste_, UM_GET_CUR_OBJECT) == LRESULT(anfo) && Dag() == maal;
    }
    // The cursor's day of the fixture's week (0 Monday), or -1 outside it.
    int Dag() const
    {
        const LRESULT d = Spoerg(dato_, UM_GET_DATE);
        for (int i = 0; i < 7; ++i)
            if (d == LRESULT(AddDays(mandag_, i))) return i;
        return -1;
    }
    // The key pressed until the cursor is on the day (at most 80 times); false when it is not.
    bool TilDag(WPARAM vk, int dag)
    {
        for (int i = 0; i < 80 && Dag() != dag; ++i) Tast(main_, vk);
        return Dag() == dag;
    }
    bool VentTitel(const char* titel, int ms = 20000)
    {
        return WaitUntil([&] { return Title(liste_) == titel; }, ms);
    }
    // The criteria dialog of a marking, answered with OK.
    bool Kriterier(const Karv& k)
    {
        HWND d = Karv::WaitFor([&] { return k.FindTop("#32770", [](HWND h) { return GetDlgItem(h, IDC_FIND_FAG) != nullptr; }); },
                               20000);
        if (!d) return false;
        PostMessageA(d, WM_COMMAND, IDOK, 0);
        return WaitUntil([&] { return !IsWindow(d); }, 20000);
    }
    // A marking from the cursor's event: Ctrl+letter, the criteria dialog's OK, the marking's
    // title, and Space marking the cursor's event.
    bool Marker(const Karv& k, WORD bogstav, const char* titel)
    {
        if (!Aktiver()) return false;
        TastInput(bogstav, true);
        if (!Kriterier(k) || !VentTitel(titel) || !Aktiver()) return false;
        TastInput(VK_SPACE);
        return Karv::Idle(main_);
    }
    // A box with the caption, its text, answered.
    static std::string Boks(const Karv& k, const char* caption, int svar = IDOK)
    {
        const Box b = k.WaitBox(30000, caption);
        if (!b.hwnd) return "<none>";
        Karv::Answer(b, svar);
        return b.text;
    }
    bool VentAktiv()
    {
        return Karv::WaitFor([&] { return IsWindowEnabled(main_) ? main_ : nullptr; }, 20000) && Aktiver();
    }

    HWND main_ = nullptr, dato_ = nullptr, liste_ = nullptr;
    uint32_t mandag_ = 0, uge_ = 0, naeste_ = 0;
    int mandagLektioner_ = 0;   // the rows of Monday in the list, once counted
};

TEST_F(RedigeringProgramTest, CopyMoveDeleteEditAndSicknessLandInTheSavedWeek)
{
    Skole();
    Karv k;
    Start(k);
    ASSERT_FALSE(HasFatalFailure());
    const std::string titel = Title(liste_);

    // '+' on A, Insert two lessons later: a copy with id 0.
    ASSERT_TRUE(Gaa(kA.anfo, 1, 2));
    Tast(main_, VK_ADD);
    ASSERT_TRUE(Gaa(kA.anfo, 1, 4));
    Tast(main_, VK_INSERT);
    // Delete on the server event B, Insert two lessons later: moved, its id along.
    ASSERT_TRUE(Gaa(kB.anfo, 2, 3));
    Tast(main_, VK_DELETE);
    ASSERT_TRUE(Gaa(kB.anfo, 2, 5));
    Tast(main_, VK_INSERT);
    // Ctrl+'+' on A's Monday (A and its copy), Ctrl+Insert on the Wednesday.
    ASSERT_TRUE(Gaa(kA.anfo, 1, 1));
    ASSERT_TRUE(Aktiver());
    TastInput(VK_ADD, true);
    ASSERT_TRUE(Gaa(kA.anfo, 3, 1));
    ASSERT_TRUE(Aktiver());
    TastInput(VK_INSERT, true);
    EXPECT_TRUE(Karv::Idle(main_));
    // Alt+'+' on A's week (four events now), Alt+Insert in the next week.
    ASSERT_TRUE(VentAktiv());
    ASSERT_TRUE(Gaa(kA.anfo, 1, 1));
    TastInput(VK_ADD, false, true);
    EXPECT_TRUE(Karv::Idle(main_));
    {
        PostMessageA(main_, WM_COMMAND, WPARAM(IDM_MEDA_ALLE_UGER), 0);
        HWND en = VentVindue(main_, IDM_MEDA_ALLE_UGER);
        ASSERT_TRUE(en);
        Spoerg(en, UM_ACTIVATE, 1, 0);
        EXPECT_EQ(Spoerg(en, UM_GET_CUR_OBJECT), LRESULT(kA.anfo));
        for (int i = 0; i < 60 && VistUge() != naeste_; ++i) Tast(main_, VistUge() < naeste_ ? VK_RIGHT : VK_LEFT);
        ASSERT_EQ(VistUge(), naeste_);
        ASSERT_TRUE(ToForeground(main_)) << KeyTarget(main_);
        TastInput(VK_INSERT, false, true);
        EXPECT_TRUE(Karv::Idle(main_));
        std::string spor;
        for (int i = 0; i < 60 && VistUge() != uge_; ++i) {
            spor += std::to_string(VistUge()) + " ";
            Tast(main_, VistUge() < uge_ ? VK_RIGHT : VK_LEFT);
        }
        ASSERT_EQ(VistUge(), uge_) << spor << k.WaitBox(0).text;
        PostMessageA(en, UM_SWT_SELECT, 0, 8192);
        ASSERT_TRUE(WaitUntil([&] { return !IsWindow(en); }, 20000));
    }

    // Ctrl+S on C1: the criteria dialog, C1 and C2 candidates; Space marks C1 (the picture),
    // Enter and OK delete it, and C2 stays a candidate until Esc.
    ASSERT_TRUE(VentAktiv());
    ASSERT_TRUE(Gaa(kC1.anfo, 3, 1));
    ASSERT_TRUE(Marker(k, 'S', " Opmærkning af begivenheder der skal slettes")) << Title(liste_);
    ASSERT_TRUE(Karv::WaitPainted(liste_));
    GemWindowPng(liste_, "redigering_slettemarkering");
    TastInput(VK_RETURN);
    EXPECT_EQ(Boks(k, "Sletning"), "Skal de 1 opmærkede begivenheder slettes ?");
    ASSERT_TRUE(VentAktiv());
    EXPECT_EQ(Title(liste_), " Opmærkning af begivenheder der skal slettes") << "C2 is still a candidate";
    TastInput(VK_ESCAPE);
    ASSERT_TRUE(VentTitel(titel.c_str())) << Title(liste_);

    // Ctrl+R on D: the criteria dialog, Space marks D, Enter opens the event window on it.
    ASSERT_TRUE(Gaa(kD.anfo, 4, 2));
    ASSERT_TRUE(Marker(k, 'R', " Opmærkning af begivenheder der skal rettes")) << Title(liste_);
    TastInput(VK_RETURN);
    HWND editor = Karv::WaitFor([&] { return k.FindTop("BrikIndWndClass"); }, 30000);
    ASSERT_TRUE(editor) << "the event window opens on the marked event";
    PostMessageA(editor, WM_CLOSE, 0, 0);
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(editor); }, 30000));

    // Ctrl+Y on E in the staff window: the sickness marking.
    ASSERT_TRUE(VentAktiv());
    // Esc ends the edit marking (a first Esc may only take the marks away).
    for (int i = 0; i < 3 && Title(liste_) != titel; ++i) {
        ASSERT_TRUE(Aktiver());
        TastInput(VK_ESCAPE);
        VentTitel(titel.c_str(), 5000);
    }
    ASSERT_EQ(Title(liste_), titel);
    ASSERT_TRUE(Gaa(kE.anfo, 5, 1));
    ASSERT_TRUE(Aktiver());
    TastInput('Y', true);
    EXPECT_TRUE(VentTitel(" Opmærkning af begivenheder der skal registreres som sygdom"))
        << Title(liste_) << ": " << Boks(k, "Sygdomsregistrering");

    ASSERT_EQ(Close(k, main_), 0);

    // The saved file read back.
    gDataSti = data;
    SetupFilePaths();
    ASSERT_EQ(SetPlanningPeriodFromSettings(), 0);
    ASSERT_EQ(LoadSkemabeg(), 0);
    std::vector<Begivenhed> uge = {
        Af(kA, 1, 2),
        Af(kA, 1, 4),                          // the copy
        Af(kA, 3, 2), Af(kA, 3, 4),            // the day pasted on the Wednesday
        Af(kB, 2, 3, 0x68, kServerId),         // the moved server event, kept as a deletion to send
        Af(kB, 2, 5, 0x40, kServerId),         // the move
        Af(kC2, 4, 1),                         // C1 deleted, C2 kept
        Af(kD, 4, 2),
        Af(kE, 5, 1),
    };
    std::sort(uge.begin(), uge.end());
    EXPECT_EQ(LaesUge(uge_), uge);
    std::vector<Begivenhed> naeste = {Af(kA, 1, 2), Af(kA, 1, 4), Af(kA, 3, 2), Af(kA, 3, 4)};
    std::sort(naeste.begin(), naeste.end());
    EXPECT_EQ(LaesUge(naeste_), naeste);
    // The deletion to send, counted from the saved rows.
    const int insNr = gInsNr;
    gInsNr = kEgen;
    CountExportChanges();
    EXPECT_EQ(gAendringTal.SletBeg, 1) << "the moved server event's deletion waits to be sent";
    gInsNr = insNr;
    FreeSkemabeg();
}

// The chains of a saved week that hold the activity: per chain its rows' day, lesson, status,
// id and objects.
struct Kaedebillede {
    uint8_t dag = 0, lektion = 0;
    uint32_t status = 0, id = 0;
    std::set<uint32_t> akti, anfo, loka;
};

std::vector<Kaedebillede> KaederMed(uint32_t uge, uint32_t akti)
{
    std::map<uint32_t, Kaedebillede> kaeder;
    const TabData* t = SkemabegUgeTabForKolonne(WeekToColumn(uge));
    SkeRec r;
    for (uint32_t i = 1; t && LaesSkeRow(t, i, &r); ++i) {
        if (r.Status == 0) continue;
        Kaedebillede& k = kaeder[r.Forste];
        if (r.Forste == i) {
            k.dag = r.Dag;
            k.lektion = r.Lektion;
            k.status = r.Status;
            k.id = r.id;
        }
        if (r.akti_id) k.akti.insert(r.akti_id);
        if (r.anfo_id) k.anfo.insert(r.anfo_id);
        if (r.loka_id) k.loka.insert(r.loka_id);
    }
    std::vector<Kaedebillede> ud;
    for (const auto& [forste, k] : kaeder)
        if (k.akti.count(akti)) ud.push_back(k);
    return ud;
}

// Ctrl+R on D, the criteria dialog's OK, Space marks D and Enter opens the event window on it;
// there Alt+L goes to the rooms, Home and Insert, Down and Insert choose rooms beside D's own,
// and Alt+O with Enter stores the correction. The saved week holds D once, as a new chain with the rooms
// chosen, and none of its old rows.
TEST_F(RedigeringProgramTest, ACorrectionByCtrlRStoresItsNewChainAndNoOldRows)
{
    Skole();
    Karv k;
    Start(k);
    ASSERT_FALSE(HasFatalFailure());

    ASSERT_TRUE(Gaa(kD.anfo, 4, 2));
    ASSERT_TRUE(Marker(k, 'R', " Opmærkning af begivenheder der skal rettes")) << Title(liste_);
    TastInput(VK_RETURN);
    HWND editor = Karv::WaitFor([&] { return k.FindTop("BrikIndWndClass"); }, 30000);
    ASSERT_TRUE(editor) << "the event window opens on the marked event";
    SetForegroundWindow(editor);
    ASSERT_TRUE(WaitUntil([&] { return GetForegroundWindow() == editor; }, 15000));
    ASSERT_TRUE(Karv::Idle(editor));
    std::string spor = Title(editor) + " | ";
    TastInput('L', false, true);
    spor += Title(editor) + " | ";
    TastInput(VK_HOME);
    TastInput(VK_INSERT);
    TastInput(VK_DOWN);
    TastInput(VK_INSERT);
    ASSERT_TRUE(Karv::Idle(editor));
    spor += Title(editor) + " | ";
    TastInput('O', false, true);
    ASSERT_TRUE(Karv::Idle(editor));
    spor += Title(editor) + " | ";
    TastInput(VK_RETURN);
    // The event window closes once the correction is stored; a box would say why it was not.
    const bool lukket = WaitUntil([&] { return !IsWindow(editor); }, 30000);
    if (!lukket) GemWindowPng(editor, "rettelse_ikke_gemt");
    ASSERT_TRUE(lukket) << spor << k.WaitBox(0).caption << ": " << k.WaitBox(0).text;

    ASSERT_TRUE(VentAktiv());
    ASSERT_EQ(Close(k, main_), 0);

    gDataSti = data;
    SetupFilePaths();
    ASSERT_EQ(SetPlanningPeriodFromSettings(), 0);
    ASSERT_EQ(LoadSkemabeg(), 0);
    const std::vector<Kaedebillede> d = KaederMed(uge_, kD.akti);
    ASSERT_EQ(d.size(), 1u) << "one chain of D, its old one gone";
    EXPECT_EQ(d[0].dag, 4);
    EXPECT_EQ(d[0].lektion, 2);
    EXPECT_EQ(d[0].status & 0x1C0, 0x40u);
    EXPECT_EQ(d[0].anfo, std::set<uint32_t>{kD.anfo});
    EXPECT_TRUE(d[0].loka.count(kD.loka)) << "D's room stays chosen";
    EXPECT_GE(d[0].loka.size(), 2u) << "a room was added: the new chain";
    // The other events are untouched.
    EXPECT_EQ(KaederMed(uge_, kA.akti).size(), 1u);
    EXPECT_EQ(KaederMed(uge_, kC1.akti).size(), 2u);
    FreeSkemabeg();
}

// The text of the event panel's boxes, read from their pixels: digits only.
std::string PanelCifre(HWND panel, const GlyphFont& f)
{
    std::string ud;
    std::vector<HWND> boern;
    EnumChildWindows(
        panel,
        [](HWND h, LPARAM lp) {
            reinterpret_cast<std::vector<HWND>*>(lp)->push_back(h);
            return TRUE;
        },
        LPARAM(&boern));
    for (HWND h : boern) {
        if (!IsWindowVisible(h)) continue;
        RECT r;
        GetClientRect(h, &r);
        if (r.right <= 0 || r.bottom <= 0) continue;
        Canvas c(r.right, r.bottom);
        CopyWindowPixels(h, &c);
        for (const GlyphLine& l : LaesGlyphLines(c, r, f, "0123456789")) ud += l.Text + " ";
    }
    return ud;
}

HWND FindBarn(HWND rod, const char* klasse)
{
    struct Soeg {
        const char* klasse;
        HWND fundet;
    } s{klasse, nullptr};
    EnumChildWindows(
        rod,
        [](HWND h, LPARAM lp) {
            auto* s = reinterpret_cast<Soeg*>(lp);
            char c[64] = {};
            GetClassNameA(h, c, sizeof c);
            if (lstrcmpA(c, s->klasse) != 0) return TRUE;
            s->fundet = h;
            return FALSE;
        },
        LPARAM(&s));
    return s.fundet;
}

// The event panel (IDM_BEGIVENHED_KANT) beside the staff week list follows the cursor: arrow keys onto A show
// A's start time 08:50, onto B B's 09:55, an empty cell none; a click on A's cell shows A again.
// Between its two parts the panel shows its own background, not what lay below it.
TEST_F(RedigeringProgramTest, TheEventPanelFollowsTheCursorByKeysAndByClick)
{
    const GlyphFont f = LoadGlyphFont("Krv11x8Txt");
    ASSERT_FALSE(f.Glyphs.empty());
    Skole();
    Karv k;
    Start(k);
    ASSERT_FALSE(HasFatalFailure());
    PostMessageA(main_, WM_COMMAND, WPARAM(IDM_BEGIVENHED_KANT), 0);
    HWND panel = Karv::WaitFor([&] { return FindBarn(main_, "BegInfoWndClass"); }, 20000);
    ASSERT_TRUE(panel) << "the event panel opens";
    ASSERT_TRUE(Aktiver());

    auto viser = [&](const char* cifre) {
        return Karv::WaitFor([&] { return PanelCifre(panel, f).find(cifre) != std::string::npos ? panel : nullptr; },
                             15000) != nullptr;
    };
    ASSERT_TRUE(Gaa(kA.anfo, 1, 2));
    EXPECT_TRUE(viser("0850")) << PanelCifre(panel, f);
    ASSERT_TRUE(Gaa(kB.anfo, 2, 3));
    EXPECT_TRUE(viser("0955")) << PanelCifre(panel, f);
    EXPECT_EQ(PanelCifre(panel, f).find("0850"), std::string::npos) << "A's time is gone";

    // The cells of A and of the empty lesson below it: the two cells a move of the cursor
    // repaints.
    ASSERT_TRUE(Gaa(kA.anfo, 1, 2));
    ASSERT_TRUE(viser("0850"));
    HWND celler = Celler(liste_);
    ASSERT_TRUE(celler);
    RECT rc;
    GetClientRect(celler, &rc);
    Canvas foer(rc.right, rc.bottom), efter(rc.right, rc.bottom);
    ASSERT_TRUE(Karv::WaitPainted(liste_));
    CopyWindowPixels(celler, &foer);
    Tast(main_, VK_DOWN);
    ASSERT_TRUE(Karv::WaitPainted(liste_));
    ASSERT_TRUE(Karv::WaitFor([&] { return PanelCifre(panel, f).find("0850") == std::string::npos ? panel : nullptr; },
                              15000))
        << "an empty cell shows no event: " << PanelCifre(panel, f);
    CopyWindowPixels(celler, &efter);
    int top = -1, venstre = rc.right, hoejre = -1;
    for (int y = 0; y < rc.bottom && top < 0; ++y)
        for (int x = 0; x < rc.right; ++x)
            if (foer.Pixel(x, y) != efter.Pixel(x, y)) {
                top = y;
                break;
            }
    ASSERT_GE(top, 0) << "the cursor moved on the screen";
    for (int x = 0; x < rc.right; ++x)
        if (foer.Pixel(x, top + 2) != efter.Pixel(x, top + 2)) {
            venstre = std::min(venstre, x);
            hoejre = std::max(hoejre, x);
        }
    ASSERT_GE(hoejre, venstre);
    const int x = (venstre + hoejre) / 2, y = top + 3;
    PostMessageA(celler, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    PostMessageA(celler, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
    EXPECT_TRUE(viser("0850")) << "the click on A's cell: " << PanelCifre(panel, f);

    // The panel's own area outside its parts and its edge is one colour.
    ASSERT_TRUE(Karv::WaitPainted(panel));
    RECT pr;
    GetClientRect(panel, &pr);
    Canvas p(pr.right, pr.bottom);
    CopyWindowPixels(panel, &p);
    std::vector<RECT> dele;
    for (HWND c = GetWindow(panel, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
        RECT r;
        GetWindowRect(c, &r);
        MapWindowPoints(nullptr, panel, reinterpret_cast<POINT*>(&r), 2);
        dele.push_back(r);
    }
    const COLORREF baggrund = p.Pixel(3, 3);
    int afvigende = 0;
    for (int yy = 3; yy < pr.bottom - 3; ++yy)
        for (int xx = 3; xx < pr.right - 3; ++xx) {
            const POINT pt{xx, yy};
            if (std::any_of(dele.begin(), dele.end(), [&](const RECT& r) { return PtInRect(&r, pt); })) continue;
            afvigende += p.Pixel(xx, yy) != baggrund;
        }
    EXPECT_EQ(afvigende, 0) << "pixels of another window between the panel's parts";

    EXPECT_EQ(Close(k, main_), 0);
}

TEST_F(RedigeringProgramTest, AReadOnlyStartRefusesEachCommandAndChangesNoFile)
{
    Skole();
    const auto foer = FolderSnapshot(data + "data");
    Karv k;
    Start(k, "-L");
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(Gaa(kA.anfo, 1, 2));
    struct Case {
        WORD vk;
        bool ctrl;
        const char* caption;
        const char* tekst;
    };
    const Case cases[] = {
        {VK_ADD, false, "Skema", "Der kan ikke huskes begivenheder i et låst skema"},
        {VK_INSERT, false, "Sletning", "Der kan ikke slettes skema i et låst skema!"},
        {VK_DELETE, false, "Sletning", "Der kan ikke slettes skema i et låst skema"},
        {'S', true, "Sletning", "Der kan ikke slettes begivenheder i et låst skema"},
        {'R', true, "Rettelse", "Der kan ikke rettes begivenheder i et låst skema"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tekst);
        ASSERT_TRUE(Aktiver());
        TastInput(c.vk, c.ctrl);
        const Box b = k.WaitBox(30000);
        ASSERT_TRUE(b.hwnd);
        EXPECT_EQ(b.caption, c.caption);
        EXPECT_EQ(b.text, c.tekst);
        Karv::Answer(b, IDOK);
        ASSERT_TRUE(VentAktiv());
    }
    EXPECT_EQ(Close(k, main_), 0);
    const auto efter = FolderSnapshot(data + "data");
    for (const auto& [navn, bytes] : foer) EXPECT_EQ(efter.at(navn) == bytes, true) << navn;
    EXPECT_EQ(efter.size(), foer.size());
}

}  // namespace
