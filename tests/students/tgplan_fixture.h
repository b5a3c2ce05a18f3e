// A week-mode enrolment group of id 20 with eight weekly slots (weeks 36 to 43 of 2024) and
// helpers that read the planning model's rows by record.
#pragma once

#include <string>
#include <vector>

#include "store/period.h"
#include "student_fixture.h"
#include "students/tgdata.h"
#include "students/tgplan.h"

class TgPlanTest : public StudentTest {
protected:
    void SetUp() override
    {
        StudentTest::SetUp();
        ASSERT_EQ(SetPlanningPeriod(20240801, 20250731, 20240801), 0);
        NyGruppe();
    }
    // The tables emptied and the group made again.
    void Nulstil()
    {
        for (const char* t : kTabeller) {
            StTab tab = StTab::Af(t);
            ResetTab(tab.data, true, tab.def);
        }
        NyGruppe();
    }
    void NyGruppe()
    {
        tg = Raekker("tg", {"20;Hold;20240801;20240901;20240902;20241027;J;0;0;"});
        Saet("tg", tg, "UgeLektionsGruppe", 'U');
        Saet("tg", tg, "min_elevtal", 1);
        Saet("tg", tg, "max_elevtal", 3);
    }
    // An activity of the group: id, name, first date, weeks and block size.
    uint32_t La(uint32_t id, const std::string& navn, uint32_t fra = 20240902, uint32_t uger = 1, uint32_t blok = 1)
    {
        const std::string l = std::to_string(id) + ";20;" + navn + ";" + std::to_string(fra) + ";20241027;10";
        const uint32_t r = Raekker("la", {l.c_str()});
        Saet("la", r, "uge_antal", uger);
        Saet("la", r, "uge_deletal", blok);
        Saet("la", r, "aktiv", 1);
        return r;
    }
    // A student of the group.
    uint32_t Elev(uint32_t id, const std::string& navn)
    {
        const std::string l = std::to_string(id) + ";20;" + navn + ";0101;a;b;c;d;e";
        const uint32_t r = Raekker("elev", {l.c_str()});
        const std::string t = std::to_string(id) + ";20";
        Raekker("elti", {t.c_str()});
        return r;
    }
    // A wish: id, student id, activity id, priority.
    uint32_t Onske(uint32_t id, uint32_t elevId, uint32_t laId, int prio)
    {
        const std::string l = std::to_string(id) + ";20;" + std::to_string(elevId) + ";" + std::to_string(laId) + ";" +
                              std::to_string(prio) + ";20240902;20241027;;";
        return Raekker("ev", {l.c_str()});
    }
    // The placement row of an activity record (slots 1 .. SlotAntal).
    std::vector<int> Raekke(const TgPlanModel& m, uint32_t laRec) const
    {
        std::vector<int> v;
        const uint32_t a = m.LaPos(laRec);
        for (uint32_t s = 1; s <= m.SlotAntal; ++s) v.push_back(a ? m.Plac(a, s) : -1);
        return v;
    }
    void Byg() { BygTgPlanModel(m, tg); }

    uint32_t tg = 0;
    TgPlanModel m;
};
