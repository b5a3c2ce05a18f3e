/*
 * Collects typed digits into a group number and sends the chosen group to the title strip, and
 * converts between groups and masks. Digits gather in the caller's text through GroupKeyEntry
 * until GroupKeyRelease reads, sends and empties it; GroupKeyChosen runs both steps at once.
 */
#include "kit/groupkey.h"

#include <cstring>

#include "platform/messages.h"

bool GroupKeyEntry(int key, char* typeAhead, size_t size, UiWnd titleStrip, bool groupSelector, int state)
{
    if (!groupSelector) return false;
    if (state != kGroupKeyExecute) return true;
    if (key >= '0' && key <= '9' && typeAhead && size > 1) {
        size_t n = strnlen(typeAhead, size);
        // A full text starts again: size 4 holds three digits, and the fourth replaces them.
        if (n + 1 >= size) n = 0;
        typeAhead[n] = char(key);
        typeAhead[n + 1] = '\0';
    } else if ((key == 'A' || key == 'a') && titleStrip) {
        SendUiMessage(titleStrip, UM_TB_PICK_GROUP, 31, 0);
    }
    return true;
}

int GroupKeyNumber(const char* text)
{
    if (!text || !*text) return -1;
    int n = 0;
    for (const char* p = text; *p; ++p) {
        if (*p < '0' || *p > '9') return -1;
        n = n * 10 + (*p - '0');
        // Stopping here keeps n at 30 or less, so a long text cannot overflow it.
        if (n >= 31) return -1;
    }
    return n;
}

int GroupKeyRelease(char* typeAhead, UiWnd titleStrip)
{
    if (!typeAhead || !*typeAhead) return -1;
    const int gruppe = GroupKeyNumber(typeAhead);
    if (gruppe >= 0 && titleStrip) SendUiMessage(titleStrip, UM_TB_PICK_GROUP, uintptr_t(gruppe), 0);
    typeAhead[0] = '\0';
    return titleStrip ? gruppe : -1;
}

bool GroupKeyChosen(int key, bool ctrl, bool alt, char* typeAhead, size_t size, UiWnd titleStrip)
{
    if (!ctrl || alt) return false;
    if (key == 'A' || key == 'a') return GroupKeyEntry(key, typeAhead, size, titleStrip, true, kGroupKeyExecute);
    if (key < '0' || key > '9' || !typeAhead || size < 2) return false;
    // Digits left from earlier typing would otherwise join this one.
    typeAhead[0] = '\0';
    GroupKeyEntry(key, typeAhead, size, titleStrip, true, kGroupKeyExecute);
    GroupKeyRelease(typeAhead, titleStrip);
    return true;
}

int FirstGroupOfMask(uint32_t mask)
{
    if (mask == kAllGroups) return 31;
    for (int n = 1; n <= 30; ++n)
        if (mask & (1u << n)) return n;
    return 0;
}

int GroupOfMask(uint32_t mask)
{
    // Bit 0 counts here, so kAllGroups gives 0, while FirstGroupOfMask gives 31.
    for (int n = 0; n <= 31; ++n)
        if (mask & (1u << n)) return n;
    return 31;
}

uint32_t GroupSelectionMask(int group) { return group >= 31 || group < 0 ? kAllGroups : 1u << group; }
