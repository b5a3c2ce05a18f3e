// A stand-in desk for the main window's portable code: work windows are numbers in the
// open-window list with their command ids, openers and special contents are registered in a
// fresh command registry, the screen layout adds numbered elements, every message box and
// message is recorded, and the program log is a file of the test's folder.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "kit/arrange.h"
#include "kit/commands.h"
#include "kit/services.h"
#include "kit/wndlist.h"
#include "platform/files.h"
#include "platform/log.h"
#include "platform/messages.h"
#include "resources/karv_res.h"
#include "shell/desktop.h"
#include "shell/mainfocus.h"
#include "shell/mainkeys.h"
#include "shell/settings.h"
#include "shell/startup.h"
#include "shell/wndcmd.h"
#include "store/globals.h"
#include "store/services_exchange.h"
#include "students/studentservices.h"
#include "support/recorder.h"
#include "support/temp_dir.h"

struct DeskCall {
    int id;
    int mode, x, y, w, h;
    bool operator==(const DeskCall& o) const
    {
        return id == o.id && mode == o.mode && x == o.x && y == o.y && w == o.w && h == o.h;
    }
};
inline std::ostream& operator<<(std::ostream& os, const DeskCall& c)
{
    return os << c.id << " mode " << c.mode << " @" << c.x << "," << c.y << " " << c.w << "x" << c.h;
}

struct DeskElement {
    std::string title;
    int section, height, width;
    bool fit;
};

class MainDesk : public ::testing::Test {
public:
    static inline MainDesk* self = nullptr;

    UiRecorder rec;
    CommandScope commands{true};
    WndCmdScope wndCmd;   // the cascade from the desktop's corner, no saved layout in force
    TempDir dir;
    FrontEnd fe{};
    const FrontEnd* recorderFe = nullptr;
    std::unique_ptr<ServiceScope<KitWindowServices>> kit;
    std::unique_ptr<ServiceScope<ExchangeServices>> exchange;

    intptr_t next = 100;
    std::map<UiWnd, int> ids;              // work windows (listed or single) and their commands
    std::vector<DeskCall> opened;          // every call of a registered opener
    std::vector<int> specials;             // every special content made (its command)
    std::vector<DeskElement> elements;     // every element added to the screen layout
    std::vector<DeskCall> placed;          // windows placed (id, x, y, w, h; mode 0)
    std::vector<UiWnd> destroyed, shown, toTop;
    std::map<int, int> prefWidth, prefHeight;   // preferred sizes by command (default 300 x 200)
    std::map<int, intptr_t> shortcutAnswer;     // UM_SHORTCUT_QUERY answers by command (default 1)
    std::vector<int> layoutsRestored, layoutSections;

    void SetUp() override
    {
        self = this;
        CreateFolder(dir.File("log"));
        CreateFolder(dir.File("data"));
        CreateFolder(dir.File("ini"));
        ASSERT_EQ(LogOpen(dir.File("log/karv.log")), 0);
        settings_.emplace();
        saved_ = Saved{gMorvikaModul, gDeskOmraade, gKitMetrics};
        gIniFil = dir.File("ini/karv.ini");
        gDataSti = dir.Path();
        gDisableServerProg = dir.File("prog_disableserver.lck");
        gDisableServerData = dir.File("disableserver.lck");
        gSkemaLaast = gSuperKarv = gPlanModul = gMorvikaModul = gKalender = 0;
        gVinduerPost = gVinduerMedOpg = 1;
        gAutoImport = 1;
        gDeskOmraade = KarvRect{1, 40, 1000, 739};   // 1000 x 700
        gKitMetrics.cyCaption = 19;
        gMainKey = KeyRec{};
        ResetMainFocus();

        recorderFe = CurrentFrontEnd();
        fe = *recorderFe;
        fe.send = Send;
        SetFrontEnd(&fe);
        kit = std::make_unique<ServiceScope<KitWindowServices>>([](KitWindowServices& k) {
            k.WndCtrlId = [](UiWnd w) { return self->ids.count(w) ? self->ids[w] : 0; };
            k.DestroyWnd = [](UiWnd w) {
                self->destroyed.push_back(w);
                RemoveWndList(w);
                self->ids.erase(w);
            };
            k.BringWndToTop = [](UiWnd w) { self->toTop.push_back(w); };
            k.PlaceWnd = [](UiWnd w, int x, int y, int width, int height) {
                self->placed.push_back({self->IdOf(w), 0, x, y, width, height});
            };
            k.ShowNewWnd = [](UiWnd w) { self->shown.push_back(w); };
            k.LayoutAddElement = [](const char* title, int section, int height, int width, bool fit, int) {
                self->elements.push_back({title, section, height, width, fit});
                return self->NewHandle();
            };
            k.RestoreScreenLayout = [](int n) { self->layoutsRestored.push_back(n); };
            k.LayoutActivateSection = [](int section) {
                self->layoutSections.push_back(section);
                return false;
            };
        });
        // No import driver: the tests that load an import install their own.
        exchange = std::make_unique<ServiceScope<ExchangeServices>>(
            [](ExchangeServices& x) { x.IndlaesImport = nullptr; });
    }

    void TearDown() override
    {
        while (TopWnd()) RemoveWndList(TopWnd());
        gWndCycleCursor = nullptr;
        exchange.reset();
        kit.reset();
        SetFrontEnd(recorderFe);
        ResetMainFocus();
        settings_.reset();
        gMorvikaModul = saved_.morvikaModul;
        gDeskOmraade = saved_.desk;
        gKitMetrics = saved_.metrics;
        while (gLogFil) LogClose(0);
        self = nullptr;
    }

    UiWnd NewHandle() { return reinterpret_cast<UiWnd>(next++); }
    // Destroys a work window as the window system would.
    static void Close(UiWnd w) { Services<KitWindowServices>().DestroyWnd(w); }
    int IdOf(UiWnd w) const { return ids.count(w) ? ids.at(w) : 0; }

    // A work window of the command in the open-window list (in front), as its creation does.
    UiWnd OpenFake(int id)
    {
        UiWnd w = NewHandle();
        ids[w] = id;
        AddWndList(w);
        return w;
    }

    void RegisterFakeOpeners(std::initializer_list<int> list)
    {
        for (int id : list)
            RegisterOpener(id, [](int cmd, int mode, int x, int y, int w, int h) {
                self->opened.push_back({cmd, mode, x, y, w, h});
                return self->OpenFake(cmd);
            });
    }
    void RegisterFakeSpecials(std::initializer_list<int> list)
    {
        for (int id : list)
            RegisterSpecialContent(id, {[](UiWnd, int cmd) {
                                            self->specials.push_back(cmd);
                                            return self->NewHandle();
                                        },
                                        [] { return 120; }, [] { return 240; }, {}});
    }
    void RegisterFakeSingles(std::initializer_list<int> list)
    {
        for (int id : list)
            RegisterSingleWindow(id, [](int cmd, char kind) {
                self->opened.push_back({cmd, kind, 0, 0, 0, 0});
                return self->OpenFake(cmd);
            });
    }

    // The commands of the windows opened, in order.
    std::vector<int> OpenedIds() const
    {
        std::vector<int> v;
        for (const DeskCall& c : opened) v.push_back(c.id);
        return v;
    }
    std::vector<std::string> ElementTitles() const
    {
        std::vector<std::string> v;
        for (const DeskElement& e : elements) v.push_back(e.title);
        return v;
    }
    // The commands reported as not connected in the log, in order.
    std::vector<int> NotConnectedLogged() const
    {
        std::vector<int> v;
        std::istringstream in(LaesFileBytes(dir.File("log/karv.log")));
        const std::string mark = "** Info: Kommando ";
        for (std::string l; std::getline(in, l);) {
            const size_t at = l.find(mark);
            if (at != std::string::npos && l.find("er endnu ikke tilsluttet") != std::string::npos)
                v.push_back(std::stoi(l.substr(at + mark.size())));
        }
        return v;
    }
    std::vector<std::string> BoxTexts() const
    {
        std::vector<std::string> v;
        for (const RecordedBox& b : rec.Boxes()) v.push_back(b.caption + ": " + b.text);
        return v;
    }
    // (command of the receiver, wparam) of every message with this number.
    std::vector<std::pair<int, uintptr_t>> SentTo(unsigned msg) const
    {
        std::vector<std::pair<int, uintptr_t>> v;
        for (const RecordedMsg& m : rec.MessagesOf(msg)) v.push_back({IdOf(m.wnd), m.wparam});
        return v;
    }

    static KeyRec Key(int vk, bool shift = false, bool ctrl = false, bool alt = false, unsigned msg = kWmKeyDown)
    {
        KeyRec k{};
        DecodeKeyMsgWithState(&k, msg, static_cast<uintptr_t>(vk), 0, shift, ctrl, alt);
        return k;
    }

private:
    // The recorder's send, with the work windows' answers to the size and shortcut queries.
    static intptr_t Send(UiWnd w, unsigned msg, uintptr_t wp, intptr_t lp)
    {
        intptr_t recorded = self->recorderFe->send(w, msg, wp, lp);
        const int id = self->IdOf(w);
        auto answer = [&](const std::map<int, int>& m, int dflt) {
            auto it = m.find(id);
            return static_cast<intptr_t>(it == m.end() ? dflt : it->second);
        };
        if (msg == UM_PREF_WIDTH) return answer(self->prefWidth, 300);
        if (msg == UM_PREF_HEIGHT) return answer(self->prefHeight, 200);
        if (msg == UM_SHORTCUT_QUERY) {
            auto it = self->shortcutAnswer.find(id);
            return it == self->shortcutAnswer.end() ? 1 : it->second;
        }
        return recorded;
    }

    std::optional<SettingsScope> settings_;
    StierScope stier_;
    struct Saved {
        uint8_t morvikaModul;
        KarvRect desk;
        KitSysMetrics metrics;
    } saved_{};
};
