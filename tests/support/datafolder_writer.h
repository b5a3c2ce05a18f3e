// An independent writer of data folders for tests and benchmarks: every table file, the event
// file and the three posting files, made from the record layouts below (transcribed from the
// table listings and the event and posting records, independently of the program's own
// catalogue and record structs). Header-only, so that a benchmark can use it too.
//
// Each table gets plausible records: unique ids, live statuses, texts with a terminator,
// valid dates in the planning period, small record numbers in reference fields. Events come
// as chains of rows (each row holds its chain head in Forste), postings by month.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace fixture {

// One table: name, record size, records per block, key length, offset of the status byte,
// 'E' entity or 'R' relation, and its fields in order as "<type><width>:<count><flags>,":
// type u uint, b byte, c char, t text, f float, d double, h hundredths, i int, p pointer;
// flags D a date, R a reference (a record number of another table).
struct Layout {
    const char* navn;
    int recSize;
    int blokRecs;
    int noegle;
    int statusOffset;
    char art;
    const char* felter;
};

inline const std::vector<Layout>& Layouts()
{
    static const std::vector<Layout> k = {
    {"anom", 40, 100, 4, 15, 'E', "u4:1,t11:1,b1:1,u4:1D,u4:1D,t16:1,"},
    {"hontity", 26, 100, 4, 7, 'E', "u4:1,t3:1,b1:1,t16:1,c1:1,c1:1,"},
    {"lektregl", 33, 100, 4, 8, 'E', "u4:1,u4:1R,b1:1,t3:1,t16:1,b1:1,f4:1,"},
    {"nojt", 25, 100, 4, 7, 'E', "u4:1,t3:1,b1:1,t16:1,c1:1,"},
    {"eakt", 27, 50, 4, 9, 'E', "u4:1,t5:1,b1:1,t16:1,c1:1,"},
    {"loty", 30, 50, 4, 9, 'E', "u4:1,t5:1,b1:1,t16:1,u4:1R,"},
    {"aldtil", 37, 50, 4, 7, 'E', "u4:1,t3:1,b1:1,u4:1R,t16:1,c1:1,f4:1,u4:1R,"},
    {"afsp", 44, 50, 4, 7, 'E', "u4:1,t3:1,b1:1,u4:1R,u4:1R,u4:1R,u4:1R,t16:1,f4:1,"},
    {"beltil", 36, 50, 4, 7, 'E', "u4:1,t3:1,b1:1,t16:1,f4:1,u4:1R,u4:1R,"},
    {"omsdag", 34, 50, 4, 9, 'E', "u4:1,t5:1,b1:1,u4:1R,u4:1R,t16:1,"},
    {"opgkal", 30, 50, 4, 9, 'E', "u4:1,t5:1,b1:1,t16:1,u4:1,"},
    {"opgper", 42, 100, 4, 4, 'E', "u4:1,b1:1,u4:1R,u4:1D,u4:1D,f4:1,f4:1,f4:1,f4:1,f4:1,b1:1,u4:1,"},
    {"araf", 40, 100, 4, 7, 'E', "u4:1,t3:1,b1:1,u4:1R,t16:1,c1:1,c1:1,c1:1,c1:1,c1:1,c1:1,c1:1,c1:1,u4:1,"},
    {"aftalop", 95, 100, 4, 4, 'E', "u4:1,b1:1,u4:1R,u4:1D,u4:1D,u4:1,u4:1,c1:1,f4:1,c1:1,u4:1R,u4:1R,u4:1R,u4:1R,u4:1R,u4:1R,u4:1R,u4:1R,u4:1R,u4:1R,u4:1R,u4:1R,u4:1R,u4:1R,u4:1R,u4:1,"},
    {"afme", 35, 100, 4, 10, 'E', "u4:1,t6:1,b1:1,u4:1D,u4:1D,t16:1,"},
    {"meda", 176, 1000, 4, 9, 'E', "u4:1,t5:1,b1:1,t25:1,t15:1,u4:1R,t21:1,t21:1,t21:1,t51:1,d8:1,"},
    {"anfo", 138, 2000, 4, 12, 'E', "u4:1,u4:1R,t4:1,b1:1,u4:1,u4:1,c1:1,c1:1,t9:1,t51:1,t5:1,u4:1D,u4:1,u4:1,b1:1,u4:1D,u4:1,u4:1,b1:1,p4:1,u4:1,u4:1,d8:1,u4:1,"},
    {"ansc", 41, 2000, 4, 8, 'E', "u4:1,u4:1R,b1:1,t5:1,t7:1,u4:1D,u4:1D,u4:1,d8:1,"},
    {"ansk", 63, 2000, 4, 8, 'E', "u4:1,u4:1R,b1:1,u4:1,u4:1R,u4:1R,u4:1D,f4:1,c1:1,f4:1,c1:1,c1:1,f4:1,c1:1,c1:1,c1:1,u4:1R,u4:1D,u4:1,d8:1,"},
    {"acsa", 36, 100, 4, 7, 'E', "u4:1,t3:1,b1:1,t16:1,u4:1D,u4:1D,f4:1,"},
    {"udgr", 45, 10, 4, 8, 'E', "u4:1,t4:1,b1:1,u4:1R,t16:1,u4:1,u4:1,u4:1,u4:1,"},
    {"loka", 103, 500, 4, 15, 'E', "u4:1,t11:1,b1:1,u4:1,u4:1,u4:1D,u4:1,u4:1,b1:1,t16:1,u4:1D,u4:1,u4:1,b1:1,u4:1R,t5:1,u4:1R,d8:1,f4:1,f4:1,f4:1,u4:1,"},
    {"risy", 608, 100, 4, 9, 'E', "u4:1,t5:1,b1:1,t16:1,u4:48,u4:48,f4:48,u4:1,b1:1,c1:1,"},
    {"skka", 50, 100, 4, 13, 'E', "u4:1,t9:1,b1:1,u4:1D,u4:1D,t16:1,u4:1,u4:1,u4:1R,"},
    {"akgr", 51, 100, 4, 9, 'E', "u4:1,t5:1,b1:1,t16:1,u4:1R,u4:1R,c1:1,u4:1D,u4:1D,d8:1,"},
    {"kdagrel", 10, 1000, 1, 0, 'E', "b1:1,c1:1,u4:1,u4:1,"},
    {"kaldag", 54, 1000, 1, 0, 'E', "b1:1,b1:53,"},
    {"akti", 402, 4000, 4, 17, 'E', "u4:1,t13:1,b1:1,u4:1,u4:1,t11:1,u4:1R,u4:1R,t16:1,t51:1,u4:1D,u4:1,u4:1,b1:1,u4:1D,u4:1,u4:1,b1:1,c1:1,u4:1,u4:1R,u4:1R,u4:1R,u4:1R,c1:1,c1:1,c1:1,u4:1,u4:1,u4:1,u4:1,c1:1,f4:1,u4:1D,u4:1R,u4:1R,u4:1,u4:1,t101:1,t51:1,d8:1,u4:1,u4:1,u4:1,h4:1,h4:1,c1:1,u4:1,u4:1,u4:1,u4:1R,b1:1,b1:1,"},
    {"skfa", 111, 30000, 4, 10, 'E', "u4:1,t6:1,b1:1,c1:1,t16:1,c1:1,f4:1,u4:1,u4:1,u4:1,u4:1,f4:1,t50:1,u4:1,u4:1,"},
    {"skph", 46, 10000, 8, 8, 'R', "u4:1R,u4:1R,b1:1,c1:1,f4:1,u4:1R,u4:1,u4:1,f4:1,t9:1,c1:1,c1:1,u4:1,c1:1,"},
    {"sphp", 33, 10000, 8, 12, 'R', "u4:1,u4:1R,u4:1R,b1:1,u4:1D,u4:1D,f4:1,d8:1,"},
    {"lokrotyp", 27, 10, 4, 10, 'E', "u4:1,t6:1,b1:1,t16:1,"},
    {"lokrolle", 27, 10, 4, 5, 'E', "u4:1,c1:1,b1:1,u4:1R,c1:1,t16:1,"},
    {"skemrtyp", 27, 10, 4, 10, 'E', "u4:1,t6:1,b1:1,t16:1,"},
    {"skemarol", 74, 100, 4, 10, 'E', "u4:1,t6:1,b1:1,u4:1R,t16:1,c1:1,c1:1,c1:1,c1:1,c1:1,u4:1R,u4:1R,t30:1,"},
    {"bem", 64, 100, 4, 4, 'E', "u4:1,b1:1,t55:1,u4:1,"},
    {"aakrel", 9, 10000, 1, 0, 'R', "b1:1,u4:1R,u4:1R,"},
    {"miak", 25, 10, 4, 4, 'E', "u4:1,b1:1,u4:1R,u4:1D,u4:1D,f4:1,u4:1,"},
    {"minutfau", 29, 100, 4, 4, 'E', "u4:1,b1:1,u4:1R,u4:1R,u4:1D,u4:1D,f4:1,u4:1,"},
    {"minutud", 25, 100, 4, 4, 'E', "u4:1,b1:1,u4:1R,u4:1D,u4:1D,f4:1,u4:1,"},
    {"planakt", 43, 1000, 4, 21, 'E', "u4:1,u4:1R,t13:1,b1:1,u4:1D,u4:1D,c1:1,u4:1R,u4:1,u4:1,"},
    {"mipl", 25, 100, 4, 4, 'E', "u4:1,b1:1,u4:1R,u4:1D,u4:1D,f4:1,u4:1,"},
    {"fagfordl", 55, 10000, 4, 4, 'E', "u4:1,b1:1,u4:1D,u4:1D,c1:1,f4:1,c1:1,u4:1R,u4:1R,u4:1R,u4:1R,u4:1R,f4:1,f4:1,u4:1,u4:1,"},
    {"udlplan", 73, 10000, 4, 4, 'E', "u4:1,b1:1,u4:1R,u4:1D,u4:1D,u4:1D,u4:1D,f4:1,f4:1,f4:1,f4:1,f4:1,f4:1,f4:1,f4:1,f4:1,f4:1,f4:1,u4:1,"},
    {"budt", 49, 1000, 4, 4, 'E', "u4:1,b1:1,u4:1D,u4:1D,u4:1R,u4:1R,u4:1,u4:1,u4:1,u4:1,u4:1,u4:1,u4:1,"},
    {"primotal", 17, 100, 4, 16, 'E', "u4:1R,u4:1R,u4:1D,h4:1,b1:1,"},
    {"buftim", 37, 1000, 4, 4, 'E', "u4:1,b1:1,u4:1R,u4:1D,u4:1D,f4:1,f4:1,f4:1,f4:1,u4:1,"},
    {"normjust", 25, 100, 4, 4, 'E', "u4:1,b1:1,u4:1R,u4:1R,u4:1D,f4:1,u4:1,"},
    {"elvrel", 9, 10000, 8, 8, 'R', "u4:1R,u4:1R,b1:1,"},
    {"elvrel2", 17, 10000, 8, 16, 'R', "u4:1R,u4:1R,u4:1,u4:1,b1:1,"},
    {"fagelv", 17, 1000, 8, 8, 'R', "u4:1,u4:1,b1:1,u4:1,u4:1,"},
    {"ret", 12, 1000, 4, 11, 'R', "i4:1,c1:1,u4:1,c1:1,c1:1,b1:1,"},
    {"pom", 32, 100, 4, 15, 'E', "u4:1,t11:1,b1:1,t16:1,"},
    {"bygn", 185, 10, 4, 15, 'E', "u4:1,t11:1,b1:1,t51:1,t51:1,t51:1,f4:1,f4:1,d8:1,"},
    {"amm", 25, 1000, 4, 8, 'E', "u4:1,u4:1R,b1:1,u4:1,u4:1D,u4:1D,f4:1,"},
    {"ins", 36, 100, 4, 35, 'E', "i4:1,t31:1,b1:1,"},
    {"pers", 119, 1000, 4, 118, 'E', "u4:1,t12:1,t51:1,t51:1,b1:1,"},
    {"mvsh", 21, 10000, 12, 12, 'R', "u4:1R,u4:1R,u4:1R,b1:1,u4:1D,u4:1D,"},
    {"akpl", 17, 10000, 8, 8, 'R', "u4:1R,u4:1R,b1:1,u4:1D,u4:1D,"},
    {"frit", 9, 100, 8, 8, 'R', "u4:1R,u4:1R,b1:1,"},
    {"uvfo", 152, 100, 4, 151, 'E', "u4:1,t38:1,c1:1,u4:1D,u4:1D,t100:1,b1:1,"},
    {"unko", 28, 100, 4, 27, 'E', "u4:1,u4:1R,u4:1R,u4:1D,c1:1,c1:1,b1:1,d8:1,b1:1,"},
    {"alrel", 9, 100, 8, 8, 'R', "u4:1R,u4:1R,b1:1,"},
    {"skfalokarel", 9, 100, 8, 8, 'R', "u4:1R,u4:1R,b1:1,"},
    {"tif", 41, 100, 4, 40, 'E', "u4:1,u4:1R,u4:1D,u4:1,f4:1,f4:1,f4:1,f4:1,d8:1,b1:1,"},
    {"hjpakt", 33, 100, 4, 32, 'E', "u4:1,u4:1R,u4:1R,u4:1D,u4:1D,u4:1R,d8:1,b1:1,"},
    {"frty", 44, 100, 4, 43, 'E', "u4:1,t3:1,t16:1,u4:1R,t4:1,u4:1R,d8:1,b1:1,"},
    {"ferieopg", 25, 100, 4, 24, 'E', "u4:1,u4:1R,u4:1D,h4:1,h4:1,h4:1,b1:1,"},
    {"normsystem", 39, 100, 4, 38, 'E', "u4:1,t30:1,h4:1,b1:1,"},
    {"opgperiode", 47, 100, 4, 46, 'E', "u4:1,u4:1R,t30:1,u4:1D,u4:1D,b1:1,"},
    {"regperiode", 25, 100, 4, 24, 'E', "u4:1,u4:1R,u4:1R,u4:1D,u4:1D,h4:1,b1:1,"},
    {"arbejdstid", 25, 100, 4, 24, 'R', "u4:1R,u4:1D,u4:1,u4:1,h4:1,u4:1,b1:1,"},
    {"ffpg", 67, 10, 4, 66, 'E', "u4:1,t51:1,u4:1D,u4:1D,b1:1,b1:1,b1:1,b1:1,"},
    {"ffpp", 20, 10, 4, 19, 'E', "u4:1,u4:1R,u4:1,u4:1,b1:1,b1:1,b1:1,b1:1,"},
    {"ffgrund", 62, 10, 4, 61, 'E', "u4:1,u4:1R,u4:1R,u4:1R,u4:1R,u4:1R,b1:1,b1:1,b1:1,u4:1,u4:1,u4:1,f4:1,i4:1,u4:1,f4:1,f4:1,b1:1,b1:1,b1:1,"},
    {"ffpertab", 51, 10, 4, 50, 'R', "u4:1,u4:1R,u4:1R,f4:1,u4:1,f4:1,f4:1,f4:1,f4:1,f4:1,f4:1,u4:1,b1:1,b1:1,b1:1,"},
    {"fftaltab", 67, 1000, 4, 66, 'E', "u4:1,u4:1R,u4:1,u4:1,f4:1,u4:1,u4:1,f4:1,f4:1,f4:1,f4:1,f4:1,f4:1,u4:1,u4:1,u4:1,b1:1,b1:1,b1:1,"},
    {"fffagfordl", 30, 10, 4, 29, 'E', "u4:1R,u4:1D,u4:1D,u4:1R,u4:1R,u4:1R,u4:1,b1:1,b1:1,"},
    {"ffpgrel", 19, 100, 8, 18, 'R', "u4:1,u4:1R,u4:1R,u4:1R,b1:1,b1:1,b1:1,"},
    {"medaskeprior", 28, 10, 4, 27, 'E', "u4:1R,b1:1,u4:1,u4:1,i4:1,u4:1,u4:1,b1:1,b1:1,b1:1,"},
    {"tg", 164, 10, 4, 4, 'E', "u4:1,b1:1,t51:1,u4:1D,u4:1D,u4:1D,u4:1D,t2:1,u4:1,u4:1,t51:1,c1:1,u4:1,u4:1,u4:1,u4:1,u4:1,u4:1,c1:1,c1:1,c1:1,c1:1,c1:1,c1:1,"},
    {"pp", 18, 1000, 4, 8, 'E', "u4:1,u4:1R,b1:1,u4:1,b1:1,u4:1,"},
    {"la", 198, 1000, 4, 8, 'E', "u4:1,u4:1R,b1:1,t101:1,u4:1D,u4:1D,u4:1,u4:1,u4:1,u4:1,u4:1,u4:1,u4:1,u4:1,u4:1,u4:1,u4:1,u4:1,u4:1,u4:1,u4:1,u4:1,u4:1,c1:1,c1:1,c1:1,u4:1,u4:1,c1:1,"},
    {"lap", 22, 1000, 4, 16, 'E', "u4:1,u4:1R,u4:1R,u4:1R,b1:1,u4:1,c1:1,"},
    {"elev", 265, 1000, 4, 8, 'E', "u4:1,u4:1R,b1:1,t101:1,t12:1,t5:1,t5:1,t2:1,t71:1,t36:1,u4:1,u4:1,u4:1,u4:1,u4:1,u4:1,"},
    {"elti", 9, 1000, 8, 8, 'R', "u4:1R,u4:1R,b1:1,"},
    {"ev", 88, 10000, 4, 4, 'E', "u4:1,b1:1,u4:1R,u4:1R,u4:1R,b1:1,u4:1D,u4:1D,t2:1,t51:1,u4:1,u4:1,c1:1,"},
    {"eb", 21, 100, 4, 16, 'E', "u4:1,u4:1R,u4:1R,u4:1R,b1:1,u4:1,"},
    };
    return k;
}

inline const Layout* FindLayout(const std::string& navn)
{
    for (const Layout& l : Layouts())
        if (navn == l.navn) return &l;
    return nullptr;
}

struct Felt {
    char type;
    int bredde;
    int antal;
    bool dato;
    bool reference;
    int offset;
};

inline std::vector<Felt> Felter(const Layout& l)
{
    std::vector<Felt> v;
    int off = 0;
    for (const char* p = l.felter; *p;) {
        Felt f{};
        f.type = *p++;
        f.bredde = int(std::strtol(p, const_cast<char**>(&p), 10));
        ++p;  // ':'
        f.antal = int(std::strtol(p, const_cast<char**>(&p), 10));
        while (*p && *p != ',') {
            if (*p == 'D') f.dato = true;
            if (*p == 'R') f.reference = true;
            ++p;
        }
        if (*p == ',') ++p;
        f.offset = off;
        off += f.bredde * f.antal;
        v.push_back(f);
    }
    return v;
}

// A small deterministic generator (xorshift).
struct Tilfaeldig {
    uint64_t s;
    explicit Tilfaeldig(uint64_t seed) : s(seed * 2654435761u + 88172645463325252ull) {}
    uint32_t Naeste()
    {
        s ^= s << 13;
        s ^= s >> 7;
        s ^= s << 17;
        return uint32_t(s >> 11);
    }
    uint32_t Op(uint32_t n) { return n ? Naeste() % n : 0; }
};

inline void PutU32(uint8_t* p, uint32_t v)
{
    for (int i = 0; i < 4; ++i) p[i] = uint8_t(v >> (8 * i));
}
inline void PutF32(uint8_t* p, float v) { std::memcpy(p, &v, 4); }
inline void PutF64(uint8_t* p, double v) { std::memcpy(p, &v, 8); }

inline bool Skudaar(uint32_t y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }
inline uint32_t DageIMaaned(uint32_t y, uint32_t m)
{
    static const uint32_t d[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && Skudaar(y) ? 29 : d[m - 1];
}
// Monday of ISO week 1 of a year, as days from 1 January 1970.
inline int64_t DagNr(uint32_t y, uint32_t m, uint32_t d)
{
    // Days from civil (Howard Hinnant's algorithm).
    const int64_t yy = int64_t(y) - (m <= 2);
    const int64_t era = (yy >= 0 ? yy : yy - 399) / 400;
    const int64_t yoe = yy - era * 400;
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}
inline uint32_t DatoAfDagNr(int64_t z)
{
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t y = yoe + era * 400;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    const int64_t d = doy - (153 * mp + 2) / 5 + 1;
    const int64_t m = mp + (mp < 10 ? 3 : -9);
    return uint32_t((y + (m <= 2)) * 10000 + m * 100 + d);
}
inline int64_t DagNrAf(uint32_t dato) { return DagNr(dato / 10000, dato / 100 % 100, dato % 100); }
// ISO week yyyyww of a date.
inline uint32_t IsoUge(uint32_t dato)
{
    const int64_t n = DagNrAf(dato);
    const int64_t ugedag = ((n % 7) + 7 + 3) % 7;  // 0 Monday
    const int64_t torsdag = n - ugedag + 3;
    const uint32_t aar = DatoAfDagNr(torsdag) / 10000;
    const int64_t uge = (torsdag - DagNr(aar, 1, 1)) / 7 + 1;
    return aar * 100 + uint32_t(uge);
}

struct Valg {
    uint32_t fradato = 20240801;
    uint32_t tildato = 20250731;
    int insNr = 5;
    uint32_t version = 10000;
    uint32_t stempel = 4711;        // stamp of every table file header
    uint64_t seed = 1;
    // Record counts (0: a small default that crosses block boundaries of small tables).
    std::map<std::string, int> antal;
    int begPrUge = 4;               // event chains per week (three rows each)
    int posteringer = 60;           // hour postings in all (plan-hour and fee-unit: a third each)
    int udplatim = -1;              // plan-hour postings (-1: a third of posteringer)
    int hontim = -1;                // fee-unit postings (-1: a third of posteringer)
    bool afsnitUdenforPerioden = true;  // one event section before the period
    // Above 1: the folder holds the school this many times over. The tables with a count in
    // `antal`, the events and the timoak postings are written once per copy, each copy's
    // records referring only to records of its own copy; the other tables are written once and
    // shared. The counts above are then those of one copy.
    int kopier = 1;
    // The plan groups (ffpg): -1 as drawn; 0 none is this installation's, so that the planning
    // tally takes no event or posting; 1 plan group 1 is a live one of this installation's.
    int egenPlanGruppe = -1;
};

// The large generated school of the benchmarks and the kill test of the save: 1,500
// activities, 300 staff, 200 rooms, 100 subjects, 3,000 subject rows, 53 weeks of 1,500 events
// of three rows and 100,000 postings, every count times the scale, all inside the period.
inline Valg StorSkole(int skala = 1)
{
    Valg v;
    v.fradato = 20240801;
    v.tildato = 20250731;
    v.antal["akti"] = 1500 * skala + 1;
    v.antal["meda"] = 300 * skala + 1;
    v.antal["anfo"] = 300 * skala + 1;
    v.antal["loka"] = 200 * skala + 1;
    v.antal["skfa"] = 100 * skala + 1;
    v.antal["skph"] = 3000 * skala + 1;
    v.begPrUge = 1500 * skala;
    v.posteringer = 100000 * skala;
    v.afsnitUdenforPerioden = false;
    v.seed = 1;   // the doubled school has the same mix as the school
    return v;
}

// A school of a whole school year with many events and few postings, of a mix apart from
// StorSkole's: 2,400 activities, 420 staff, 260 rooms, 160 subjects, 5,000 subject rows, 53
// weeks of 1,890 events of three rows (about 300,000 event rows, 30 MB), and 20,000 hour,
// 20,000 plan-hour and 25,000 fee-unit postings (0.5-0.6 MB each). Above 1, `kopier` writes
// it that many times over (see Valg::kopier). With planGruppe plan group 1 is this
// installation's, so that the planning tally takes the events and postings; without, none is.
inline Valg AarSkole(int kopier = 1, bool planGruppe = false)
{
    Valg v;
    v.fradato = 20240801;
    v.tildato = 20250731;
    v.antal["akti"] = 2400 + 1;
    v.antal["meda"] = 420 + 1;
    v.antal["anfo"] = 420 + 1;
    v.antal["loka"] = 260 + 1;
    v.antal["skfa"] = 160 + 1;
    v.antal["skph"] = 5000 + 1;
    v.begPrUge = 1890;
    v.posteringer = 20000;
    v.udplatim = 20000;
    v.hontim = 25000;
    v.afsnitUdenforPerioden = false;
    v.seed = 86;
    v.kopier = kopier;
    v.egenPlanGruppe = planGruppe ? 1 : 0;
    return v;
}

// The school of StorSkole(1) written `kopier` times over (see Valg::kopier): a school whose every
// count is `kopier` times the school's and whose records relate as the school's do.
inline Valg StorSkoleKopier(int kopier)
{
    Valg v = StorSkole(1);
    v.kopier = kopier;
    return v;
}

// What was written: the records of every table (record 0 first), the files' bytes.
struct Skrevet {
    std::map<std::string, std::string> records;   // table -> its records
    std::map<std::string, std::string> filer;     // path relative to the folder -> bytes
};

inline std::string Header(uint32_t version, uint32_t stempel, uint32_t recSize)
{
    uint8_t h[22] = {};
    PutU32(h, version);
    PutU32(h + 4, stempel);
    std::memcpy(h + 8, "RecSize", 8);
    PutU32(h + 18, recSize);
    return std::string(reinterpret_cast<char*>(h), 22);
}

inline void SkrivFil(const std::string& mappe, const std::string& rel, const std::string& bytes, Skrevet& s)
{
    const std::filesystem::path p = std::filesystem::path(mappe) / rel;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream f(p, std::ios::binary | std::ios::trunc);
    f.write(bytes.data(), std::streamsize(bytes.size()));
    s.filer[rel] = bytes;
}

inline std::string TabelRecords(const Layout& l, int antal, const Valg& v, Tilfaeldig& t)
{
    const std::vector<Felt> felter = Felter(l);
    const bool syncStatus = std::string(l.navn).rfind("ff", 0) == 0;
    std::string out(size_t(antal) * size_t(l.recSize), '\0');
    uint8_t* base = reinterpret_cast<uint8_t*>(&out[0]);
    base[l.statusOffset] = 1;   // record 0: the dummy
    const int64_t fra = DagNrAf(v.fradato), til = DagNrAf(v.tildato);
    for (int r = 1; r < antal; ++r) {
        uint8_t* rec = base + size_t(r) * size_t(l.recSize);
        for (size_t i = 0; i < felter.size(); ++i) {
            const Felt& f = felter[i];
            for (int e = 0; e < f.antal; ++e) {
                uint8_t* p = rec + f.offset + e * f.bredde;
                switch (f.type) {
                case 'u':
                    if (f.offset < l.noegle && f.offset == 0)
                        PutU32(p, uint32_t(1000 + r));
                    else if (f.offset < l.noegle)
                        PutU32(p, uint32_t(r % 7 + 1));
                    else if (f.dato)
                        PutU32(p, DatoAfDagNr(fra + t.Op(uint32_t(til - fra + 1))));
                    else if (f.reference)
                        PutU32(p, t.Op(12));
                    else
                        PutU32(p, t.Op(10000));
                    break;
                case 'h':
                case 'i': PutU32(p, t.Naeste() % 200000 - 100000); break;
                case 'b': p[0] = uint8_t(t.Op(256)); break;
                case 'c': p[0] = t.Op(2) ? 'J' : 'N'; break;
                case 'f': PutF32(p, float(t.Op(100000)) / 64.0f); break;
                case 'd': PutF64(p, 20240101000000.0 + double(t.Op(1000000))); break;
                case 't': {
                    static const char kTegn[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789 -\xE6\xF8\xE5\xC6\xD8\xC5";
                    const int n = int(t.Op(uint32_t(f.bredde)));
                    for (int k = 0; k < n; ++k) p[k] = uint8_t(kTegn[t.Op(sizeof kTegn - 1)]);
                    break;
                }
                default: break;
                }
            }
        }
        // The key of a table whose key is its status byte stays the status.
        rec[l.statusOffset] = syncStatus ? uint8_t(t.Op(2) ? 0x40 : 0x60) : uint8_t(t.Op(4) ? 10 : 30);
    }
    return out;
}

// The references between tables that are copied (Valg::kopier): table, field offset, the table
// referred to. A copy's reference points into the same copy of that table.
struct KopiReference {
    const char* tabel;
    int offset;
    const char* maal;
};
inline const std::vector<KopiReference>& KopiReferencer()
{
    static const std::vector<KopiReference> k = {
        {"anfo", 4, "meda"}, {"loka", 66, "meda"}, {"skph", 0, "akti"}, {"skph", 4, "skfa"},
        {"akpl", 4, "akti"},
    };
    return k;
}

// A reference v of copy c (0 the first) to a table with `antal` records per copy (record 0
// included), of `kopier` copies: a record of the table moves into copy c; a reference past the
// table stays past every copy, distinct per copy (relation keys stay unique).
inline uint32_t KopiRef(uint32_t v, int c, int kopier, int antal)
{
    const uint32_t n = uint32_t(antal - 1);
    if (v == 0) return 0;
    if (v <= n) return v + uint32_t(c) * n;
    return v + uint32_t(kopier - 1) * n + uint32_t(c) * (1u << 20);
}

inline uint32_t LaesU32(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; }

// The records of a table (record 0 first, `antal` per copy) written `kopier` times over: each
// copy's id and references moved into its copy; `antal` holds every table's count per copy.
inline std::string KopierTabel(const Layout& l, const std::string& recs, int kopier,
                               const std::map<std::string, int>& antal)
{
    const size_t rs = size_t(l.recSize);
    const size_t n = recs.size() / rs;   // record 0 included
    const std::vector<Felt> felter = Felter(l);
    std::string ud = recs.substr(0, rs);
    for (int c = 0; c < kopier; ++c)
        for (size_t r = 1; r < n; ++r) {
            std::string rec = recs.substr(r * rs, rs);
            uint8_t* p = reinterpret_cast<uint8_t*>(&rec[0]);
            if (l.art == 'E') PutU32(p, uint32_t(1000 + r + size_t(c) * (n - 1)));
            // The texts (names, initials, numbers) end in the copy's digit: what the program
            // keys or sorts by stays unique.
            if (c > 0)
                for (const Felt& f : felter)
                    if (f.type == 't' && f.bredde >= 2)
                        for (int e = 0; e < f.antal; ++e) {
                            char* t = reinterpret_cast<char*>(p + f.offset + e * f.bredde);
                            const size_t laengde = strnlen(t, size_t(f.bredde));
                            t[std::min(laengde, size_t(f.bredde) - 2)] = char('0' + c % 10);
                        }
            for (const KopiReference& k : KopiReferencer())
                if (std::strcmp(k.tabel, l.navn) == 0)
                    PutU32(p + k.offset, KopiRef(LaesU32(p + k.offset), c, kopier, antal.at(k.maal)));
            ud += rec;
        }
    return ud;
}

inline int StandardAntal(const Layout& l)
{
    if (l.blokRecs <= 50) return 2 * l.blokRecs + 3;
    return 9;
}

// Events: for every week of the period a section of begPrUge chains of three rows (per copy:
// akti, anfo, loka and skfa are the counts of one copy).
inline std::string EventFil(const Valg& v, Tilfaeldig& t, int akti, int anfo, int loka, int skfa = 0)
{
    std::string f = Header(v.version, 0, 99);
    std::vector<uint32_t> uger;
    for (int64_t d = DagNrAf(v.fradato); d <= DagNrAf(v.tildato); d += 7) uger.push_back(IsoUge(DatoAfDagNr(d)));
    const uint32_t sidste = IsoUge(v.tildato);
    if (uger.empty() || uger.back() != sidste) uger.push_back(sidste);
    if (v.afsnitUdenforPerioden) uger.insert(uger.begin(), IsoUge(DatoAfDagNr(DagNrAf(v.fradato) - 21)));
    uint32_t id = 500000;
    for (uint32_t uge : uger) {
        const uint32_t antal = 1 + uint32_t(v.begPrUge) * 3;
        f += std::to_string(uge) + " " + std::to_string(1 + (antal - 1) * uint32_t(v.kopier)) + "\n";
        std::string recs(size_t(antal) * 99, '\0');
        for (uint32_t r = 1; r < antal; ++r) {
            uint8_t* p = reinterpret_cast<uint8_t*>(&recs[size_t(r) * 99]);
            const uint32_t hoved = r - (r - 1) % 3;
            PutU32(p, ++id);
            const uint32_t st = t.Op(3) == 0 ? 0x40 : 0x60;
            PutU32(p + 4, st);
            PutU32(p + 8, 1700000000 + t.Op(1000000));
            PutU32(p + 12, 1 + t.Op(uint32_t(akti)));
            PutU32(p + 16, 1 + t.Op(uint32_t(anfo)));
            PutU32(p + 20, t.Op(5));
            PutF32(p + 24, -1.0f);
            PutU32(p + 28, 1 + t.Op(uint32_t(loka)));
            PutU32(p + 32, t.Op(3));
            PutU32(p + 36, t.Op(8));
            PutU32(p + 40, 0);
            PutU32(p + 44, 1);
            p[48] = uint8_t(1 + (hoved / 3) % 5);
            p[49] = uint8_t(1 + (hoved / 3) % 8);
            PutU32(p + 50, 800 + 100 * ((hoved / 3) % 8));
            PutU32(p + 54, 845 + 100 * ((hoved / 3) % 8));
            PutF32(p + 58, 1.0f);
            p[62] = uint8_t(t.Op(5) ? v.insNr : v.insNr + 1);
            p[63] = 0;
            p[64] = 0;
            PutF32(p + 65, 0.75f);
            p[69] = 'S';
            PutU32(p + 70, hoved);
            PutF64(p + 74, 20240905101500.0);
            std::memcpy(p + 82, "tester", 6);
            PutF64(p + 91, 20240905101500.0);
        }
        // The other copies: the same chains on their own copy's activities, employments, rooms
        // and subjects.
        const std::string grund = recs;
        for (int c = 1; c < v.kopier; ++c)
            for (uint32_t r = 1; r < antal; ++r) {
                std::string rec = grund.substr(size_t(r) * 99, 99);
                uint8_t* p = reinterpret_cast<uint8_t*>(&rec[0]);
                PutU32(p, ++id);
                PutU32(p + 12, LaesU32(p + 12) + uint32_t(c * akti));
                PutU32(p + 16, LaesU32(p + 16) + uint32_t(c * anfo));
                PutU32(p + 28, LaesU32(p + 28) + uint32_t(c * loka));
                if (LaesU32(p + 36)) PutU32(p + 36, LaesU32(p + 36) + uint32_t(c * skfa));
                PutU32(p + 70, LaesU32(p + 70) + uint32_t(c) * (antal - 1));
                recs += rec;
            }
        f += recs;
    }
    return f;
}

// One event row of a test's own week: the fields a test chooses, every other field as the
// generated events have it. forste is the record number of the chain's first row in its section.
struct BegRaekke {
    uint32_t id = 0, status = 0x60;
    uint32_t akti = 0, anfo = 0, skemarol = 0, loka = 0, lokrolle = 0, skfa = 0, bem = 0, risy = 0;
    uint8_t dag = 1, lektion = 0;
    uint32_t start = 0, slut = 0;
    uint8_t ejer = 5;
    uint32_t forste = 0;
};

inline std::string BegRecord(const BegRaekke& b)
{
    std::string rec(99, '\0');
    uint8_t* p = reinterpret_cast<uint8_t*>(&rec[0]);
    PutU32(p, b.id);
    PutU32(p + 4, b.status);
    PutU32(p + 8, 1700000000);
    PutU32(p + 12, b.akti);
    PutU32(p + 16, b.anfo);
    PutU32(p + 20, b.skemarol);
    PutF32(p + 24, b.anfo ? 60.0f : -1.0f);
    PutU32(p + 28, b.loka);
    PutU32(p + 32, b.lokrolle);
    PutU32(p + 36, b.skfa);
    PutU32(p + 40, b.bem);
    PutU32(p + 44, b.risy);
    p[48] = b.dag;
    p[49] = b.lektion;
    PutU32(p + 50, b.start);
    PutU32(p + 54, b.slut);
    PutF32(p + 58, 1.0f);
    p[62] = b.ejer;
    PutF32(p + 65, 0.0f);
    p[69] = 'S';
    PutU32(p + 70, b.forste);
    PutF64(p + 74, 20240905101500.0);
    std::memcpy(p + 82, "tester", 6);
    PutF64(p + 91, 20240905101500.0);
    return rec;
}

// The bytes of an event file with the section of week uge (yyyyww) made of the rows given
// (numbered from 1), in place of any section of that week; the sections stay in week order.
// The file as it was when its sections cannot be read.
inline std::string MedUgeAfsnit(const std::string& fil, uint32_t uge, const std::vector<BegRaekke>& raekker)
{
    if (fil.size() < 22) return fil;
    std::string afsnit = std::to_string(uge) + " " + std::to_string(raekker.size() + 1) + "\n" + std::string(99, '\0');
    for (const BegRaekke& b : raekker) afsnit += BegRecord(b);
    std::string ud = fil.substr(0, 22);
    bool sat = false;
    for (size_t i = 22; i < fil.size();) {
        const size_t nl = fil.find('\n', i);
        if (nl == std::string::npos) return fil;
        const uint32_t u = uint32_t(std::strtoul(fil.c_str() + i, nullptr, 10));
        const size_t antal = size_t(std::strtoul(fil.c_str() + fil.find(' ', i), nullptr, 10));
        const size_t slut = nl + 1 + antal * 99;
        if (slut > fil.size()) return fil;
        if (!sat && u >= uge) {
            ud += afsnit;
            sat = true;
        }
        if (u != uge) ud += fil.substr(i, slut - i);
        i = slut;
    }
    if (!sat) ud += afsnit;
    return ud;
}

// The months of the period, yyyymm.
inline std::vector<uint32_t> Maaneder(const Valg& v)
{
    std::vector<uint32_t> m;
    for (uint32_t mm = v.fradato / 100; mm <= v.tildato / 100; mm = mm % 100 == 12 ? (mm / 100 + 1) * 100 + 1 : mm + 1)
        m.push_back(mm);
    return m;
}

inline std::string PosteringsFil(const Valg& v, Tilfaeldig& t, int recSize, int antal, int akti, int anfo)
{
    std::string f = Header(v.version, 0, uint32_t(recSize));
    const std::vector<uint32_t> mdr = Maaneder(v);
    const int prMd = (antal + int(mdr.size()) - 1) / int(mdr.size());
    uint32_t id = 700000;
    for (uint32_t md : mdr) {
        const uint32_t n = 1 + uint32_t(prMd);
        f += std::to_string(md) + " " + std::to_string(1 + (n - 1) * uint32_t(v.kopier)) + "\n";
        std::string recs(size_t(n) * size_t(recSize), '\0');
        for (uint32_t r = 1; r < n; ++r) {
            uint8_t* p = reinterpret_cast<uint8_t*>(&recs[size_t(r) * size_t(recSize)]);
            const uint32_t dag = 1 + t.Op(DageIMaaned(md / 100, md % 100));
            const uint32_t dato = md * 100 + dag;
            PutU32(p, ++id);
            p[4] = t.Op(2) ? 0x40 : 0x60;
            if (recSize == 31 && akti >= 0) {       // timoak
                p[5] = 0;
                PutU32(p + 6, 1700000000);
                p[10] = 'k';
                PutU32(p + 11, 1 + t.Op(uint32_t(akti)));
                PutU32(p + 15, 1 + t.Op(uint32_t(anfo)));
                PutU32(p + 19, dato);
                PutU32(p + 23, 25 * (1 + t.Op(20)));
                p[27] = uint8_t(dag);
                p[28] = uint8_t(v.insNr);
            } else if (recSize == 31) {              // udplatim
                p[5] = 'u';
                PutU32(p + 6, 1 + t.Op(5));
                PutU32(p + 10, t.Op(3));
                PutU32(p + 14, 1 + t.Op(5));
                PutU32(p + 18, t.Op(3));
                PutU32(p + 22, dato);
                PutU32(p + 26, 50 * (1 + t.Op(10)));
                p[30] = uint8_t(dag);
            } else {                                  // hontim
                PutU32(p + 5, 1 + t.Op(3));
                PutU32(p + 9, 1 + t.Op(5));
                PutU32(p + 13, dato);
                PutU32(p + 17, 100 * (1 + t.Op(5)));
                p[21] = uint8_t(dag);
            }
        }
        // The other copies: the same postings on their own copy's activities and employments.
        const std::string grund = recs;
        for (int c = 1; c < v.kopier; ++c)
            for (uint32_t r = 1; r < n; ++r) {
                std::string rec = grund.substr(size_t(r) * size_t(recSize), size_t(recSize));
                uint8_t* p = reinterpret_cast<uint8_t*>(&rec[0]);
                PutU32(p, ++id);
                if (recSize == 31 && akti >= 0) {
                    PutU32(p + 11, LaesU32(p + 11) + uint32_t(c * akti));
                    PutU32(p + 15, LaesU32(p + 15) + uint32_t(c * anfo));
                }
                recs += rec;
            }
        f += recs;
    }
    return f;
}

// Writes ini/karv.ini, every table file and the event and posting files under mappe.
inline Skrevet SkrivDataMappe(const std::string& mappe, const Valg& v)
{
    Skrevet s;
    Tilfaeldig t(v.seed);
    char ini[512];
    std::snprintf(ini, sizeof ini,
                  "[global]\r\ninsnr=%d\r\nversion=%u\r\nfradato=%u\r\ntildato=%u\r\nlasdato=%u\r\n", v.insNr,
                  unsigned(v.version), unsigned(v.fradato), unsigned(v.tildato), unsigned(v.fradato));
    SkrivFil(mappe, "ini/karv.ini", ini, s);
    std::map<std::string, int> antal;
    for (const Layout& l : Layouts()) {
        auto it = v.antal.find(l.navn);
        antal[l.navn] = it != v.antal.end() ? it->second : StandardAntal(l);
    }
    for (const Layout& l : Layouts()) {
        std::string recs = TabelRecords(l, antal[l.navn], v, t);
        if (v.kopier > 1 && v.antal.count(l.navn)) recs = KopierTabel(l, recs, v.kopier, antal);
        if (std::strcmp(l.navn, "ffpg") == 0 && v.egenPlanGruppe >= 0) {
            // The owner's byte at 64, the status at 66.
            for (size_t r = 1; r * size_t(l.recSize) < recs.size(); ++r) {
                uint8_t* g = reinterpret_cast<uint8_t*>(&recs[r * size_t(l.recSize)]);
                if (g[64] == uint8_t(v.insNr)) g[64] = uint8_t(v.insNr + 1);
                if (r == 1 && v.egenPlanGruppe == 1) {
                    g[64] = uint8_t(v.insNr);
                    g[66] = 0x40;
                }
            }
        }
        s.records[l.navn] = recs;
        SkrivFil(mappe, std::string("data/") + l.navn + ".DAT", Header(v.version, v.stempel, uint32_t(l.recSize)) + recs, s);
    }
    const int akti = antal["akti"] - 1, anfo = antal["anfo"] - 1, loka = antal["loka"] - 1, skfa = antal["skfa"] - 1;
    SkrivFil(mappe, "data/skemabeg.dat", EventFil(v, t, akti, anfo, loka, skfa), s);
    SkrivFil(mappe, "data/timoak.dat", PosteringsFil(v, t, 31, v.posteringer, akti, anfo), s);
    SkrivFil(mappe, "data/udplatim.dat",
             PosteringsFil(v, t, 31, v.udplatim >= 0 ? v.udplatim : v.posteringer / 3, -1, anfo), s);
    SkrivFil(mappe, "data/hontim.dat", PosteringsFil(v, t, 22, v.hontim >= 0 ? v.hontim : v.posteringer / 3, -1, anfo),
             s);
    return s;
}

}  // namespace fixture
