// The record of what one run changes in the week tables of events: every event row it
// creates, deletes or flags, with the bytes the row had before the first change, and each
// touched week's record count before. Put back, the week tables hold the same bytes as before
// the run; the caller then recounts what is derived from the events.
//
// A run keeps the record beside its changes: a row is named (Husk) before it is changed, and
// new rows are taken through NyRec. SkemaTransaktion puts everything back unless the run
// approved it, so a run applies whole or not at all. The record can be written as bytes and
// read back, checked, for an undo after a restart.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "store/events.h"

class SkemaAendringer {
public:
    // Keeps row rec of week column kol as it is now, the first time the row is named; false for
    // a column outside the period or a row that is not there.
    bool Husk(int kol, uint32_t rec);
    // A new row in week column kol (NewRec), its state before kept; 0 when none can be had.
    uint32_t NyRec(int kol);
    // Puts back every kept row and each touched week's record count, in that order, and marks
    // the weeks for saving. The record is then empty.
    void SaetTilbage();
    // Forgets the record (the changes stay).
    void Glem() { uger_.clear(); }

    bool Tom() const { return uger_.empty(); }
    // The rows the run created (not there or not in use before it), as (week column, row).
    std::vector<std::pair<int, uint32_t>> Oprettede() const;
    // The rows that were in use before the run and were changed, with their bytes before.
    struct Foer {
        int kol;
        uint32_t rec;
        SkeRec rec_foer;
    };
    std::vector<Foer> Aendrede() const;

    // The record as bytes (little-endian, with each week's yyyyww so that a record of another
    // planning period is refused when read).
    std::string Bytes() const;
    // Reads a record written by Bytes; false (and ud empty) for bytes that are not one, or
    // that name a week column no longer of that week.
    static bool FraBytes(std::string_view b, SkemaAendringer* ud);

private:
    struct Raekke {
        uint32_t rec;
        bool fandtes;    // the row was there (below the record count) before the run
        SkeRec foer;
    };
    struct Uge {
        int kol;
        uint32_t uge;           // yyyyww of the column
        uint32_t recAntal;      // wRecCnt before
        uint32_t foersteLedig;  // FoersteLedig before
        std::vector<Raekke> raekker;
    };
    Uge* UgeFor(int kol);
    std::vector<Uge> uger_;
};

// Applies whole or not at all: without Godkend, the end of the scope puts back every change
// recorded in it.
class SkemaTransaktion {
public:
    explicit SkemaTransaktion(SkemaAendringer& a) : a_(a) {}
    ~SkemaTransaktion()
    {
        if (!godkendt_) a_.SaetTilbage();
    }
    SkemaTransaktion(const SkemaTransaktion&) = delete;
    SkemaTransaktion& operator=(const SkemaTransaktion&) = delete;
    void Godkend() { godkendt_ = true; }

private:
    SkemaAendringer& a_;
    bool godkendt_ = false;
};
