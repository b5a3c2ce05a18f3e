// The event counts of the pending changes that the writers keep in step, checked against a
// recount of the week tables.
#pragma once

#include <gtest/gtest.h>

#include "store/changes.h"

// The counts kept in step equal a recount (which then stays in gAendringTal).
inline void ExpectTaellingStemmer()
{
    const AendringTalRec holdt = gAendringTal;
    CountExportChanges();
    EXPECT_EQ(holdt.NyBeg, gAendringTal.NyBeg);
    EXPECT_EQ(holdt.SletBeg, gAendringTal.SletBeg);
    EXPECT_EQ(holdt.FejlBeg, gAendringTal.FejlBeg);
    EXPECT_EQ(holdt.SendtBeg, gAendringTal.SendtBeg);
}
