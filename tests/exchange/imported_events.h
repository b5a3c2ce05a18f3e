// The events an external import made (import mark set), read back from the week tables as
// texts: each chain as its head's text followed by its classes, staff initials and room
// numbers (each list sorted, comma-separated), the whole list sorted.
#pragma once

#include <algorithm>
#include <cstring>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "exchange/extplace.h"
#include "store/calendar.h"
#include "store/dictionary.h"
#include "store/eventrows.h"
#include "store/events.h"
#include "store/period.h"
#include "store/tally/tallyutil.h"

namespace importfix {

// hoved gives the head's text from the date of its day and its row.
inline std::vector<std::string> ImporteredeBegivenheder(
    const std::function<std::string(uint32_t dato, const SkeRec& hoved)>& hoved)
{
    static const tally::TabFelt fAktiNavn{&gTabDef_akti, "Aktivitet"}, fAnfoMeda{&gTabDef_anfo, "meda_id"},
        fMedaInit{&gTabDef_meda, "Initialer"}, fLokaNr{&gTabDef_loka, "Lokalenr"};
    std::vector<std::string> v;
    for (int kol = 1; kol <= gAntalUger; ++kol) {
        TabData* t = SkemabegUgeTabForKolonne(kol);
        std::map<uint32_t, std::set<std::string>[3]> kaeder;
        std::map<uint32_t, std::string> hoveder;
        for (uint32_t r = 1; t && r < t->wRecCnt; ++r) {
            SkeRec s;
            std::memcpy(&s, GetRec(t, r, &gSkeTabDef), sizeof s);
            if ((s.Status & kImportStatus) != kImportStatus) continue;
            const uint32_t forste = s.Forste;
            auto& k = kaeder[forste];
            if (const uint8_t* a = tally::Rec(&gTabData_akti, &gTabDef_akti, s.akti_id))
                k[0].insert(std::string(tally::Txt(a, fAktiNavn)));
            if (const uint8_t* a = tally::Rec(&gTabData_anfo, &gTabDef_anfo, s.anfo_id))
                k[1].insert(std::string(
                    tally::Txt(tally::Rec(&gTabData_meda, &gTabDef_meda, tally::U32(a, fAnfoMeda)), fMedaInit)));
            if (const uint8_t* l = tally::Rec(&gTabData_loka, &gTabDef_loka, s.loka_id))
                k[2].insert(std::string(tally::Txt(l, fLokaNr)));
            if (forste == r) hoveder[r] = hoved(WeekDayToDate(ColumnToWeek(kol), s.Dag), s);
        }
        for (auto& [h, k] : kaeder) {
            std::string s = hoveder[h];
            for (auto& navne : k) {
                std::string liste;
                for (const std::string& n : navne) liste += (liste.empty() ? "" : ",") + n;
                s += " " + liste;
            }
            v.push_back(s);
        }
    }
    std::sort(v.begin(), v.end());
    return v;
}

}  // namespace importfix
