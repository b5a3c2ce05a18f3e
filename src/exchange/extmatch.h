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

// The matched objects of one row (same numbering as the rows; entry 0 is a placeholder).
struct KarvSkemaRec {
    uint32_t akti = 0;                 // 0 = none
    std::vector<uint32_t> anfo_id;     // usable employments; the first is used
    std::vector<uint32_t> skph_id;     // subject-on-team records; the first is used
    uint32_t loka = 0;                 // 0 = none
    uint32_t Dato = 0;                 // the row's date, or the first date the activity check found
    uint32_t Uge = 0, Dag = 0, Lektion = 0, BegNr = 0, Starttid = 0, Sluttid = 0;
    float StdLektioner = 0.0f;
};
using KarvSkema = std::vector<KarvSkemaRec>;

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
