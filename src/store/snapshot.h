// A copy of every table in memory (the registry's tables, the week tables of events and the
// month tables of postings, with what the event and posting stores keep beside them) that
// can be put back whole: the import takes one before its first change and puts it back when
// the import fails, so a failed import changes nothing.
#pragma once

#include <memory>
#include <vector>

#include "store/events.h"
#include "store/tabdata.h"

class TabelSnapshot {
public:
    // Copies every table; Ok() false when memory ran out (nothing is then kept).
    TabelSnapshot();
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
    void Glem();
};
