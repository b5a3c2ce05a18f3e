// A schedule window's record without a window, on the small school of the rule fixture
// (period 1 August 2024 - 31 July 2025): an all-objects activity window in lesson mode to begin
// with; helpers make records with their weeks and groups and read the lists back. The current
// week column and the schedule windows' kept state are put back when a test ends.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "store/avs.h"
#include "store/rules_fixture.h"
#include "timetable/skema.h"
#include "timetable/skemalister.h"

using V = std::vector<uint32_t>;

class SkemaVindueTest : public RulesTest {
protected:
    void SetUp() override
    {
        RulesTest::SetUp();
        FreeAVS(&AktuelAVS);
        Vindue('K', 1);
    }
    void TearDown() override
    {
        FrigivSkemaLister(&ske);
        FreeAVS(&AktuelAVS);
        RulesTest::TearDown();
    }

    void Vindue(char type, uint8_t alleObjekter)
    {
        FindTabByType(type, &ske.Ens.pTabDef, &ske.Ens.pTabData);
        ske.Ens.TabType = type;
        ske.AlleObjekter = alleObjekter;
        ske.GruppeMaske = 0x7fffffff;
        ske.PaneMode = 'N';
        ske.TidsMode = 'L';
    }
    // An activity with its weeks and groups. Record 1 is never listed: make one first.
    uint32_t Akti(const char* navn, uint32_t fra = 0, uint32_t til = 0, uint32_t gruppe = 1, uint8_t status = 10)
    {
        const uint32_t r = Activity(navn);
        const Tabel t = T("akti");
        SetField(t, r, {"StartUge", fra ? fra : gFraUge});
        SetField(t, r, {"SlutUge", til ? til : gTilUge});
        SetField(t, r, {"Gruppe", gruppe});
        SetRecStatus(r, t.def, t.data, status);
        return r;
    }
    V Objekter() const { return V(ske.Ens.ObjTab + 1, ske.Ens.ObjTab + 1 + ske.ObjektAkse.count); }
    V Uger() const { return V(ske.Ens.UgeTab + 1, ske.Ens.UgeTab + 1 + ske.UgeAkse.count); }
    std::vector<int32_t> Lag() const { return std::vector<int32_t>(ske.LagTabNo.begin() + 1, ske.LagTabNo.end()); }
    std::vector<int32_t> Invers() const
    {
        return std::vector<int32_t>(ske.InversInternUgeTab.begin() + 1, ske.InversInternUgeTab.end());
    }
    // Layer counts per record or week column.
    void LagAntal(std::vector<int32_t> antal)
    {
        ske.Optag.lagAntal = std::move(antal);
        ske.VisFlereLag = 1;
    }

    SkeStruct ske;

private:
    SkemaTilstandScope tilstand_;
};
