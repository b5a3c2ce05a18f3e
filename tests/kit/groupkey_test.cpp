// The group keys of a window with a group selector: digits typed with Ctrl held collect a group
// number, Ctrl+A chooses all groups, and releasing Ctrl chooses the group typed when it is a
// number below 31.
#include <gtest/gtest.h>

#include <string>

#include "platform/messages.h"
#include "support/recorder.h"
#include "kit/groupkey.h"

namespace {

const UiWnd kTitel = reinterpret_cast<UiWnd>(0x7100);

std::vector<uintptr_t> Valgt(const UiRecorder& rec)
{
    std::vector<uintptr_t> v;
    for (const RecordedMsg& m : rec.MessagesOf(UM_TB_PICK_GROUP)) {
        EXPECT_EQ(m.wnd, kTitel);
        v.push_back(m.wparam);
    }
    return v;
}

TEST(GroupKeyTest, CtrlDigitsChooseTheGroupTypedWhenCtrlIsReleased)
{
    const struct {
        const char* taster;
        std::vector<uintptr_t> valgt;
    } cases[] = {
        {"12", {12}}, {"7", {7}}, {"30", {30}}, {"031", {}},  // 31 and up choose nothing
        {"31", {}},   {"99", {}}, {"A", {31}},  {"a2", {31, 2}},
    };
    for (const auto& c : cases) {
        UiRecorder rec;
        char tekst[20] = "";
        for (const char* k = c.taster; *k; ++k)
            EXPECT_TRUE(GroupKeyEntry(*k, tekst, sizeof tekst, kTitel, true, kGroupKeyExecute)) << c.taster;
        GroupKeyRelease(tekst, kTitel);
        EXPECT_EQ(Valgt(rec), c.valgt) << c.taster;
        EXPECT_STREQ(tekst, "") << c.taster;
    }
}

TEST(GroupKeyTest, ProbeAndWindowsWithoutSelector)
{
    UiRecorder rec;
    char tekst[20] = "";
    EXPECT_FALSE(GroupKeyEntry('1', tekst, sizeof tekst, kTitel, false, kGroupKeyExecute));
    EXPECT_TRUE(GroupKeyEntry('1', tekst, sizeof tekst, kTitel, true, kGroupKeyProbe));
    EXPECT_TRUE(GroupKeyEntry('A', tekst, sizeof tekst, kTitel, true, kGroupKeyProbe));
    EXPECT_STREQ(tekst, "");
    EXPECT_TRUE(Valgt(rec).empty());
    // Any other key is taken (and does nothing).
    EXPECT_TRUE(GroupKeyEntry('x', tekst, sizeof tekst, kTitel, true, kGroupKeyExecute));
    EXPECT_STREQ(tekst, "");
}

TEST(GroupKeyTest, TypedTextsAsGroupNumbers)
{
    const struct {
        const char* tekst;
        int gruppe;
    } cases[] = {{"12", 12}, {"0", 0}, {"30", 30}, {"31", -1}, {"1a", -1}, {"a1", -1}, {"", -1}, {"12345678901", -1}};
    for (const auto& c : cases) EXPECT_EQ(GroupKeyNumber(c.tekst), c.gruppe) << c.tekst;
    EXPECT_EQ(GroupKeyNumber(nullptr), -1);
}

TEST(GroupKeyTest, AFullTextStartsAgain)
{
    char tekst[4] = "";
    for (char k : std::string("1234")) GroupKeyEntry(k, tekst, sizeof tekst, kTitel, true, kGroupKeyExecute);
    EXPECT_STREQ(tekst, "4");
}

TEST(GroupKeyTest, AKeyChosenFromAShortcutListChoosesAtOnce)
{
    // No Ctrl release follows a chosen entry: a digit chooses its group at once, and a number
    // left half typed before does not join it.
    const struct {
        int key;
        bool ctrl, alt, taken;
        std::vector<uintptr_t> valgt;
    } cases[] = {
        {'1', true, false, true, {1}}, {'7', true, false, true, {7}}, {'A', true, false, true, {31}},
        {'1', false, false, false, {}}, {'1', true, true, false, {}}, {'B', true, false, false, {}},
    };
    for (const auto& c : cases) {
        UiRecorder rec;
        char tekst[20] = "2";
        EXPECT_EQ(GroupKeyChosen(c.key, c.ctrl, c.alt, tekst, sizeof tekst, kTitel), c.taken) << char(c.key);
        EXPECT_EQ(Valgt(rec), c.valgt) << char(c.key);
        if (c.taken && c.key != 'A') {
            EXPECT_STREQ(tekst, "") << char(c.key);
        }
    }
}

}  // namespace
