/*
 * Handles five special sections of an import: clearing other installations' data, writing
 * settings, keeping a message, and producing two log files. Each reader consumes its section from
 * the shared ImportLaeser and returns the line that ended it, or "" when the input ran out, so the
 * import can go on from there. The readers are registered by name during static initialisation.
 * Results stay in global tables, settings and message variables, while the restore report turns
 * error lines into readable text by looking up rows and master data.
 */
#include "exchange/importextra.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/files.h"
#include "platform/text_fold.h"
#include "store/services_shell.h"
#include "store/calendar.h"
#include "store/catalogue.h"
#include "store/eventrows.h"
#include "store/globals.h"
#include "store/recfields.h"
#include "store/services_timetable.h"
#include "store/settingkeys.h"
#include "store/tabdata.h"
#include "store/tablehandles.h"

ImportExtraRec gImportExtra;

namespace {

bool ImportextraErSektionsLinje(const std::string& l) { return !l.empty() && (l[0] == '@' || l[0] == '#'); }

// The lines of a section, each passed to fn, until the line that ends it.
template <class Fn>
std::string ImportextraHverLinje(ImportLaeser& laeser, Fn fn)
{
    std::string l;
    while (laeser.Naeste(l)) {
        // The ending line is returned, not passed to fn. It is never empty, so "" can only mean
        // end of input.
        if (ImportextraErSektionsLinje(l)) return l;
        fn(l);
    }
    return "";
}

Tabel Tab(const char* navn)
{
    Tabel t{nullptr, nullptr};
    // Both pointers are null on failure, so callers need to test only def before they use data.
    if (FindTabByName(navn, &t.def, &t.data) != 0) return {nullptr, nullptr};
    return t;
}

// Frees the records of a table for which frigiv(record) holds, from record 1.
template <class Fn>
void FrigivHvor(const Tabel& t, Fn frigiv)
{
    if (!t.def || !t.data->pbTab) return;
    // wRecCnt is an exclusive bound and record 0 is skipped, so a count of 0 or 1 means nothing to
    // do. Records with status 0 are already free and never reach frigiv.
    for (uint32_t n = 1; n < t.data->wRecCnt; ++n)
        if (const uint8_t* r = GetRec(t.data, n, t.def); r && RecStatusOf(t, r) != 0 && frigiv(r)) ClearRec(n, t.def, t.data);
}

void Toem(const char* navn)
{
    if (const Tabel t = Tab(navn); t.def) ResetTab(t.data, false, t.def);
}

// Statuses of the master data after the data of other installations were cleared: 30, 39,
// 130-139 and 230 become free, 32-38 one higher.
void AeldStatus(const char* navn)
{
    const Tabel t = Tab(navn);
    if (!t.def || !t.data->pbTab || t.data->wRecCnt < 2) return;
    for (uint32_t n = 0; n < t.data->wRecCnt; ++n) {
        const uint8_t s = GetRecStatus(t.data, n, t.def);
        if (s == 30 || s == 39 || (s >= 130 && s <= 139) || s == 230) {
            SetRecStatus(n, t.def, t.data, 0);
            // FoersteLedig ends as the lowest free record, with 0 taken as not set. If it is 0 and
            // records 5 and 9 are freed, 5 is stored and 9 leaves it alone.
            if (n < t.data->FoersteLedig || t.data->FoersteLedig == 0) t.data->FoersteLedig = n;
        } else if (s >= 32 && s <= 38) {
            // One step per run: 38 becomes 39, which the next run frees. A record at 32 that
            // nothing else touches is thus freed by the eighth run.
            SetRecStatus(n, t.def, t.data, uint8_t(s + 1));
        }
    }
}

const Felt kAktivitet{&gTabDef_akti, "Aktivitet"};
const Felt kSkolefag{&gTabDef_skfa, "Skolefag"};
const Felt kBetegnelse{&gTabDef_skfa, "Betegnelse"};
const Felt kLokalenr{&gTabDef_loka, "Lokalenr"};
const Felt kInitialer{&gTabDef_meda, "Initialer"};
const Felt kAnfoMeda{&gTabDef_anfo, "meda_id"};

// A text field of record rec (from 1) of a table; "" when there is no such record.
std::string Tekst(TabDef* def, TabData* data, uint32_t rec, const Felt& f)
{
    const uint8_t* r = RecFra1(Tabel{def, data}, rec);
    return r ? std::string(GetText(r, f)) : std::string();
}

std::string Aktivitet(uint32_t akti) { return Tekst(&gTabDef_akti, &gTabData_akti, akti, kAktivitet); }
std::string ImportextraLokalenr(uint32_t loka) { return Tekst(&gTabDef_loka, &gTabData_loka, loka, kLokalenr); }

std::string ImportextraInitialer(uint32_t anfo)
{
    const uint8_t* r = RecFra1(kAnfo, anfo);
    // Goes in two steps, from the anfo record to its meda_id and from there to the initials. A
    // missing record in either step gives "".
    return r ? Tekst(&gTabDef_meda, &gTabData_meda, GetU32(r, kAnfoMeda), kInitialer) : std::string();
}

std::string Fejltekst(char art, int kode)
{
    std::string t;
    // The service function may be unset, and it may return an empty text; both end in the general
    // message. The report passes 'F' for timetable errors and 'B' for postings.
    if (const auto st = Services<TimetableServices>().StatusText) t = st(art, kode);
    return t.empty() ? std::string("Ukendt fejl!") : t;
}

// The values of an error line after its letter, separated by ','.
std::vector<long long> Vaerdier(const std::string& l)
{
    std::vector<long long> v;
    size_t pos = 1;
    // The bound includes l.size() so that a trailing comma still gives a last value. "S1," yields
    // 1 and 0, and an empty field between commas also yields 0, which keeps the later positions
    // right.
    while (pos <= l.size()) {
        const size_t slut = l.find(',', pos);
        v.push_back(std::strtoll(l.c_str() + pos, nullptr, 10));
        if (slut == std::string::npos) break;
        pos = slut + 1;
    }
    return v;
}

long long Vaerdi(const std::vector<long long>& v, size_t i) { return i < v.size() ? v[i] : 0; }

void Tilfoej(std::string& liste, const std::string& s)
{
    if (!liste.empty()) liste += ',';
    liste += s;
}

// The restore report's state between its lines.
struct Rapport {
    FILE* f;
    long long forrigeKode = -1;
    long long forrigeObjekt = -1;
};

// Values 0 and 1 choose the week table, 2 is the head row, 3 the error code and 6 the object. When
// the row cannot be found the line is still written, with zeros and empty fields, so the error
// itself is not lost.
void SkemaFejlLinje(Rapport& rp, const std::string& l)
{
    const std::vector<long long> v = Vaerdier(l);
    const long long kode = Vaerdi(v, 3), objekt = Vaerdi(v, 6);
    uint32_t dato = 0, start = 0, slut = 0;
    std::string akti, fag, meda, loka;
    TabData* uge = ImportLagerTab(ImportLager::Skemabeg, Vaerdi(v, 0), Vaerdi(v, 1));
    const long long hoved = Vaerdi(v, 2);
    SkeRec r;
    // The row number is checked while still 64 bits wide, because the cast to uint32_t could wrap
    // a bad number round to another row.
    if (ImportRaekkeFindes(uge, hoved) && LaesSkeRow(uge, uint32_t(hoved), &r)) {
        // The week is passed as one number: 2024 and 7 give 202407.
        dato = WeekDayToDate(uint32_t(Vaerdi(v, 0) * 100 + Vaerdi(v, 1)), r.Dag);
        start = r.Starttid;
        slut = r.Sluttid;
        if (r.skfa_id)
            fag = Tekst(&gTabDef_skfa, &gTabData_skfa, r.skfa_id, kSkolefag) + " " +
                  Tekst(&gTabDef_skfa, &gTabData_skfa, r.skfa_id, kBetegnelse);
        // The loop reads into the same r, so date, times and subject must be taken from the head
        // row first. It gathers the head row and the rows right after it whose Forste points back
        // to it. With head 10 and rows 11 and 12 having Forste 10, a row 13 with another Forste
        // ends the list.
        for (uint32_t n = uint32_t(hoved); LaesSkeRow(uge, n, &r) && (n == uint32_t(hoved) || r.Forste == uint32_t(hoved)); ++n) {
            if (r.akti_id) Tilfoej(akti, Aktivitet(r.akti_id));
            if (r.anfo_id) Tilfoej(meda, ImportextraInitialer(r.anfo_id));
            if (r.loka_id) Tilfoej(loka, ImportextraLokalenr(r.loka_id));
        }
    }
    if (kode != rp.forrigeKode || objekt != rp.forrigeObjekt)
        std::fprintf(rp.f, "Skema fejl %i, objekt %i: %s\n", int(kode), int(objekt), Fejltekst('F', int(kode)).c_str());
    rp.forrigeKode = kode;
    rp.forrigeObjekt = objekt;
    std::fprintf(rp.f, "%i,%i,%i;%s;%s;%s;%s;\n", int(dato), int(start), int(slut), akti.c_str(), fag.c_str(),
                 meda.c_str(), loka.c_str());
}

void PostFejlLinje(Rapport& rp, const std::string& l)
{
    const std::vector<long long> v = Vaerdier(l);
    const long long aar = Vaerdi(v, 0), md = Vaerdi(v, 1), rec = Vaerdi(v, 2), kode = Vaerdi(v, 3);
    // Vaerdi gives 0 for a missing value, so incomplete lines stop here.
    if (aar == 0 || md == 0 || rec == 0) return;
    TabData* tab = ImportLagerTab(ImportLager::Timoak, aar, md);
    TimoakRec p;
    // A posting that cannot be read is left out before the heading is considered, so no heading is
    // printed on its behalf.
    if (!ImportRaekkeFindes(tab, rec) || !LaesTimoakRow(tab, uint32_t(rec), &p)) return;
    if (kode != rp.forrigeKode) std::fprintf(rp.f, "Post fejl %i : %s\n", int(kode), Fejltekst('B', int(kode)).c_str());
    rp.forrigeKode = kode;
    // GenfejlTimer ends its text with ';', which is why the format has none after the last field.
    std::fprintf(rp.f, "%i;%s;%s;%s\n", int(p.Dato), Aktivitet(p.akti_id).c_str(),
                 ImportextraInitialer(p.anfo_id).c_str(), GenfejlTimer(p.Timer).c_str());
}

std::string Smaa(const std::string& s)
{
    std::string r = s;
    // The cast keeps bytes above 127 from becoming negative where char is signed.
    for (char& c : r) c = char(FoldCase1252(static_cast<unsigned char>(c)));
    return r;
}

// Refuses empty names, control characters, DEL and square brackets. Bytes from 128 up pass, so
// Danish letters in Windows-1252 are allowed.
bool GyldigtNavn(const std::string& s)
{
    if (s.empty()) return false;
    for (unsigned char c : s)
        if (c < 32 || c == 127 || c == '[' || c == ']') return false;
    return true;
}

// The settings an import may change, read anew as at start-up.
void LaesImportIndstillingerIgen()
{
    gSammenfaldsInterval = SettingInt("global", "sammenfaldsinterval");
    gNiveauFag = SettingInt("global", "niveaufag");
    const std::string norm = SettingText("global", "checkminutnorm");
    // Only the first character counts, with its case folded; an empty setting gives '\0'.
    gCheckMinutNorm = norm.empty() ? '\0' : char(FoldCase1252(static_cast<unsigned char>(norm[0])));
    gStandardLektionsLaengde = SettingInt("tider", "standardlektionslengde");
}

// The comma expression lets a void call initialise a constant, so registration happens without
// anyone calling it. What SaetImportAfsnitLaeser stores into must therefore be usable during
// static initialisation.
[[maybe_unused]] const bool kLaesereSat = (SaetSaerligeAfsnitLaesere(), true);

}  // namespace

// Some tables are emptied whole, others lose only records picked by status or owner, and master
// data only has its statuses moved on. That last step makes the call non-repeatable: a second run
// moves the statuses one step further.
void FjernFremmedeData()
{
    // FrigivHvor hands over only the record, so the lambda carries its own table handle for the
    // status lookup. The status sought here is 10, not 30 as in the tables below.
    FrigivHvor(Tab("elvrel"), [t = Tab("elvrel")](const uint8_t* r) { return RecStatusOf(t, r) == 10; });
    FjernFremmedeBegivenhederOgPosteringer();
    FrigivHvor(Tab("aakrel"), [t = Tab("aakrel")](const uint8_t* r) { return RecStatusOf(t, r) == 30; });
    for (auto& aar : UdplatimMndTab)
        for (TabData& md : aar) {
            // The whole allocation is zeroed, not just the rows in use, and the buffer is kept.
            if (md.pbTab && md.AllocAntal) std::memset(md.pbTab, 0, size_t(md.AllocAntal) * sizeof(UdplatimRec));
            md.wRecCnt = 0;
            md.FoersteLedig = 0;
        }
    Toem("buftim");
    for (const char* navn : {"budt", "miak"}) {
        const Tabel t = Tab(navn);
        FrigivHvor(t, [t](const uint8_t* r) { return RecStatusOf(t, r) == 30; });
        // Must follow the freeing, since only then are the records at the end free.
        if (t.def) TrimFreeTail(t.def, t.data);
    }
    for (const char* navn : {"normjust", "fagfordl", "pers", "akpl", "mvsh", "frit"}) Toem(navn);
    for (const char* navn : {"ffpertab", "fftaltab", "ffgrund", "ffpp", "ffpgrel", "ffpg"}) {
        const Tabel t = Tab(navn);
        // Looked up once per table. A negative index turns the owner test off, leaving status 30
        // as the only reason to free a record.
        const int ejer = t.def ? FindFieldByName(t.def, "Ejer") : -1;
        FrigivHvor(t, [t, ejer](const uint8_t* r) {
            return RecStatusOf(t, r) == 30 || (ejer >= 0 && *FieldPtr(r, t.def, ejer) != uint8_t(gInsNr));
        });
    }
    if (const Tabel t = Tab("arbejdstid"); t.def) ResetTab(t.data, false, t.def);
    for (const char* navn : {"meda", "anfo", "ansk", "akti", "loka"}) AeldStatus(navn);
    gFremmedImport = true;
}

// The clearing runs as soon as the section is met, before its first line is read, and the lines
// themselves are discarded. It has its own loop because "!FEJL" must also end this section, which
// ImportextraHverLinje would pass on as content.
std::string LaesFremmedAfsnit(ImportLaeser& laeser, const std::string&, char, ImportStatus*)
{
    FjernFremmedeData();
    std::string l;
    while (laeser.Naeste(l))
        if (ImportextraErSektionsLinje(l) || l == "!FEJL") return l;
    return "";
}

std::string InifilVaerdi(const std::string& noegle, const std::string& vaerdi)
{
    int d = 0, m = 0, y = 0;
    // Turns day-month-year into a sortable number: "5-3-2024" becomes "20240305". Values that do
    // not give three numbers, and all other keys, pass unchanged.
    if (EqualNoCase1252(noegle, "B069_Afrunding") && std::sscanf(vaerdi.c_str(), "%d-%d-%d", &d, &m, &y) == 3) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%d%02d%02d", y, m, d);
        return buf;
    }
    return vaerdi;
}

std::string LaesInifilAfsnit(ImportLaeser& laeser, const std::string&, char, ImportStatus*)
{
    FILE* log = laeser.Log();
    const std::string slut = ImportextraHverLinje(laeser, [&](const std::string& l) {
        if (l.size() < 2) return;
        std::vector<std::string> dele;
        size_t pos = 0;
        for (;;) {
            // Both '.' and '=' separate parts, so "global.niveaufag=3" gives section, key and
            // value.
            const size_t s = l.find_first_of(".=", pos);
            dele.push_back(l.substr(pos, s == std::string::npos ? std::string::npos : s - pos));
            if (s == std::string::npos) break;
            pos = s + 1;
        }
        if (dele.size() < 3) {
            if (laeser.LogFejlLinje("indstillingslinjer med for få dele")) {
                laeser.LogSted();
                std::fprintf(log, "Indstillingslinjen har for få dele og er sprunget over: %s\n", l.c_str());
            }
            return;
        }
        // Names are folded before the checks, so the protection test sees the same spelling that
        // is later written.
        const std::string sektion = Smaa(dele[0]), noegle = Smaa(dele[1]);
        const std::string vaerdi = InifilVaerdi(dele[1], dele[2]);
        const char* afvist = nullptr;
        if (!GyldigtNavn(sektion) || !GyldigtNavn(noegle))
            afvist = "ugyldigt navn";
        else if (IsProtectedSettingKey(sektion.c_str(), noegle.c_str()))
            afvist = "beskyttet indstilling";
        // Log lines must use this text and not vaerdi, as SettingValueForLog decides how a value
        // may be shown.
        const std::string vist = SettingValueForLog(sektion.c_str(), noegle.c_str(), vaerdi);
        if (afvist) {
            if (laeser.LogFejlLinje(std::string("afviste indstillinger: ") + afvist)) {
                laeser.LogSted();
                std::fprintf(log, "Indstilling afvist (%s): [%s] %s=%s\n", afvist, sektion.c_str(), noegle.c_str(), vist.c_str());
            }
            return;
        }
        if (log) std::fprintf(log, "Indstilling skrevet: [%s] %s=%s\n", sektion.c_str(), noegle.c_str(), vist.c_str());
        ImportSkrivIndstilling(sektion, noegle, vaerdi);
    });
    // The global copies are renewed through a callback, not directly here. It is handed over even
    // when no setting was accepted.
    VedImportCommit(LaesImportIndstillingerIgen);
    return slut;
}

std::string LaesMessageAfsnit(ImportLaeser& laeser, const std::string&, char, ImportStatus*)
{
    std::string tekst;
    // Raa() belongs to the line just read, so it has to be fetched inside the callback. An empty
    // section gives an empty message that still counts as read.
    const std::string slut = ImportextraHverLinje(laeser, [&](const std::string&) { tekst += laeser.Raa() + "\n"; });
    gImportBesked = tekst;
    gImportBeskedLaest = true;
    return slut;
}

std::string GenfejlTimer(int32_t h)
{
    // Widened before negation because the lowest int32_t has no positive counterpart. The sign is
    // printed separately since a / 100 loses it for small amounts: -5 gives "-0,05;" and -1250
    // gives "-12,50;".
    const long long a = h < 0 ? -static_cast<long long>(h) : h;
    char buf[40];
    std::snprintf(buf, sizeof buf, "%s%lld,%02lld;", h < 0 ? "-" : "", a / 100, a % 100);
    return buf;
}

std::string LaesGenfejlAfsnit(ImportLaeser& laeser, const std::string&, char, ImportStatus* st)
{
    CreateFolder(gDataSti + "log");
    FILE* f = OpenFile(gDataSti + "log/genfejl.log", "wb");
    // Without a log file the section must still be read to its end, or the caller would not get
    // the next section line.
    if (!f) return ImportextraHverLinje(laeser, [](const std::string&) {});
    int lokaleBeg = 0, lokalePost = 0;
    if (FILE* exp = OpenFile(gDataSti + "data/exp.dat", "rb")) {
        // Only the seventh and tenth fields are stored; the starred ones are skipped and not
        // counted, so a full header returns 2. Both counts stay 0 when the file is missing.
        if (std::fscanf(exp, "%*c;%*c;%*d;%*d;%*d;%*d;%d;%*d;%*d;%d", &lokaleBeg, &lokalePost) != 2) {
            // A header cut short keeps what was read before it.
        }
        std::fclose(exp);
    }
    std::fprintf(f, "Denne logfil er genereret, fordi skemaet er blevet gendannet.\n");
    std::fprintf(f, "Årsagen til gendannelsen kan være at:\n");
    std::fprintf(f, " antal skema i voka er : %d, antal skema på pc'en er : %d\n", int(st ? st->CentralBeg : 0), lokaleBeg);
    std::fprintf(f, " antal poster i voka er: %d, antal poster på pc'en er: %d\n\n", int(st ? st->CentralPost : 0), lokalePost);
    std::fprintf(f, "Fejllinie syntaks for skemabegivenhed.\n");
    std::fprintf(f, "Dato,Starttid,Sluttid;Akti,...;Skfa;Meda,...;Loka,...;\n");
    std::fprintf(f, "Fejllinie syntaks for postering.\n");
    std::fprintf(f, "Dato;Akti;Meda;Timer;\n\n");
    std::fprintf(f, "Følgende skemabegivenheder / timeposter kunne IKKE behandles i VOKA.\n");
    std::fprintf(f, "%s\n", std::string(71, '-').c_str());
    // One state serves both kinds of line, in the order they arrive.
    Rapport rp{f};
    const std::string slut = ImportextraHverLinje(laeser, [&](const std::string& l) {
        // Guards l[0] below. Lines starting with anything but 'S' or 'T' are dropped.
        if (l.empty()) return;
        if (l[0] == 'S') SkemaFejlLinje(rp, l);
        else if (l[0] == 'T') PostFejlLinje(rp, l);
    });
    std::fclose(f);
    if (const auto layout = Services<ShellServices>().LayoutStatusBar) layout();
    return slut;
}

std::string LaesLogfilAfsnit(ImportLaeser& laeser, const std::string&, char, ImportStatus*)
{
    CreateFolder(gDataSti + "log");
    FILE* f = OpenFile(gDataSti + "log/logsrv.txt", "wb");
    const std::string slut = ImportextraHverLinje(laeser, [&](const std::string& l) {
        // The test sits inside the callback so that the section is consumed even when the file
        // could not be opened.
        if (f) std::fprintf(f, "%s\n", l.c_str());
    });
    if (f) std::fclose(f);
    return slut;
}

void SaetSaerligeAfsnitLaesere()
{
    SaetImportAfsnitLaeser("fremmed", LaesFremmedAfsnit);
    SaetImportAfsnitLaeser("inifil", LaesInifilAfsnit);
    SaetImportAfsnitLaeser("message", LaesMessageAfsnit);
    SaetImportAfsnitLaeser("genfejl", LaesGenfejlAfsnit);
    SaetImportAfsnitLaeser("logfil", LaesLogfilAfsnit);
}
