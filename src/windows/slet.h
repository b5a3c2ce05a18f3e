// The deletion lists of activities ('K'), staff members ('M') and rooms ('L'): which objects
// are listed, how many events and postings refer to each (own in use, own deleted but not yet
// sent, other installations'), the row state behind the "Slettet" and "Sendt" columns, the
// toggle that marks or takes back a deletion request, and the old-object operations of the
// main menu and the reorganisation.
//
// A deletion request is a value of the object's status byte: 10 -> 31 marks it, 31 -> 10
// takes it back; the export raises 31 to 32 ("Sendt"), after which nothing changes here.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/frontend.h"
#include "store/recfields.h"
#include "store/services_windows.h"

// Row states.
enum SletTilstand : uint8_t {
    kSletKan = 0,        // live, no own events or postings: Space marks it
    kSletEgne = 1,       // own events or postings: refused
    kSletMarkeret = 2,   // status 31: Space takes the mark back
    kSletSendt = 3,      // status 32 or more: refused
};

struct SletRaekke {
    uint8_t tilstand = kSletKan;
    uint8_t sendt = 0;    // 1 when the status is 32 or more
    bool operator==(const SletRaekke& o) const { return tilstand == o.tilstand && sendt == o.sendt; }
    bool operator!=(const SletRaekke& o) const { return !(*this == o); }
};

// A part of a list shared with the other lists built from the same kept state (read like a
// const vector); Skriv gives the list a copy of its own to change.
template <class T>
class SletDel {
public:
    SletDel() = default;
    // Shares v, which no one changes after this.
    explicit SletDel(std::shared_ptr<std::vector<T>> v) : v_(std::move(v)) {}
    SletDel& operator=(std::vector<T> v)
    {
        v_ = std::make_shared<std::vector<T>>(std::move(v));
        return *this;
    }
    const std::vector<T>& Vis() const { return v_ ? *v_ : Tom(); }
    size_t size() const { return Vis().size(); }
    bool empty() const { return Vis().empty(); }
    const T& operator[](size_t i) const { return Vis()[i]; }
    const T* data() const { return Vis().data(); }
    typename std::vector<T>::const_iterator begin() const { return Vis().begin(); }
    typename std::vector<T>::const_iterator end() const { return Vis().end(); }
    std::vector<T>& Skriv()
    {
        if (!v_ || v_.use_count() > 1) v_ = std::make_shared<std::vector<T>>(Vis());
        return *v_;
    }
    // Whether two lists share this part.
    bool Deler(const SletDel& o) const { return v_ && v_ == o.v_; }

private:
    static const std::vector<T>& Tom()
    {
        static const std::vector<T> tom;
        return tom;
    }
    std::shared_ptr<std::vector<T>> v_;
};

// The portable part of a deletion window: the list and the per-record counts (index =
// record number of the kind's table). The order by a stored field, the counts and the row
// states are kept per kind while the tables do not change (see SletBuildObjTab), and shared
// by the lists opened meanwhile.
struct SletListe {
    char art = 'K';
    SletDel<uint32_t> ObjTab;            // record numbers of the listed objects
    SletDel<SletRaekke> RaekkeTilstand;
    SletDel<uint32_t> BegEgne, BegEgneSlettet, BegFremmede;
    SletDel<uint32_t> PostEgne, PostEgneSlettet, PostFremmede;
    uint64_t Udgave = 0;                 // the kept listing ObjTab was taken from, 0 none
};

// The table of a kind; a table with no data for any other letter.
Tabel SletTabel(char art);
// Whether a status is listed (10-29 or 31-39).
bool SletListed(uint8_t status);
// The listed records of a table; 0 when it holds only record 0.
uint32_t SletCountListed(const Tabel& t);

// The window slot of the object columns, whose stored sort field orders the list.
constexpr int kSletObjektSlot = 60;

// The listed records, ascending by the sort field stored for the object columns.
//
// Per kind the listed records, their sort keys (made once per record), the orders by name and
// by each stored field asked for, the counts and the row states are kept and shared by the
// lists built while the tables stay as they were (the table's storage and record count, the
// changes marked for saving, the week tables' change count, the kept counts' changes, the
// installation and the period). When one of them moved, the records are compared with what
// was kept: a key is made again only for a record whose bytes behind it changed, and an order
// is sorted again only when a record was listed or unlisted or its key changed.
void SletBuildObjTab(SletListe& l);
// Forgets what is kept: the next list is built from the tables alone.
void SletForget();
// The list by the text of a field of the kind's table (Danish letter order; field 0 and
// fields past the table by name alone), equal texts by name; a computed column (above 200)
// by its text. Descending reverses the whole order.
void SletSortByField(SletListe& l, int felt, bool faldende);
// The six counts over every week's events and (activities, staff) every month's postings,
// and the row states.
void SletBuildRowState(SletListe& l);

// Space or a double-click on row `raekke` (1-based) of column `kolonne` (1 "Slettet",
// 2 "Sendt"): marks, takes back or refuses with a warning (caption "Sletning"). After a
// change UM_DATA_REBUILD goes to every other listed window (not `self`). True when the
// object's status changed.
bool SletObject(SletListe& l, int raekke, int kolonne, UiWnd self);

// Marks a live object in status 10 (status 31, Gruppe 1); any other status is left alone.
// A staff member's hour tally is given up only when the mark is made. A record that does
// not exist is ignored.
void SletMarkObject(char art, uint32_t rec);
// Takes a mark back: status 10, the Gruppe derived again; a staff member's tally is built
// again from its events and postings.
void SletUnmarkObject(char art, uint32_t rec);

// The live objects (status 10) whose Tildato lies before the planning period: the objects
// DeleteOldObjects marks. 0 for any letter other than 'K', 'M', 'L'.
long CountOldObjects(char art);
// Marks exactly those objects and sends UM_DATA_REBUILD to every window.
void DeleteOldObjects(char art);

// Where fra ... til lies against the planning period: 100 wholly before, 110 starts before
// and ends within, 120 spans it, 150 within, 160 starts within and ends after, 190 after,
// 200 inconsistent dates.
int SletPeriodePosition(uint32_t fra, uint32_t til);
// The same for an object's Fradato ... Tildato; 200 for a record that does not exist.
int SletObjektPeriodePosition(char art, uint32_t rec);

// The object's name as the sorts compare it (Danish letter order): an activity's
// Aktivitet, a room's Lokalenr, an employment's staff initials.
std::string SletSortNavn(char art, uint32_t rec);
// The count-button sorts: ascending by key n (the counts in the order BegEgne,
// BegEgneSlettet, BegFremmede, then PostEgne, PostEgneSlettet, PostFremmede for activities
// and staff; the period position after the counts; beyond that the name only), equal keys by
// name.
uint32_t SletSortNoegle(const SletListe& l, int n, uint32_t rec);
void SletSortByCount(SletListe& l, int n);
// The state-button sorts: column 1 by row state in the order marked, sent, deletable, own
// data; column 2 the sent objects first; equal states by name.
void SletSortByState(SletListe& l, int kolonne);
// The width of a list window with state columns: the row heads, a vertical scroll bar, the
// frame and two state columns, 7 pixels of margin; the available width when that reaches
// it, else at least 150. Also used by the other lists with a state column.
int ClampListWidth(int tilstandBredde, int tilRaadighed, int raekkehovedBredde);
// The height that shows every listed object (12 pixels a row) with the frame, the
// horizontal scroll bar, the caption and the header; the available height when that reaches
// it, else at least 100.
int SletPrefHeight(const Tabel& t, int tilRaadighed);

// Fills in the old-object operations of the object-window services.
void InstallSletServices(ObjectWindowServices& s);
