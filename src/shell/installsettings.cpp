/*
 * Holds the values of the installation settings sheet from opening to OK or Cancel, apart from the
 * windows that show them. BeginInstallSettings reads the settings and takes a snapshot of the
 * globals, FillPage hands a page its values, and LeavePage checks what was typed and moves it to
 * the record and, for some pages, straight to the globals. ApplyPage writes the whole record once,
 * and EndInstallSettings then either brings the loaded data into line with it or puts the globals
 * back. The old values kept in the record (Foer and the fields starting with Gl) decide how much
 * work a change causes.
 */
#include "shell/installsettings.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "exchange/importdriver.h"
#include "kit/numtext.h"
#include "kit/services.h"
#include "kit/wndlist.h"
#include "platform/files.h"
#include "platform/messages.h"
#include "platform/profile.h"
#include "platform/system.h"
#include "resources/karv_res.h"
#include "platform/log.h"
#include "shell/reorgperiod.h"
#include "store/services_shell.h"
#include "shell/settings.h"
#include "shell/startup.h"
#include "store/calendar.h"
#include "store/globals.h"
#include "store/hours.h"
#include "store/loadsave.h"
#include "store/localdata.h"
#include "store/period.h"
#include "store/predicates.h"

// The one record that BeginInstallSettings fills and that CancelInstallSettings and
// EndInstallSettings use; the other functions get theirs as a parameter.
InstallSettingsRec gInstallSettings;


namespace {

// The track bars are the penalty factors, from this entry on.
constexpr int kFoersteSkyder = 6;

// The switches of the "Diverse" page: the rows of the settings table with a check box there,
// in the table's order (the order the sheet writes them).
struct Kontakt {
    // The control id of the check box; 0 marks a table row without one, which KunKontakter leaves
    // out.
    int Id = 0;
    const char* Sektion = nullptr;
    const char* Noegle = nullptr;
    // A switch has exactly one of Flag and Tal set, and that one tells both where the value lives
    // and how it is written: as a flag or as a number.
    uint8_t* Flag = nullptr;
    int* Tal = nullptr;
};
// Overload resolution picks the form by the type of the variable: uint8_t and int match these two
// exactly and win over the template below, which takes the other types.
constexpr Kontakt KontaktAf(int id, const char* sektion, const char* noegle, uint8_t& v)
{
    return Kontakt{id, sektion, noegle, &v, nullptr};
}
constexpr Kontakt KontaktAf(int id, const char* sektion, const char* noegle, int& v)
{
    return Kontakt{id, sektion, noegle, nullptr, &v};
}
template <class T>
constexpr Kontakt KontaktAf(int, const char*, const char*, T&)
{
    return Kontakt{};   // no switch: only flags and numbers have one
}

#define KARV_SHEET_NO_KEY(section, key, form, def, access)
#define KARV_SHEET_NO_STATE(var, type, init)
#define KARV_SHEET_ROW(var, type, section, key, form, def, access, sheet) KontaktAf(sheet, section, key, var),
#define KARV_SHEET_COUNT(var, type, section, key, form, def, access, sheet) +((sheet) != 0 ? 1 : 0)
// The settings table is expanded twice with different row macros: here into one entry for each
// row, and below into a sum that counts the rows with a control id.
constexpr Kontakt kVaerdier[] = {KARV_SETTINGS(KARV_SHEET_NO_KEY, KARV_SHEET_ROW, KARV_SHEET_NO_STATE)};
// A row with a control id must have a uint8_t or int variable. With another type it would be
// counted here but dropped by KunKontakter, leaving an entry with two null pointers that
// KontaktVaerdi would follow.
constexpr size_t kAntalKontakter = 0 KARV_SETTINGS(KARV_SHEET_NO_KEY, KARV_SHEET_COUNT, KARV_SHEET_NO_STATE);
#undef KARV_SHEET_ROW
#undef KARV_SHEET_COUNT
#undef KARV_SHEET_NO_KEY
#undef KARV_SHEET_NO_STATE
// Snapshot and CancelInstallSettings index the snapshot's array up to kAntalKontakter without a
// check of their own.
static_assert(kAntalKontakter <= sizeof(InstallSnapshot::Kontakter) / sizeof(int), "room for every switch");

// Packs the rows with a check box together at compile time and keeps their order, so index i means
// the same switch in kKontakter and in the snapshot.
constexpr std::array<Kontakt, kAntalKontakter> KunKontakter()
{
    std::array<Kontakt, kAntalKontakter> ud{};
    size_t n = 0;
    for (const Kontakt& k : kVaerdier)
        if (k.Id != 0) ud[n++] = k;
    return ud;
}
constexpr std::array<Kontakt, kAntalKontakter> kKontakter = KunKontakter();

// Returns the stored value as it is, which for a number can be something other than 0 or 1;
// FillPage reduces it for the check box.
int KontaktVaerdi(const Kontakt& k) { return k.Flag ? *k.Flag : *k.Tal; }
// Stores 1 for a value other than 0, whichever kind of variable lies behind the switch.
void SaetKontakt(const Kontakt& k, int v)
{
    if (k.Flag) *k.Flag = v ? 1 : 0;
    else *k.Tal = v ? 1 : 0;
}

// Each of these page lists ends with a row with id 0. SideKontroller returns a bare pointer
// without a length, so a reader has that row to stop at.
const SideKontrol kSide135[] = {
    {IDC_INST_INSNR, KontrolArt::Tekst, 5},      {IDC_INST_SUPERKARV, KontrolArt::Check, 0},
    {IDC_INST_VERSION, KontrolArt::Vis, 0},      {IDC_INST_NYVERSION, KontrolArt::Vis, 0},
    {IDC_INST_NATJOB, KontrolArt::Vis, 0},       {0, KontrolArt::Vis, 0},
};
const SideKontrol kSide136[] = {
    {IDC_INST_BRUGER, KontrolArt::Tekst, 20},   {IDC_INST_SERVER, KontrolArt::Tekst, 80},
    {IDC_INST_DATABASE, KontrolArt::Tekst, 20}, {IDC_INST_HOSTVERSION, KontrolArt::Vis, 0},
    {IDC_INST_SKOLENR, KontrolArt::Tekst, 7},   {IDC_INST_UNIX, KontrolArt::Radio, 0},
    {IDC_INST_ORACLE, KontrolArt::Radio, 0},    {0, KontrolArt::Vis, 0},
};
const SideKontrol kSide137[] = {
    {IDC_INST_FRADATO, KontrolArt::Tekst, 10},
    {IDC_INST_TILDATO, KontrolArt::Tekst, 10},
    {IDC_INST_LAASDATO, KontrolArt::Vis, 0},
    {0, KontrolArt::Vis, 0},
};
const SideKontrol kSide138[] = {
    {IDC_INST_ANTALDAGE, KontrolArt::Tekst, 2}, {IDC_INST_ANTALTIMER, KontrolArt::Tekst, 2},
    {IDC_INST_STARTTID, KontrolArt::Tekst, 5},  {IDC_INST_SLUTTID, KontrolArt::Tekst, 5},
    {IDC_INST_STDLEKT, KontrolArt::Tekst, 6},   {IDC_INST_STDLEKTLAENGDE, KontrolArt::Check, 0},
    {0, KontrolArt::Vis, 0},
};
// The check boxes marked Spaerret are filled by FillPage but not read back by LeavePage. The
// switches from the settings table are handled through kKontakter, so a new one needs a row here
// as well as in the table.
const SideKontrol kSide139[] = {
    {IDC_INST_TAELAKTIBOOKING, KontrolArt::Check, 0}, {IDC_INST_TAELSTJERNEAKTI, KontrolArt::Check, 0},
    {IDC_INST_AKTISUMPERAAR, KontrolArt::Check, 0},   {IDC_INST_TAELMEDABOOKING, KontrolArt::Check, 0},
    {IDC_INST_TAELSTJERNEMEDA, KontrolArt::Check, 0}, {IDC_INST_ANFOSUMPERAAR, KontrolArt::Check, 0},
    {IDC_INST_FREMMEDFARVE, KontrolArt::Check, 0},    {IDC_INST_SPRINGGANT, KontrolArt::Check, 0},
    {IDC_INST_MARKERHELLIG, KontrolArt::Check, 0},    {IDC_INST_ELEVSAMMENFALD, KontrolArt::Check, 0},
    {IDC_INST_KALENDER, KontrolArt::Check, 0},        {IDC_INST_NORMSYSTEM, KontrolArt::Check, 0},
    {IDC_INST_UNTIS, KontrolArt::Check, 0},           {IDC_INST_EXTPOST, KontrolArt::Check, 0},
    {IDC_INST_EXTSKEMA, KontrolArt::Check, 0},        {IDC_INST_HENTSTAM, KontrolArt::Spaerret, 0},
    {IDC_INST_STARTLAAS, KontrolArt::Spaerret, 0},    {IDC_INST_MINUTNORM, KontrolArt::Spaerret, 0},
    {IDC_INST_TEMAFARVER, KontrolArt::Spaerret, 0},   {IDC_INST_MINUTCHECK, KontrolArt::Vis, 0},
    {0, KontrolArt::Vis, 0},
};
// IDC_AUTO_MINUTTER has no row here although it is among the values in kAutoSkeNoegler; FillPage
// skips it and LeavePage keeps its old value.
const SideKontrol kSide180[] = {
    {IDC_AUTO_KOERSLER, KontrolArt::Tekst, 4},         {IDC_AUTO_SIDSTE_UNDERVISNING, KontrolArt::Tekst, 4},
    {IDC_AUTO_BLOKKE, KontrolArt::Tekst, 4},           {IDC_AUTO_AFSTAND, KontrolArt::Tekst, 4},
    {IDC_AUTO_MELLEMTID, KontrolArt::Tekst, 4},        {IDC_AUTO_MELLEMTIME_ELEV, KontrolArt::Skyder, 0},
    {IDC_AUTO_MELLEMTIME_MEDA, KontrolArt::Skyder, 0}, {IDC_AUTO_FAA_DAGE, KontrolArt::Skyder, 0},
    {IDC_AUTO_USAMMENHAENGENDE, KontrolArt::Skyder, 0}, {IDC_AUTO_SENE, KontrolArt::Skyder, 0},
    {IDC_AUTO_STAMLOKALE, KontrolArt::Skyder, 0},      {IDC_AUTO_SIDSTE_LEKTION, KontrolArt::Skyder, 0},
    {IDC_AUTO_ARBEJDSTID, KontrolArt::Skyder, 0},      {0, KontrolArt::Vis, 0},
};

// ---- messages ------------------------------------------------------------------------------------

const char* const kImportFilTekst =
    "Datakataloget indeholder en importfil. Denne skal indlæses \nfør man kan redigere installationsoplysningerne.";
const char* const kEksportFilTekst =
    "Der er oprettet en eksportfil.Denne skal afvikles \nfør man kan redigere installationsoplysningerne.";

// A refusal: the text with OK; the page keeps the focus on the control.
SideSvar Afvis(const char* tekst, int fokus)
{
    ShowMessage("Fejl", tekst, UiIcon::Warning);
    // The second value is the control that gets the focus. The third is a page to go to, 0 for
    // none.
    return SideSvar{false, fokus, 0};
}

// A warning the user confirms with OK or refuses with Cancel (Cancel is the safe answer).
bool Bekraeft(const char* tekst)
{
    // Whatever answer comes back other than Ok counts as a refusal.
    return AskUserDefault("Fejl", tekst, UiButtons::OkCancel, UiIcon::Warning, UiAnswer::Cancel) == UiAnswer::Ok;
}

// Removes blanks and tabs inside the text too, not only at its ends: "19 98" becomes "1998".
std::string UdenBlanke(const std::string& s)
{
    std::string out;
    for (char c : s)
        if (c != ' ' && c != '\t') out += c;
    return out;
}

// Turns a written time or decimal number into plain digits for TalAf: "8:00" gives "800" and
// "7.50" gives "750".
std::string KunCifre(const std::string& s)
{
    std::string out;
    for (char c : s)
        if (c >= '0' && c <= '9') out += c;
    return out;
}

// True for an empty text as well. TalAf then gives 0, so the callers must refuse 0 where a number
// is required.
bool AlleCifre(const std::string& s) { return KunCifre(s).size() == s.size(); }

// A number from the leading digits of a text (0 without any); large values saturate.
long TalAf(const std::string& s)
{
    long v = 0;
    for (char c : s) {
        if (c < '0' || c > '9') break;
        // A further digit is taken only while v is below 100000000, so the result has at most nine
        // digits and fits a 32-bit long. "12345678901" gives 123456789.
        v = v < 100000000L ? v * 10 + (c - '0') : v;
    }
    return v;
}

// A packed file counts as well as a plain one.
bool ImportFilFindes() { return FileExists(gImpFil) || FileExists(gImpFilGz); }
bool EksportFilFindes() { return FileExists(gExpFil) || FileExists(gExpFilGz); }

// Months counted across years: (year x 12 + month) x 100 + day, so that a year boundary is
// one month like any other.
long MaanedsTal(uint32_t dato) { return (long(dato / 10000) * 12 + long(dato / 100 % 100)) * 100 + long(dato % 100); }

// A control without an entry reads as empty text. The lookup uses find, so reading adds nothing to
// the map.
std::string Tekst(const SideFelter& f, int id)
{
    auto it = f.Tekst.find(id);
    return it == f.Tekst.end() ? std::string() : it->second;
}

// As for the texts, but with 0, so a check box without an entry reads as off.
int Tal(const SideFelter& f, int id)
{
    auto it = f.Tal.find(id);
    return it == f.Tal.end() ? 0 : it->second;
}

// 800 gives "8:00" and 1605 gives "16:05": the hours are the hundreds and the minutes always have
// two digits.
std::string Hhmm(int hhmm)
{
    char b[16];
    std::snprintf(b, sizeof b, "%d:%02d", hhmm / 100, hhmm % 100);
    return b;
}

// What the user typed as a decimal number: the last comma is the decimal point, other
// characters than digits and the point are dropped.
double DecimalTal(const std::string& s)
{
    std::string t = s;
    const size_t komma = t.rfind(',');
    // Only the last comma is turned into a point, and the filter below drops earlier ones: "7,5 t"
    // ends as "7.5". A text without digits gives 0.
    if (komma != std::string::npos) t[komma] = '.';
    std::string rent;
    for (char c : t)
        if ((c >= '0' && c <= '9') || c == '.') rent += c;
    return std::strtod(rent.c_str(), nullptr);
}

// Takes the globals that LeavePage can change. A new global written there must be added here and
// in CancelInstallSettings, or Cancel would leave it changed.
InstallSnapshot Snapshot()
{
    InstallSnapshot s{};
    s.InsNr = gInsNr;
    s.SuperKarv = gSuperKarv;
    s.StandardLektion = gStandardLektion;
    s.LektionerPrDag = gLektionerPrDag;
    s.StartTid = gStartTid;
    s.SlutTid = gSlutTid;
    for (size_t i = 0; i < kAntalKontakter; ++i) s.Kontakter[i] = KontaktVaerdi(kKontakter[i]);
    return s;
}

bool TaelAendret(const InstallSettingsRec& r)
{
    // The order of these four must match the array that ReadInstallSettings copies to GlTael,
    // since the two are compared byte by byte.
    const uint8_t nu[4] = {gTaelAktiBooking, gTaelMedaBooking, gTaelStjerneAkti, gTaelStjerneMeda};
    return std::memcmp(nu, r.GlTael, sizeof nu) != 0;
}

}  // namespace

// ---- the sheet's values -----------------------------------------------------------------------------

void ReadInstallSettings(InstallSettingsRec& r)
{
    const std::string& f = gIniFil;
    // Clears everything in the record, the snapshot and the Skrevet mark included, so a snapshot
    // has to be taken after this call.
    r = InstallSettingsRec{};
    r.InsNrTekst = std::to_string(gInsNr);
    r.InsNr = gInsNr;
    r.SuperKarv = gSuperKarv != 0;
    r.Version = IniGetString("global", "version", "", f);
    r.NyVersion = IniGetString("global", "nyversion", "", f);
    r.NatjobTid = IniGetString("global", "natjobtid", "", f);

    r.Bruger = IniGetString("kontakt", "bruger", "", f);
    r.Database = IniGetString("kontakt", "database", "", f);
    r.Server = IniGetString("kontakt", "server", "", f);
    r.Skolenr = IniGetString("global", "skolenr", "", f);
    r.HostVersion = IniGetString("global", "hostversion", "", f);
    const std::string login = SettingText("kontakt", "logintype");
    // Only the first letter counts, in lower case: "Oracle" gives 'o', and an empty setting gives
    // 'u'.
    r.LoginType = login.empty() ? 'u' : char(std::tolower(static_cast<unsigned char>(login[0])));

    r.FraDatoTekst = SettingText("global", "fradato");
    r.TilDatoTekst = SettingText("global", "tildato");
    r.LaasDato = SettingText("global", "lasdato");
    // The values from the opening are kept beside the editable ones. ChooseApplySteps compares the
    // two pairs later to see whether the period moved.
    r.FraDato = r.GlFraDato = uint32_t(TalAf(r.FraDatoTekst));
    r.TilDato = r.GlTilDato = uint32_t(TalAf(r.TilDatoTekst));

    // A missing key shows as an empty field.
    r.AntalDageTekst = IniGetString("global", "antaldage", "", f);
    r.AntalTimerTekst = IniGetString("global", "antaltimer", "", f);
    r.AntalDage = r.GlAntalDage = int(TalAf(r.AntalDageTekst));
    r.AntalTimer = r.GlAntalTimer = int(TalAf(r.AntalTimerTekst));
    r.StartTid = gStartTid;
    r.SlutTid = gSlutTid;
    r.StartTidTekst = Hhmm(gStartTid);
    r.SlutTidTekst = Hhmm(gSlutTid);
    // gLektionerPrDag is a float, so 7.35 is really held as about 7.3499999. Rounding to
    // hundredths gives a clean 7.35, which passes the two-decimal check in CheckTimesPage.
    r.StdLekt = std::round(double(gLektionerPrDag) * 100) / 100;
    r.StdLektTekst = StdLektText(r.StdLekt);
    r.StandardLektion = gStandardLektion != 0;

    r.SammenfaldsInterval = IniGetString("global", "sammenfaldsinterval", "0", f);
    r.CheckMinutNorm = SettingText("global", "checkminutnorm");
    r.StartLaas = StartLaasIsOn();
    r.TemaFarver = IniFlagIsOn(IniGetString("farver", "temafarver", "", f));
    r.HentStam = SettingFlag("global", "hentstam");
    r.Untis = SettingFlag("menu", "untis");
    r.ExtPostImport = SettingFlag("flag", "extpostimport");
    r.ExtSkemaImport = SettingFlag("flag", "extskemaimport");
    r.AutoSke = LaesAutoSkeIni(gAutoskeIni);

    // Kept for TaelAendret, because leaving the "Diverse" page can overwrite these globals before
    // OK is handled.
    const uint8_t tael[4] = {gTaelAktiBooking, gTaelMedaBooking, gTaelStjerneAkti, gTaelStjerneMeda};
    std::memcpy(r.GlTael, tael, sizeof tael);
}

void BeginInstallSettings()
{
    ReadInstallSettings(gInstallSettings);
    gInstallSettings.Skrevet = false;
    // Taken before a page is left, while the globals still hold the values from before the sheet.
    gInstallSettings.Foer = Snapshot();
}

// Undoes what LeavePage did to the globals. It does not touch the ini file, and the edited record
// stays as it is until the next BeginInstallSettings.
void CancelInstallSettings()
{
    const InstallSnapshot& s = gInstallSettings.Foer;
    gInsNr = s.InsNr;
    gSuperKarv = s.SuperKarv;
    gStandardLektion = s.StandardLektion;
    gLektionerPrDag = s.LektionerPrDag;
    gStartTid = s.StartTid;
    gSlutTid = s.SlutTid;
    for (size_t i = 0; i < kAntalKontakter; ++i) SaetKontakt(kKontakter[i], s.Kontakter[i]);
}

// ---- pages ---------------------------------------------------------------------------------------------

const SideKontrol* SideKontroller(int side)
{
    switch (side) {
    case IDD_INST_INSTALLATION: return kSide135;
    case IDD_INST_SERVER: return kSide136;
    case IDD_INST_PERIODE: return kSide137;
    case IDD_INST_TIDER: return kSide138;
    case IDD_INST_DIVERSE: return kSide139;
    case IDD_INST_AUTOSKEMA: return kSide180;
    // An unknown page has no control list, so the caller must be ready for null.
    default: return nullptr;
    }
}

// Texts go to f.Tekst, and check boxes, radio buttons and track bars to f.Tal, both keyed by
// control id. Entries for other pages are left as they are.
void FillPage(int side, const InstallSettingsRec& r, SideFelter& f)
{
    switch (side) {
    case IDD_INST_INSTALLATION:
        f.Tekst[IDC_INST_INSNR] = r.InsNrTekst;
        f.Tal[IDC_INST_SUPERKARV] = r.SuperKarv;
        f.Tekst[IDC_INST_VERSION] = r.Version;
        f.Tekst[IDC_INST_NYVERSION] = r.NyVersion;
        f.Tekst[IDC_INST_NATJOB] = r.NatjobTid;
        break;
    case IDD_INST_SERVER:
        f.Tekst[IDC_INST_BRUGER] = r.Bruger;
        f.Tekst[IDC_INST_SERVER] = r.Server;
        f.Tekst[IDC_INST_DATABASE] = r.Database;
        f.Tekst[IDC_INST_HOSTVERSION] = r.HostVersion;
        f.Tekst[IDC_INST_SKOLENR] = r.Skolenr;
        // A login letter other than 'u' and 'o' leaves both buttons off, and LeavePage then keeps
        // the letter.
        f.Tal[IDC_INST_UNIX] = r.LoginType == 'u';
        f.Tal[IDC_INST_ORACLE] = r.LoginType == 'o';
        break;
    case IDD_INST_PERIODE:
        f.Tekst[IDC_INST_FRADATO] = r.FraDatoTekst;
        f.Tekst[IDC_INST_TILDATO] = r.TilDatoTekst;
        f.Tekst[IDC_INST_LAASDATO] = r.LaasDato;
        break;
    case IDD_INST_TIDER:
        f.Tekst[IDC_INST_ANTALDAGE] = r.AntalDageTekst;
        f.Tekst[IDC_INST_ANTALTIMER] = r.AntalTimerTekst;
        f.Tekst[IDC_INST_STARTTID] = r.StartTidTekst;
        f.Tekst[IDC_INST_SLUTTID] = r.SlutTidTekst;
        f.Tekst[IDC_INST_STDLEKT] = r.StdLektTekst;
        f.Tal[IDC_INST_STDLEKTLAENGDE] = r.StandardLektion;
        break;
    case IDD_INST_DIVERSE:
        // The check box gets 0 or 1 even where the number behind it is larger.
        for (const Kontakt& k : kKontakter) f.Tal[k.Id] = KontaktVaerdi(k) ? 1 : 0;
        f.Tal[IDC_INST_UNTIS] = r.Untis;
        f.Tal[IDC_INST_EXTPOST] = r.ExtPostImport;
        f.Tal[IDC_INST_EXTSKEMA] = r.ExtSkemaImport;
        f.Tal[IDC_INST_HENTSTAM] = r.HentStam;
        f.Tal[IDC_INST_STARTLAAS] = r.StartLaas;
        f.Tal[IDC_INST_MINUTNORM] = IniFlagIsOn(r.CheckMinutNorm);
        f.Tal[IDC_INST_TEMAFARVER] = r.TemaFarver;
        f.Tekst[IDC_INST_MINUTCHECK] = r.SammenfaldsInterval;
        break;
    case IDD_INST_AUTOSKEMA:
        for (int i = 0; i < kAutoSkeAntal; ++i) {
            const int id = kAutoSkeNoegler[i].Kontrol;
            if (id == IDC_AUTO_MINUTTER) continue;   // no control on the page
            // The position in kAutoSkeNoegler, not the control, decides the kind: the entries
            // before kFoersteSkyder are shown as text, the rest as track bar positions.
            if (i >= kFoersteSkyder) f.Tal[id] = r.AutoSke.Vaerdi[i];
            else f.Tekst[id] = std::to_string(r.AutoSke.Vaerdi[i]);
        }
        break;
    default: break;
    }
}

// Changes are judged against the live globals, which LeavePage updates once a page is accepted. A
// change the user has confirmed is therefore not asked about again when the page is left a second
// time. Nothing is stored here.
SideSvar CheckInstallationPage(InstallSettingsRec& r, const std::string& insNrTekst, bool superKarv)
{
    if (!AlleCifre(insNrTekst)) return Afvis("Installationsnr skal angives med tal.", IDC_INST_INSNR);
    const long nr = TalAf(insNrTekst);
    // Only a changed number is held back by a waiting import or export file; the page can be left
    // with the number as it was.
    if (nr != gInsNr && ImportFilFindes()) return Afvis(kImportFilTekst, IDC_INST_INSNR);
    if (nr != gInsNr && EksportFilFindes()) return Afvis(kEksportFilTekst, IDC_INST_INSNR);
    if (nr > 99) return Afvis("Installationsnr kan ikke være større end 99.", IDC_INST_INSNR);

    // The data belong to the installation number the sheet was opened with.
    const uint8_t ejer = uint8_t(r.Foer.InsNr);
    const bool egneBeg = CountOwnEvents(ejer) + CountOwnPostings(ejer) > 0;
    // At most one of the three questions is asked. With own events or postings a changed edition
    // is asked about first, and a number changed at the same time gets no question of its own.
    if (superKarv && !gSuperKarv && egneBeg) {
        if (!Bekraeft("BEMÆRK!!!\n\nHer skal man være opmærksom på, at hvis installationen ændres til en \n"
                      "SuperKarv-installation, vil det resultere i at det nuværende skema fjernes\n"
                      "og at der herefter må udføres en kontakt!"))
            return SideSvar{false, IDC_INST_SUPERKARV, 0};
    } else if (!superKarv && gSuperKarv && egneBeg) {
        if (!Bekraeft("BEMÆRK!!!\n\nHer skal man være opmærksom på, at hvis installationen ændres til en almindelig\n"
                      "Karv-installation, vil det resultere i at det nuværende skema fjernes\n"
                      "og at der herefter må udføres en gendannelse af skemaet!"))
            return SideSvar{false, IDC_INST_SUPERKARV, 0};
    } else if (nr != gInsNr) {
        // Stays null when there are no own events, postings or objects to lose, and the number
        // then changes without a question.
        const char* spoergsmaal = nullptr;
        if (egneBeg)
            spoergsmaal = "BEMÆRK!!!\n\nHer skal man være opmærksom på, at hvis installationsnummeret skiftes\n"
                          "vil det resultere i at det nuværende skema fjernes\n"
                          "og at der herefter må udføres en gendannelse af skemaet!";
        else if (CountOwnObjects() > 0)
            spoergsmaal = "BEMÆRK!!!\n\nHer skal man være opmærksom på, at hvis installationsnummeret skiftes\n"
                          "vil det resultere i at de nuværende aktiviteter, lærere og lokaler fjernes\n"
                          "og at der herefter må udføres en gendannelse af skemaet!";
        // No message follows a refusal here, because the user has just answered one; the focus
        // simply returns to the number.
        if (spoergsmaal && !Bekraeft(spoergsmaal)) return SideSvar{false, IDC_INST_INSNR, 0};
    }
    return SideSvar{};
}

SideSvar CheckSkolenr(const std::string& skolenr)
{
    if (skolenr.empty()) return Afvis("Skolenr SKAL udfyldes.", IDC_INST_SKOLENR);
    return SideSvar{};
}

SideSvar CheckPeriodPage(const InstallSettingsRec& r, uint32_t fra, uint32_t til)
{
    // Compared with the period the sheet was opened with, not with the one last accepted on this
    // page.
    const bool aendret = fra != r.GlFraDato || til != r.GlTilDato;
    if (aendret && ImportFilFindes()) return Afvis(kImportFilTekst, IDC_INST_FRADATO);
    if (aendret && EksportFilFindes()) return Afvis(kEksportFilTekst, IDC_INST_FRADATO);
    // Stands before the calendar check so that a wrong year gets its own message. A text that is
    // not all digits arrives as 0 and is refused here too.
    if (fra / 10000 < 1990 || fra / 10000 > 2099)
        return Afvis("Startdato skal ligge mellem 19900101 og 20991231.", IDC_INST_FRADATO);
    if (!IsValidDate(fra))
        return Afvis("Startdato skal angives på formatet ÅÅÅÅMMDD (f.eks. 19980701).", IDC_INST_FRADATO);
    if (til / 10000 < 1990 || til / 10000 > 2099)
        return Afvis("Slutdato skal ligge mellem 19900101 og 20991231.", IDC_INST_TILDATO);
    if (!IsValidDate(til))
        return Afvis("Slutdato skal angives på formatet ÅÅÅÅMMDD (f.eks. 20040701).", IDC_INST_TILDATO);
    // Dates written as year, month, day compare correctly as plain numbers; equal dates are
    // refused.
    if (fra >= til) return Afvis("Slutdato skal ligge efter startdato.", IDC_INST_TILDATO);
    // From 19991215 to 20000215 the values are 2400015 and 2400215, exactly 200 apart, which is
    // accepted. With 20000214 the difference is 199 and the period is too short.
    if (MaanedsTal(til) - MaanedsTal(fra) < 200) return Afvis("Skemaet skal mindst dække 2 måneder.", IDC_INST_TILDATO);
    if (!PlanningPeriodFits(fra, til)) {
        char b[160];
        std::snprintf(b, sizeof b, "Perioden kan højst spænde over %d kalenderår.", kMaxPeriodeAar);
        return Afvis(b, IDC_INST_TILDATO);
    }
    // Moving the start back is what makes ChooseApplySteps delete the local data, so it needs the
    // user's consent. Its conditions must agree with gammelStart there.
    if (fra < r.GlFraDato && r.GlFraDato != 0 && gInsNr >= 1 &&
        !Bekraeft("BEMÆRK!!!\n\nHer skal man være opmærksom på, at hvis startdatoen sættes tilbage,\n"
                  "vil det resultere i at de nuværende aktiviteter, lærere og lokaler fjernes\n"
                  "og at der herefter skal oprettes en export og kontakt til serveren for at gendanne skemaet!"))
        return SideSvar{false, IDC_INST_FRADATO, 0};
    // Comes last so that it is shown only for a period that is accepted. It informs and does not
    // refuse.
    if (til != r.GlTilDato)
        ShowMessage("Information",
                    "BEMÆRK!!!\n\nEfter ændring af datoen skal der herefter oprettes en export\n"
                    "og kontakt til serveren for at få stamdata til den nye periode!",
                    UiIcon::Warning);
    return SideSvar{};
}

SideSvar CheckTimesPage(const InstallSettingsRec& r)
{
    // A field that is empty or holds something other than digits arrives as 0 and is refused here
    // or on the next line.
    if (r.AntalTimer < 1 || r.AntalTimer > 48) return Afvis("Antal timer skal ligge mellem 1 og 48.", IDC_INST_ANTALTIMER);
    if (r.AntalDage < 1 || r.AntalDage > 7) return Afvis("Antal dage skal ligge mellem 1 og 7.", IDC_INST_ANTALDAGE);
    // One day with 4 lessons is refused, one day with 5 is accepted.
    if (r.AntalDage * r.AntalTimer < 5) return Afvis("Skemaet skal vise mindst 5 lektioner.", IDC_INST_ANTALDAGE);
    // The texts are compared as numbers of hours and minutes: "8:00" is 800, and a start above 99
    // means 1:00 or later.
    const long start = TalAf(KunCifre(r.StartTidTekst)), slut = TalAf(KunCifre(r.SlutTidTekst));
    // A time is hours and minutes: 60 minutes or more is no time.
    if (!(start < slut && start > 99 && slut < 2400) || start % 100 >= 60 || slut % 100 >= 60)
        return Afvis("Starttid må ikke være før end 1:00 og\nStarttid skal være mindre end Sluttid og Sluttid må ikke "
                     "være senere end 23:59.\n",
                     IDC_INST_STARTTID);
    const double v = r.StdLekt;
    // Tests the third decimal: 7.25 gives 7250, whose last digit is 0, while 7.255 gives 7255 and
    // is refused. Adding 0.5 rounds before the cut to a whole number.
    if (long(v * 1000 + 0.5) % 10 != 0 || v > 10)
        return Afvis("Antal std.lekt. kan ikke angives med mere end 2 decimaler og må ikke være større end 10,0.\n",
                     IDC_INST_STDLEKT);
    return SideSvar{};
}

// Keeps start time, end time and the number of standard lessons in step. A new start or end gives
// a new number, and a new number moves the end while the start stays. Changed values go to both
// the record and the fields, but not to the globals.
void OnTimesFieldLeft(InstallSettingsRec& r, SideFelter& f, int id)
{
    if (id == IDC_INST_STARTTID || id == IDC_INST_SLUTTID) {
        const bool start = id == IDC_INST_STARTTID;
        const int t = int(ParseTimeText(Tekst(f, id).c_str()));
        int& tid = start ? r.StartTid : r.SlutTid;
        // An unchanged time stops here, so the number of lessons is not worked out again just
        // because the field was visited.
        if (t == tid) return;
        tid = t;
        (start ? r.StartTidTekst : r.SlutTidTekst) = f.Tekst[id] = TidText(t);
        r.StdLekt = double(MinToHours(float(HHMMDiffMinutes(uint32_t(r.StartTid), uint32_t(r.SlutTid)))));
        r.StdLektTekst = f.Tekst[IDC_INST_STDLEKT] = StdLektText(r.StdLekt);
    } else if (id == IDC_INST_STDLEKT) {
        const double v = DecimalTal(Tekst(f, id));
        // The tolerance covers small differences between the typed text and the stored double;
        // without it the end time could be moved although nothing was changed.
        if (std::fabs(v - r.StdLekt) < 1e-9) return;
        // A copy, because the call below takes its address and may change it; the record gets v
        // itself.
        float timer = float(v);
        r.SlutTid = int(HHMMAddHours(uint32_t(r.StartTid), &timer));
        r.SlutTidTekst = f.Tekst[IDC_INST_SLUTTID] = TidText(r.SlutTid);
        r.StdLekt = v;
        r.StdLektTekst = f.Tekst[IDC_INST_STDLEKT] = StdLektText(v);
    }
}

// A page's values reach the globals only after its check has passed. The installation and period
// pages also leave the record alone when refused, while the server and times pages put the typed
// values in the record first, since they are checked from there.
SideSvar LeavePage(int side, InstallSettingsRec& r, SideFelter& f)
{
    switch (side) {
    case IDD_INST_INSTALLATION: {
        const std::string tekst = UdenBlanke(Tekst(f, IDC_INST_INSNR));
        const bool superKarv = Tal(f, IDC_INST_SUPERKARV) != 0;
        const SideSvar s = CheckInstallationPage(r, tekst, superKarv);
        if (!s.Ok) return s;
        // The cleaned text goes back to the field too, so the page shows what was accepted.
        r.InsNrTekst = f.Tekst[IDC_INST_INSNR] = tekst;
        r.InsNr = int(TalAf(tekst));
        r.SuperKarv = superKarv;
        // Measured against the snapshot, so going from 5 to 7 and back to 5 clears the mark again.
        r.Reorganiser = r.InsNr != r.Foer.InsNr || r.SuperKarv != (r.Foer.SuperKarv != 0);
        // Must come before the two assignments below, which make the globals equal to the record.
        // HentStam is only switched on here; changing the number back does not switch it off.
        if (r.InsNr != gInsNr || r.SuperKarv != (gSuperKarv != 0)) r.HentStam = true;
        gInsNr = r.InsNr;
        gSuperKarv = r.SuperKarv ? 1 : 0;
        return s;
    }
    case IDD_INST_SERVER:
        r.Bruger = UdenBlanke(Tekst(f, IDC_INST_BRUGER));
        r.Server = UdenBlanke(Tekst(f, IDC_INST_SERVER));
        r.Database = UdenBlanke(Tekst(f, IDC_INST_DATABASE));
        r.Skolenr = UdenBlanke(Tekst(f, IDC_INST_SKOLENR));
        if (Tal(f, IDC_INST_UNIX)) r.LoginType = 'u';
        if (Tal(f, IDC_INST_ORACLE)) r.LoginType = 'o';
        return CheckSkolenr(r.Skolenr);
    case IDD_INST_PERIODE: {
        const std::string fraTekst = UdenBlanke(Tekst(f, IDC_INST_FRADATO));
        const std::string tilTekst = UdenBlanke(Tekst(f, IDC_INST_TILDATO));
        // Text with other characters than digits becomes 0, which the year check in
        // CheckPeriodPage refuses.
        const uint32_t fra = AlleCifre(fraTekst) ? uint32_t(TalAf(fraTekst)) : 0;
        const uint32_t til = AlleCifre(tilTekst) ? uint32_t(TalAf(tilTekst)) : 0;
        const SideSvar s = CheckPeriodPage(r, fra, til);
        if (!s.Ok) return s;
        r.FraDatoTekst = fraTekst;
        r.TilDatoTekst = tilTekst;
        r.FraDato = fra;
        r.TilDato = til;
        if (fra != r.GlFraDato) r.HentStam = true;
        return s;
    }
    case IDD_INST_TIDER: {
        // A field whose change has not been taken in yet is handled now, before the check and
        // before the values go to the globals.
        for (int id : {IDC_INST_STARTTID, IDC_INST_SLUTTID, IDC_INST_STDLEKT}) OnTimesFieldLeft(r, f, id);
        r.AntalDageTekst = UdenBlanke(Tekst(f, IDC_INST_ANTALDAGE));
        r.AntalTimerTekst = UdenBlanke(Tekst(f, IDC_INST_ANTALTIMER));
        r.AntalDage = AlleCifre(r.AntalDageTekst) ? int(TalAf(r.AntalDageTekst)) : 0;
        r.AntalTimer = AlleCifre(r.AntalTimerTekst) ? int(TalAf(r.AntalTimerTekst)) : 0;
        r.StandardLektion = Tal(f, IDC_INST_STDLEKTLAENGDE) != 0;
        const SideSvar s = CheckTimesPage(r);
        if (!s.Ok) return s;
        gStandardLektion = r.StandardLektion ? 1 : 0;
        gLektionerPrDag = float(r.StdLekt);
        // Taken from the text the check has just accepted, so "8:00" is stored as 800.
        gStartTid = int(TalAf(KunCifre(r.StartTidTekst)));
        gSlutTid = int(TalAf(KunCifre(r.SlutTidTekst)));
        return s;
    }
    case IDD_INST_DIVERSE:
        // Sets the globals at once, before OK; CancelInstallSettings puts them back from the
        // snapshot.
        for (const Kontakt& k : kKontakter) SaetKontakt(k, Tal(f, k.Id));
        r.Untis = Tal(f, IDC_INST_UNTIS) != 0;
        r.ExtPostImport = Tal(f, IDC_INST_EXTPOST) != 0;
        r.ExtSkemaImport = Tal(f, IDC_INST_EXTSKEMA) != 0;
        return SideSvar{};
    case IDD_INST_AUTOSKEMA:
        for (int i = 0; i < kAutoSkeAntal; ++i) {
            const int id = kAutoSkeNoegler[i].Kontrol;
            // A value whose control the page does not hold (the minutes switch) is kept.
            if (i >= kFoersteSkyder || id == IDC_AUTO_MINUTTER) {
                // The count tells a control without an entry from one whose value is 0, and only
                // the latter overwrites the old value.
                if (f.Tal.count(id)) r.AutoSke.Vaerdi[i] = Tal(f, id);
            } else if (f.Tekst.count(id)) {
                // Text that does not start with a number gives 0; no range is checked here.
                r.AutoSke.Vaerdi[i] = std::atoi(UdenBlanke(Tekst(f, id)).c_str());
            }
        }
        return SideSvar{};
    default: return SideSvar{};
    }
}

// Without a school number the installation page sends the user to the server page, and the server
// page sends the focus to the field. The other pages write without asking for it.
SideSvar ApplyPage(int side, InstallSettingsRec& r)
{
    if (side == IDD_INST_INSTALLATION && r.Skolenr.empty()) return SideSvar{false, 0, IDD_INST_SERVER};
    if (side == IDD_INST_SERVER && r.Skolenr.empty()) return SideSvar{false, IDC_INST_SKOLENR, 0};
    WriteInstallSettings(r);
    return SideSvar{};
}

int ServerPageFocus(const InstallSettingsRec& r) { return r.Skolenr.empty() ? IDC_INST_SKOLENR : IDC_INST_BRUGER; }

// ---- OK ----------------------------------------------------------------------------------------------------

void WriteInstallSettings(InstallSettingsRec& r)
{
    // ApplyPage can be called for several pages, but the first call writes the whole record and
    // the later ones return here. The mark is set before the writing, so a failed write is
    // reported once and not tried again until the sheet is opened anew.
    if (r.Skrevet) return;
    r.Skrevet = true;
    bool ok = true;
    // The write stands to the left of && in these helpers. The other way round, the first failure
    // would make the remaining settings be skipped without being tried.
    const auto flag = [&](const char* s, const char* k, bool v) { ok = SkrivSettingFlag(s, k, v) && ok; };
    const auto tal = [&](const char* s, const char* k, long v) { ok = SkrivSettingInt(s, k, v) && ok; };
    const auto tekst = [&](const char* s, const char* k, const std::string& v) {
        ok = SkrivSettingText(s, k, v.c_str()) && ok;
    };
    tal("global", "insnr", r.InsNr);
    flag("global", "superkarv", r.SuperKarv);
    flag("global", "hentstam", r.HentStam);
    // These keys must be written before the log-off message below, because the new log-on uses
    // them.
    tekst("kontakt", "server", r.Server);
    tekst("kontakt", "database", r.Database);
    tekst("kontakt", "bruger", r.Bruger);
    tekst("kontakt", "logintype", std::string(1, r.LoginType));
    tekst("global", "skolenr", r.Skolenr);
    // The server strip logs on again with the new values.
    if (UiWindow(UiTarget::Server)) SendToTarget(UiTarget::Server, UM_SERVER_LOGOFF);
    tal("global", "fradato", long(r.FraDato));
    tal("global", "tildato", long(r.TilDato));
    tal("global", "antaltimer", r.AntalTimer);
    tal("global", "antaldage", r.AntalDage);
    tal("tider", "starttid", TalAf(KunCifre(r.StartTidTekst)));
    tal("tider", "sluttid", TalAf(KunCifre(r.SlutTidTekst)));
    char lekt[32];
    std::snprintf(lekt, sizeof lekt, "%.02f", r.StdLekt);
    // Stored in hundredths: 7.5 is printed as "7.50", its digits give 750, and 10 gives 1000.
    // Dropping what is not a digit also makes the result independent of the decimal sign.
    tal("tider", "lektionerprdag", TalAf(KunCifre(lekt)));
    flag("tider", "standardlektion", gStandardLektion);
    // The switches as their check boxes show them: flags "ja"/"nej", numbers 1/0.
    for (const Kontakt& k : kKontakter) {
        // Read from the globals, not from the record, because LeavePage puts these switches there
        // directly.
        if (k.Flag) flag(k.Sektion, k.Noegle, *k.Flag);
        else tal(k.Sektion, k.Noegle, *k.Tal ? 1 : 0);
    }
    ok = SkrivAutoSkeIni(gAutoskeIni, r.AutoSke) && ok;

    // The functions in this service may be unset, so each is tested before it is called.
    const ShellServices& menu = Services<ShellServices>();
    flag("menu", "untis", r.Untis);
    if (menu.EnableMenuCommand) menu.EnableMenuCommand(IDM_IMPORT_UNTIS, r.Untis);
    flag("flag", "extpostimport", r.ExtPostImport);
    if (r.ExtPostImport && menu.AddExtPostImportMenu) menu.AddExtPostImportMenu();
    if (!r.ExtPostImport && menu.RemoveMenuCommand) menu.RemoveMenuCommand(IDM_EXT_POST_IMPORT);
    flag("flag", "extskemaimport", r.ExtSkemaImport);
    if (r.ExtSkemaImport && menu.AddExtSkemaImportMenu) menu.AddExtSkemaImportMenu();
    if (!r.ExtSkemaImport && menu.RemoveMenuCommand) menu.RemoveMenuCommand(IDM_EXT_SKEMA_IMPORT);

    // One message covers the whole run, however many writes failed. The menus have been changed by
    // then in either case.
    if (!ok) {
        LogPrintf("** Fejl: WriteInstallSettings(): %s kunne ikke skrives\n", gIniFil.c_str());
        ShowMessageF("Fejl", UiIcon::Error, "Installationsoplysningerne kunne ikke gemmes i %s", gIniFil.c_str());
    }
}

// Only decides, from the record, gInsNr and the counts, and changes nothing. Moving the start from
// 20240801 back to 20240701 in an installation numbered 1 or higher sets both Slet and Reorg,
// which turns LukVinduer and Genberegn off.
ApplySteps ChooseApplySteps(const InstallSettingsRec& r, const EgneData& egne)
{
    ApplySteps t;
    const bool egneData = egne.Begivenheder > 0 || egne.Posteringer > 0 || egne.Objekter > 0;
    // Without an earlier start date or an installation number there is no old period to move away
    // from, so new dates alone cause neither deletion nor reorganisation.
    const bool gammelStart = r.GlFraDato != 0 && gInsNr >= 1;
    // A changed number or edition deletes only when there are own data, while an earlier start
    // date deletes regardless of the counts.
    t.Slet = (r.Reorganiser && egneData) || (gammelStart && r.FraDato < r.GlFraDato);
    t.Reorg = gammelStart && (r.FraDato != r.GlFraDato || r.TilDato != r.GlTilDato);
    t.Tidsgitter = r.AntalTimer != r.GlAntalTimer || r.AntalDage != r.GlAntalDage;
    // When only the grid changes, the windows must be closed as a step of their own.
    t.LukVinduer = t.Tidsgitter && !t.Slet && !t.Reorg;
    t.Genberegn = !t.Slet && !t.Reorg && TaelAendret(r);
    return t;
}

void ApplyInstallSettings(InstallSettingsRec& r)
{
    // The data are counted under the number from before the sheet, because gInsNr may already hold
    // the new one.
    const uint8_t ejer = uint8_t(r.Foer.InsNr);
    const EgneData egne{CountOwnEvents(ejer), CountOwnPostings(ejer), CountOwnObjects()};
    // Chosen before the first step runs, because the deletion would change the counts it rests on.
    const ApplySteps t = ChooseApplySteps(r, egne);
    if (t.Slet) {
        LogPrintf("** Info: Installationsoplysningerne er ændret; de lokale data slettes\n");
        // The order matters: an automatic save in progress is waited for, and the windows are
        // closed before the data they show are deleted and loaded again.
        WaitForAutoSave();
        CloseAllWndRepaint();
        SletLokaleData();
        GenindlaesData();
    }
    // Runs after the deletion when both are chosen, so it works on the data as they were loaded
    // again.
    if (t.Reorg) ReorgPeriod(r.FraDato, r.TilDato, uint32_t(TalAf(r.LaasDato)));
    if (t.Tidsgitter) {
        if (t.LukVinduer) {
            CloseAllWnd();
            if (const auto opfrisk = Services<KitWindowServices>().LayoutBroadcastRefresh) opfrisk();
            SendToTarget(UiTarget::Desktop, UM_DESKTOP_RECALC);
        }
        ReadTimeGridSettings();
        const int dage = TidsModeInterval[0].SidsteUgedag;
        // Keeps the current weekday inside a shorter week: if the last day is now 5, a current day
        // of 6 becomes 5.
        SetAktuelUgedag(std::min<int>(TidsModeInterval[0].AktuelUgedag, dage));
    }
    if (t.Genberegn) RecalcAllTally();
}

// OK expects WriteInstallSettings to have run through ApplyPage already, as nothing is saved here.
// Cancel returns before the broadcast, so the windows are not rebuilt.
void EndInstallSettings(bool ok)
{
    if (!ok) {
        CancelInstallSettings();
        return;
    }
    ApplyInstallSettings(gInstallSettings);
    // Sent after the data are in place, so that the windows that receive it rebuild from the new
    // values.
    BroadcastWndMsg(UM_DATA_REBUILD, 0, 0, nullptr);
    if (const auto rude = Services<ShellServices>().RepaintInstallPanes) rude();
}
