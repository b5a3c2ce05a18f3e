/*
 * Reads the contact program's answer into the student tables and lets the exchange take its next
 * step. MvImport checks and if need be unpacks the file, then reads it twice: ForstePass hands
 * each section to a reader by its name, and MvImportElev goes back for the group memberships in
 * the student section. A section reader returns the line that stopped it, which is the next
 * header, or an empty string at end of file. Errors from both passes go to one log through gMvLog,
 * open only during an import. Afterwards the files are put aside, the tables rebuilt,
 * MorvikaExchange called and the data saved, in that order.
 */
#include "students/mvimport.h"

#include <cerrno>
#include <ctime>
#include <map>
#include <unordered_map>
#include <vector>

#include "exchange/gzipfile.h"
#include "platform/files.h"
#include "platform/system.h"
#include "store/dataerror.h"
#include "store/changes.h"
#include "store/globals.h"
#include "store/importline.h"
#include "store/loadsave.h"
#include "store/reorg.h"
#include "store/services_students.h"
#include "store/settingvalues.h"
#include "students/mvexport.h"
#include "students/sttab.h"
#include "students/tgdata.h"

namespace {

// The log of the import under way and whether it has had an error yet.
struct MvLog {
    // Null outside an import; MvImportError then still counts the error but writes nothing.
    FILE* Fil = nullptr;
    // Makes the heading appear once per log, and is reset at the start of each import.
    bool FejlHoved = false;
};
MvLog gMvLogRec;
// These two names are references into gMvLogRec, so both ways of writing reach the same state.
FILE*& gMvLog = gMvLogRec.Fil;
bool& gMvFejlHoved = gMvLogRec.FejlHoved;

// "elev" is read twice: as an ordinary table section in the first pass, and for the memberships in
// MvImportElev.
const char* const kTabeller[] = {"tg", "pp", "la", "lap", "elev", "elti", "ev", "eb"};

bool ErStudentTabel(const std::string& navn)
{
    for (const char* t : kTabeller)
        if (navn == t) return true;
    return false;
}

// A line starting with '#' also ends a section, but as it is no header ForstePass then reads on to
// the next '@'.
bool ErAfsnitsSlut(const std::string& l) { return !l.empty() && (l[0] == '@' || l[0] == '#'); }

// A line of an exchange section with the wrong number of fields: counted as an error, and
// logged while few of them have come.
void ForkertAntal(ImportLaeser& laeser, const std::string& linje)
{
    // MvImportError counts the error itself, so the other branch must do the counting when nothing
    // is logged. Either way a bad line counts once.
    if (laeser.LogFejlLinje("forkert antal felter"))
        MvImportError("Vuvozo har ikke det rigtige antal felter - " + linje);
    else
        ++gAendringTal.MvFejl;
}

// The live rows of a table by id.
std::unordered_map<uint32_t, uint32_t> EfterId(const StTab& t)
{
    // emplace keeps what is there, so if two live rows share an id the first one in record order
    // is found. The map is a snapshot and does not follow later changes of ids.
    std::unordered_map<uint32_t, uint32_t> m;
    for (uint32_t r = 1; r < t.Antal(); ++r)
        if (t.Levende(r)) m.emplace(t.U32(r, 0), r);
    return m;
}
// Gives record 0 for an id that is not found, which works as "none" because the rows start at 1.
// Text that is no number is looked up as id 0.
uint32_t Opslag(const std::unordered_map<uint32_t, uint32_t>& m, const std::string& id)
{
    const auto it = m.find(uint32_t(std::strtoul(id.c_str(), nullptr, 10)));
    return it == m.end() ? 0 : it->second;
}

// Reads the value lines of an exchange section: lines of one or no characters are passed
// over; the fields of each other line go to f. Returns the line that ended the section.
template <class F>
std::string LaesLinjer(ImportLaeser& laeser, F f)
{
    std::string l;
    // Reused for every line, so f must not keep references to the fields after it returns.
    std::vector<std::string> felter;
    while (laeser.Naeste(l)) {
        if (ErAfsnitsSlut(l)) return l;
        if (l.size() <= 1) continue;
        f(l, SplitSemicolon(l, felter), felter);
    }
    // Empty means end of file, and the callers stop on it.
    return "";
}

void MvimportRepaint()
{
    if (const auto repaint = Services<StudentPlanServices>().MvStatusRepaint) repaint();
}
void KontaktTekst(const std::string& tekst)
{
    if (const auto vis = Services<StudentPlanServices>().MvContactText) vis(tekst.c_str());
}

std::string Sti(const char* rel) { return gDataSti + rel; }

// The first pass: exchange sections to their readers, the eight tables' sections to the
// table-section reader, any other name logged as an unknown section and passed over.
void ForstePass(ImportLaeser& laeser, ImportStatus* st, bool udveksling)
{
    std::string l;
    int ukendte = 0;
    bool har = laeser.Naeste(l);
    while (har) {
        // Skips whatever stands before the first header, and the '#' lines that ended a section.
        if (l.empty() || l[0] != '@') {
            har = laeser.Naeste(l);
            continue;
        }
        const std::string navn = l.substr(1);
        std::string naeste;
        // The test import passes false, so these section names fall through to the unknown ones
        // and their lines are not applied.
        if (udveksling && navn == "KopierAktivitet") {
            naeste = MvReadKopierAktivitet(laeser);
        } else if (udveksling && navn == "NyTilmelding") {
            naeste = MvReadNyTilmelding(laeser);
        } else if (udveksling && navn == "SletTilmelding") {
            naeste = MvReadSletTilmelding(laeser);
        } else if (udveksling && (navn == "AccepterTilmelding" || navn == "AfvisTilmelding")) {
            naeste = MvReadTilmeldingSvar(laeser);
        } else if (ErStudentTabel(navn)) {
            StTab t = StTab::Af(navn.c_str());
            naeste = LaesTabAfsnit(laeser, 'C', t.def, t.data, st);
        } else {
            ++ukendte;
            if (laeser.LogFejlLinje(ImportFejlTekst(kImpUkendtAfsnit)))
                ImportFejlLog(gMvLog, navn.c_str(), (unsigned long)ukendte, navn.c_str(), kImpUkendtAfsnit, nullptr);
            // Reads past the unknown section up to the next header. At end of file the last line
            // read must not be taken for one, so it is emptied.
            while ((har = laeser.Naeste(naeste)) && !ErAfsnitsSlut(naeste)) {
            }
            if (!har) naeste.clear();
        }
        if (naeste.empty()) break;
        // The ending line has already been read and is the next header, so it is handled without
        // reading on; otherwise that section would be lost.
        l = naeste;
    }
}

void OmorganiserAlle()
{
    for (TabReg* t = gTabRegister; t->Navn; ++t)
        if (t->pTabData && t->pTabDef) RebuildTab(t->pTabData, t->pTabDef);
}

}  // namespace

void MvImportError(const std::string& tekst)
{
    if (gMvLog) {
        if (!gMvFejlHoved) std::fprintf(gMvLog, "Fejl i forbindelse med import fra MorVika - ring til KarvSupport\n");
        std::fprintf(gMvLog, "%s\n", tekst.c_str());
    }
    gMvFejlHoved = true;
    ++gAendringTal.MvFejl;
    MvimportRepaint();
}

// Returns false without reading further when the line starts no error block. Otherwise it reads up
// to and including the next line starting with "**", or to end of file, and each line counts as an
// error: an opening line, two lines of text and a closing line make 4.
bool MvSkipErrorBlock(const std::string& linje, ImportLaeser& laeser)
{
    if (linje.compare(0, 7, "** Fejl") != 0) return false;
    MvImportError(linje);
    std::string l;
    while (laeser.Naeste(l)) {
        MvImportError(l);
        if (l.compare(0, 2, "**") == 0) break;
    }
    return true;
}

// Gives copied activities the ids the other side chose. A line has 7 fields: the new id first, the
// activity's name second and "OK" last.
std::string MvReadKopierAktivitet(ImportLaeser& laeser)
{
    StTab la = StTab::Af("la");
    const int fNavn = la.Felt("Navn"), fMv = la.Felt("MorVikaStatus");
    return LaesLinjer(laeser, [&](const std::string& l, int n, const std::vector<std::string>& f) {
        if (n != 7) return ForkertAntal(laeser, l);
        if (f[6] != "OK") return MvImportError(l);
        for (uint32_t r = 1; r < la.Antal(); ++r) {
            // The local id was not part of the request, so the row is found by name among those
            // with status 1. Setting status 5 takes it out of the search, so a second line with
            // the same name reaches the next copy.
            if (!la.Levende(r) || la.Byte(r, fMv) != 1 || la.Tekst(r, fNavn) != f[1]) continue;
            la.SetU32(r, 0, uint32_t(std::strtoul(f[0].c_str(), nullptr, 10)));
            la.SetByte(r, fMv, 5);
            return;
        }
    });
}

// Gives new enrolments their ids. The answer names student and activity by id while the wishes
// store record numbers, so both are looked up before the match.
std::string MvReadNyTilmelding(ImportLaeser& laeser)
{
    StTab ev = StTab::Af("ev");
    const StTab elev = StTab::Af("elev"), la = StTab::Af("la");
    const auto elever = EfterId(elev), aktiviteter = EfterId(la);
    const int fElev = ev.Felt("elev_id"), fOnske = ev.Felt("morvika_onske_la_id"), fMv = ev.Felt("MorVikaStatus");
    const int fElevNavn = elev.Felt("Elevnavn"), fLaNavn = la.Felt("Navn");
    // The wishes sent as new enrolments, by student and activity, in record order.
    std::multimap<std::pair<uint32_t, uint32_t>, uint32_t> sendt;
    for (uint32_t r = 1; r < ev.Antal(); ++r)
        if (ev.Levende(r) && ev.Byte(r, fMv) == 2) sendt.emplace(std::make_pair(ev.U32(r, fElev), ev.U32(r, fOnske)), r);
    return LaesLinjer(laeser, [&](const std::string& l, int n, const std::vector<std::string>& f) {
        if (n != 7) return ForkertAntal(laeser, l);
        const uint32_t e = Opslag(elever, f[2]), a = Opslag(aktiviteter, f[3]);
        if (f[1] == "OK") {
            const auto it = e && a ? sendt.find({e, a}) : sendt.end();
            // An accepted line that matches no sent wish is passed over without an error.
            if (it == sendt.end()) return;
            ev.SetU32(it->second, 0, uint32_t(std::strtoul(f[0].c_str(), nullptr, 10)));
            ev.SetByte(it->second, fMv, 5);
            // Once used, the wish leaves the map, so a further answer for the same pair goes to
            // another row.
            sendt.erase(it);
            return;
        }
        // A refused enrolment is logged with the names of the student and the activity when their
        // ids are known, so that the log can be read without the tables.
        std::string fejl = f[0] + ";" + f[1] + ";\n  ";
        if (e) fejl += f[2] + ";" + elev.Tekst(e, fElevNavn) + ";\n  ";
        if (a) fejl += f[3] + ";" + la.Tekst(a, fLaNavn) + ";\n  ";
        MvImportError(fejl + f[4] + ";" + f[5] + ";" + f[6]);
    });
}

// The wish is removed even when the answer is not "OK"; the text is then logged as well.
std::string MvReadSletTilmelding(ImportLaeser& laeser)
{
    StTab ev = StTab::Af("ev");
    const auto onsker = EfterId(ev);
    return LaesLinjer(laeser, [&](const std::string& l, int n, const std::vector<std::string>& f) {
        if (n != 2) return ForkertAntal(laeser, l);
        // The map still holds ids of rows cleared earlier in this section, so Levende keeps a
        // repeated id from clearing its row twice.
        if (const uint32_t w = Opslag(onsker, f[0]); w && ev.Levende(w)) ClearRec(w, ev.def, ev.data);
        if (f[1] != "OK") MvImportError(f[0] + ";" + f[1] + ";\n  ");
    });
}

// Handles the answers to acceptances and rejections alike. Nothing in the tables is changed: "OK"
// lines are passed over and the others are logged.
std::string MvReadTilmeldingSvar(ImportLaeser& laeser)
{
    const StTab ev = StTab::Af("ev"), elev = StTab::Af("elev");
    const auto onsker = EfterId(ev);
    const int fElev = ev.Felt("elev_id"), fNavn = elev.Felt("Elevnavn");
    return LaesLinjer(laeser, [&](const std::string& l, int n, const std::vector<std::string>& f) {
        if (n != 2) return ForkertAntal(laeser, l);
        if (f[1] == "OK") return;
        std::string fejl = f[0] + ";" + f[1];
        const uint32_t w = Opslag(onsker, f[0]);
        // Only for a text containing "inaktiv" is the student looked up, through the wish, to add
        // id and name to the message.
        if (f[1].find("inaktiv") != std::string::npos && w) {
            const uint32_t e = ev.U32(w, fElev);
            fejl += "\n  " + std::to_string(elev.U32(e, 0)) + ";" + elev.Tekst(e, fNavn);
        }
        MvImportError(fejl);
    });
}

// Fills elti, the link between students and a group, from the first two fields of each student
// line. The group's old links are cleared first, so a student no longer in the answer drops out of
// the group.
std::string MvReadElevSection(ImportLaeser& laeser, ImportStatus* st)
{
    StTab elti = StTab::Af("elti");
    const StTab tg = StTab::Af("tg");
    std::string l;
    auto naeste = [&]() {
        // A loop, because one error block may follow directly after another.
        for (;;) {
            if (!laeser.Naeste(l)) return false;
            if (!MvSkipErrorBlock(l, laeser)) return true;
        }
    };
    if (!naeste()) return "";
    std::vector<std::string> f;
    // The group is taken from the first line only, and its old rows must be cleared before any
    // line is imported, or the new links would go too. With no known group in that line nothing is
    // cleared.
    if (!ErAfsnitsSlut(l) && SplitSemicolon(l, f) >= 2) {
        const auto grupper = EfterId(tg);
        if (const uint32_t g = Opslag(grupper, f[1])) {
            const int fTg = elti.Felt("tg_id");
            for (uint32_t r = 1; r < elti.Antal(); ++r)
                if (elti.Levende(r) && elti.U32(r, fTg) == g) ClearRec(r, elti.def, elti.data);
        }
    }
    while (!ErAfsnitsSlut(l)) {
        // Works on a copy cut before the second semicolon: "17;4;Name;x" becomes "17;4". A line
        // with fewer than two semicolons is passed on whole.
        std::string linje = l;
        const size_t a = linje.find(';');
        const size_t b = a == std::string::npos ? a : linje.find(';', a + 1);
        if (b != std::string::npos) linje.resize(b);
        const int res = ImportTabLinje(elti.data, linje.c_str(), 'C', elti.def, st, false);
        if (res != kImpOk && laeser.LogFejlLinje("elti: " + ImportFejlTekst(res)))
            ImportFejlLog(gMvLog, linje.c_str(), laeser.LinjeNr(), linje.c_str(), res, elti.def);
        if (!naeste()) return "";
    }
    return l;
}

// Runs as a pass of its own because the group lookup needs the rows of the first pass, wherever in
// the file the group section stands. A file that cannot be opened is passed over without an error.
void MvImportElev(const std::string& sti, ImportStatus* st)
{
    FILE* f = OpenFile(sti, "rb");
    if (!f) return;
    ImportLaeser laeser(f, gMvLog, "data\\mv_imp.dat");
    std::string l;
    bool har = laeser.Naeste(l);
    while (har) {
        if (l == "@elev") {
            // The returned line may itself be another "@elev", so it is tested before anything
            // more is read.
            l = MvReadElevSection(laeser, st);
            har = !l.empty();
        } else {
            har = laeser.Naeste(l);
        }
    }
    std::fclose(f);
}

// With n = 3 the file mv_imp.dat becomes mv_imp.dat_3.txt, replacing an older one with that
// number. A file that does not exist counts as success.
bool MvNummereret(const std::string& sti, int n)
{
    const std::string ny = sti + "_" + std::to_string(n) + ".txt";
    RemoveFile(ny);
    return !FileExists(sti) || MoveFileTo(sti, ny);
}

namespace {

// An answer that is not read: the error counted and shown in the contact window; the answer
// and the request stay with the exchange's step.
bool SvarAfvist(const std::string& tekst)
{
    ++gAendringTal.MvFejl;
    KontaktTekst(tekst);
    MvimportRepaint();
    return false;
}

}  // namespace

// Anything standing under either name counts, even a folder, so that MvImport gets to run and name
// the obstacle.
bool MvSvarVenter()
{
    return KindOfPath(Sti("data\\mv_imp.dat")) != PathKind::None ||
           KindOfPath(Sti("data\\mv_imp.dat.gz")) != PathKind::None;
}

// Returns true only when an answer has been read and the exchange moved on. Each false return
// comes before the first table change, so the call can be repeated with the same answer.
bool MvImport()
{
    if (gSkemaLaast) return false;
    const std::string svar = Sti("data\\mv_imp.dat"), pakket = svar + ".gz", logSti = Sti("log\\MV_IMPORT.LOG");
    // Only regular files are read; whatever else stands in an answer's place is named.
    const PathKind svarArt = KindOfPath(svar);
    if (const char* grund = UnusablePathCause(svarArt)) return SvarAfvist(svar + ": " + grund);
    // An unpacked answer takes precedence; the packed one is looked at only when there is none.
    if (svarArt == PathKind::None) {
        const PathKind pakketArt = KindOfPath(pakket);
        if (pakketArt == PathKind::None) return false;
        if (const char* grund = UnusablePathCause(pakketArt)) return SvarAfvist(pakket + ": " + grund);
        // A packed answer is unpacked first; until that succeeds it stays with the step. An
        // empty file is no packed answer (not even of an empty one).
        if (FileSize(pakket) == 0 || GunzipFile(svar.c_str(), pakket.c_str()) != 0)
            return SvarAfvist("Svaret kunne ikke pakkes ud: " + pakket);
    }
    if (FileSize(svar) == 0) return SvarAfvist(svar + ": svaret er tomt");
    // The previous log is moved aside before the new one is opened, since mode "w" would empty it.
    // It gets the number of this import, not of the one that wrote it.
    MvNummereret(logSti, gMvFileNr);
    CreateFolder(Sti("log"));
    FILE* f = OpenFile(svar, "rb");
    // The error code is fetched right after each open, because the next system call may overwrite
    // it.
    const int fejlF = f ? 0 : LastSystemError();
    gMvLog = OpenFile(logSti, "w");
    const int fejlLog = gMvLog ? 0 : LastSystemError();
    if (!f || !gMvLog) {
        // Nothing is read and nothing deleted: the new ids of the answer would be lost.
        if (f) std::fclose(f);
        if (gMvLog) std::fclose(gMvLog);
        gMvLog = nullptr;
        return SvarAfvist((f ? logSti : svar) + ": " + SystemErrorText(f ? fejlLog : fejlF));
    }
    gMvFejlHoved = false;
    GlemImportNoegler();
    ImportStatus st = {};
    st.Tid = uint32_t(std::time(nullptr));
    {
        ImportLaeser laeser(f, gMvLog, "data\\mv_imp.dat");
        ForstePass(laeser, &st, true);
    }
    std::fclose(f);
    MvImportElev(svar, &st);
    std::fclose(gMvLog);
    gMvLog = nullptr;
    GlemImportNoegler();
    // The answer is moved away so that MvSvarVenter no longer sees it, and the old request before
    // MorvikaExchange writes a new one under the same name.
    MvNummereret(svar, gMvFileNr);
    MvNummereret(Sti("data\\mv_exp.dat"), gMvFileNr);
    // The numbers go round: with a maximum of 10 they run from 0 to 9, and then the oldest files
    // are replaced.
    if (++gMvFileNr >= gMvMaxNummer) gMvFileNr = 0;
    // The readers clear rows in place, so the tables are rebuilt before MorvikaExchange counts
    // what is left to send.
    OmorganiserAlle();
    MorvikaExchange();
    // Saving comes last, so that the marks set while writing the next request are stored together
    // with the new ids.
    SaveDataWithProgress(false, false);
    return true;
}

// Reads a test file's table sections without touching the exchange: the step does not move, no
// request is written and no file is numbered. The rebuild and the save run even if a file could
// not be opened.
void MvImportTest()
{
    const std::string sti = Sti("ini\\mv_imp_test.dat");
    CreateFolder(Sti("log"));
    FILE* f = OpenFile(sti, "rb");
    gMvLog = OpenFile(Sti("log\\MV_IMPORT.LOG"), "w");
    if (f && gMvLog) {
        gMvFejlHoved = false;
        GlemImportNoegler();
        ImportStatus st = {};
        st.Tid = uint32_t(std::time(nullptr));
        {
            ImportLaeser laeser(f, gMvLog, "ini\\mv_imp_test.dat");
            ForstePass(laeser, &st, false);
        }
        MvImportElev(sti, &st);
        GlemImportNoegler();
    }
    if (f) std::fclose(f);
    if (gMvLog) std::fclose(gMvLog);
    gMvLog = nullptr;
    OmorganiserAlle();
    SaveDataWithProgress(false, false);
}
