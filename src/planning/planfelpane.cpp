/*
 * Supplies the pane's cell texts, captions, colours, preferred size and key handling, without
 * drawing anything itself. A key is first tested by PlanFelKeyQuery; PlanFelKeyCommand then moves
 * the current row or returns what the caller is to carry out.
 */
#include "planning/planfelpane.h"

#include <algorithm>
#include <cstdio>

#include "planning/planutil.h"
#include "store/calcfields_rows.h"
#include "store/felter.h"
#include "store/recfields.h"
#include "store/tablehandles.h"

namespace {

using felt::fSkfaNavn;
using calc::fSkfaNiveau;
using calc::fSkfaBeteg;
using calc::fAnfoMeda;
using calc::fMedaInit;

// The clamp keeps the padding within the buffer and stops a negative width, which printf would
// read as left-aligned. A text longer than the width is not shortened to it.
std::string Udfyld(const char* format, int chars, std::string_view t)
{
    char b[256];
    std::snprintf(b, sizeof b, format, std::clamp(chars, 0, 200), std::string(t).c_str());
    return b;
}

}  // namespace

// Rows count from 1, so row 1 is FelObjTab[0]; row 0 and rows past the end give null. The pointer
// holds until FelObjTab is next changed.
const FelRaekke* PlanFelRow(const FelWS& ws, uint32_t row)
{
    return row >= 1 && row <= ws.FelObjTab.size() ? &ws.FelObjTab[row - 1] : nullptr;
}

std::string PlanFelCellText(const FelRaekke& r, int fieldId, int chars, int sw, int n)
{
    const uint8_t* fag = RecFra1(kSkfa, r.Skfa);
    switch (fieldId) {
    case 1: return PlanSwtFormatCell(kPlanFelSlot, 'K', sw, n, kAkti.def, kAkti.data, r.Akti);
    case 2: return fag ? Udfyld("%*s", chars, GetText(fag, fSkfaNavn)) : std::string();
    case 3: {
        if (!fag) return {};
        const char c = GetChar(fag, fSkfaNiveau);
        // A zero level byte is shown as a blank, not as an empty text.
        return c ? std::string(1, c) : std::string(" ");
    }
    case 4: return fag ? Udfyld("%-*s", chars, GetText(fag, fSkfaBeteg)) : std::string();
    case 5: {
        const uint8_t* a = RecFra1(kAnfo, r.Anfo);
        const uint8_t* m = a ? RecFra1(kMeda, GetU32(a, fAnfoMeda)) : nullptr;
        return m ? Udfyld("%-*s", chars, GetText(m, fMedaInit)) : std::string();
    }
    default: return {};
    }
}

const char* PlanFelCaption(int fieldId)
{
    static const char* const kTekst[] = {"", "Aktivitet", "Fag", "Niveau", "Betegnelse", "Med"};
    return fieldId >= 1 && fieldId <= 5 ? kTekst[fieldId] : "";
}

std::string PlanFelCountText(uint32_t v) { return std::to_string(v); }

PlanFelFarve PlanFelCellColour(bool current, bool focused, int fieldId)
{
    // The current row's colours win over the column's, with one pair for a focused pane and
    // another without focus.
    if (current) return focused ? PlanFelFarve{1, 17} : PlanFelFarve{2, 19};
    switch (fieldId) {
    case 1: return {0, 7};
    case 2:
    case 3:
    case 4: return {0, 13};
    case 5: return {0, 8};
    default: return {0, 16};
    }
}

int PlanFelPrefWidth(int offered, int leftWidth, int vScroll, int frameX)
{
    // With a left width of 100, a scroll bar of 17 and a frame of 4 this is 219: an offer of 300
    // gives 219, an offer of 200 gives 200.
    const int natural = leftWidth + vScroll + 2 * frameX + 94;
    return natural >= offered ? offered : std::max(natural, 150);
}

int PlanFelPrefHeight(int offered, int caption, int frameY) { return std::min(offered, caption + 2 * frameY + 105); }

namespace {

bool Navigation(int vk)
{
    return vk == int(kVkPageUp) || vk == int(kVkPageDown) || vk == int(kVkLeft) || vk == int(kVkUp) ||
           vk == int(kVkRight) || vk == int(kVkDown);
}

bool ErTast(const KeyRec& k)
{
    // Key releases are not accepted, so one press does not run a command twice.
    return k.Message == int(kWmKeyDown) || k.Message == int(kWmSysKeyDown) || k.Message == int(UM_SHORTCUT_KEY);
}

}  // namespace

bool PlanFelKeyQuery(const KeyRec& k)
{
    if (!ErTast(k)) return false;
    const int vk = k.Key;
    return Navigation(vk) || vk == 'F' || vk == 0x66 || vk == 'M' || vk == 0x6D || vk == kVkApps || vk == kVkF4;
}

PlanFelGoer PlanFelKeyCommand(const FelWS& ws, GridScroll* rows, const KeyRec& k, uint32_t* anfo)
{
    // Cleared first, so the caller finds an employment here just when the answer is Tildel.
    if (anfo) *anfo = 0;
    if (!PlanFelKeyQuery(k)) return PlanFelGoer::Intet;
    const int vk = k.Key;
    if (Navigation(vk))
        return GridKeyNavigate(unsigned(vk), rows, k.Ctrl, k.Alt, false, false) ? PlanFelGoer::Flyttet
                                                                               : PlanFelGoer::Intet;
    if (vk == 'F' || vk == 0x66) return PlanFelGoer::TilPlan;
    if (vk == kVkApps) return PlanFelGoer::Genveje;
    if (vk == kVkF4) return PlanFelGoer::Luk;
    // Whatever key is still left counts as the assign command, so a key added to PlanFelKeyQuery
    // needs its own branch above. A row without a teacher gives nothing to assign.
    const FelRaekke* r = PlanFelRow(ws, rows->current);
    if (!r || !r->Anfo) return PlanFelGoer::Intet;
    if (anfo) *anfo = r->Anfo;
    return PlanFelGoer::Tildel;
}
