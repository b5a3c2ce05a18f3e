// The record of what one import run changes in the week tables of events and the month tables
// of postings: every row it creates, deletes or flags, with the bytes the row had before the
// first change, and each touched table's record count before. Put back, the tables hold the
// same bytes as before the run; the caller then recounts what is derived from them.
//
// A run keeps the record beside its changes: a row is named (Husk) before it is changed, and
// new rows are taken through NyRec. ImportTransaktion puts everything back unless the run
// approved it, so a run applies whole or not at all. The record can be written as bytes and
// read back, checked, for an undo after a restart.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "exchange/importfile.h"

class ImportAendringer {
public:
    // Keeps row rec of the store's column (a week column for events, a month column for
    // postings) as it is now, the first time the row is named; false for a column outside the
    // period or a row that is not there.
    bool Husk(ImportLager lager, int kol, uint32_t rec);
    bool Husk(int ugeKol, uint32_t rec) { return Husk(ImportLager::Skemabeg, ugeKol, rec); }
    // A new row in the store's column (NewRec), its state before kept; 0 when none can be had.
    uint32_t NyRec(ImportLager lager, int kol);
    uint32_t NyRec(int ugeKol) { return NyRec(ImportLager::Skemabeg, ugeKol); }
    // Keeps the table of the column as it is now (record count and first free row), so that
    // rows appended to it afterwards by other code go again when put back; name them with Husk
    // after. False for a column outside the period.
    bool Foelg(ImportLager lager, int kol) { return TabelFor(lager, kol) != nullptr; }
    bool Foelg(int ugeKol) { return Foelg(ImportLager::Skemabeg, ugeKol); }
    // Puts back every kept row and each touched table's record count, newest table first, and
    // marks the tables for saving. The record is then empty.
    void SaetTilbage();
    // Forgets the record (the changes stay).
    void Glem() { tabeller_.clear(); }

    bool Tom() const { return tabeller_.empty(); }
    struct Sted {
        ImportLager lager;
        int kol;
        uint32_t rec;
        bool operator==(const Sted& o) const { return lager == o.lager && kol == o.kol && rec == o.rec; }
    };
    // The rows the run created (not there or not in use before it).
    std::vector<Sted> Oprettede() const;
    // The rows that were in use before the run and were changed, with their bytes before.
    struct Foer {
        Sted sted;
        std::vector<uint8_t> bytes;
    };
    std::vector<Foer> Aendrede() const;

    // The record as bytes (little-endian, with each table's yyyyww or yyyymm, so that a record
    // of another planning period is refused when read).
    std::string Bytes() const;
    // Reads a record written by Bytes; false (and ud empty) for bytes that are not one, or
    // that name a column no longer of that week or month.
    static bool FraBytes(std::string_view b, ImportAendringer* ud);

private:
    struct Raekke {
        uint32_t rec;
        bool fandtes;    // the row was there (below the record count) before the run
        std::vector<uint8_t> foer;
    };
    struct Tabel {
        ImportLager lager;
        int kol;
        uint32_t periode;       // yyyyww or yyyymm of the column
        uint32_t recAntal;      // wRecCnt before
        uint32_t foersteLedig;  // FoersteLedig before
        std::vector<Raekke> raekker;
        std::unordered_set<uint32_t> husket;   // the rows of raekker, looked up per change
    };
    Tabel* TabelFor(ImportLager lager, int kol);
    std::vector<Tabel> tabeller_;
};

// Applies whole or not at all: without Godkend, the end of the scope puts back every change
// recorded in it.
class ImportTransaktion {
public:
    explicit ImportTransaktion(ImportAendringer& a) : a_(a) {}
    ~ImportTransaktion()
    {
        if (!godkendt_) a_.SaetTilbage();
    }
    ImportTransaktion(const ImportTransaktion&) = delete;
    ImportTransaktion& operator=(const ImportTransaktion&) = delete;
    void Godkend() { godkendt_ = true; }

private:
    ImportAendringer& a_;
    bool godkendt_ = false;
};
