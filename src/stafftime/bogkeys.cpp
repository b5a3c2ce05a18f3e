#include "stafftime/bogkeys.h"

#include "kit/grid.h"
#include "store/settingvalues.h"
#include "timetable/statusfilter.h"

BogTastSvar BogTast(BogModel& m, const KeyRec& k, int mode)
{
    const bool gor = mode == kBogDo;
    const bool mnd = m.MndFokus;
    const unsigned vk = unsigned(k.Key);
    if (k.Ctrl && !k.Alt) {
        switch (vk) {
        case 'F':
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
