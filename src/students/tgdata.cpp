/*
 * Maintains the rows of the student-planning tables: it creates slot rows (pp) and placement rows
 * (lap), fills in group defaults, sets locks, links copied activities to their originals and
 * counts rows. Slots and placements can also be written to two ini files and read back for groups
 * that lack them. New rows are passed on as text lines holding ids, whereas the tg_id, la_id and
 * pp_id of stored rows are read here as record numbers, so many functions take or look up both.
 * MarkVokaTg clears the overall lock that SetTgLaast sets, so it has to run before it.
 */
#include "students/tgdata.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <utility>

#include "platform/files.h"
#include "store/calendar.h"
#include "store/globals.h"
#include "store/importline.h"
#include "store/period.h"
#include "store/reorg.h"
#include "store/sort.h"
#include "students/sttab.h"

uint32_t StTab::FindId(uint32_t id) const
{
    // Id 0 stands for no reference and is answered without a search, as is a table that was not
    // found.
    if (!Findes() || id == 0) return 0;
    uint8_t key[4];
    WrU32(key, id);
    return FindRecByKey(def, data, key, 0);
}

namespace {

constexpr uint32_t kMindsteNyId = 2137483647u;

// Gives the largest id of the live rows plus one, but at least kMindsteNyId: a largest id of 500,
// or an empty table, gives 2137483647, and a largest id of 2137483647 gives 2137483648. Nothing is
// reserved, so a second call before the row is added gives the same number.
uint32_t NyId(const char* tabel)
{
    const StTab t = StTab::Af(tabel);
    uint32_t maks = 0;
    for (uint32_t r = 1; r < t.Antal(); ++r)
        if (t.Levende(r)) maks = std::max(maks, t.U32(r, 0));
    return std::max(maks + 1, kMindsteNyId);
}

// Adds a row of a table whose id is the record it takes; 0 when refused.
uint32_t AddSelvnummereret(const char* tabel, const std::string& resten)
{
    StTab t = StTab::Af(tabel);
    if (!t.Findes()) return 0;
    // The id has to stand in the line before the row exists, so the free record is asked for first
    // and the result checked against it below.
    const uint32_t id = GetFreeRec(t.def, t.data);
    const std::string linje = std::to_string(id) + ";" + resten;
    const uint32_t r = TilfoejTabLinje(t.data, t.def, linje.c_str(), 'L');
    if (r == 0) return 0;
    if (r != id) t.SetU32(r, 0, r);   // the record is the id, also when another was taken
    return r;
}

// The lines of a file of the data folder's ini folder (none when it is missing).
std::vector<std::string> IniLinjer(const char* navn)
{
    std::vector<std::string> linjer;
    std::string tekst;
    if (!LaesWholeFile(gDataSti + "ini\\" + navn, tekst)) return linjer;
    size_t pos = 0;
    while (pos < tekst.size()) {
        size_t slut = tekst.find('\n', pos);
        // The last line counts even without a line end. Empty lines are kept; the readers drop
        // them because SplitSemicolon gives 0 fields for them.
        if (slut == std::string::npos) slut = tekst.size();
        std::string l = tekst.substr(pos, slut - pos);
        if (!l.empty() && l.back() == '\r') l.pop_back();
        linjer.push_back(l);
        pos = slut + 1;
    }
    return linjer;
}

// Text that does not start with a number gives 0, so a damaged id fails the readers' test for id
// 0.
uint32_t Tal(const std::string& s) { return uint32_t(std::strtoul(s.c_str(), nullptr, 10)); }

bool SkrivIni(const char* navn, const std::string& tekst)
{
    CreateFolder(gDataSti + "ini");
    return SkrivWholeFile(gDataSti + "ini\\" + navn, tekst.data(), tekst.size());
}

// The group records that have a live row in the table (of its tg_id), for rows passing `med`.
template <class Med>
std::set<uint32_t> GrupperMedRaekker(const char* tabel, Med med)
{
    // The set holds record numbers of tg, as the stored tg_id is one; callers must look up a
    // group's record in it, not its id.
    const StTab t = StTab::Af(tabel);
    const int fTg = t.Felt("tg_id");
    std::set<uint32_t> grupper;
    for (uint32_t r = 1; r < t.Antal(); ++r)
        if (t.Levende(r) && med(t, r)) grupper.insert(t.U32(r, fTg));
    return grupper;
}

// Takes the lines of one group, in the order id, day, lesson, week: "12;3;2;0" is day 3, lesson 2,
// week 0 of group 12. Lines with another number of fields are passed over, and a slot that exists
// already is not added again.
void LaesPpLinjer(uint32_t tgRec, const std::vector<std::string>& linjer)
{
    const StTab tg = StTab::Af("tg");
    const uint32_t id = tg.U32(tgRec, 0);
    std::vector<std::string> f;
    for (const std::string& l : linjer)
        if (SplitSemicolon(l, f) == 4 && Tal(f[0]) == id && id != 0)
            FindOrAddPp(tgRec, id, Tal(f[3]), Tal(f[1]), Tal(f[2]));
}

// Takes the placement lines of one group, in the order group id, activity id, day, lesson, week,
// block length. The activity's totals are rebuilt on the way by adding to what it holds: two lines
// with block length 2 raise lek_antal from 0 to 4 and leave lek_deletal at 2. A group's lines must
// therefore be read once only, as a second reading would add the blocks and the lap rows again.
void LaesLapLinjer(uint32_t tgRec, const std::vector<std::string>& linjer)
{
    StTab tg = StTab::Af("tg");
    StTab la = StTab::Af("la");
    const uint32_t id = tg.U32(tgRec, 0);
    const int fMode = tg.Felt("UgeLektionsGruppe");
    const int fLekAntal = la.Felt("lek_antal"), fLekDel = la.Felt("lek_deletal");
    const int fUgeAntal = la.Felt("uge_antal"), fUgeDel = la.Felt("uge_deletal");
    std::vector<std::string> f;
    for (const std::string& l : linjer) {
        if (SplitSemicolon(l, f) != 6 || Tal(f[0]) != id || id == 0) continue;
        const uint32_t laId = Tal(f[1]);
        const uint32_t laRec = la.FindId(laId);
        if (!laRec) continue;
        const uint32_t lektion = Tal(f[3]), blok = Tal(f[5]);
        // A lesson number marks a placement in the week's timetable, lesson 0 one in a whole week;
        // the group's mode follows the last line read.
        if (lektion != 0) {
            tg.SetByte(tgRec, fMode, 'L');
            la.SetU32(laRec, fLekAntal, la.U32(laRec, fLekAntal) + blok);
            la.SetU32(laRec, fLekDel, blok);
        } else {
            tg.SetByte(tgRec, fMode, 'U');
            la.SetU32(laRec, fUgeAntal, la.U32(laRec, fUgeAntal) + blok);
            la.SetU32(laRec, fUgeDel, blok);
        }
        const uint32_t pp = FindOrAddPp(tgRec, id, Tal(f[4]), Tal(f[2]), lektion);
        if (pp) AddLapRec(id, laId, pp, blok);
    }
}

void Reorganiser(const char* tabel)
{
    StTab t = StTab::Af(tabel);
    if (t.Findes()) RebuildTab(t.data, t.def);
}

}  // namespace

uint32_t NewLaId() { return NyId("la"); }
uint32_t NewEvId() { return NyId("ev"); }

uint32_t AddPpRec(uint32_t tgId, uint32_t ugenr, uint32_t dag, uint32_t lektion)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%u;%u;%u;%u", tgId, ugenr, dag, lektion);
    return AddSelvnummereret("pp", buf);
}

uint32_t AddLapRec(uint32_t tgId, uint32_t laId, uint32_t ppId, uint32_t lengde)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%u;%u;%u;%u", tgId, laId, ppId, lengde);
    return AddSelvnummereret("lap", buf);
}

// Gives the id of the slot, or 0 when a new row is refused. The group is needed in both forms:
// stored rows are compared by its record number, while a new line carries its id.
uint32_t FindOrAddPp(uint32_t tgRec, uint32_t tgId, uint32_t ugenr, uint32_t dag, uint32_t lektion)
{
    const StTab pp = StTab::Af("pp");
    const int fTg = pp.Felt("tg_id"), fUge = pp.Felt("ugenr"), fDag = pp.Felt("dag"), fLek = pp.Felt("lektion");
    for (uint32_t r = 1; r < pp.Antal(); ++r) {
        // Rows with status 220 are not live but still match, so such a slot is given back instead
        // of a second one being added.
        if (!pp.Levende(r) && pp.Status(r) != 220) continue;
        if (pp.U32(r, fTg) == tgRec && pp.U32(r, fUge) == ugenr && pp.Byte(r, fDag) == dag &&
            pp.U32(r, fLek) == lektion)
            return pp.U32(r, 0);
    }
    return AddPpRec(tgId, ugenr, dag, lektion);
}

// Gives the record number of the last live slot of the group in the week of the date, 0 when there
// is none.
uint32_t FindPpByWeek(uint32_t tgRec, uint32_t dato)
{
    const StTab pp = StTab::Af("pp");
    const int fTg = pp.Felt("tg_id"), fUge = pp.Felt("ugenr");
    const uint32_t uge = WeekOfDate(dato);
    uint32_t fundet = 0;
    for (uint32_t r = 1; r < pp.Antal(); ++r)
        if (pp.Levende(r) && pp.U32(r, fTg) == tgRec && pp.U32(r, fUge) == uge) fundet = r;
    return fundet;
}

// Creates the slots of a group that has no live ones; a group with even one is left alone, so
// repeated calls do not double them.
void EnsureTgSlots(uint32_t tgRec)
{
    const StTab tg = StTab::Af("tg");
    if (tgRec == 0 || tgRec >= tg.Antal()) return;
    if (GrupperMedRaekker("pp", [](const StTab&, uint32_t) { return true; }).count(tgRec)) return;
    const uint32_t id = tg.U32(tgRec, 0);
    if (tg.Byte(tgRec, tg.Felt("UgeLektionsGruppe")) == 'L') {
        const TidsModeIntervalRec& l = TidsModeInterval[0];
        // Days count from 0 and both ends are included: weekdays 1 to 5 with slots 1 to 10 give
        // days 0 to 4, lessons 1 to 10, so 50 rows, with week 0.
        const int dage = int(l.SidsteUgedag) - int(l.FoersteUgedag);
        const int lektioner = l.SidsteSlot - l.FoersteSlot + 1;
        for (int d = 0; d <= dage; ++d)
            for (int lek = 1; lek <= lektioner; ++lek) AddPpRec(id, 0, uint32_t(d), uint32_t(lek));
    } else {
        const uint32_t tilUge = WeekOfDate(tg.U32(tgRec, tg.Felt("tildato")));
        const int foerste = WeekToColumn(WeekOfDate(tg.U32(tgRec, tg.Felt("fradato"))));
        const int sidste = WeekToColumn(tilUge);
        // Column 0 is taken as no column, so a date without one, or an end before the start, gives
        // no slots. The weeks are added from the last to the first, and the last takes its number
        // directly from the end date.
        if (foerste != 0 && sidste != 0 && foerste <= sidste)
            for (int k = sidste; k >= foerste; --k) AddPpRec(id, k == sidste ? tilUge : ColumnToWeek(k), 0, 0);
    }
    Reorganiser("pp");
}

// Fills only what is still 0 or unset, so values already chosen survive and a repeated call
// changes nothing more.
void TgDefaults()
{
    StTab tg = StTab::Af("tg");
    const int fMode = tg.Felt("UgeLektionsGruppe");
    const struct {
        int felt;
        uint32_t vaerdi;
    } standard[] = {
        {tg.Felt("min_elevtal"), 22}, {tg.Felt("max_elevtal"), 26}, {tg.Felt("lek_antal"), 4},
        {tg.Felt("lek_deletal"), 2},  {tg.Felt("uge_antal"), 1},
    };
    const int fUgeAntal = tg.Felt("uge_antal"), fUgeDel = tg.Felt("uge_deletal");
    for (uint32_t r = 1; r < tg.Antal(); ++r) {
        if (!tg.Levende(r)) continue;
        const uint8_t mode = tg.Byte(r, fMode);
        // Without a valid mode, the group with id 1 gets lessons and the others weeks.
        if (mode != 'U' && mode != 'L') tg.SetByte(r, fMode, tg.U32(r, 0) == 1 ? 'L' : 'U');
        for (const auto& s : standard)
            if (tg.U32(r, s.felt) == 0) tg.SetU32(r, s.felt, s.vaerdi);
        // This must follow the defaults above, since it copies uge_antal: with both at 0 the
        // result is 1 and 1, with uge_antal 3 it is 3 and 3.
        if (tg.U32(r, fUgeDel) == 0) tg.SetU32(r, fUgeDel, tg.U32(r, fUgeAntal));
    }
}

void ReadPpIni(uint32_t tgRec) { LaesPpLinjer(tgRec, IniLinjer("pp.ini")); }
void ReadLapIni(uint32_t tgRec) { LaesLapLinjer(tgRec, IniLinjer("lap.ini")); }

// Reads the slots back for groups in use that have no live slot rows; the others keep theirs. The
// file is read once and its lines are gone through for each such group.
void ReloadPpState()
{
    const StTab tg = StTab::Af("tg");
    const std::set<uint32_t> medPp = GrupperMedRaekker("pp", [](const StTab&, uint32_t) { return true; });
    const std::vector<std::string> linjer = IniLinjer("pp.ini");
    for (uint32_t r = 1; r < tg.Antal(); ++r)
        if (tg.Status(r) != 0 && !medPp.count(r)) LaesPpLinjer(r, linjer);
    Reorganiser("pp");
}

void ReloadLapState()
{
    const StTab tg = StTab::Af("tg");
    const int fBlok = StTab::Af("lap").Felt("blokering");
    // Rows with blokering set do not count as placements, so a group that has nothing else is
    // still read from the file.
    const std::set<uint32_t> medLap =
        GrupperMedRaekker("lap", [fBlok](const StTab& t, uint32_t r) { return t.Byte(r, fBlok) == 0; });
    const std::vector<std::string> linjer = IniLinjer("lap.ini");
    for (uint32_t r = 1; r < tg.Antal(); ++r)
        if (tg.Status(r) != 0 && !medLap.count(r)) LaesLapLinjer(r, linjer);
    // The slots are reorganised as well, because reading a placement can add the slot it lies in.
    Reorganiser("pp");
    Reorganiser("lap");
}

// Writes a line for each live placement in the field order LaesLapLinjer expects. The stored
// references are record numbers, so the ids are fetched from the tables they point to.
bool WriteLapIni()
{
    const StTab tg = StTab::Af("tg"), la = StTab::Af("la"), lap = StTab::Af("lap"), pp = StTab::Af("pp");
    const int fTg = lap.Felt("tg_id"), fLa = lap.Felt("la_id"), fPp = lap.Felt("pp_id");
    const int fMode = tg.Felt("UgeLektionsGruppe");
    const int fUgeDel = la.Felt("uge_deletal"), fLekDel = la.Felt("lek_deletal");
    const int fDag = pp.Felt("dag"), fLek = pp.Felt("lektion"), fUge = pp.Felt("ugenr");
    std::string tekst;
    char buf[128];
    for (uint32_t r = 1; r < lap.Antal(); ++r) {
        if (!lap.Levende(r)) continue;
        const uint32_t g = lap.U32(r, fTg), a = lap.U32(r, fLa), p = lap.U32(r, fPp);
        const uint32_t gId = tg.U32(g, 0);
        if (gId <= 10) continue;
        // The block length comes from the activity, by the group's mode, not from the placement
        // row.
        const uint32_t blok = tg.Byte(g, fMode) == 'L' ? la.U32(a, fLekDel) : la.U32(a, fUgeDel);
        std::snprintf(buf, sizeof buf, "%lu;%lu;%u;%lu;%lu;%lu\n", (unsigned long)gId, (unsigned long)la.U32(a, 0),
                      unsigned(pp.Byte(p, fDag)), (unsigned long)pp.U32(p, fLek), (unsigned long)pp.U32(p, fUge),
                      (unsigned long)blok);
        tekst += buf;
    }
    // With nothing to write, the file is left as it stands and the result is true.
    return tekst.empty() || SkrivIni("lap.ini", tekst);
}

bool WritePpIni()
{
    const StTab tg = StTab::Af("tg"), pp = StTab::Af("pp");
    const int fTg = pp.Felt("tg_id"), fDag = pp.Felt("dag"), fLek = pp.Felt("lektion"), fUge = pp.Felt("ugenr");
    std::string tekst;
    bool skolensGruppe = false;
    char buf[128];
    for (uint32_t r = 1; r < pp.Antal(); ++r) {
        if (!pp.Levende(r)) continue;
        const uint32_t gId = tg.U32(pp.U32(r, fTg), 0);
        // Groups with ids up to 10 are written too, but they alone do not cause the file to be
        // written.
        skolensGruppe = skolensGruppe || gId > 10;
        std::snprintf(buf, sizeof buf, "%lu;%u;%lu;%lu\n", (unsigned long)gId, unsigned(pp.Byte(r, fDag)),
                      (unsigned long)pp.U32(r, fLek), (unsigned long)pp.U32(r, fUge));
        tekst += buf;
    }
    return !skolensGruppe || SkrivIni("pp.ini", tekst);
}

// Sets VokaLaast for groups where a live ev row has a non-empty VOKAAStatus, and clears it for the
// others in use. Laast is reset here as the starting point for SetTgLaast.
void MarkVokaTg()
{
    StTab tg = StTab::Af("tg");
    const StTab ev = StTab::Af("ev");
    const int fVoka = ev.Felt("VOKAAStatus"), fEvTg = ev.Felt("tg_id");
    std::set<uint32_t> voka;
    for (uint32_t r = 1; r < ev.Antal(); ++r)
        if (ev.Levende(r) && !ev.Tekst(r, fVoka).empty()) voka.insert(ev.U32(r, fEvTg));
    const int fLaast = tg.Felt("Laast"), fVokaLaast = tg.Felt("VokaLaast");
    for (uint32_t r = 1; r < tg.Antal(); ++r) {
        if (tg.Status(r) == 0) continue;
        tg.SetByte(r, fLaast, 0);
        tg.SetByte(r, fVokaLaast, voka.count(r) ? 1 : 0);
    }
}

// Gathers the three separate locks into Laast, so those must be up to date first. For ids from 11
// up it can only set Laast, never clear it; groups with lower ids have all four flags cleared,
// whatever was set before.
void SetTgLaast()
{
    StTab tg = StTab::Af("tg");
    const int fLaast = tg.Felt("Laast"), fVoka = tg.Felt("VokaLaast"), fExport = tg.Felt("ExportLaast"),
              fPlan = tg.Felt("PlanlaegningsLaast");
    for (uint32_t r = 1; r < tg.Antal(); ++r) {
        if (tg.Status(r) == 0) continue;
        if (tg.U32(r, 0) < 11) {
            for (int f : {fLaast, fVoka, fExport, fPlan}) tg.SetByte(r, f, 0);
        } else if (tg.Byte(r, fVoka) || tg.Byte(r, fExport) || tg.Byte(r, fPlan)) {
            tg.SetByte(r, fLaast, 1);
        }
    }
}

// Links copies to their originals by name within a group: "Fysik #2" gets the id of "Fysik" as
// kopi_id and 2 as dubletnr. A copy whose original is not the one last met keeps its old values.
void RenumberDubletter()
{
    const StTab tg = StTab::Af("tg");
    StTab la = StTab::Af("la");
    const int fTg = la.Felt("tg_id"), fNavn = la.Felt("Navn"), fKopi = la.Felt("kopi_id"), fDub = la.Felt("dubletnr");
    std::vector<std::pair<std::string, uint32_t>> noegler;
    char buf[16];
    for (uint32_t r = 1; r < la.Antal(); ++r) {
        if (!la.Levende(r)) continue;
        const uint32_t g = la.U32(r, fTg);
        if (tg.U32(g, 0) <= 10) continue;
        std::snprintf(buf, sizeof buf, "%05lu", (unsigned long)g);
        std::string navn = la.Tekst(r, fNavn);
        // Padding with spaces puts an original ahead of its copies, since a space sorts before
        // '#'; the loop below relies on meeting the original first. The five-digit group number in
        // front keeps each group's names together.
        navn.resize(101, ' ');
        noegler.emplace_back(buf + navn, r);
    }
    std::sort(noegler.begin(), noegler.end());
    std::string huskNavn;
    uint32_t huskId = 0, huskGruppe = 0;
    for (const auto& [noegle, r] : noegler) {
        const std::string navn = la.Tekst(r, fNavn);
        const size_t hash = navn.rfind('#');
        if (hash == std::string::npos) {
            huskNavn = navn;
            huskId = la.U32(r, 0);
            huskGruppe = la.U32(r, fTg);
            continue;
        }
        if (huskId == 0 || la.U32(r, fTg) != huskGruppe) continue;
        // The character before '#' is dropped along with it; a '#' at the very start is handled
        // apart, because 0 - 1 would wrap round to a huge length.
        if (navn.substr(0, hash == 0 ? 0 : hash - 1) != huskNavn) continue;
        la.SetU32(r, fKopi, huskId);
        la.SetU32(r, fDub, Tal(navn.substr(hash + 1)));
    }
}

void LockTgAktiviteter(uint32_t tgRec)
{
    const StTab la = StTab::Af("la");
    const int fTg = la.Felt("tg_id");
    std::vector<uint32_t> gruppens;
    for (uint32_t r = 1; r < la.Antal(); ++r)
        if (la.Levende(r) && la.U32(r, fTg) == tgRec) gruppens.push_back(r);
    LockAktiviteter(gruppens);
}

// Closes the activities for new students and keeps their present students and places. The flags
// are only set, and rows no longer live are passed over.
void LockAktiviteter(const std::vector<uint32_t>& laRecs)
{
    StTab la = StTab::Af("la");
    const int flag[] = {la.Felt("LukForNyeElever"), la.Felt("BeholdElever"), la.Felt("PladsLaas")};
    for (uint32_t r : laRecs)
        if (la.Levende(r))
            for (int f : flag) la.SetByte(r, f, 1);
}

uint32_t CountLiveTg()
{
    const StTab tg = StTab::Af("tg");
    uint32_t n = 0;
    for (uint32_t r = 1; r < tg.Antal(); ++r) n += tg.Levende(r) ? 1 : 0;
    return n;
}

uint32_t CountTgElever(uint32_t tgRec)
{
    const StTab elti = StTab::Af("elti");
    const int fTg = elti.Felt("tg_id");
    uint32_t n = 0;
    for (uint32_t r = 1; r < elti.Antal(); ++r) n += elti.Levende(r) && elti.U32(r, fTg) == tgRec ? 1 : 0;
    return n;
}

// Counts the activity itself as well, so an original with two copies gives 3. The id must not be
// 0, or activities without an original would be counted.
uint32_t CountLaCopies(uint32_t laId)
{
    const StTab la = StTab::Af("la");
    const int fKopi = la.Felt("kopi_id");
    uint32_t n = 0;
    for (uint32_t r = 1; r < la.Antal(); ++r)
        n += la.Levende(r) && (la.U32(r, 0) == laId || la.U32(r, fKopi) == laId) ? 1 : 0;
    return n;
}

// Gives the number of fields, 0 for empty text and -1 when there are too many or one is too long;
// the pieces are then still in felter. An empty field in the middle counts, but a final semicolon
// opens no new one: "12;;3" gives 3 and "12;3;" gives 2.
int SplitSemicolon(const std::string& tekst, std::vector<std::string>& felter)
{
    felter.clear();
    if (tekst.empty()) return 0;
    size_t pos = 0;
    for (;;) {
        const size_t semi = tekst.find(';', pos);
        felter.push_back(tekst.substr(pos, semi == std::string::npos ? std::string::npos : semi - pos));
        if (semi == std::string::npos || semi + 1 == tekst.size()) break;
        pos = semi + 1;
    }
    if (felter.size() > size_t(kMaxSemiFelter)) return -1;
    for (const std::string& f : felter)
        if (f.size() > kMaxSemiFeltLgd) return -1;
    return int(felter.size());
}
