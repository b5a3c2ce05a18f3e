// The best placement of an enrolment group's students on its activities as they lie in their
// slots, for the placement benchmark to compare the automatic placement with. An integer
// program over the pairs of a student and an activity that the placement's rules allow:
//   - a pair is allowed when the activity is active and not closed to new students, has a seat
//     left, the student is not on it or on another of its family yet, his wish for it is one the
//     placement mode takes (priority 1; in mode 2 also 2), it shares no slot with an activity he
//     is on already and lies in no slot where he is blocked;
//   - an activity takes no more students than its seats left;
//   - a student takes at most one activity in a slot and at most one of a family.
// Two objectives, each the measure the placement reports:
//   - the wish weight placed: the summed weight (LaVaegt: the activity's weeks or lessons) of
//     the pairs taken, P1 + P2, and at equal weight the part with priority 1 (as a run beats
//     another); written as one objective, (P1 + P2) * M + P1 with M above any P1;
//   - the students placed completely: on every activity they wish with a priority the mode
//     takes (or on another of its family).
// The model is written in the CPLEX LP format and solved by the `cbc` program when it is on the
// PATH (the benchmark's own step: `scripts/setup.sh --bench` installs it); the program itself
// uses none of this. The model is read from a planning model as the student placement finds it
// (after SimReset and BuildLaSammenfald): students already on an activity keep it.
#pragma once

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "students/stfelter.h"
#include "students/tgplan.h"

namespace optimum {

// A student e and an activity a (positions) the rules allow, with his wish priority and the
// activity's weight.
struct Par {
    uint32_t a = 0, e = 0;
    uint8_t prio = 0;
    uint32_t vaegt = 0;
};

struct Model {
    std::vector<Par> par;
    // Sets of pairs of which at most one is taken: a student's pairs in one slot, in one family.
    std::vector<std::vector<size_t>> hoejstEn;
    // Per activity with pairs: its pairs and its seats left.
    std::vector<std::pair<std::vector<size_t>, uint32_t>> pladser;
    // Per student who can still be placed completely: the pairs of each wished family not met
    // yet (one of each must be taken).
    std::map<uint32_t, std::vector<std::vector<size_t>>> hel;
    uint32_t alleredeHele = 0;   // students placed completely already
};

inline bool OnskeTaget(uint8_t onske, int mode) { return onske == 1 || (onske == 2 && mode == 2); }

// The first member of a's family (its own position when it has none).
inline uint32_t FamilieRod(const TgPlanModel& m, uint32_t a)
{
    for (uint32_t b = 1; b < a; ++b)
        if (m.Familie(a, b)) return b;
    return a;
}

inline Model Byg(const TgPlanModel& m, int mode)
{
    StFelter& f = StFelter::Get();
    Model x;
    std::vector<std::vector<size_t>> perLa(m.LaAntal + 1);
    for (uint32_t e = 1; e <= m.ElevAntal; ++e) {
        std::vector<uint32_t> paa;
        for (uint32_t a = 1; a <= m.LaAntal; ++a)
            if (m.Placering(a, e) == 1) paa.push_back(a);
        const size_t foerste = x.par.size();
        for (uint32_t a = 1; a <= m.LaAntal; ++a) {
            const uint32_t r = m.LaTab[a];
            if (m.Placering(a, e) != 0 || !OnskeTaget(m.Onske(a, e), mode)) continue;
            if (f.la.U32(r, f.laAktiv) == 0 || f.la.Byte(r, f.laLuk)) continue;
            if (LaPlacerede(r) >= f.la.U32(r, f.laMax)) continue;
            bool fri = true;
            for (uint32_t b : paa) fri = fri && !m.LaSf(a, b);
            for (uint32_t s = 1; fri && s <= m.SlotAntal; ++s) fri = !(m.Plac(a, s) && m.ElevBlok(e, s));
            if (!fri) continue;
            perLa[a].push_back(x.par.size());
            x.par.push_back({a, e, m.Onske(a, e), m.LaVaegt[a]});
        }
        // His pairs by slot and by family.
        std::map<uint32_t, std::vector<size_t>> iSlot, iFamilie;
        for (size_t i = foerste; i < x.par.size(); ++i) {
            const uint32_t a = x.par[i].a;
            for (uint32_t s = 1; s <= m.SlotAntal; ++s)
                if (m.Plac(a, s)) iSlot[s].push_back(i);
            iFamilie[FamilieRod(m, a)].push_back(i);
        }
        for (auto* grupper : {&iSlot, &iFamilie})
            for (auto& [noegle, v] : *grupper)
                if (v.size() > 1) x.hoejstEn.push_back(v);
        // Placed completely: every wished family the mode takes is met, or can be by a pair.
        bool kan = true;
        std::vector<std::vector<size_t>> mangler;
        std::map<uint32_t, bool> set;
        for (uint32_t a = 1; a <= m.LaAntal && kan; ++a) {
            if (!OnskeTaget(m.Onske(a, e), mode)) continue;
            const uint32_t rod = FamilieRod(m, a);
            if (set[rod]) continue;
            set[rod] = true;
            if (m.Placering(a, e) != 0) continue;
            kan = iFamilie.count(rod) != 0;
            if (kan) mangler.push_back(iFamilie[rod]);
        }
        if (kan && mangler.empty()) ++x.alleredeHele;
        else if (kan) x.hel[e] = mangler;
    }
    for (uint32_t a = 1; a <= m.LaAntal; ++a)
        if (!perLa[a].empty())
            x.pladser.push_back({perLa[a], f.la.U32(m.LaTab[a], f.laMax) - LaPlacerede(m.LaTab[a])});
    return x;
}

// The students placed completely in a planning model: on every activity they wish with a
// priority the mode takes, or on another of its family.
inline uint32_t HeleElever(const TgPlanModel& m, int mode)
{
    uint32_t n = 0;
    for (uint32_t e = 1; e <= m.ElevAntal; ++e) {
        bool alle = true;
        for (uint32_t a = 1; a <= m.LaAntal && alle; ++a)
            alle = !OnskeTaget(m.Onske(a, e), mode) || m.Placering(a, e) != 0;
        n += alle ? 1 : 0;
    }
    return n;
}

enum class Maal { Vaegt, Hele };

// M of the weight objective: above the priority-1 weight of all pairs.
inline uint64_t VaegtFaktor(const Model& x)
{
    uint64_t p1 = 0;
    for (const Par& p : x.par) p1 += p.prio == 1 ? p.vaegt : 0;
    return p1 + 1;
}

// The program in the CPLEX LP format: binaries x<i> for the pairs, and for the students who can
// be placed completely h<e>, each at most the pairs of each family he still needs.
inline std::string LpTekst(const Model& x, Maal maal)
{
    std::ostringstream o;
    auto led = [&](const std::vector<std::pair<int64_t, std::string>>& led) {
        for (size_t i = 0; i < led.size(); ++i) {
            if (i && i % 8 == 0) o << "\n   ";
            o << (led[i].first < 0 ? " - " : i ? " + " : " ") << std::llabs(led[i].first) << ' ' << led[i].second;
        }
    };
    auto xn = [](size_t i) { return "x" + std::to_string(i); };
    o << "\\ the best placement of the students for the activities' slots\nMaximize\n obj:";
    std::vector<std::pair<int64_t, std::string>> mal;
    const uint64_t faktor = VaegtFaktor(x);
    if (maal == Maal::Vaegt)
        for (size_t i = 0; i < x.par.size(); ++i)
            mal.push_back({int64_t(x.par[i].vaegt * faktor + (x.par[i].prio == 1 ? x.par[i].vaegt : 0)), xn(i)});
    else
        for (const auto& [e, mangler] : x.hel) mal.push_back({1, "h" + std::to_string(e)});
    if (mal.empty()) mal.push_back({0, "x0"});
    led(mal);
    o << "\nSubject To\n";
    int nr = 0;
    for (const auto& [par, frie] : x.pladser) {
        if (par.size() <= frie) continue;
        std::vector<std::pair<int64_t, std::string>> l;
        for (size_t i : par) l.push_back({1, xn(i)});
        o << " c" << ++nr << ':';
        led(l);
        o << " <= " << frie << '\n';
    }
    for (const auto& v : x.hoejstEn) {
        std::vector<std::pair<int64_t, std::string>> l;
        for (size_t i : v) l.push_back({1, xn(i)});
        o << " c" << ++nr << ':';
        led(l);
        o << " <= 1\n";
    }
    if (maal == Maal::Hele)
        for (const auto& [e, mangler] : x.hel)
            for (const auto& v : mangler) {
                std::vector<std::pair<int64_t, std::string>> l{{1, "h" + std::to_string(e)}};
                for (size_t i : v) l.push_back({-1, xn(i)});
                o << " c" << ++nr << ':';
                led(l);
                o << " <= 0\n";
            }
    o << "Binary\n";
    for (size_t i = 0; i < x.par.size(); ++i) o << ' ' << xn(i) << (i % 16 == 15 ? "\n" : "");
    if (maal == Maal::Hele)
        for (const auto& [e, mangler] : x.hel) o << " h" << e << '\n';
    o << "\nEnd\n";
    return o.str();
}

// What a choice of pairs gives, and whether it keeps the rules.
struct Vaerdi {
    bool gyldig = false;
    uint64_t p1 = 0, p2 = 0;
    uint32_t hele = 0;
};

inline Vaerdi Vurder(const Model& x, const std::vector<uint8_t>& valgt)
{
    Vaerdi v;
    if (valgt.size() != x.par.size()) return v;
    for (const auto& [par, frie] : x.pladser) {
        uint32_t n = 0;
        for (size_t i : par) n += valgt[i];
        if (n > frie) return v;
    }
    for (const auto& s : x.hoejstEn) {
        uint32_t n = 0;
        for (size_t i : s) n += valgt[i];
        if (n > 1) return v;
    }
    v.gyldig = true;
    for (size_t i = 0; i < x.par.size(); ++i)
        if (valgt[i]) (x.par[i].prio == 1 ? v.p1 : v.p2) += x.par[i].vaegt;
    v.hele = x.alleredeHele;
    for (const auto& [e, mangler] : x.hel) {
        bool alle = true;
        for (const auto& fam : mangler) {
            bool en = false;
            for (size_t i : fam) en = en || valgt[i];
            alle = alle && en;
        }
        v.hele += alle ? 1 : 0;
    }
    return v;
}

// The solver's answer: whether it proved its choice optimal, and the choice.
struct Svar {
    bool loest = false, optimal = false;
    std::vector<uint8_t> valgt;
    std::string fejl;
};

// Reads cbc's solution file: the status line ("Optimal - objective value ...", or "Stopped on
// time ..." with the best choice found), then a line per variable ("index name value
// reduced-cost", "**" before the index of a value out of its bounds).
inline Svar LaesLoesning(const std::string& tekst, size_t antalPar)
{
    Svar s;
    std::istringstream in(tekst);
    std::string status;
    std::getline(in, status);
    s.optimal = status.rfind("Optimal", 0) == 0;
    if (!s.optimal && status.rfind("Stopped on", 0) != 0) {
        s.fejl = status.empty() ? "no solution" : status;
        return s;
    }
    s.valgt.assign(antalPar, 0);
    std::string linje;
    while (std::getline(in, linje)) {
        std::istringstream l(linje);
        std::string nr, navn;
        double vaerdi = 0;
        if (!(l >> nr)) continue;
        if (nr == "**") l >> nr;
        if (!(l >> navn >> vaerdi) || navn.size() < 2 || navn[0] != 'x') continue;
        const size_t i = std::strtoul(navn.c_str() + 1, nullptr, 10);
        if (i < antalPar && vaerdi > 0.5) s.valgt[i] = 1;
    }
    s.loest = true;
    return s;
}

// Whether cbc is on the PATH.
inline bool HarLoeser() { return std::system("command -v cbc >/dev/null 2>&1") == 0; }

// Solves the model with cbc within the time limit; the files lie in a temporary folder that is
// removed afterwards.
inline Svar Loes(const Model& x, Maal maal, int sekunder)
{
    namespace fs = std::filesystem;
    static int nr = 0;
    const auto stempel = std::chrono::steady_clock::now().time_since_epoch().count();
    const fs::path mappe =
        fs::temp_directory_path() / ("karv-placement-" + std::to_string(stempel) + "-" + std::to_string(++nr));
    fs::create_directories(mappe);
    const fs::path lp = mappe / "model.lp", sol = mappe / "model.sol";
    std::ofstream(lp) << LpTekst(x, maal);
    const std::string cmd = "cbc '" + lp.string() + "' sec " + std::to_string(sekunder) + " solve solu '" + sol.string() +
                            "' >'" + (mappe / "cbc.log").string() + "' 2>&1";
    Svar s;
    if (std::system(cmd.c_str()) != 0) {
        s.fejl = "cbc failed";
    } else {
        std::ifstream in(sol);
        std::stringstream t;
        t << in.rdbuf();
        s = LaesLoesning(t.str(), x.par.size());
    }
    std::error_code ec;
    fs::remove_all(mappe, ec);
    return s;
}

}  // namespace optimum
