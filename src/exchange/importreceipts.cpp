// The server's receipts for the exported events, postings and plan rows.
#include <cmath>
#include <cstdio>
#include <cstring>

#include "exchange/importsektioner.h"
#include "exchange/importextra.h"
#include "platform/log.h"
#include "store/calendar.h"
#include "store/eventrows.h"
#include "store/period.h"
#include "store/postings.h"
#include "store/recfields.h"
#include "store/tabdata.h"


namespace {

// Ends a section in the event and posting receipts; the plan receipts stop only at '@', so they do
// not use this test.
bool ImportreceiptsErSektionsLinje(const std::string& l) { return !l.empty() && (l[0] == '@' || l[0] == '#'); }

// Errors and conflicts are stored in one byte. Without this test 256 would be stored as 0, the
// value that stands for no error.
bool Byte(int64_t v) { return v >= 0 && v <= 255; }

// A receipt that could not be used: its line in the import log.
void LogUgyldig(ImportLaeser& laeser, const std::string& navn, const std::string& linje, const char* hvad)
{
    // The kind is section name plus cause, without the line's own text, so the number of kinds
    // stays small however many lines fail.
    if (!laeser.LogFejlLinje(navn + ": " + hvad)) return;
    laeser.LogSted();
    std::fprintf(laeser.Log(), "Kvittering i afsnittet %s er ikke brugt (%s): %s\n", navn.c_str(), hvad, linje.c_str());
}

// The week table of an event receipt: the ISO week of the year inside the planning period.
TabData* UgeTab(int64_t aar, int64_t uge)
{
    // The range test on the year comes first, so that the cast and WeeksInYear see only 1900 to
    // 2099. Week 53 passes only in a year that has one: 2020 does, 2021 does not.
    if (aar < 1900 || aar > 2099 || uge < 1 || uge > WeeksInYear(uint32_t(aar))) return nullptr;
    const int64_t aaruge = aar * 100 + uge;
    // Year and week as one number sort in time order: week 7 of 2024 is 202407, after 202352 and
    // before 202410.
    if (aaruge < int64_t(gFraUge) || aaruge > int64_t(gTilUge)) return nullptr;
    return ImportLagerTab(ImportLager::Skemabeg, aar, uge);
}

// The month table of a posting receipt, inside the planning period.
TabData* MaanedTab(int64_t aar, int64_t md)
{
    if (aar < 1900 || aar > 2099 || md < 1 || md > 12) return nullptr;
    const int64_t aarmd = aar * 100 + md;
    // Compared as year * 100 + month, so December 2023 (202312) comes before January 2024
    // (202401).
    if (aarmd < int64_t(gFraMd) || aarmd > int64_t(gTilMd)) return nullptr;
    return ImportLagerTab(ImportLager::Timoak, aar, md);
}

// The head of an event chain in use at row r (the row itself is the chain's first row).
bool ErHoved(const TabData* uge, uint32_t r)
{
    SkeRec s;
    return LaesSkeRow(uge, r, &s) && (s.Status & kSyncIBrug) && s.Forste == r;
}

// Calls f for the chain's first row and each following row of the chain that is in use.
template <class F>
void HverKaederaekke(TabData* uge, uint32_t hoved, F f)
{
    // Works on a copy of each row and writes it back after f, so f must not write the row itself.
    // A chain lies in adjacent rows that share Forste; the first row with another Forste, or one
    // that cannot be read, ends it. f may set Status to 0 without stopping the walk, since only
    // Forste is tested.
    SkeRec s;
    int nr = 0;
    for (uint32_t r = hoved; LaesSkeRow(uge, r, &s) && s.Forste == hoved; ++r) {
        // Counted before the test for use, so nr is the position in the chain from 1, with unused
        // rows included.
        ++nr;
        if (!(s.Status & kSyncIBrug)) continue;
        f(s, nr);
        SkrivSkeRow(uge, r, s);
    }
}

// Reads the lines of a receipt section and hands each to the receipt; the line that ended it.
template <class F>
std::string HverKvittering(ImportLaeser& laeser, bool kunSnabel, F kvittering)
{
    std::string l;
    while (laeser.Naeste(l)) {
        // With kunSnabel a '#' line does not end the section; the next test then passes over it
        // like an empty line.
        if (kunSnabel ? (!l.empty() && l[0] == '@') : ImportreceiptsErSektionsLinje(l)) return l;
        if (l.empty() || l[0] == '#') continue;
        kvittering(l, ImportVaerdier(l, ",;"));
    }
    return "";
}

// A missing value reads as 0, which as an error number means accepted. Callers therefore also test
// v.size() before they change a row.
int64_t V(const std::vector<std::string>& v, size_t i) { return i < v.size() ? ImportHeltal(v[i]) : 0; }

// A number with a decimal point (0 when there is none); NaN and infinities give -1.
double Tal(const std::vector<std::string>& v, size_t i)
{
    // strtod also accepts texts such as "nan" and "inf"; as -1 they fail the caller's test for a
    // time of at least 0.
    if (i >= v.size()) return 0.0;
    const double d = std::strtod(v[i].c_str(), nullptr);
    return std::isfinite(d) ? d : -1.0;
}

// 945 and 2400 pass; 1260 fails on its minutes and 2401 on the upper limit.
bool ImportreceiptsErTid(int64_t hhmm) { return hhmm >= 0 && hhmm <= 2400 && hhmm % 100 < 60; }

// Whether a refused event addition has a conflict of some kind: a conflict number, or an
// error that names a clash (the activity, the staff member on another employment, the staff
// member, the room already scheduled).
bool ErKonfliktFejl(int64_t fejl) { return fejl == 17 || fejl == 28 || fejl == 29 || fejl == 39; }

// The plan table of a receipt section (its name without the sign).
bool PlanTabel(const std::string& navn, TabDef** def, TabData** data)
{
    // The Fejl field is required here because the plan readers use its index in Felt without a
    // test of their own; -1 would point outside the array.
    return navn.size() > 1 && FindTabByName(navn.substr(0, navn.size() - 1).c_str(), def, data) == 0 &&
           FindFieldByName(*def, "Fejl") >= 0;
}

// A deletion receipt: taken, the row is free; refused, it is 0x64 (0x66 with a conflict) with
// the error and the conflict.
template <class Rec>
void MinusUdfald(Rec& x, int64_t fejl, int64_t konflikt)
{
    // Changes only the record it is given; the caller writes it back. A taken deletion leaves the
    // other fields as they were, since Status 0 alone frees the row.
    if (fejl == 0) {
        x.Status = 0;
        return;
    }
    x.Status = konflikt ? 0x66 : 0x64;
    x.Fejl = uint8_t(fejl);
    x.Konflikt = uint8_t(konflikt);
}

}  // namespace

std::string LaesSMinusKvittering(ImportLaeser& laeser, const std::string& navn, char, ImportStatus*)
{
    return HverKvittering(laeser, false, [&](const std::string& l, const std::vector<std::string>& v) {
        TabData* uge = UgeTab(V(v, 0), V(v, 1));
        const int64_t r = V(v, 2), fejl = V(v, 3), konflikt = V(v, 4);
        // The null test on uge stands before the row test, and the row test before the cast of r
        // to 32 bits, so a number too large is refused, not cut down to some other row.
        if (v.size() < 5 || !uge || !ImportRaekkeFindes(uge, r) || !Byte(fejl) || !Byte(konflikt))
            return LogUgyldig(laeser, navn, l, "ugyldig værdi");
        // The receipt must name the chain's first row; a later row of the chain is refused here,
        // whereas S+ finds its way to the first row.
        if (!ErHoved(uge, uint32_t(r))) return LogUgyldig(laeser, navn, l, "ingen begivenhed i brug");
        HverKaederaekke(uge, uint32_t(r), [&](SkeRec& s, int) { MinusUdfald(s, fejl, konflikt); });
    });
}

std::string LaesSPlusKvittering(ImportLaeser& laeser, const std::string& navn, char, ImportStatus*)
{
    return HverKvittering(laeser, false, [&](const std::string& l, const std::vector<std::string>& v) {
        TabData* uge = UgeTab(V(v, 0), V(v, 1));
        const int64_t r = V(v, 2), fejl = V(v, 3), start = V(v, 4), slut = V(v, 5);
        // Values 6 and 7 have two meanings, and the error decides which one counts: id and update
        // time when it is 0, faulty row and conflict otherwise. Both are read here, but only the
        // one that applies is checked below.
        const int64_t id = V(v, 6), raekke = V(v, 6), konflikt = V(v, 7);
        const double opdtid = Tal(v, 7);
        const bool ok = v.size() >= 8 && uge && ImportRaekkeFindes(uge, r) && Byte(fejl) && ImportreceiptsErTid(start) &&
                        ImportreceiptsErTid(slut) &&
                        (fejl == 0 ? id >= 0 && id <= 0xFFFFFFFFll && opdtid >= 0.0 : Byte(konflikt) && raekke >= 0);
        if (!ok) return LogUgyldig(laeser, navn, l, "ugyldig værdi");
        SkeRec navngivet;
        LaesSkeRow(uge, uint32_t(r), &navngivet);
        // The named row may be any row in use of the chain; Forste leads to the first. That number
        // comes from the stored row, so it is checked like one from the file before it is used.
        const uint32_t hoved = navngivet.Forste;
        if (!(navngivet.Status & kSyncIBrug) || !ImportRaekkeFindes(uge, hoved) || !ErHoved(uge, hoved))
            return LogUgyldig(laeser, navn, l, "ingen begivenhed i brug");
        HverKaederaekke(uge, hoved, [&](SkeRec& s, int nr) {
            // The times in the receipt replace the row's own whether the event was accepted or
            // refused.
            s.Starttid = uint32_t(start);
            s.Sluttid = uint32_t(slut);
            if (fejl == 0) {
                s.id = uint32_t(id);
                s.opdtid = opdtid;
                s.Status = 0x60;
                s.Fejl = 0;
                s.Konflikt = 0;
                return;
            }
            // With error 17, faulty row 2 and conflict 0, the second row gets 0x45 and the others
            // 0x44; the 0x02 added below for error 17 makes them 0x47 and 0x46. A faulty row of 0
            // marks none, as nr starts at 1.
            s.Status = nr == raekke ? 0x45 : 0x44;
            if (konflikt != 0 || ErKonfliktFejl(fejl)) s.Status |= 0x02;
            s.Fejl = uint8_t(fejl);
            s.Konflikt = uint8_t(konflikt);
        });
    });
}

std::string LaesBMinusKvittering(ImportLaeser& laeser, const std::string& navn, char, ImportStatus*)
{
    return HverKvittering(laeser, false, [&](const std::string& l, const std::vector<std::string>& v) {
        TabData* md = MaanedTab(V(v, 0), V(v, 1));
        const int64_t r = V(v, 2), fejl = V(v, 3), konflikt = V(v, 4);
        if (v.size() < 5 || !md || !ImportRaekkeFindes(md, r) || !Byte(fejl) || !Byte(konflikt))
            return LogUgyldig(laeser, navn, l, "ugyldig værdi");
        TimoakRec p;
        LaesTimoakRow(md, uint32_t(r), &p);
        // Tested before the outcome is applied, so a receipt for a row already freed does not
        // bring it back into use with 0x64.
        if (!(p.Status & kSyncIBrug)) return LogUgyldig(laeser, navn, l, "ingen postering i brug");
        MinusUdfald(p, fejl, konflikt);
        SkrivTimoakRow(md, uint32_t(r), p);
    });
}

std::string timoakNewRetur(ImportLaeser& laeser, const std::string& navn, char, ImportStatus*)
{
    const std::string slut = HverKvittering(laeser, false, [&](const std::string& l, const std::vector<std::string>& v) {
        const int64_t aar = V(v, 0), mnd = V(v, 1), r = V(v, 2), fejl = V(v, 3), id = V(v, 4), konflikt = V(v, 4);
        // Missing values read as 0, so a line too short to hold its key also ends here.
        if (aar == 0 || mnd == 0 || r == 0) {
            LogPrintf("** Fejl: timoakNewRetur() - aar: %d mnd: %d no: %d. Ugyldig værdi i importlinje\n", int(aar),
                      int(mnd), int(r));
            return LogUgyldig(laeser, navn, l, "ugyldig værdi");
        }
        TabData* md = MaanedTab(aar, mnd);
        if (md && md->pbTab && !ImportRaekkeFindes(md, r)) {
            LogPrintf("** Fejl: timoakNewRetur() - no: %d er større end wRecCnt. Ugyldig værdi i importlinje\n", int(r));
            return LogUgyldig(laeser, navn, l, "ugyldig værdi");
        }
        const bool ok = v.size() >= 5 && md && ImportRaekkeFindes(md, r) && Byte(fejl) &&
                        (fejl == 0 ? id >= 0 && id <= 0xFFFFFFFFll : Byte(konflikt));
        if (!ok) return LogUgyldig(laeser, navn, l, "ugyldig værdi");
        TimoakRec p;
        LaesTimoakRow(md, uint32_t(r), &p);
        if (!(p.Status & kSyncIBrug)) return LogUgyldig(laeser, navn, l, "ingen postering i brug");
        if (fejl == 0) {
            // The deletion mark survives the acceptance: the posting now has its server id and is
            // still marked deleted.
            p.Status = uint8_t(0x60 | (p.Status & kSyncSlettet));
            p.id = uint32_t(id);
            p.Fejl = 0;
            p.Konflikt = 0;
        } else if (p.Status & kSyncSlettet) {
            // An addition that was refused and is marked deleted here has nothing left to keep, so
            // the row is freed and the error is not stored.
            p.Status = 0;
        } else {
            p.Status = konflikt ? 0x46 : 0x44;
            p.Fejl = uint8_t(fejl);
            p.Konflikt = uint8_t(konflikt);
        }
        SkrivTimoakRow(md, uint32_t(r), p);
        // Rows just freed give no pair. The pairs are added one by one during the section and
        // sorted once more after its last line, before the function returns.
        if (gFremmedImport && p.Status != 0) {
            TilfoejAakrel(20, p.anfo_id, p.akti_id);
            SorterAakrelNaarFuld();
        }
    });
    if (gFremmedImport) SorterAakrel();
    return slut;
}

std::string LaesPlanMinusKvittering(ImportLaeser& laeser, const std::string& navn, char, ImportStatus*)
{
    TabDef* def = nullptr;
    TabData* data = nullptr;
    // Looked up once for the section. If the table is not found, the lines are still read to the
    // section's end, each refused by the !fundet test, which stands first because data is then not
    // usable.
    const bool fundet = PlanTabel(navn, &def, &data);
    return HverKvittering(laeser, true, [&](const std::string& l, const std::vector<std::string>& v) {
        const int64_t r = V(v, 0), fejl = V(v, 1);
        if (!fundet || v.size() < 2 || !ImportRaekkeFindes(data, r) || !Byte(fejl))
            return LogUgyldig(laeser, navn, l, "ugyldig værdi");
        const uint8_t st = GetRecStatus(data, uint32_t(r), def);
        if (!(st & kSyncIBrug)) return LogUgyldig(laeser, navn, l, "ingen række i brug");
        if (fejl) {
            GetRec(data, uint32_t(r), def)[def->Felt[FindFieldByName(def, "Fejl")].Offset] = uint8_t(fejl);
            SetRecStatus(uint32_t(r), def, data, 0x64);
        } else {
            SetRecStatus(uint32_t(r), def, data, 0);
        }
        // The error byte is written straight into the record, so the row is marked as changed
        // after both outcomes.
        MarkRecDirty(uint32_t(r), def, data);
    });
}

std::string LaesPlanPlusKvittering(ImportLaeser& laeser, const std::string& navn, char, ImportStatus*)
{
    TabDef* def = nullptr;
    TabData* data = nullptr;
    const bool fundet = PlanTabel(navn, &def, &data);
    return HverKvittering(laeser, true, [&](const std::string& l, const std::vector<std::string>& v) {
        // The id comes before the record number here: "5001,12,0" gives row 12 the id 5001, while
        // a deletion receipt begins with the record.
        const int64_t id = V(v, 0), r = V(v, 1), fejl = V(v, 2);
        if (!fundet || v.size() < 3 || !ImportRaekkeFindes(data, r) || !Byte(fejl) || id < 0 || id > 0xFFFFFFFFll)
            return LogUgyldig(laeser, navn, l, "ugyldig værdi");
        const uint8_t st = GetRecStatus(data, uint32_t(r), def);
        if (!(st & kSyncIBrug)) return LogUgyldig(laeser, navn, l, "ingen række i brug");
        uint8_t* rec = GetRec(data, uint32_t(r), def);
        uint8_t* fejlByte = rec + def->Felt[FindFieldByName(def, "Fejl")].Offset;
        if (fejl == 0) {
            // The table's first field takes the server's id, replacing the value the row had
            // there.
            WrU32(rec + def->Felt[0].Offset, uint32_t(id));
            *fejlByte = 0;
            SetRecStatus(uint32_t(r), def, data, uint8_t(0x20 | (st & kSyncSlettet)));
        } else if (st & kSyncSlettet) {
            // As with postings, a refused addition that is marked deleted frees the row.
            SetRecStatus(uint32_t(r), def, data, 0);
        } else {
            *fejlByte = uint8_t(fejl);
            SetRecStatus(uint32_t(r), def, data, 0x44);
        }
        MarkRecDirty(uint32_t(r), def, data);
    });
}
