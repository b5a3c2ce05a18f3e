// A copy of every table in memory (the registry's tables, the week tables of events and the
// month tables of postings, with what the event and posting stores keep beside them) that
// can be put back whole: the import takes one before its first change and puts it back when
// the import fails, so a failed import changes nothing.
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "store/events.h"
#include "store/tabdata.h"

using TabelRef = std::pair<TabData*, const TabDef*>;

class TabelSnapshot {
public:
    // Copies every table; Ok() false when memory ran out (nothing is then kept).
    TabelSnapshot();
    // Copies only the given tables (each once, however often it is named), for a change that
    // writes no other table and leaves the event stores' files outside their tables alone:
    // the copy then costs what those tables hold, not what the whole school holds.
    explicit TabelSnapshot(const std::vector<TabelRef>& tabeller);
    ~TabelSnapshot();   // forgets the copy (the tables stay as they are now)
    TabelSnapshot(const TabelSnapshot&) = delete;
    TabelSnapshot& operator=(const TabelSnapshot&) = delete;

    bool Ok() const { return ok_; }
    // Puts every table back as it was when the copy was taken; the copy is used up.
    void SaetTilbage();

private:
    struct Kopi {
        TabData* data;
        TabData gemt;   // the header with buffers of its own
    };
    std::vector<Kopi> kopier_;
    std::unique_ptr<EventStoreKopi> lagre_;
    bool ok_ = true;
    void Kopier(TabData* data, const TabDef* def);
    void Glem();
};

// The month tables of hour postings of the months from the date fra to the date til, within
// the planning period.
std::vector<TabelRef> TimoakTabeller(uint32_t fra, uint32_t til);
