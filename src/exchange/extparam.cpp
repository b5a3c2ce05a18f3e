/*
 * Leads the user from the choice of a source to a started import and checks what is typed in the
 * parameter dialogs. StartSkemaImport puts source and kind in globals, asks its questions and ends
 * in KoerUntisImport, which calls an installed function or the real run. On the dialog side
 * ImportDlgAf picks the dialog, ImportDlgStart fills its fields from the settings and ImportDlgOk
 * turns the texts into an ImportParam. Captions read gImportKilde, so the source must be set
 * before a box is shown. Settings and parameters are written after the last check, so refused
 * input changes neither.
 */
#include "exchange/extparam.h"

#include "exchange/extskema.h"
#include "resources/karv_res.h"
#include "store/settingkeys.h"
#include "store/calendar.h"
#include "store/globals.h"
#include "store/period.h"
#include "store/rolleforslag.h"

ExtImportRec gExtImport;

namespace {

// A reference, not a copy: what UntisImportScope installs is written into gExtImport itself.
UntisImportFn& gUntisImportFn = gExtImport.UntisImport;

// The number typed: digits only (blanks around allowed), at most nine; else 0, which no
// check accepts.
uint32_t Tal(const std::string& tekst)
{
    // Blanks are cut at the ends, so one between digits fails in the loop. Nine digits reach
    // 999999999, which fits uint32_t, so the sum cannot overflow. " 201743 " gives a = 1, b = 6
    // and the value 201743; a text of blanks alone gives npos and 0.
    size_t a = tekst.find_first_not_of(' '), b = tekst.find_last_not_of(' ');
    if (a == std::string::npos || b - a + 1 > 9) return 0;
    uint32_t v = 0;
    for (size_t i = a; i <= b; ++i) {
        if (tekst[i] < '0' || tekst[i] > '9') return 0;
        v = v * 10 + uint32_t(tekst[i] - '0');
    }
    return v;
}

// Monday (weekday 1) or Friday (5) of a week typed; 0 for a week that is not valid.
uint32_t UgeDato(uint32_t uge, int dag) { return ImportUgeGyldig(uge) ? WeekDayToDate(uge, dag) : 0; }

void Fejl(const char* tekst) { ShowMessage(ImportCaption(" - Fejl").c_str(), tekst, UiIcon::Warning); }

// Folder without the conversion files: OK goes on, Cancel ends the dialog.
bool KonvOk(const std::string& sti)
{
    if (KonvFilesExist(sti)) return true;
    const std::string tekst = gImportKilde + " konverteringsfilerne ikke fundet.\nVil du fortsætte uden konverteringsfilerne?";
    return AskUser(ImportCaption(" - Fejl").c_str(), tekst.c_str(), UiButtons::OkCancel, UiIcon::Warning) ==
           UiAnswer::Ok;
}

// Both ends must lie inside the planning period. The box has two buttons but its answer is not
// used: either way the caller keeps the dialog open and returns the control to correct.
bool IPerioden(uint32_t fra, uint32_t til, const char* tekst)
{
    if (fra >= gFraDato && til <= gTilDato) return true;
    AskUser(ImportCaption(" - Fejl").c_str(), tekst, UiButtons::OkCancel, UiIcon::Warning);
    return false;
}

std::string ProgramMappe()
{
    std::string s = gProgSti;
    while (!s.empty() && (s.back() == '\\' || s.back() == '/')) s.pop_back();
    return s;
}

// A stored date shown as its week; anything else as stored.
std::string SomUge(const std::string& gemt)
{
    const uint32_t v = Tal(gemt);
    // The stored keys can hold dates or weeks, as UgeDlgOk writes dates and IntervalDlgOk the text
    // as typed. Up to six characters are taken as a week already and kept; 20171023 becomes
    // 201743.
    if (gemt.size() <= 6 || !IsValidDate(v)) return gemt;
    const uint32_t uge = WeekOfDate(v);
    return uge ? std::to_string(uge) : gemt;
}

int UgeDlgOk(const ImportFelter& f, ImportParam* p)
{
    if (f.Sti.empty() || f.Uge.empty()) return kImportDlgIngenting;
    const uint32_t uge = Tal(f.Uge);
    // Week 201743 gives 20171023 and 20171027. A week that is not valid makes both dates 0, which
    // the test fra >= til refuses by itself.
    const uint32_t fra = UgeDato(uge, 1), til = UgeDato(uge, 5);
    if (!IsValidDate(fra) || !IsValidDate(til) || fra >= til) {
        Fejl("Ugenr er ikke valid.");
        return IDC_EXTIMP_UGE;
    }
    if (!KonvOk(f.Sti)) return kImportDlgAnnuller;
    // The last two digits of the week select the file: 201743 asks for week 43, announced by
    // StartSkemaImport as skema43.txt.
    if (!SkemaFileExists(f.Sti, uge % 100, false)) {
        Fejl((gImportKilde + " filerne ikke fundet.").c_str());
        return IDC_EXTIMP_STI;
    }
    if (!IPerioden(fra, til, "Ugen ligger helt eller delvist uden for skemaets periode.")) return IDC_EXTIMP_UGE;
    // From here the input is accepted. The dates derived from the week are stored beside it, so an
    // interval dialog opened later starts with the limits of this week.
    SkrivSettingText("untis", "filnavn", f.Sti.c_str());
    SkrivSettingText("untis", "ugenr", f.Uge.c_str());
    SkrivSettingText("untis", "fradato", std::to_string(fra).c_str());
    SkrivSettingText("untis", "tildato", std::to_string(til).c_str());
    p->Mappe = f.Sti;
    p->Uge = uge;
    p->FraDato = fra;
    p->TilDato = til;
    return kImportDlgOk;
}

// The texts of one use of dialog "Extern-Import".
struct IntervalTekster {
    // Begins with a blank because gImportKilde is put in front of it; the other four texts are
    // shown as they stand.
    const char* ikkeFundet;
    const char* fraUgyldig;
    const char* tilUgyldig;
    const char* omvendt;
    const char* udenfor;
};
constexpr IntervalTekster kDatoTekster = {
    " skema filen ikke fundet.", "Fradato er ikke valid.", "Tildato er ikke valid.",
    "Fradato skal være mindre eller lig Tildato.", "Fradato og Tildato skal være inden for skemaets periode."};
constexpr IntervalTekster kUgeTekster = {
    " skema filen ikke fundet.", "Frauge er ikke valid.", "Tiluge er ikke valid.",
    "Frauge skal være mindre eller lig Tiluge.", "Frauge og Tiluge skal være inden for skemaets periode."};

// The first check that fails shows its box and returns the control to correct, so the order of the
// checks decides which error the user sees when there are several.
int IntervalDlgOk(ImportDlg dlg, const ImportFelter& f, ImportParam* p)
{
    if (f.Sti.empty() || f.Fra.empty() || f.Til.empty()) return kImportDlgIngenting;
    const IntervalTekster& t = dlg == ImportDlg::Tabulex ? kUgeTekster : kDatoTekster;
    if (dlg == ImportDlg::UntisInterval && !KonvOk(f.Sti)) return kImportDlgAnnuller;
    // Week 0 means a file without a week number. The last argument is true for Tabulex alone,
    // whose file StartSkemaImport announces as skema.csv instead of skema.txt.
    if (!SkemaFileExists(f.Sti, 0, dlg == ImportDlg::Tabulex)) {
        Fejl((gImportKilde + t.ikkeFundet).c_str());
        return IDC_EXTIMP_STI;
    }
    // Lectio and Tabulex take weeks: the first becomes its Monday and the last its Friday, so the
    // same week in both fields gives five days. The Untis interval takes the typed numbers as
    // dates.
    const bool uger = dlg != ImportDlg::UntisInterval;
    const uint32_t fra = uger ? UgeDato(Tal(f.Fra), 1) : Tal(f.Fra);
    const uint32_t til = uger ? UgeDato(Tal(f.Til), 5) : Tal(f.Til);
    if (!IsValidDate(fra)) {
        Fejl(t.fraUgyldig);
        return IDC_EXTIMP_FRA;
    }
    if (!IsValidDate(til)) {
        Fejl(t.tilUgyldig);
        return IDC_EXTIMP_TIL;
    }
    // Equal dates pass, so an interval of a single day is allowed here, unlike in UgeDlgOk.
    if (fra > til) {
        Fejl(t.omvendt);
        return IDC_EXTIMP_FRA;
    }
    if (!IPerioden(fra, til, t.udenfor)) return IDC_EXTIMP_FRA;
    SkrivSettingText("untis", "filnavn", f.Sti.c_str());
    SkrivSettingText("untis", "fradato", f.Fra.c_str());
    SkrivSettingText("untis", "tildato", f.Til.c_str());
    p->Mappe = f.Sti;
    p->FraTekst = f.Fra;
    p->TilTekst = f.Til;
    p->FraDato = fra;
    p->TilDato = til;
    return kImportDlgOk;
}

}  // namespace

std::string ImportCaption(const char* suffix) { return gImportKilde + suffix; }

// Each scope remembers the function it replaced, so nested scopes must end in the reverse order of
// their start, as local objects do.
UntisImportScope::UntisImportScope(UntisImportFn fn) : prev_(gUntisImportFn) { gUntisImportFn = fn; }
UntisImportScope::~UntisImportScope() { gUntisImportFn = prev_; }

void KoerUntisImport(uint32_t ugevis, UiWnd parent)
{
    // An installed function is not given the kind and has to read gImportType; the real run is
    // given the kind but not the parent window.
    if (gUntisImportFn) gUntisImportFn(ugevis, parent);
    else UntisImport(gImportType, ugevis);
}

void StartSkemaImport(uint32_t kind, UiWnd parent)
{
    // kImportUntisDato is refused as an entry: it is reached through the first Untis question
    // below.
    if (kind != kImportUntis && kind != kImportTabulex && kind != kImportLectio) return;
    gImportKilde = kind == kImportUntis ? "Untis" : kind == kImportLectio ? "Lectio" : "Extern";
    gImportType = kind;
    if (!AlleRollerSat()) {
        ShowMessage("Roller mangler",
                    "Alle rolleforslag skal være sat for at kunne skemalægge !\n\nDette gøres under System / Roller ",
                    UiIcon::Warning);
        return;
    }
    const std::string titel = ImportCaption("-import");
    auto ja = [&](const char* tekst) {
        return AskUserDefault(titel.c_str(), tekst, UiButtons::YesNo, UiIcon::Info, UiAnswer::No) == UiAnswer::Yes;
    };
    const char* konv = "Hvis der skal konverteres navne på klasser, lærere, lokaler eller fag, skal disse filer "
                       "navngives:\nklasser.txt, fag.txt, lokaler.txt og lærere.txt.\n\n";
    if (kind == kImportTabulex || kind == kImportLectio) {
        const std::string tekst =
            std::string(kind == kImportTabulex
                            ? "Tabulex-skema importeres med angivelse af en frauge og en tiluge.\nSkema filen fra "
                              "Tabulex indeholdende skemaet, skal hedde skema.csv.\n"
                            : "Lectio-skema importeres med angivelse af en frauge og en tiluge.\nSkema filen fra "
                              "Lectio indeholdende skemaet, skal hedde skema.txt.\n") +
            konv + "Vil du fortsætte?";
        if (ja(tekst.c_str())) KoerUntisImport(0, parent);
        return;
    }
    // Yes moves the kind to kImportUntisDato, and the next box can still be declined; No keeps
    // kImportUntis and leads on to the choice between week and interval.
    if (ja("Untis-skema kan importeres efter dato angivet i skema filen fra Untis.\n\nVil du anvende denne metode?")) {
        gImportType = kImportUntisDato;
        const std::string tekst = std::string("Untis-skema importeres efter dato angivet i skema filen.\nFilen "
                                              "indeholdende skemaet skal hedde skema.txt.\n") +
                                  konv + "Vil du fortsætte?";
        if (ja(tekst.c_str())) KoerUntisImport(0, parent);
        return;
    }
    const std::string tekst =
        std::string("Untis-skema kan importeres ugevis eller med angivelse af et datointerval.\nImporteres ugevis, "
                    "angives ugen som f.eks. 201743, og det forventes at filen indeholdende dette skema, hedder "
                    "skema43.txt.\n\nImporteres der med angivelsen af et dato interval, forventes det at filen "
                    "indeholdende skema, hedder skema.txt.\n") +
        konv + "Skal der importeres ugevis ?";
    // No does not stop the import here: it chooses the date interval (0), and Yes the single week
    // (1).
    KoerUntisImport(ja(tekst.c_str()) ? 1 : 0, parent);
}

bool ImportUgeGyldig(uint32_t uge)
{
    // The year is tested first, so WeeksInYear is asked for 1900 to 2099 only. 202053 passes
    // because 2020 has 53 ISO weeks; 202153 fails.
    const uint32_t aar = uge / 100, nr = uge % 100;
    return aar >= 1900 && aar <= 2099 && nr >= 1 && nr <= uint32_t(WeeksInYear(aar));
}

ImportDlg ImportDlgAf(uint32_t kind, uint32_t ugevis)
{
    // The week-wise flag counts for the Untis kinds alone; the two others have one dialog each.
    if (kind == kImportTabulex) return ImportDlg::Tabulex;
    if (kind == kImportLectio) return ImportDlg::Lectio;
    return ugevis ? ImportDlg::UntisUge : ImportDlg::UntisInterval;
}

ImportFelter ImportDlgStart(ImportDlg dlg)
{
    ImportFelter f;
    f.Sti = SettingText("untis", "filnavn");
    if (f.Sti.empty()) f.Sti = ProgramMappe();
    if (dlg == ImportDlg::UntisUge) {
        f.Uge = SettingText("untis", "ugenr");
        return f;
    }
    f.Fra = SettingText("untis", "fradato");
    f.Til = SettingText("untis", "tildato");
    if (dlg == ImportDlg::Tabulex) {
        f.Fra = SomUge(f.Fra);
        f.Til = SomUge(f.Til);
    }
    return f;
}

const char* ImportFraLabel(ImportDlg dlg)
{
    switch (dlg) {
    case ImportDlg::Lectio: return "Ugeinterval (ÅÅÅÅUU)";
    case ImportDlg::Tabulex: return "Uge interval: (ÅÅÅÅUU)";
    default: return "Datointerval: (ÅÅÅÅMMDD)";
    }
}

int ImportDlgOk(ImportDlg dlg, const ImportFelter& felter, ImportParam* p)
{
    // Both branches share the return codes and fill p just before they return kImportDlgOk.
    return dlg == ImportDlg::UntisUge ? UgeDlgOk(felter, p) : IntervalDlgOk(dlg, felter, p);
}

int ImportMetodeStart() { return IDC_EXTIMP_OVERSKRIV; }

int ImportMetodeSvar(int knap, bool overskriv, bool dobbelt, bool ignorer)
{
    if (knap != kImportDlgOk) return kImportDlgAnnuller;
    // The first flag set wins, in the order overwrite, double, ignore; with none set the former
    // method stays. An answer other than OK leaves gImportMetode untouched.
    gImportMetode = overskriv ? ImportMetode::Overskriv
                    : dobbelt ? ImportMetode::Dobbelt
                    : ignorer ? ImportMetode::Ignorer
                              : gImportMetode;
    return kImportDlgOk;
}

