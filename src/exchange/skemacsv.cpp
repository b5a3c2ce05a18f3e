/*
 * Turns the event rows of a date range into sorted comma-separated lines and writes them to one
 * file. ExportSkema drives it: the stored values go to the dialog, and when that is accepted
 * SkrivSkemaCsv opens the file, has SkemaCsvLines collect the lines and commits them.
 * SkemaCsvLines holds the data lock while it walks the week tables and follows the references of
 * each row to staff, subject, activity and room. ExpSkemaOk is the check behind the dialog's OK,
 * and it stores the values that the next LaesExpSkemaSettings reads.
 */
#include "exchange/skemacsv.h"

#include <algorithm>
#include <cstdio>
#include <numeric>

#include "exchange/exportfile.h"
#include "exchange/exportparts.h"
#include "platform/files.h"
#include "platform/frontend.h"
#include "resources/karv_res.h"
#include "store/calendar.h"
#include "store/datalock.h"
#include "store/globals.h"
#include "store/period.h"
#include "store/services_exchange.h"
#include "store/settingkeys.h"

namespace {

constexpr const char* kFejlTitel = "Export Skema - Fejl";

// Each field is bound to one table definition by its column name, so it may only be used on rows
// of that same table.
const Felt kAktiNavn(&gTabDef_akti, "Aktivitet");
const Felt kSkfaNavn(&gTabDef_skfa, "Skolefag");
const Felt kSkfaNiveau(&gTabDef_skfa, "Niveau");
const Felt kAnfoMeda(&gTabDef_anfo, "meda_id");
const Felt kMedaInitialer(&gTabDef_meda, "Initialer");
const Felt kLokaNr(&gTabDef_loka, "Lokalenr");

// A text field of a referred record; "" for no reference or a record that is not there.
std::string Tekst(const Tabel& t, uint32_t rec, const Felt& f)
{
    const uint8_t* r = RecFra1(t, rec);
    return r ? std::string(GetText(r, f)) : std::string();
}

// Goes through two references: the anfo row gives meda_id, and the meda row gives the initials. A
// break at either step gives "".
std::string Initialer(uint32_t anfo)
{
    const uint8_t* r = RecFra1(kAnfo, anfo);
    return r ? Tekst(kMeda, GetU32(r, kAnfoMeda), kMedaInitialer) : std::string();
}

// The level is put straight after the name, so "Dansk" with level 'A' becomes "DanskA". A level of
// '-' or a zero byte adds nothing.
std::string Fag(uint32_t skfa)
{
    const uint8_t* r = RecFra1(kSkfa, skfa);
    if (!r) return std::string();
    std::string fag(GetText(r, kSkfaNavn));
    const char niveau = GetChar(r, kSkfaNiveau);
    if (niveau != '-' && niveau != '\0') fag += niveau;
    return fag;
}

// A value as a field of a comma-separated line: quoted (its quotes doubled) when it holds a
// comma, a quote or a line break.
std::string CsvFelt(const std::string& v)
{
    // Plain values pass unchanged. A value such as 5" rør comes out as "5"" rør", so a reader can
    // tell an inner quote from the closing one.
    if (v.find_first_of(",\"\r\n") == std::string::npos) return v;
    std::string ud = "\"";
    for (char c : v) {
        if (c == '"') ud += '"';
        ud += c;
    }
    return ud + '"';
}

// Digits only, a valid date: the date; 0 otherwise.
uint32_t LaesDato(const std::string& tekst)
{
    // Spaces around the text are allowed: " 20240115 " gives 20240115. "2024-1-5" also has eight
    // characters but falls on the digit test. That test must stay ahead of stoul, which throws on
    // text without digits.
    const size_t a = tekst.find_first_not_of(' '), b = tekst.find_last_not_of(' ');
    if (a == std::string::npos) return 0;
    const std::string t = tekst.substr(a, b - a + 1);
    if (t.size() != 8 || t.find_first_not_of("0123456789") != std::string::npos) return 0;
    const uint32_t d = uint32_t(std::stoul(t));
    return IsValidDate(d) ? d : 0;
}

// Only spaces count as empty, the same character that LaesDato trims.
bool Tom(const std::string& tekst) { return tekst.find_first_not_of(' ') == std::string::npos; }

// Adds a backslash only when the folder does not already end in a separator; an empty folder gives
// the bare file name.
std::string FilSti(const ExpSkemaValg& v)
{
    if (v.Sti.empty() || v.Sti.back() == '\\' || v.Sti.back() == '/') return v.Sti + v.Filnavn;
    return v.Sti + "\\" + v.Filnavn;
}

void KanIkkeOprettes(const std::string& fil)
{
    char tekst[600];
    std::snprintf(tekst, sizeof tekst, "Export af skema kan ikke fortsætte,\n da filen '%s' ikke kunne oprettes !",
                  fil.c_str());
    ShowMessage(kFejlTitel, tekst, UiIcon::Warning);
}

}  // namespace

ExpSkemaValg LaesExpSkemaSettings()
{
    ExpSkemaValg v;
    // A negative setting is raised to 0, the value for an empty date; cast directly it would
    // become a huge unsigned number.
    v.Fra = uint32_t(std::max(0, SettingInt("ExpSkema", "startdato")));
    v.Til = uint32_t(std::max(0, SettingInt("ExpSkema", "slutdato")));
    v.Sti = SettingText("ExpSkema", "path");
    v.Filnavn = SettingText("ExpSkema", "filnavn");
    // The program folder is only a proposal here. It reaches the settings when ExpSkemaOk accepts
    // it.
    if (v.Sti.empty()) {
        v.Sti = gProgSti;
        while (!v.Sti.empty() && (v.Sti.back() == '\\' || v.Sti.back() == '/')) v.Sti.pop_back();
    }
    return v;
}

std::string ExpSkemaDateText(uint32_t date) { return date ? std::to_string(date) : std::string(); }

int ExpSkemaFocus(const ExpSkemaValg& v)
{
    if (v.Sti.empty()) return IDC_EXPSKEMA_STI;
    if (v.Filnavn.empty()) return IDC_EXPSKEMA_FILNAVN;
    return IDC_EXPSKEMA_FRA;
}

void ExpSkemaSplitChosen(const std::string& path, std::string* folder, std::string* name)
{
    const size_t skel = path.find_last_of("\\/");
    if (skel == std::string::npos) {
        folder->clear();
        *name = path;
        return;
    }
    *folder = path.substr(0, skel);
    *name = path.substr(skel + 1);
}

int ExpSkemaOk(const std::string& sti, const std::string& filnavn, const std::string& fra, const std::string& til,
               ExpSkemaValg* valg)
{
    const uint32_t fraDato = LaesDato(fra), tilDato = LaesDato(til);
    // The order of the rows decides which message is shown. An empty date also reads as 0, so the
    // tests for empty fields must come before the tests for valid dates.
    const struct {
        bool fejl;
        int felt;
        const char* tekst;
    } tjek[] = {
        {Tom(sti), IDC_EXPSKEMA_STI, "Stien er ikke udfyldt! Det skal den!"},
        {Tom(filnavn), IDC_EXPSKEMA_FILNAVN, "Filnavnet er ikke udfyldt! Det skal den!"},
        {Tom(fra), IDC_EXPSKEMA_FRA, "Fradato er ikke udfyldt! Det skal den!"},
        {Tom(til), IDC_EXPSKEMA_TIL, "Tildato er ikke udfyldt! Det skal den!"},
        {fraDato == 0, IDC_EXPSKEMA_FRA, "Fradato er ikke korrekt!"},
        {tilDato == 0, IDC_EXPSKEMA_TIL, "Tildato er ikke korrekt!"},
    };
    for (const auto& t : tjek) {
        if (!t.fejl) continue;
        ShowMessage(kFejlTitel, t.tekst, UiIcon::Warning);
        return t.felt;
    }
    // Reached only when every check has passed, so a refused dialog leaves both *valg and the
    // settings untouched.
    valg->Sti = sti;
    valg->Filnavn = filnavn;
    valg->Fra = fraDato;
    valg->Til = tilDato;
    SkrivSettingInt("ExpSkema", "startdato", long(fraDato));
    SkrivSettingInt("ExpSkema", "slutdato", long(tilDato));
    SkrivSettingText("ExpSkema", "path", sti.c_str());
    SkrivSettingText("ExpSkema", "filnavn", filnavn.c_str());
    return 0;
}

std::vector<std::string> SkemaCsvLines(uint32_t fra, uint32_t til)
{
    // The two lists run in parallel: noegler[i] is the sort key of linjer[i], so each line added
    // needs its key added too.
    std::vector<std::string> linjer, noegler;
    // With no week columns the clamp below would have an upper bound under its lower one, which
    // std::clamp does not allow.
    if (gAntalUger < 1) return linjer;
    DataLock laas;
    // The weeks of the two dates, held to the period's week columns.
    const int foerste = std::clamp(WeekToColumn(WeekOfDate(fra)), 1, gAntalUger);
    const int sidste = std::clamp(WeekToColumn(WeekOfDate(til)), 1, gAntalUger);
    for (int k = foerste; k <= sidste; ++k) {
        const TabData* t = SkemabegUgeTabForKolonne(k);
        if (!t || !t->pbTab) continue;
        const uint32_t uge = ColumnToWeek(k);
        for (uint32_t r = 1; r < t->wRecCnt; ++r) {
            const SkeRec hoved = LaesBeg(t, r);
            // An event is entered through its head row, the one whose Forste is its own number.
            // Its status must have the in-use bit set and the deleted bit clear.
            if (hoved.Forste != r || (hoved.Status & (kSyncIBrug | kSyncSlettet)) != kSyncIBrug) continue;
            // Without gSuperKarv only events owned by the current gInsNr are written.
            if (!gSuperKarv && hoved.Ejer != uint8_t(gInsNr)) continue;
            const uint32_t dato = WeekDayToDate(uge, hoved.Dag);
            // The columns only narrow the search to whole weeks; this test cuts the first and last
            // week to the exact dates.
            if (dato < fra || dato > til) continue;
            const std::string fag = CsvFelt(Fag(hoved.skfa_id));
            // The rows of an event follow its head directly. With head 12, rows 13 and 14 carrying
            // Forste 12 are included, and row 15 with Forste 15 ends the event.
            for (uint32_t i = r; i < t->wRecCnt; ++i) {
                const SkeRec s = LaesBeg(t, i);
                if (s.Forste != r) break;
                // A reference of 0 in a row means that the head row's value applies; activity and
                // room below follow the same rule.
                const std::string initialer = Initialer(s.anfo_id ? s.anfo_id : hoved.anfo_id);
                // Clock times are written only for rows without a lesson number that have both
                // times. A row with Lektion 3 gets 0 for both times and for the lesson count.
                const bool tid = s.Lektion == 0 && s.Starttid && s.Sluttid;
                char tal[96];
                std::snprintf(tal, sizeof tal, ",%u,%i,%i,%i,", unsigned(dato), int(s.Lektion),
                              tid ? int(s.Starttid) : 0, tid ? int(s.Sluttid) : 0);
                linjer.push_back(CsvFelt(Tekst(kAkti, s.akti_id ? s.akti_id : hoved.akti_id, kAktiNavn)) + ',' + fag +
                                 ',' + CsvFelt(initialer) + ',' +
                                 CsvFelt(Tekst(kLoka, s.loka_id ? s.loka_id : hoved.loka_id, kLokaNr)) + tal +
                                 PointNumber(tid ? s.Antal_std_lektioner : 0.0, 6));
                // Padding to five characters and a two-digit lesson make plain text comparison
                // sort correctly: "AB", 20240115 and lesson 3 give "AB   2024011503", and lesson 9
                // comes before lesson 10. The initials are used unquoted here.
                char noegle[64];
                std::snprintf(noegle, sizeof noegle, "%-*s%ld%02d", 5, initialer.c_str(), long(dato), int(s.Lektion));
                noegler.push_back(noegle);
            }
        }
    }
    // Sorts positions instead of lines, since the keys lie in a list of their own. Each position
    // occurs once, so the lines can be moved out afterwards.
    std::vector<size_t> orden(linjer.size());
    std::iota(orden.begin(), orden.end(), size_t(0));
    std::stable_sort(orden.begin(), orden.end(), [&](size_t a, size_t b) { return noegler[a] < noegler[b]; });
    std::vector<std::string> sorteret;
    sorteret.reserve(linjer.size());
    for (size_t i : orden) sorteret.push_back(std::move(linjer[i]));
    return sorteret;
}

int SkrivSkemaCsv(const ExpSkemaValg& v)
{
    const std::string fil = FilSti(v);
    SafeWriter ud;
    // Opened before the collecting, so a path that cannot be written is reported before the tables
    // are walked.
    if (!ud.Open(fil)) {
        KanIkkeOprettes(fil);
        return -1;
    }
    const std::vector<std::string> linjer = SkemaCsvLines(v.Fra, v.Til);
    std::string tekst;
    for (const std::string& l : linjer) tekst += l + '\n';
    if (!ud.Write(tekst.data(), tekst.size()) || !ud.Commit()) {
        KanIkkeOprettes(fil);
        return -1;
    }
    return int(linjer.size());
}

void ExportSkema()
{
    ExpSkemaValg v = LaesExpSkemaSettings();
    const auto dialog = Services<ExchangeServices>().ExportSkemaDialog;
    if (!dialog || !dialog(&v)) return;
    const int antal = SkrivSkemaCsv(v);
    // Only a negative result stops here, its message already shown; a range without events still
    // ends with the closing box and the count 0.
    if (antal < 0) return;
    char tekst[160];
    std::snprintf(tekst, sizeof tekst, "Export af skema er færdig.\nDer blev exporteret %i skema begivenheder.", antal);
    ShowMessage("Export Skema", tekst, UiIcon::Info);
}
