// Matching the rows of an external timetable file to the live records: an activity by its
// name, the usable employments of a staff member by initials, a room by its number and the
// subject-on-team records of the class and subject; the checks against the planning period
// and the records' periods, with their counters and log lines.
//
// Names are compared over a fixed number of characters (activity 13, room 11, initials 5)
// after both sides went through DanishSortChars. The lists of live records are sorted by those
// keys and searched by halving: among equal records the first in the list (the lowest record
// number) wins. The rows are taken in the order of the sort index of each check, so a missing
// name is logged once per run of equal names; an empty name is counted but never logged.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "exchange/extskema.h"

// Widths over which the names are compared.
constexpr size_t kImportAktiBredde = 13;
constexpr size_t kImportLokaBredde = 11;
constexpr size_t kImportInitBredde = 5;
// The subject key: "%-20s/%s" of class and subject, compared over its first 27 characters.
constexpr size_t kImportFagNoegle = 27;
// Lessons of a bell system.
constexpr uint32_t kImportMaksLektion = 48;

struct ImportTaellere;
struct ImportObjTabs;
struct ImportSortTabs;

// A list of records a KarvSkema holds: its entries in order.
class ImportRecListe {
public:
    ImportRecListe() = default;
    ImportRecListe(const uint32_t* p, size_t n) : p_(p), n_(n) {}
    size_t size() const { return n_; }
    bool empty() const { return n_ == 0; }
    uint32_t operator[](size_t i) const { return p_[i]; }
    const uint32_t* begin() const { return p_; }
    const uint32_t* end() const { return p_ + n_; }
    bool operator==(const std::vector<uint32_t>& v) const
    {
        return n_ == v.size() && std::equal(v.begin(), v.end(), p_);
    }

private:
    const uint32_t* p_ = nullptr;
    size_t n_ = 0;
};

// The matched objects of one row (its date and weekday as the checks found them; the row's
// other values are the row's own).
struct KarvSkemaRec {
    uint32_t akti = 0;                 // 0 = none
    ImportRecListe anfo_id;            // usable employments; the first is used
    ImportRecListe skph_id;            // subject-on-team records; the first is used
    uint32_t loka = 0;                 // 0 = none
    uint32_t Dato = 0;                 // the row's date, or the first date the activity check found
    uint32_t Dag = 0;                  // the row's day, or the weekday of its date when it has none
};

// The matches of a run's rows, by row number (entry 0 is a placeholder). A row's match takes 12
// bytes: its activity, its date and its group, the rows of one class, staff member, subject,
// room and day sharing the rest of the match; the lists of employments and of subjects on team
// are held once each.
class KarvSkema {
public:
    size_t size() const { return raekker_.size(); }
    bool empty() const { return raekker_.empty(); }
    // A row's match; its lists are valid while the KarvSkema lives unchanged.
    KarvSkemaRec operator[](size_t i) const;
    // n rows without a match.
    void Nulstil(size_t n);
    // Sets row i's match (below size()); its lists are copied in.
    void Saet(size_t i, const KarvSkemaRec& k);

private:
    friend void CheckImportRecs(ImportTaellere* tael, const ImportObjTabs& obj, const ExtRaekker& rows,
                                const ImportSortTabs& sort, KarvSkema* ks, uint32_t fra, uint32_t til, FILE* log);
    // A list's number: its entries are lister_[start_[nr] .. start_[nr + 1]); list 0 is empty.
    uint32_t NyListe(ImportRecListe recs);
    ImportRecListe Liste(uint32_t nr) const { return {lister_.data() + start_[nr], start_[nr + 1] - start_[nr]}; }

    struct Raekke {
        uint32_t akti, Dato, gruppe;
    };
    struct Gruppe {
        uint32_t loka, anfo, skph;   // the lists by number
        uint32_t Dag;                // the rows' own day; 0: the weekday of each row's date
    };
    std::vector<Raekke> raekker_;
    std::vector<Gruppe> grupper_{Gruppe{}};
    std::vector<uint32_t> start_{0, 0};
    std::vector<uint32_t> lister_;
};

// Live records (status 10-29) of one table sorted by a fixed-width name key.
struct ImportObjListe {
    std::vector<uint32_t> recs;
    std::vector<char> keys;    // keySize bytes per entry, in list order
    size_t keySize = 0;
    // The position of the first entry whose key equals the name's; recs.size() when none.
    size_t Find(const char* navn) const;
    bool KeyEqual(size_t pos, const char* navn) const;
};

// The object lists of a run.
struct ImportObjTabs {
    ImportObjListe akti;   // by Aktivitet
    ImportObjListe anfo;   // by the staff member's Initialer
    ImportObjListe loka;   // by Lokalenr
    std::vector<uint32_t> skfa;   // live subjects
    std::vector<uint32_t> skph;   // live subject-on-team records in SortSkphObjTab order
    // The subject keys of skph, short ("%-20s/%s ", any level) and long ("%-20s/%s%c", with
    // the level letter), each sorted with the skph position as the second key.
    std::vector<char> skphKortKeys, skphLangKeys;
    std::vector<uint32_t> skphKortPos, skphLangPos;
};
void BygImportObjTabs(ImportObjTabs* t);

// The four orders of the rows (row numbers 1..n): by class, day and lesson; by initials; by
// class and subject; by room. Rows with equal keys stay in file order.
struct ImportSortTabs {
    std::vector<uint32_t> klasse, anfo, skph, loka;
};
void BuildImportSortTabs(const ExtRaekker& rows, ImportSortTabs* t);

struct ImportTaellere {
    uint32_t ManglerAkti = 0, ManglerMeda = 0, ManglerLoka = 0, ManglerSkph = 0;
    uint32_t UdenforAkti = 0, UdenforMeda = 0, UdenforLoka = 0, UdenforPeriode = 0;
    bool NogenFejl() const
    {
        return ManglerAkti || ManglerMeda || ManglerLoka || ManglerSkph || UdenforAkti || UdenforMeda ||
               UdenforLoka || UdenforPeriode;
    }
};

// Matches every row and fills the counters; fra and til are the import interval. A date that
// is no date, or a cycle day of 0 or above kExtMaksCyklusDag on a row without a date, counts as
// outside the planning period. A Tildato of 0 on a record sets no end.
void CheckImportRecs(ImportTaellere* tael, const ImportObjTabs& obj, const ExtRaekker& rows,
                     const ImportSortTabs& sort, KarvSkema* ks, uint32_t fra, uint32_t til, FILE* log);
// The usable employments (covering fra..til) of the initials from list position pos on,
// ordered by Løbenummer with an archived first one moved behind the first one not archived;
// their number.
uint32_t FindImportAnfo(const ImportObjTabs& obj, const char* initialer, std::vector<uint32_t>* anfo,
                        uint32_t fra, uint32_t til, size_t pos);
// Rows with an activity whose lesson its bell system lacks (0, above 48, no start time, or no
// bell system); their number.
uint32_t CheckImportRingetid(const KarvSkema& ks, const ImportSortTabs& sort, const ExtRaekker& rows, FILE* log);
// Staff members with more than one usable employment; class/subject pairs with more than one
// subject on team.
uint32_t LogFlereAnfo(const ImportSortTabs& sort, FILE* log, const ExtRaekker& rows, const KarvSkema& ks);
uint32_t LogFlereSkolefag(FILE* log, const KarvSkema& ks, const ExtRaekker& rows, const ImportSortTabs& sort);
