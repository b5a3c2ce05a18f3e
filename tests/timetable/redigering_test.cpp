// Remembering, pasting, cutting and deleting events from a schedule window in random runs on the
// generated school of the tally tests: every step goes through the window's two key stages (or,
// for the marked deletion, through the deletion of the marked list entries) with random
// answers to the questions, and after each step the week table has no orphan rows, the kept
// change counts equal a recount, every tally equals the tallies rebuilt from scratch, and a
// step that was refused or cancelled changed no byte of the week table.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "kit/keys.h"
#include "store/avs.h"
#include "store/eventrows.h"
#include "store/rolleforslag.h"
#include "store/tally/tally_school.h"
#include "support/recorder.h"
#include "support/taelling.h"
#include "timetable/husk.h"
#include "timetable/opmaerk.h"
#include "timetable/skema.h"
#include "timetable/skemaavs.h"
#include "timetable/skemakeys.h"
#include "timetable/skemalister.h"
#include "timetable/skemavindue.h"
#include "timetable/skemavis.h"
#include "timetable/sletret.h"

namespace {

using namespace talfix;

constexpr int kLektioner = 6, kDage = 5, kKol = 12;

class RedigeringTest : public SkoleTest, public ::testing::WithParamInterface<unsigned> {
protected:
    void SetUp() override
    {
        SkoleTest::SetUp();
        TidsModeInterval[0] = {1, kLektioner, 1, 1, 1, kDage};
        FreeEventViews();
    }
    void TearDown() override
    {
        FrigivSkemaLister(&s_);
        FreeEventViews();
        FreeAVS(&HuskBrikAVS);
        FreeAVSTab();
        HuskUgeFlag = 0;
        gSkemaLaast = 0;
        SkoleTest::TearDown();
    }

    // A bell system of six 45-minute lessons from 8:00, one an hour.
    uint32_t Ringesystem()
    {
        const uint32_t risy = Ny(gTabDef_risy, gTabData_risy, {{"Ringesystem", "STD"}}, 10);
        uint8_t* r = GetRec(&gTabData_risy, risy, &gTabDef_risy);
        for (int n = 0; n < kLektioner; ++n) {
            WrU32(r + FeltDef(gTabDef_risy, "Starttid").Offset + 4 * n, 800 + 100 * uint32_t(n));
            WrU32(r + FeltDef(gTabDef_risy, "Sluttid").Offset + 4 * n, 845 + 100 * uint32_t(n));
            WrF32(r + FeltDef(gTabDef_risy, "Antal_std_lektioner").Offset + 4 * n, 1.0f);
        }
        return risy;
    }

    // A small week of lesson events in column kKol: an activity, mostly a staff member, some a
    // room; own (local or from the server) and a few of another installation.
    void LavUge(std::mt19937& rnd, uint32_t risy, const std::vector<uint32_t>& aktiviteter)
    {
        auto r = [&](uint32_t n) { return uint32_t(rnd() % n); };
        for (int n = 0; n < 14; ++n) {
            const uint8_t dag = uint8_t(1 + r(kDage)), lektion = uint8_t(1 + r(kLektioner));
            const bool ansat = r(4) != 0, rum_ = r(3) == 0;
            std::vector<SkeRec> rows(1 + (ansat ? 1 : 0) + (rum_ ? 1 : 0));
            const uint32_t status = r(3) ? 0x40 : 0x60;
            const uint8_t ejer = r(6) ? uint8_t(gInsNr) : uint8_t(gInsNr + 2);
            for (size_t i = 0; i < rows.size(); ++i) {
                SkeRec& s = rows[i];
                s = SkeRec{};
                s.id = status & 0x20 ? 5000 + uint32_t(n) * 10 + uint32_t(i) : 0;
                s.Status = status;
                s.Ejer = ejer;
                s.Dag = dag;
                s.Lektion = lektion;
                s.Starttid = 700 + 100 * uint32_t(lektion);
                s.Sluttid = s.Starttid + 45;
                s.Antal_std_lektioner = 1.0f;
                s.Minutnorm = -1.0f;
                s.risy_id = risy;
                s.skfa_id = fag[0];
                if (i == 0) s.akti_id = aktiviteter[r(uint32_t(aktiviteter.size()))];
                else if (i == 1 && ansat) {
                    s.anfo_id = anfo[r(4)];
                    s.skemarol_id = roller[0];
                } else s.loka_id = rum[r(3)];
            }
            NyBegivenhed(kKol, rows);
        }
        CountExportChanges();
    }

    // The all-activities dot schedule of week column kKol in lesson mode, its visible events
    // built.
    void Vindue(const std::vector<uint32_t>& aktiviteter)
    {
        s_.hwnd = reinterpret_cast<UiWnd>(0x5170);
        s_.Ens.TabType = 'K';
        s_.Ens.pTabDef = &gTabDef_akti;
        s_.Ens.pTabData = &gTabData_akti;
        s_.Ens.Active = 1;
        s_.AlleObjekter = 1;
        s_.Layout = 'V';
        s_.PaneMode = 'N';
        s_.TidsMode = 'L';
        s_.ModeIndex = 0;
        s_.Ens.ObjTab = static_cast<uint32_t*>(std::calloc(aktiviteter.size() + 1, sizeof(uint32_t)));
        std::copy(aktiviteter.begin(), aktiviteter.end(), s_.Ens.ObjTab + 1);
        s_.Ens.ObjTabAntal = uint32_t(aktiviteter.size());
        s_.ObjektAkse.count = uint32_t(aktiviteter.size());
        s_.ObjektAkse.current = 1;
        s_.Ens.UgeTab = static_cast<uint32_t*>(std::calloc(size_t(gAntalUger) + 1, sizeof(uint32_t)));
        for (int k = 0; k <= gAntalUger; ++k) s_.Ens.UgeTab[k] = uint32_t(k);
        s_.UgeAkse.count = uint32_t(gAntalUger);
        s_.UgeAkse.current = uint32_t(kKol);
        SaetSkemaAkser(&s_);
        Byg();
    }
    void Byg() { AllokerUgeVisListe(&s_, ColumnToWeek(kKol)); }

    // Every byte of the week table's rows.
    static std::string Uge()
    {
        const TabData* t = SkemabegUgeTabForKolonne(kKol);
        std::string ud;
        SkeRec r;
        for (uint32_t i = 1; LaesSkeRow(t, i, &r); ++i) ud.append(reinterpret_cast<const char*>(&r), sizeof r);
        return ud;
    }

    // Every row in use belongs to a head in use: the head is its own head, and its deletion
    // mark is the chain's.
    static void IngenForaeldreloese()
    {
        const TabData* t = SkemabegUgeTabForKolonne(kKol);
        SkeRec r, h;
        for (uint32_t i = 1; LaesSkeRow(t, i, &r); ++i) {
            if (r.Status == 0) continue;
            SCOPED_TRACE("row " + std::to_string(i));
            const uint32_t forste = r.Forste;
            ASSERT_NE(forste, 0u);
            ASSERT_TRUE(LaesSkeRow(t, forste, &h));
            EXPECT_NE(+h.Status, 0u) << "the head is freed";
            EXPECT_EQ(+h.Forste, forste) << "the head is not its chain's";
            EXPECT_EQ(+r.Status & 0x08, +h.Status & 0x08) << "part of a chain deleted";
        }
    }

    // The cells (object row, unit) of the window's live events.
    static std::vector<std::pair<uint32_t, uint32_t>> Begivenhedsceller(const std::vector<uint32_t>& aktiviteter)
    {
        std::vector<std::pair<uint32_t, uint32_t>> ud;
        const TabData* t = SkemabegUgeTabForKolonne(kKol);
        SkeRec r;
        for (uint32_t i = 1; LaesSkeRow(t, i, &r); ++i) {
            const auto a = std::find(aktiviteter.begin(), aktiviteter.end(), r.akti_id);
            if ((r.Status & 0x48) != 0x40 || a == aktiviteter.end() || r.Dag > kDage || r.Lektion < 1 ||
                r.Lektion > kLektioner)
                continue;
            ud.push_back({uint32_t(a - aktiviteter.begin()) + 1, uint32_t((r.Dag - 1) * kLektioner + r.Lektion)});
        }
        return ud;
    }

    static void ErISamklang()
    {
        ExpectTaellingStemmer();
        const Billede b = Tag();
        RecalcAllTally();
        SammenlignTallies(b, Tag());
    }

    // A key through both stages of the window, as the window passes it.
    void Tryk(KeyRec k)
    {
        if (SkemaKeyCommand(kSkemaTastUdfoer, k, &s_) == 0) return;
        int rebuild = 0, flag = 0;
        SkemaKeyDown(&k, &s_, &rebuild, &flag);
    }

    SkeStruct s_;

private:
    RolleForslagScope roller_;
};

KeyRec Tast(int vk, bool shift, bool ctrl, bool alt)
{
    KeyRec k{};
    k.Shift = shift ? -1 : 0;
    k.Ctrl = ctrl ? -1 : 0;
    k.Alt = alt ? -1 : 0;
    k.Key = vk;
    return k;
}

TEST_P(RedigeringTest, RandomRunsKeepRowsCountsAndTalliesInStep)
{
    ServiceScope<SkemaServices> svc([](SkemaServices& x) {
        SkemaVisServices(x);
        AVSSkemaServices(x);
        HuskSkemaServices(x);
    });
    {
        std::mt19937 rnd(GetParam());
        auto r = [&](uint32_t n) { return uint32_t(rnd() % n); };
        LavStamdata(rnd);
        RecalcAllTally();
        std::fill(std::begin(gRolleForslag), std::end(gRolleForslag), roller[0]);
        const uint32_t risy = Ringesystem();
        const std::vector<uint32_t> aktiviteter = {akti[0], akti[3], akti[4], akti[5]};
        for (uint32_t a : aktiviteter) {
            Saet(gTabDef_akti, GetRec(&gTabData_akti, a, &gTabDef_akti), {"risy_id", risy});
            Ny(gTabDef_skph, gTabData_skph, {{"akti_id", a}, {"skfa_id", fag[0]}}, 10);
        }
        BuildRecIndex(&gTabData_skph, &gTabDef_skph);
        SortRecIndex(&gTabDef_skph, &gTabData_skph);
        gTabData_skph.fReorg = 0;
        LavUge(rnd, risy, aktiviteter);
        RecalcAllTally();
        Vindue(aktiviteter);
        s_.AktuelRingetid = risy;
        ErISamklang();

        const char* const navne[] = {"+", "Insert", "Delete", "Ctrl+Delete", "marked deletion"};
        int aendrede[5] = {};
        for (int trin = 0; trin < 80; ++trin) {
            // '+' a quarter of the steps, pastes a third, the deletions the rest.
            const uint32_t w = r(20);
            const int op = w < 5 ? 0 : w < 12 ? 1 : w < 15 ? 2 : w < 18 ? 3 : 4;
            const bool ctrl = r(3) == 0, alt = !ctrl && r(3) == 0, shift = alt && r(2);
            const bool laast = r(12) == 0;
            const bool annuller = r(2);
            SCOPED_TRACE("step " + std::to_string(trin) + ": " + navne[op] + (ctrl ? " Ctrl" : "") + (alt ? " Alt" : "") +
                         (shift ? " Shift" : "") + (laast ? " read-only" : "") + (annuller ? " Cancel" : " OK"));
            // Mostly at an event (for '+' and the deletions) or anywhere (for the pastes).
            const auto celler = Begivenhedsceller(aktiviteter);
            if (!celler.empty() && r(4) < (op == 1 ? 1u : 3u)) {
                const auto [raekke, unit] = celler[r(uint32_t(celler.size()))];
                s_.ObjektAkse.current = raekke;
                s_.SlotAkse.current = unit;
            } else {
                s_.ObjektAkse.current = 1 + r(uint32_t(aktiviteter.size()));
                s_.SlotAkse.current = 1 + r(kLektioner * kDage);
            }
            gSkemaLaast = laast ? 1 : 0;
            const std::string foer = Uge();
            UiRecorder ui;
            for (int i = 0; i < 4; ++i) ui.Answer(annuller ? UiAnswer::Cancel : UiAnswer::Ok);
            switch (op) {
            case 0: Tryk(Tast(kVkOemPlus, shift, ctrl, alt)); break;
            case 1: Tryk(Tast(kVkInsert, shift, ctrl, alt)); break;
            case 2: Tryk(Tast(kVkDelete, false, false, false)); break;
            case 3: Tryk(Tast(kVkDelete, false, true, false)); break;
            default:
                if (laast) break;
                for (SkeVisPost& p : s_.lkSkeVisListe.poster)
                    if (p.forste && r(8) == 0) {
                        p.mark = kListeMarkeret;
                        p.flag |= kListeValgt;
                    }
                SletMarkerede(&s_);
            }
            gSkemaLaast = 0;
            Byg();
            IngenForaeldreloese();
            ErISamklang();
            if (op == 0 || laast || (annuller && !ui.Boxes().empty())) {
                EXPECT_EQ(Uge(), foer) << "remembering, a refusal or a cancelled question changes nothing"
                                       << (ui.Boxes().empty() ? "" : ": " + ui.Boxes()[0].text);
            }
            aendrede[op] += Uge() != foer ? 1 : 0;
            if (HasFailure()) return;
        }
        // The run changed the week by every kind of step but remembering.
        for (int op = 1; op < 5; ++op) EXPECT_GT(aendrede[op], 0) << navne[op];
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, RedigeringTest, ::testing::Values(7u, 31u, 2026u));

}  // namespace
