#pragma once
// A map from a pair of numbers (two record numbers, a record and a key) to a number, kept in
// one open-addressed table: a look-up reads one or two slots next to each other, where a
// node-based map reads a bucket and then a node elsewhere in memory. Made for the look-ups a
// rebuild repeats by the million over a few thousand pairs.
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

class ParIndeks {
public:
    // The value kept for (a, b), or null.
    const uint32_t* Find(uint32_t a, uint32_t b) const
    {
        if (pladser_.empty()) return nullptr;
        const size_t maske = pladser_.size() - 1;
        for (size_t p = Start(a, b, maske); pladser_[p].brugt; p = (p + 1) & maske)
            if (pladser_[p].a == a && pladser_[p].b == b) return &pladser_[p].v;
        return nullptr;
    }

    // The value kept for (a, b), with v kept first when the pair is new; second says whether
    // it was. The pointer holds until the next pair is added.
    std::pair<uint32_t*, bool> Tilfoej(uint32_t a, uint32_t b, uint32_t v)
    {
        if (2 * (antal_ + 1) > pladser_.size()) Voks();
        const size_t maske = pladser_.size() - 1;
        size_t p = Start(a, b, maske);
        for (; pladser_[p].brugt; p = (p + 1) & maske)
            if (pladser_[p].a == a && pladser_[p].b == b) return {&pladser_[p].v, false};
        pladser_[p] = {a, b, v, 1};
        ++antal_;
        return {&pladser_[p].v, true};
    }

    // Forgets every pair (keeping the table's room).
    void Ryd()
    {
        if (antal_ == 0) return;
        for (Plads& p : pladser_) p.brugt = 0;
        antal_ = 0;
    }

    size_t Antal() const { return antal_; }

private:
    struct Plads {
        uint32_t a, b, v, brugt;
    };

    static size_t Start(uint32_t a, uint32_t b, size_t maske)
    {
        uint64_t h = (uint64_t(a) << 32 | b) * 0x9E3779B97F4A7C15ull;
        return size_t(h >> 32) & maske;
    }

    // Four times the pairs' room, and the pairs placed again.
    void Voks()
    {
        size_t n = 64;
        while (n < 4 * (antal_ + 1)) n *= 2;
        std::vector<Plads> gamle(n);
        gamle.swap(pladser_);
        const size_t maske = n - 1;
        for (const Plads& g : gamle) {
            if (!g.brugt) continue;
            size_t p = Start(g.a, g.b, maske);
            while (pladser_[p].brugt) p = (p + 1) & maske;
            pladser_[p] = g;
        }
    }

    std::vector<Plads> pladser_;
    size_t antal_ = 0;
};
