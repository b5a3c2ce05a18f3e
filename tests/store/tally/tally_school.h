// A generated school for the tally tests (fixed seed): staff, activities, subjects, rooms,
// roles, plan rows, holidays and working time, then events and postings added one by one and
// some deleted again, each booked into the tallies as the program books it; and a copy of
// everything the tallies hold, to compare.
#pragma once

#include <cmath>
#include <cstring>
#include <map>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "platform/files.h"
#include "store/eventnumbers.h"
#include "store/loadsave.h"
#include "store/predicates.h"
#include "store/sort.h"
#include "store/tallies.h"
#include "store/tally/families.h"
#include "store/tally/tally_fixture.h"

namespace talfix {


// Everything the tallies hold, copied out for comparison.
struct Billede {
    // One run of MedTalFelt::Antal values per employment and month column, column 0 included.
    std::vector<float> medTal;
    // Thousandths of a lesson as integers, so they are compared exactly; the hours beside them are
    // floats and get a tolerance.
    std::vector<int32_t> ugeLekt;
    std::vector<float> ugeTimer;
    // Seven values per cell, in the order listed in Tag; dividing an index by 7 gives the cell.
    std::vector<int32_t> ferie;
    std::vector<int32_t> arbMin;
    std::vector<float> arb;
    // Two values per cell, the pupils' lessons before the teachers'.
    std::vector<int32_t> aktiLekt;
    std::vector<float> aktiTimer;
    std::vector<uint16_t> aktiDag;
    // One count per activity, followed by the total AktiAflystIalt as the last element.
    std::vector<int32_t> aflyst;
    std::vector<int32_t> skph;
    std::vector<uint8_t> loka;
    std::vector<int32_t> lokaSum;
    std::vector<uint32_t> summer;   // akti.AntalElevLektioner, AntalLererLektioner, AntalLererTimer; skph.AntalLektioner
    // The planning tally by activity, employment and week (where an amount lands among entries
    // of the same key depends on the order of first use, so entries are summed per key).
    std::map<std::tuple<uint32_t, uint32_t, uint32_t>, std::pair<double, int64_t>> plan;
    // Four values per employment and month column, from a month table that Tag builds itself.
    std::vector<float> planMnd;
};

// Copies every tally in a fixed order, so that the same index means the same cell in two copies of
// the same school. The tallies must have been built, since their tables are read directly by the
// sizes they report.
inline Billede Tag()
{
    Billede b;
    for (uint32_t a = 0; a < tally::Antal(&gTabData_anfo); ++a)
        for (int k = 0; k <= gAntalMdr; ++k) {
            const MedTalCelle* c = MedTalCell(a, k);
            // A missing cell is copied as -999, which keeps later cells at their index and makes a
            // cell found in only one copy show up as a difference.
            for (int i = 0; i < MedTalFelt::Antal; ++i) b.medTal.push_back(c ? c->Tal[i] : -999.0f);
        }
    // Column 0 is copied along with the week columns, hence the + 1; the month and year tables
    // below are read the same way.
    for (uint32_t i = 0; i < MedTalUgeAnfoAntal * uint32_t(gAntalUger + 1); ++i) {
        b.ugeLekt.push_back(MedTalUgeTab[i].Lektioner1000);
        b.ugeTimer.push_back(MedTalUgeTab[i].Timer);
    }
    for (uint32_t i = 0; i < MedTalFerieMedaAntal * uint32_t(gAntalFerieAar + 1); ++i) {
        const MedTalFerieCelle& c = MedTalFerieTab[i];
        for (int32_t v : {c.FerieOverfoert, c.FerieOptjent, c.FeriePlanlagt, c.FerieAfholdt, c.FridageOptjent,
                          c.FridagePlanlagt, c.FridageAfholdt})
            b.ferie.push_back(v);
    }
    for (uint32_t i = 0; i < MedTalArbejdstidMedaAntal * uint32_t(gAntalMdr + 1); ++i) {
        const MedTalArbejdstidCelle& c = MedTalArbejdstidTab[i];
        // The minutes are integers and kept apart from the float fields, so that they can be
        // compared without a tolerance.
        b.arbMin.push_back(c.ArbMinutter);
        for (float v : {c.ArbBidrag, c.FravaerTimer, c.ArbIndbetalt, c.PlanUndervisTimer, c.UndervistTimer})
            b.arb.push_back(v);
    }
    for (uint32_t i = 0; i < AktiTalAktiAntal * uint32_t(gAntalMdr + 1); ++i) {
        b.aktiLekt.push_back(AktiTalTab[i].ElevLektioner);
        b.aktiLekt.push_back(AktiTalTab[i].LaererLektioner);
        b.aktiTimer.push_back(AktiTalTab[i].EventTimer);
        b.aktiTimer.push_back(AktiTalTab[i].PostTimer);
    }
    b.aktiDag.assign(AktiDagTab, AktiDagTab + AktiDagAntal);
    b.aflyst.assign(AktiAflystTab, AktiAflystTab + AktiAflystAktiAntal);
    // Appended last, so one comparison covers both the counts per activity and their total.
    b.aflyst.push_back(AktiAflystIalt);
    // Seven values for each week of each skph record, without the extra column 0 the other tables
    // have. The casts keep the product from being worked out in 32 bits.
    b.skph.assign(skphAkkTab, skphAkkTab + size_t(skphAkkSkphAntal) * size_t(gAntalUger) * 7);
    b.loka.assign(LokaOptalt, LokaOptalt + size_t(LokaTalLokaAntal) * LokaTalAarAntal * kLokaAarBytes);
    b.lokaSum.assign(LokaSumTab, LokaSumTab + size_t(LokaTalLokaAntal) * LokaTalAarAntal);
    // Record 0 is not a real record. U32 copies the field's four bytes whatever its type, so these
    // sums are compared bit for bit.
    for (uint32_t a = 1; a < tally::Antal(&gTabData_akti); ++a)
        for (const char* f : {"AntalElevLektioner", "AntalLererLektioner", "AntalLererTimer"})
            b.summer.push_back(U32(gTabDef_akti, gTabData_akti, a, f));
    for (uint32_t s = 1; s < tally::Antal(&gTabData_skph); ++s)
        b.summer.push_back(U32(gTabDef_skph, gTabData_skph, s, "AntalLektioner"));
    // Entries are numbered from 1 up to and including Antal.
    for (uint32_t i = 1; i <= PlanTal.Antal; ++i) {
        const PlanTalPost& p = PlanTal.PlanTab[i];
        // A new key starts at zero, so several entries with the same key add up here.
        auto& v = b.plan[{p.akti_nr, p.anfo_nr, p.UgeKol}];
        v.first += p.Timer;
        v.second += p.Lektioner1000;
    }
    // An event booked and then removed can leave an entry that sums to zero, which a rebuild would
    // never create; without this step the two maps would differ in size. Hours may be off by a
    // rounding rest under 1e-4, lessons must be exactly 0. erase returns the next position, so the
    // loop header has no step of its own.
    for (auto it = b.plan.begin(); it != b.plan.end();)
        it = std::fabs(it->second.first) < 1e-4 && it->second.second == 0 ? b.plan.erase(it) : std::next(it);
    // Run on every copy, so the month sums are current when read; taking a copy therefore changes
    // PlanTalMndTab.
    BuildPlanTalMndTab();
    for (uint32_t i = 0; i < PlanTalMndAnfoAntal * uint32_t(gAntalMdr + 1); ++i)
        for (float v : {PlanTalMndTab[i].RolleTimer, PlanTalMndTab[i].Timer, PlanTalMndTab[i].Rettearbejd,
                        PlanTalMndTab[i].Eksametid})
            b.planMnd.push_back(v);
    return b;
}

// Compares with a tolerance that grows with the rebuilt value: 0.001 around 0, about 0.101 around
// 100. It reports at most ten differences, so that one systematic error does not flood the output.
template <class T>
void SammenlignFlyd(const std::vector<T>& a, const std::vector<T>& b, const char* hvad)
{
    // A difference in length ends only this function; the caller goes on to the next tally.
    ASSERT_EQ(a.size(), b.size()) << hvad;
    int fejl = 0;
    for (size_t i = 0; i < a.size() && fejl < 10; ++i)
        if (std::fabs(double(a[i]) - double(b[i])) > 1e-3 * (1.0 + std::fabs(double(b[i])))) {
            ADD_FAILURE() << hvad << "[" << i << "]: kept up " << a[i] << ", rebuilt " << b[i];
            ++fejl;
        }
}

// The planning tally's hours and lessons per activity, employment and week, and its month sums.
inline void SammenlignPlan(const Billede& a, const Billede& b, const char* hvad)
{
    // Equal sizes, together with every key of b being found in a, mean that both hold the same
    // keys.
    ASSERT_EQ(a.plan.size(), b.plan.size()) << hvad;
    for (const auto& [k, v] : b.plan) {
        const auto it = a.plan.find(k);
        // Has to stop here when the key is missing, because the next lines read through the
        // iterator.
        ASSERT_NE(it, a.plan.end()) << hvad;
        // Hours may differ by 0.001 whatever their size, whereas the lessons are integers and must
        // match exactly.
        EXPECT_NEAR(it->second.first, v.first, 1e-3) << hvad;
        EXPECT_EQ(it->second.second, v.second) << hvad;
    }
    SammenlignFlyd(a.planMnd, b.planMnd, hvad);
}

// True when a copied tally holds anything but zeros.
template <class V>
bool IkkeNul(const V& v)
{
    // An empty vector gives false as well, so a tally that was never filled does not count as
    // reached.
    for (const auto& x : v)
        if (x != 0) return true;
    return false;
}

// Every tally of the two copies: a (kept up, or loaded) against b (rebuilt, or as before).
inline void SammenlignTallies(const Billede& a, const Billede& b)
{
    // Float tallies get a tolerance because adding and later subtracting amounts leaves rounding
    // errors that a rebuild does not have. Integer tallies have no such excuse and must be equal.
    SammenlignFlyd(a.medTal, b.medTal, "MedTal");
    EXPECT_EQ(a.ugeLekt, b.ugeLekt);
    SammenlignFlyd(a.ugeTimer, b.ugeTimer, "MedTalUgeTab hours");
    EXPECT_EQ(a.ferie, b.ferie);
    EXPECT_EQ(a.arbMin, b.arbMin);
    SammenlignFlyd(a.arb, b.arb, "MedTalArbejdstidTab");
    EXPECT_EQ(a.aktiLekt, b.aktiLekt);
    SammenlignFlyd(a.aktiTimer, b.aktiTimer, "AktiTalTab hours");
    EXPECT_EQ(a.aktiDag, b.aktiDag);
    EXPECT_EQ(a.aflyst, b.aflyst);
    EXPECT_EQ(a.skph, b.skph);
    EXPECT_EQ(a.loka, b.loka);
    EXPECT_EQ(a.lokaSum, b.lokaSum);
    EXPECT_EQ(a.summer, b.summer);
    SammenlignPlan(a, b, "PlanTal");
}

// The tallies kept up equal a rebuild of them.
inline void TalliesStemmer()
{
    // The copy must be taken before the recalculation, which overwrites the tallies. Afterwards
    // the program holds the rebuilt ones.
    const Billede holdt = Tag();
    RecalcAllTally();
    SammenlignTallies(holdt, Tag());
}

// Every byte, record count and first free row of the week tables.
inline std::string UgeTabeller()
{
    std::string b;
    for (int k = 1; k <= gAntalUger; ++k) {
        const TabData* t = SkemabegUgeTabForKolonne(k);
        // The record count and first free row are written as text in front of the bytes, so tables
        // with equal bytes but a different free row still differ.
        b += std::to_string(t->wRecCnt) + "/" + std::to_string(t->FoersteLedig) + ":";
        // A week without a table adds only its two numbers. Otherwise all records are included,
        // also record 0 and the free ones.
        if (t->pbTab) b.append(reinterpret_cast<const char*>(t->pbTab), t->wRecCnt * sizeof(SkeRec));
    }
    return b;
}

class SkoleTest : public TallyTest {
protected:
    void SetUp() override
    {
        // The base fixture noted the registered families when it was constructed, before this
        // call, so the ones added here are unregistered again when the test ends.
        TallyTest::SetUp();
        RegisterTallyFamilies();
    }


    // Appends the rows of one event at the end of its week table (rows of a chain follow their
    // head) and books it; the head's number.
    static uint32_t NyBegivenhed(int kol, std::vector<SkeRec> rows)
    {
        TabData* uge = SkemabegUgeTabForKolonne(kol);
        uint32_t hoved = 0;
        for (size_t i = 0; i < rows.size(); ++i) {
            const uint32_t r = NewRec(uge, &gSkeTabDef);
            // The rows must get consecutive numbers, since SletBegivenhed walks forward from the
            // head and stops at the first row of another event.
            EXPECT_TRUE(i == 0 || r == hoved + i);
            if (i == 0) hoved = r;
            rows[i].Forste = hoved;
            std::memcpy(GetRec(uge, r, &gSkeTabDef), &rows[i], sizeof(SkeRec));
        }
        // Booked only after all rows are stored: the call passes just the head's number, so the
        // amounts have to be read from the table.
        OpdaterSkemaBegTal(ColumnYearIndex(kol), ColumnWeekNo(kol), hoved, 1);
        return hoved;
    }
    // Removes the event from the tallies and marks its rows as a deletion to send.
    static void SletBegivenhed(int kol, uint32_t hoved)
    {
        // Must come before the status changes, so that the rows are read just as they were when
        // booked and the same amounts are taken out.
        OpdaterSkemaBegTal(ColumnYearIndex(kol), ColumnWeekNo(kol), hoved, -1);
        TabData* uge = SkemabegUgeTabForKolonne(kol);
        for (uint32_t r = hoved; r < uge->wRecCnt; ++r) {
            SkeRec row;
            std::memcpy(&row, GetRec(uge, r, &gSkeTabDef), sizeof row);
            // The first row with another head ends the event; the end of the table does so for the
            // last one.
            if (row.Forste != hoved) break;
            // The rows are marked, not freed, so the numbers of the other events stay valid.
            row.Status = 0x68;
            std::memcpy(GetRec(uge, r, &gSkeTabDef), &row, sizeof row);
        }
    }

    // The master data of the school.
    void LavStamdata(std::mt19937& rnd)
    {
        // Gives 0 to n - 1, or 0 without drawing when n is 0. Each draw moves the generator on, so
        // adding or removing one changes everything generated after it.
        auto r = [&](uint32_t n) { return n ? uint32_t(rnd() % n) : 0u; };
        // The school.
        for (int i = 0; i < 12; ++i) {
            uint32_t m = 0;
            // Employment 10 gets status 20, numbers 3, 7 and 11 get 30 and the rest 10; the last
            // one also has the initials "*X". anfo and meda are filled in step, so the same index
            // is the same person.
            anfo.push_back(Medarbejder(i == 11 ? "*X" : "T", i == 10 ? 20 : (i % 4 == 3 ? 30 : 10), &m));
            meda.push_back(m);
        }
        const char* koder[] = {nullptr, nullptr, nullptr, "AF", "O", "2fer", "sh", nullptr};
        // Activities 3 to 6 get a type code, and 0, 3 and 6 a minute norm of 45. The others are
        // left without, so that both the case with a value and the case without one occur.
        for (int i = 0; i < 8; ++i) akti.push_back(Aktivitet(i == 7 ? "+FORV" : "HOLD", koder[i], i % 3 == 0 ? 45.0f : -1.0f));
        // Events on this cancelled activity are what fills the aflyst tally.
        Saet(gTabDef_akti, GetRec(&gTabData_akti, akti[1], &gTabDef_akti), {"Aflyst", "J"});
        Saet(gTabDef_akti, GetRec(&gTabData_akti, akti[2], &gTabDef_akti), {"Type", "OVAK"});
        for (int i = 0; i < 4; ++i) fag.push_back(Ny(gTabDef_skfa, gTabData_skfa, {{"Skolefag", "F"}}, 10));
        // Each of the 32 pairs of activity and subject is made with an even chance, so some events
        // will have a pair without a skph record.
        for (uint32_t a : akti)
            for (uint32_t f : fag)
                if (r(2)) Ny(gTabDef_skph, gTabData_skph, {{"akti_id", a}, {"skfa_id", f}}, 10);
        // The index is built and sorted once all skph records exist and before any event is
        // booked.
        BuildRecIndex(&gTabData_skph, &gTabDef_skph);
        SortRecIndex(&gTabDef_skph, &gTabData_skph);
        gTabData_skph.fReorg = 0;
        for (int i = 0; i < 5; ++i) rum.push_back(Ny(gTabDef_loka, gTabData_loka, {{"Lokalenr", "R"}}, 10));
        const char* rolleKoder[] = {nullptr, nullptr, "AF", "O", "11sy", "BS1", "2fer"};
        for (const char* k : rolleKoder) {
            const uint32_t loty = k ? Ny(gTabDef_loty, gTabData_loty, {{"Aktivitetstype", k}}, 10) : 0;
            // The first two roles have no type code, so k is tested before strcmp may read it.
            // Only "2fer" gets Rolle "F".
            roller.push_back(Ny(gTabDef_skemarol, gTabData_skemarol,
                                {{"Rolle", k && std::strcmp(k, "2fer") == 0 ? "F" : "U"}, {"loty_id", loty},
                                 {"Genererer_timeposter", "J"}, {"Check_skemasammenfald", "J"}},
                                10));
        }
        // Startdato is 1 August, 1 September or 1 October, as 0, 100 or 200 is added to 20240801.
        for (int i = 0; i < 60; ++i)
            Ny(gTabDef_akpl, gTabData_akpl,
               {{"akti_id", akti[r(8)]}, {"Startdato", 20240801u + r(3) * 100}, {"Slutdato", 20250601u}}, 10);
        Ny(gTabDef_ffpg, gTabData_ffpg, {{"Fradato", 20240801u}, {"Tildato", 20250731u}, {"Ejer", 5}}, 0x40);
        for (uint32_t m : meda) {
            Ny(gTabDef_ferieopg, gTabData_ferieopg, {{"meda_id", m}, {"StartDato", 20240501u}, {"OptjentFerie", 2500u}}, 10);
            // Dates fall on 1 to 20 October 2024.
            Ny(gTabDef_arbejdstid, gTabData_arbejdstid,
               {{"meda_id", m}, {"Dato", 20241001u + r(20)}, {"Minutter", 300u}, {"Bidrag", 120u}, {"Undervisning", 90u}},
               10);
        }
        for (const char* t : {"O", "AF", "A9", "31", "AA"})
            hontyper.push_back(Ny(gTabDef_hontity, gTabData_hontity, {{"timetype", t}}, 10));
    }

    // The events and postings, added and some deleted again.
    void LavBegivenhederOgPosteringer(std::mt19937& rnd)
    {
        auto r = [&](uint32_t n) { return n ? uint32_t(rnd() % n) : 0u; };
        std::vector<std::pair<int, uint32_t>> begivenheder;
        for (int n = 0; n < 400; ++n) {
            const int kol = 1 + int(r(uint32_t(gAntalUger)));
            const int nAkti = 1 + int(r(2)), nAnfo = int(r(3)), nLoka = int(r(2));
            // An event has as many rows as its longest list. With one activity, two employments
            // and one room it gets two rows: the first holds one of each, the second only an
            // employment.
            std::vector<SkeRec> rows(size_t(std::max({nAkti, nAnfo, nLoka, 1})));
            // Day, lesson and start are drawn once per event and shared by its rows; most other
            // values are drawn per row.
            const uint8_t dag = uint8_t(1 + r(7)), lektion = uint8_t(r(4));
            const uint32_t start = 800 + 100 * r(6);
            for (size_t i = 0; i < rows.size(); ++i) {
                SkeRec& s = rows[i];
                s = SkeRec{};
                // About two rows in three are new (0x40), the rest 0x60.
                s.Status = r(3) ? 0x40 : 0x60;
                s.Dag = dag;
                s.Lektion = lektion;
                s.Starttid = start;
                // Clock numbers: a start of 800 gives an end of 845 or 945.
                s.Sluttid = start + 45 + 100 * r(2);
                s.Antal_std_lektioner = r(2) ? 1.0f : 0.0f;
                s.skfa_id = fag[r(4)];
                s.Ejer = 5;
                // About one row in three carries its own norm of 50.
                s.Minutnorm = r(3) ? -1.0f : 50.0f;
                if (int(i) < nAkti) s.akti_id = akti[r(8)];
                if (int(i) < nAnfo) {
                    s.anfo_id = anfo[r(12)];
                    s.skemarol_id = roller[r(7)];
                }
                if (int(i) < nLoka) s.loka_id = rum[r(5)];
            }
            begivenheder.push_back({kol, NyBegivenhed(kol, rows)});
            // After about one event in four, one of those still standing is deleted, possibly the
            // one just added. This is what tests the subtraction in the tallies.
            if (r(4) == 0) {
                const size_t k = r(uint32_t(begivenheder.size()));
                SletBegivenhed(begivenheder[k].first, begivenheder[k].second);
                // Taken off the list so that no event is subtracted twice.
                begivenheder.erase(begivenheder.begin() + long(k));
            }
        }
        // Postings: added, and some deleted again.
        const char typer[] = "FHPAabefhkpruX";
        for (int n = 0; n < 300; ++n) {
            const int kol = 1 + int(r(uint32_t(gAntalMdr)));
            const uint32_t md = ColumnToMonth(kol);
            // Days stop at 28, so the date exists in every month. Timer runs from -100 to 699,
            // which gives negative postings too.
            const TimoakRec p = Post(typer[r(14)], akti[r(8)], anfo[r(12)], md * 100 + 1 + r(28),
                                     int32_t(r(800)) - 100, r(2) ? 0x40 : 0x60);
            // The table is that of the month the date was made from, so the posting lies where its
            // date belongs.
            TabData* t = TimoakMndTabForKolonne(kol);
            const uint32_t nr = Tilfoej(t, &gTimoakTabDef, p);
            BogforTimePost(&p, 1);
            if (r(5) == 0) {
                // p still holds the posting as it was booked, so exactly the same amounts are
                // taken out. Only the stored record is marked afterwards, with the 0x68 that
                // deleted events get.
                BogforTimePost(&p, -1);
                GetRec(t, nr, &gTimoakTabDef)[4] = 0x68;
            }
        }
        // These two kinds are only added and booked, never removed again.
        for (int n = 0; n < 80; ++n) {
            const int kol = 1 + int(r(uint32_t(gAntalMdr)));
            UdplatimRec u = {};
            u.Status = 0x40;
            u.Type = "kurefhap"[r(8)];
            u.anfo_id = anfo[r(12)];
            u.Dato = ColumnToMonth(kol) * 100 + 3;
            u.Timer = int32_t(r(500));
            Tilfoej(UdplatimMndTabForKolonne(kol), &gUdplatimTabDef, u);
            BogforUdplatim(kol, u);
            HontimRec h = {};
            h.Status = 0x40;
            h.hontity_id = hontyper[r(5)];
            h.anfo_id = anfo[r(12)];
            h.Dato = u.Dato;
            // From -300 to 299, so units are also subtracted.
            h.Enheder = int32_t(r(600)) - 300;
            Tilfoej(HontimMndTabForKolonne(kol), &gHontimTabDef, h);
            BogforHontim(kol, h);
        }
    }

    // LavStamdata fills these and must run first, once per test. The draws above use fixed sizes,
    // such as r(12) for anfo and r(8) for akti, so a list that changes length needs its draws
    // changed as well.
    std::vector<uint32_t> anfo, meda, akti, fag, rum, roller, hontyper;
};

// Every file of data\ after a save, by name; the counter file without the time of the save.
inline std::map<std::string, std::string> GemteDatafiler(const TempDir& dir)
{
    // Saves first, so the files read below reflect the data in memory at the time of the call.
    EXPECT_EQ(SaveAllData(false, false), 0);
    std::map<std::string, std::string> m;
    for (const std::string& f : ListFolder(dir.File("data"))) {
        std::string b = LaesFileBytes(dir.File("data/" + f));
        // Cuts from the last comma on, where the time of the save stands; two saves of the same
        // data would otherwise always differ.
        if (f == "CntLokaleBeg.dat") b = b.substr(0, b.rfind(','));
        m[f] = b;
    }
    return m;
}

// The names of the files that differ between two saves (or are in only one of them).
inline std::vector<std::string> ForskelligeFiler(const std::map<std::string, std::string>& a,
                                                 const std::map<std::string, std::string>& b)
{
    std::vector<std::string> v;
    for (const auto& [navn, bytes] : a)
        if (!b.count(navn) || b.at(navn) != bytes) v.push_back(navn);
    // Adds only names that a lacks. Files with different contents were found in the first loop, so
    // no name is listed twice.
    for (const auto& [navn, bytes] : b)
        if (!a.count(navn)) v.push_back(navn);
    return v;
}

}  // namespace talfix
