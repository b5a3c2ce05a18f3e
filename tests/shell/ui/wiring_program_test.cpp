// Every service field between the subsystems is set in the running program: karv.exe on the
// demo school, with one window of each kind opened through its command, writes which fields of
// its service records are set, and every field that is not must stand in kAbsentByDesign with
// the reason. An entry of that table whose field is set now fails too, so the table stays true.
#include <windows.h>

#include <map>
#include <set>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "platform/messages.h"
#include "resources/karv_res.h"
#include "support/ui/karvprocess.h"

namespace {

// The fields the program leaves null on purpose: the record and field, why, and the issue or
// subsystem that will set them.
struct Absent {
    const char* field;
    const char* reason;
    const char* filledBy;
};

const Absent kAbsentByDesign[] = {
    {"KitControlServices.DesktopArea",
     "by design: maximising uses the desktop window's client area (or the parent's), which is what the field would give",
     "window kit"},
};

// The windows opened before the report: one of each kind, through the main window's commands.
const int kWindowCommands[] = {
    IDM_AKTI_UGE, IDM_MEDA_UGE, IDM_LOKA_UGE, IDM_AKTI_ALLE_UGER, IDM_AKTI_PRIK_UGE, IDM_KALENDER_UGE,
    IDM_STAMDATA, IDM_AKTI_SLET, IDM_STATUS_SKEMA, IDM_AKTI_POSTERING, IDM_MEDOPG, IDM_MEDTIME,
};

// The report's lines: field name to set.
std::map<std::string, bool> LaesReport(const std::string& path)
{
    std::map<std::string, bool> felter;
    std::istringstream in(LaesAll(path));
    std::string navn;
    int sat = 0;
    while (in >> navn >> sat) felter[navn] = sat != 0;
    return felter;
}

// Answers every message box the program shows with its first button, until it is idle.
void AnswerBoxes(Karv& k, HWND main)
{
    for (int i = 0; i < 10; ++i) {
        const Box b = k.WaitBox(300);
        if (!b.hwnd) break;
        std::printf("box while opening: %s: %s\n", b.caption.c_str(), b.text.c_str());
        for (int id : {IDOK, IDYES, IDCANCEL})
            if (GetDlgItem(b.hwnd, id)) {
                Karv::Answer(b, id);
                break;
            }
        Karv::WaitFor([&] { return IsWindow(b.hwnd) ? nullptr : main; }, 10000);
    }
    Karv::Idle(main);
}

class WiringProgramTest : public ProgramTest {};

TEST_F(WiringProgramTest, EveryServiceFieldIsSetOrAbsentByDesign)
{
    MakeInstalledDemo();
    Karv k;
    HWND main = Open(k);
    ASSERT_TRUE(main);
    for (int cmd : kWindowCommands) {
        PostMessageA(main, WM_COMMAND, WPARAM(cmd), 0);
        ASSERT_TRUE(Karv::Idle(main)) << cmd;
        AnswerBoxes(k, main);
    }

    const std::string report = data + "log\\wiring.txt";
    DWORD_PTR skrevet = 0;
    ASSERT_TRUE(SendMessageTimeoutA(main, UM_TEST_WIRING, 0, 0, SMTO_NORMAL, 30000, &skrevet));
    ASSERT_EQ(skrevet, 1u);
    const std::map<std::string, bool> felter = LaesReport(report);
    ASSERT_GT(felter.size(), 100u) << LaesAll(report);

    std::set<std::string> tilladt;
    for (const Absent& a : kAbsentByDesign) {
        EXPECT_TRUE(tilladt.insert(a.field).second) << "twice in kAbsentByDesign: " << a.field;
        EXPECT_TRUE(*a.reason && *a.filledBy) << a.field;
        const auto it = felter.find(a.field);
        if (it == felter.end())
            ADD_FAILURE() << "kAbsentByDesign names no field of a service record: " << a.field;
        else if (it->second)
            ADD_FAILURE() << "set now, remove it from kAbsentByDesign: " << a.field;
    }
    for (const auto& [navn, sat] : felter)
        if (!sat && !tilladt.count(navn)) ADD_FAILURE() << "service field not set in the program: " << navn;

    PostMessageA(main, WM_CLOSE, 0, 0);
    for (int i = 0; i < 5 && k.Running(); ++i) {
        const Box b = k.WaitBox(3000);
        if (b.hwnd) Karv::Answer(b, GetDlgItem(b.hwnd, IDNO) ? IDNO : IDOK);
    }
    k.WaitExit(30000);
}

}  // namespace
