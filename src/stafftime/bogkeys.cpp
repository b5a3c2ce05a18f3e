/*
 * Turns key presses into actions for the postings window and its month window. BogTast moves the
 * model itself, but only when the mode is kBogDo, and leaves painting, focus and closing to the
 * window through its answer. MndTast touches no model and merely names the action. While the month
 * window has the keys, BogTast hands Up, Down, Insert and Delete on to it.
 */
#include "stafftime/bogkeys.h"

#include "kit/grid.h"
#include "store/settingvalues.h"
#include "timetable/statusfilter.h"

BogTastSvar BogTast(BogModel& m, const KeyRec& k, int mode)
{
    const bool gor = mode == kBogDo;
    const bool mnd = m.MndFokus;
    const unsigned vk = unsigned(k.Key);
    // Ctrl and Alt held together skip this block, so such a key is read as the plain key below.
    if (k.Ctrl && !k.Alt) {
        switch (vk) {
        case 'F':
            // Without either posting filter the key does not apply, whichever the mode.
            if (!(gPostStatusFilter || gPostFejlFilter)) return {};
            if (gor) BogFindPosted(m);
            return {true, BogGoer::Opdater};
        case 'H': return {true, BogGoer::Laas};
        case kVkF4: return {true, BogGoer::Luk};
        default: return {true, BogGoer::LayoutCtrl};
        }
    }
    switch (vk) {
    case kVkReturn:
        if (gor) return {true, BogGoer::Rediger};
        // Only a probe gets this far. With the month window focused the answer comes from a silent
        // run of the editor's own checks, so a day they refuse is reported as not applying.
        if (mnd) return {BogEditCheck(m, kBogProbe) == BogEnter::OpenEditor};
        return {!(gSuperKarv || gSkemaLaast)};
    case kVkEscape: return {true, BogGoer::Fortryd};
    case kVkTab:
        if (gor) m.MndFokus = !m.MndFokus;
        return {true, BogGoer::SkiftFokus};
    case kVkLeft:
    case kVkRight:
        if (gor) BogGaaTilKolonne(m, m.AktKol + (vk == kVkLeft ? -1 : 1));
        return {true, BogGoer::Opdater};
    case kVkUp:
    case kVkDown:
        if (mnd) return {true, BogGoer::TilMnd};
        if (gor) BogGaaTilSub(m, m.AktSub + (vk == kVkUp ? -1 : 1));
        return {true, BogGoer::Opdater};
    case kVkPageUp:
    case kVkPageDown:
        // Up and Down step the days while the month window has the keys, so there PgUp and PgDn
        // take over the related row instead of the object.
        if (gor) {
            if (mnd)
                BogGaaTilSub(m, m.AktSub + (vk == kVkPageUp ? -1 : 1));
            else
                BogGaaTilObjekt(m, m.AktObj + (vk == kVkPageUp ? -1 : 1));
        }
        return {true, BogGoer::Opdater};
    case kVkDelete:
    case kVkInsert:
        if (!mnd) return {};
        return {true, BogGoer::TilMnd};
    case kVkAdd:
    case kVkOemPlus: return {BogRememberHours(m, mode)};
    case kVkApps: return {true, BogGoer::Genveje};
    default:
        // Digits choose the layout of the related rows.
        if (vk >= '0' && vk <= '9') return {false, BogGoer::Layout};
        return {};
    }
}

MndTastSvar MndTast(const KeyRec& k)
{
    switch (unsigned(k.Key)) {
    case kVkTab: return {MndGoer::SkiftFokus};
    case kVkReturn: return {MndGoer::Rediger};
    case kVkUp: return {MndGoer::Dag, -1};
    case kVkDown: return {MndGoer::Dag, 1};
    case kVkLeft:
    case kVkRight: return {MndGoer::Maaned};
    case kVkPageUp:
    case kVkPageDown: return {MndGoer::Side};
    case kVkInsert: return {MndGoer::Indsaet};
    case kVkDelete: return {MndGoer::Slet};
    case kVkAdd:
    case kVkOemPlus: return {MndGoer::Husk};
    case kVkApps: return {MndGoer::Genveje};
    default: return {};
    }
}

namespace {

// The row with a null text ends the list, as gMndGenveje gets the array without a count; new keys
// go above it.
const KeyRec gMndTaster[] = {
    {0, 0, 0, int(kWmKeyDown), kVkTab, 0, "Skifter mellem 'Hoved' og 'Kant' vindue.", "<Tab>"},
    {0, 0, 0, int(kWmKeyDown), kVkAdd, 0, "Husk aktuel postering.", "<+>"},
    {0, 0, 0, int(kWmKeyDown), kVkInsert, 0, "Indsæt husket postering.", "<Insert>"},
    {0, 0, 0, int(kWmKeyDown), kVkDelete, 0, "Sletter aktuel postering.", "<Delete>"},
    {0, 0, 0, int(kWmKeyDown), kVkReturn, 0, "Åbner vindue for indtastning af timer.", "<Enter>"},
    {1, 1, 0, int(kWmKeyDown), 'D', 0, "Gå til aktuel dato.", "<Ctrl> + <Shift> + <d>"},
    {0, 0, 0, 0, 0, 0, nullptr, ""},
};
ShortCutTab gMndGenveje{0, gMndTaster};

}  // namespace

ShortCutTab* MndGenveje() { return &gMndGenveje; }
