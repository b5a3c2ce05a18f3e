// The request to the automatic timetabler (menu command 40282): data/as_exp.json for the week
// of the current week column, from that week's schedule, the plan rows of the plan window's
// group (and of chosen other groups), and the activities, bell systems, rooms, staff
// priorities, room relations and holidays involved, with the tuning values of
// ini\autoske.ini. Once the file is in place the server strip is asked for a contact, which
// sends it.
//
// The whole request is built in memory first and written beside the target, so a refusal, an
// abandoned export or a failed write leaves no request file and changes nothing. The file is
// Windows-1252 text with line feeds only; every id in it is a record's id, never a record
// number.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "exchange/autoskema_ini.h"

// The lessons already in the schedule of the exported week per (employment, subject,
// activity), all record numbers. Only the triples that occur are kept.
class AktiSkfaAnfoLektionsTab {
public:
    void Tael(uint32_t anfo, uint32_t skfa, uint32_t akti) { ++tal_[Noegle(anfo, skfa, akti)]; }
    uint32_t Antal(uint32_t anfo, uint32_t skfa, uint32_t akti) const
    {
        const auto f = tal_.find(Noegle(anfo, skfa, akti));
        return f == tal_.end() ? 0 : f->second;
    }
    size_t Stoerrelse() const { return tal_.size(); }
    void Ryd() { tal_.clear(); }

private:
    struct Tripel {
        uint32_t anfo, skfa, akti;
        bool operator==(const Tripel& o) const { return anfo == o.anfo && skfa == o.skfa && akti == o.akti; }
    };
    struct Hash {
        size_t operator()(const Tripel& t) const
        {
            uint64_t h = t.anfo * 0x9E3779B97F4A7C15ull;
            h ^= (h >> 29) + t.skfa * 0xBF58476D1CE4E5B9ull;
            h ^= (h >> 31) + t.akti * 0x94D049BB133111EBull;
            return size_t(h ^ (h >> 32));
        }
    };
    static Tripel Noegle(uint32_t anfo, uint32_t skfa, uint32_t akti) { return {anfo, skfa, akti}; }
    std::unordered_map<Tripel, uint32_t, Hash> tal_;
};

// Everything one export collects on its way: the week, the values of ini\autoske.ini, the
// four marker arrays (one byte per record of akti, anfo, risy and skfa), the lessons already
// scheduled, the persons of each activity (akpl, gathered once) and the automatic
// timetabler's old proposals of the week, which go only once the file is in place.
struct ZoduRodizEksport {
    uint32_t Uge = 0;               // ISO week yyyyww
    uint32_t Mandag = 0, Soendag = 0;
    int AarIndeks = 0, UgeNr = 0;   // the week table of the week
    uint32_t Plangruppe = 0;        // the plan window's group (ffpg record number), 0 none
    std::vector<uint32_t> AndreGrupper;   // other plan groups taken along
    bool GrupperValgt = false;            // AndreGrupper already chosen: dialog 181 is not asked
    std::string Afbrudt;                  // why the lessons cannot be placed (the box's text)
    AutoSkeRec Ini{};
    std::vector<uint8_t> AktiMark, AnfoMark, RisyMark, SkfaMark;
    AktiSkfaAnfoLektionsTab Lektioner;
    std::vector<std::vector<uint32_t>> AkplAfAkti;   // akpl record numbers by activity
    std::vector<uint32_t> Forslag;  // first rows of the week's proposals
};

// Sets up the collection for a week: the marker arrays sized to the tables, akpl indexed by
// activity, the ini values read (the obsolete key deleted).
void ForberedZoduRodiz(ZoduRodizEksport* e, uint32_t uge, const std::string& iniFil);

// A text as the inside of a JSON string: '"' and '\' escaped with a backslash, bytes below
// 0x20 as \u00XX; every other byte (Windows-1252) as it is.
std::string JsonTekst(const char* tekst);

// The writers of the members, each appending to the request's text.
void WriteAutoParametre(std::string& f, ZoduRodizEksport& e);
void ExpSkemabegivenheder(std::string& f, ZoduRodizEksport& e);
// Asks for the other plan groups (dialog 181) unless they are chosen already, and checks the
// lessons; true when the export is to be abandoned: cancelled, or lessons that cannot be placed
// (then the box's text is in e.Afbrudt, for the caller to show once the tables are released).
bool ExpPlanbegivenheder(std::string& f, ZoduRodizEksport& e);
void WriteAutoAktiviteter(std::string& f, ZoduRodizEksport& e);
void WriteRingetider(std::string& f, ZoduRodizEksport& e);
void WriteAutoLokaler(std::string& f, ZoduRodizEksport& e);
void WriteMedaarbejdsperioder(std::string& f, ZoduRodizEksport& e);
void WriteSkolefagLokale(std::string& f, ZoduRodizEksport& e);
void WriteAktivitetLokale(std::string& f, ZoduRodizEksport& e);
void WriteSkolefridage(std::string& f, ZoduRodizEksport& e);
// The "elever" array of an activity for Monday to Sunday, and of an event's activities on its
// date.
void WriteAktiElever(std::string& f, const ZoduRodizEksport& e, uint32_t akti);
void WriteEventElever(std::string& f, const ZoduRodizEksport& e, const std::vector<uint32_t>& akti, uint32_t dato);

// The other plan groups (ffpg record numbers, sorted by name) with an own plan row of the
// week sharing an employment with the plan group's own rows of the week.
std::vector<uint32_t> FindAndrePlanGrupper(const ZoduRodizEksport& e);

// The name of a plan group (ffpg record number) as dialog 181 lists it.
std::string PlanGruppeNavn(uint32_t ffpg);

// The whole request of a week as text; false when the export was abandoned (see
// ExpPlanbegivenheder).
bool ByggZoduRodiz(ZoduRodizEksport* e, std::string* tekst);

// The menu command: checks the plan window and an earlier request, builds the request, writes
// it in place, deletes the week's old proposals, shows the closing box and asks the server
// strip for a contact. True when the file was written.
bool ExportZoduRodiz();
