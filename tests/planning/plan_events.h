// Events for the plan tests: a chain of rows in the week table of a week.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "store/events.h"
#include "store/globals.h"
#include "store/period.h"
#include "store/tabdata.h"

namespace planfix {

// One row of an event: its activity, employment and schedule role (0 for none).
struct Deltager {
    uint32_t akti, anfo, rolle;
};

// An event in lesson 1 of the weekday with the given standard lessons and subject; its head.
inline uint32_t Begivenhed(uint32_t uge, uint8_t dag, uint32_t skfa, float std, const std::vector<Deltager>& rows,
                           uint32_t status = 0x40)
{
    TabData* tab = SkemabegUgeTabForKolonne(WeekToColumn(uge));
    EXPECT_NE(tab, nullptr);
    if (!tab) return 0;
    uint32_t hoved = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
        SkeRec r;
        std::memset(&r, 0, sizeof r);
        r.Status = status;
        r.akti_id = rows[i].akti;
        r.anfo_id = rows[i].anfo;
        r.skemarol_id = rows[i].rolle;
        r.skfa_id = skfa;
        r.Dag = dag;
        r.Lektion = 1;
        r.Starttid = 815;
        r.Sluttid = 900;
        r.Antal_std_lektioner = std;
        r.Ejer = uint8_t(gInsNr);
        const uint32_t n = NewRec(tab, &gSkeTabDef);
        if (i == 0) hoved = n;
        r.Forste = hoved;
        std::memcpy(GetRec(tab, n, &gSkeTabDef), &r, sizeof r);
    }
    return hoved;
}

}  // namespace planfix
