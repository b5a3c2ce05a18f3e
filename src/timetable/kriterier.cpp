/*
 * Turns a criteria text into flags and tests one event against a reference event by them.
 * LaesKriterier runs once per text, and its KriterieValg is then handed to OpfylderKriterier for
 * each event to be tested. The tests are joined by "and": the first one that fails rejects the
 * event, and an empty or null text accepts every event.
 */
#include "timetable/kriterier.h"

#include <vector>

#include "store/avs.h"
#include "store/fieldtext.h"

namespace {

// The remark lines joined are the same.
bool SammeBemaerkning(const AVS& a, const AVS& b)
{
    // These pointers borrow the strings of a and b, so neither event may change before the
    // comparison is done.
    std::vector<const char*> la, lb;
    for (const auto& l : a.bemLinjer) la.push_back(l.c_str());
    for (const auto& l : b.bemLinjer) lb.push_back(l.c_str());
    return !CompareKeyStrings(la.data(), int(la.size()), lb.data(), int(lb.size()));
}

}  // namespace

KriterieValg LaesKriterier(const char* tekst)
{
    KriterieValg k;
    for (const char* c = tekst; c && *c; ++c) {
        switch (*c) {
        case 'T': k.tid = true; break;
        case 'B': k.bemaerkning = true; break;
        case 'S': k.fag = true; break;
        case 'K': k.akti = true; break;
        case 'L': k.lokaler = true; break;
        case 'M': k.medarbejdere = true; break;
        case 'O': k.roller = true; break;
        case 'F': k.fremmed = true; break;
        case 'R': k.ringesystem = true; break;
        case 'E': k.egen = true; break;
        default: break;
        }
    }
    return k;
}

bool OpfylderKriterier(const KriterieValg& k, const AVS& ref, const AVS& avs, uint8_t insNr)
{
    if (k.tid && (avs.Starttid != ref.Starttid || avs.Sluttid != ref.Sluttid)) return false;
    if (k.bemaerkning && !SammeBemaerkning(ref, avs)) return false;
    if (k.fag && avs.skfaNr != ref.skfaNr) return false;
    if (k.akti && avs.aktiTab != ref.aktiTab) return false;
    if (k.lokaler && (avs.lokaTab != ref.lokaTab || avs.lokrolleTab != ref.lokrolleTab)) return false;
    // The vectors are compared place by place, so the same staff in another order count as
    // different.
    if (k.medarbejdere &&
        (avs.anfoTab != ref.anfoTab || avs.skemarolTab != ref.skemarolTab || avs.minutTab != ref.minutTab))
        return false;
    if (k.roller && avs.skemarolTab != ref.skemarolTab) return false;
    if (k.fremmed && avs.Ejer == insNr) return false;
    if (k.ringesystem && avs.risyNr != ref.risyNr) return false;
    if (k.egen && avs.Ejer != insNr) return false;
    return true;
}
