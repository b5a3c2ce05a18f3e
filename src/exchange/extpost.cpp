#include "exchange/extpost.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdio>
#include <cstring>
#include <set>
#include <tuple>
#include <unordered_map>

#include "exchange/extimport.h"
#include "kit/wndlist.h"
#include "platform/files.h"
#include "platform/log.h"
#include "platform/messages.h"
#include "platform/services.h"
#include "store/calcfields_rows.h"
#include "store/felter.h"
#include "store/services_shell.h"
#include "store/calendar.h"
#include "store/catalogue.h"
#include "store/changes.h"
#include "store/datalock.h"
#include "store/eventrows.h"
#include "store/events.h"
#include "store/format.h"
#include "store/globals.h"
#include "store/loadsave.h"
#include "store/period.h"
#include "store/postings.h"
#include "store/predicates.h"
#include "store/recfields.h"
#include "store/services_exchange.h"
#include "store/snapshot.h"
#include "store/tablehandles.h"

namespace {

using calc::fAktiNavn;
using calc::fAktiFra;
using calc::fAktiTil;
using calc::fAnfoMeda;
using calc::fAnfoLoebenr;
using calc::fAnfoFra;
using calc::fAnfoTil;
using felt::fAnfoGruppe;
using calc::fMedaInit;

constexpr const char* kFejlTitel = "ExtPost - Fejl";
constexpr const char* kImportTitel = "ExtPost - Import";
constexpr const char* kStreg = " ---------------------------------------------- \n";
constexpr size_t kAktiNoegle = 13;   // characters of an activity name compared
constexpr size_t kMedaNoegle = 5;    // characters of the initials compared

std::string Fmt(const char* fmt, int a)
{
    char b[160];
    std::snprintf(b, sizeof b, fmt, a);
    return b;
}

bool Live(uint8_t status) { return status >= 10 && status <= 29; }

// Bytes up to 32 and '"' at both ends go; then every blank inside.
std::string RensLinje(std::string_view l)
{
    auto kant = [](unsigned char c) { return c <= 32 || c == '"'; };
    size_t a = 0, b = l.size();
    while (a < b && kant(static_cast<unsigned char>(l[a]))) ++a;
    while (b > a && kant(static_cast<unsigned char>(l[b - 1]))) --b;
    std::string ud;
    for (size_t i = a; i < b; ++i)
        if (l[i] != ' ' && l[i] != '\t') ud += l[i];
    return ud;
}

// A whole number of at most ten digits with an optional sign, fitting a long of 32 bits.
bool LaesHeltal(const std::string& s, long* v)
{
    size_t i = 0;
    bool neg = false;
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) neg = s[i++] == '-';
    if (i == s.size() || s.size() - i > 10) return false;
    long long x = 0;
    for (; i < s.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(s[i]))) return false;
        x = x * 10 + (s[i] - '0');
    }
    if (neg) x = -x;
    if (x < INT32_MIN || x > INT32_MAX) return false;
    *v = long(x);
    return true;
}

// Hours with a decimal comma or point, rounded to hundredths (half away from zero) from the
// digits themselves; an empty field is 0. False when it is no number or does not fit.
bool LaesTimer(const std::string& s, int32_t* timer100)
{
    size_t i = 0;
    bool neg = false;
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) neg = s[i++] == '-';
    long long hel = 0, frak = 0;
    int cifre = 0, frakCifre = 0;
    bool komma = false, rund = false;
    for (; i < s.size(); ++i) {
        const char c = s[i];
        if (c == ',' || c == '.') {
            if (komma) return false;
            komma = true;
        } else if (std::isdigit(static_cast<unsigned char>(c))) {
            if (!komma) {
                if (++cifre > 9) return false;
                hel = hel * 10 + (c - '0');
            } else if (frakCifre < 2) {
                frak = frak * 10 + (c - '0');
                ++frakCifre;
            } else if (frakCifre == 2) {
                rund = c >= '5';
                ++frakCifre;
            }
        } else {
            return false;
        }
    }
    while (frakCifre < 2) frak *= 10, ++frakCifre;
    long long v = hel * 100 + frak + (rund ? 1 : 0);
    if (neg) v = -v;
    if (v < INT32_MIN || v > INT32_MAX) return false;
    *timer100 = int32_t(v);
    return true;
}

std::vector<std::string> Del(const std::string& s, char sep)
{
    std::vector<std::string> d;
    size_t a = 0;
    for (size_t b; (b = s.find(sep, a)) != std::string::npos; a = b + 1) d.push_back(s.substr(a, b - a));
    d.push_back(s.substr(a));
    return d;
}

// The key of a name: its first n characters without blanks (the file's lines lose theirs),
// in upper case for initials, in Danish order.
std::string Noegle(std::string_view tekst, size_t n, bool storeBogstaver)
{
    std::string k;
    for (char c : tekst)
        if (c != ' ' && c != '\t' && k.size() < n) k += c;
    if (storeBogstaver) UpperCase1252(k.data(), k.size());
    DanishSortChars(k.data(), k.size());
    return k;
}

// The order of the postings by the keys of one of their texts (nr gives the text's number),
// equal keys in file order. The keys are those of the file's texts, each text once: each
// posting is sorted as its key's rank beside its own number, in one word.
std::vector<uint32_t> OrdenEfter(const std::vector<ExtPostering>& poster, const std::vector<std::string>& noegler,
                                 uint32_t (*nr)(const ExtPostering&))
{
    std::vector<uint32_t> navne(noegler.size());
    for (uint32_t i = 0; i < navne.size(); ++i) navne[i] = i;
    std::sort(navne.begin(), navne.end(), [&](uint32_t a, uint32_t b) { return noegler[a] < noegler[b]; });
    std::vector<uint32_t> rang(noegler.size());
    uint32_t r = 0;
    for (size_t i = 0; i < navne.size(); ++i) {
        if (i > 0 && noegler[navne[i]] != noegler[navne[i - 1]]) ++r;
        rang[navne[i]] = r;
    }
    std::vector<uint64_t> v(poster.size());
    for (size_t i = 0; i < poster.size(); ++i) v[i] = uint64_t(rang[nr(poster[i])]) << 32 | i;
    std::sort(v.begin(), v.end());
    std::vector<uint32_t> orden(v.size());
    for (size_t i = 0; i < v.size(); ++i) orden[i] = uint32_t(v[i]);
    return orden;
}

bool Overlapper(uint32_t fra, uint32_t til, uint32_t pFra, uint32_t pTil) { return fra <= pTil && til >= pFra; }

// The live activities or employments with their keys, sorted by key then record number, so
// the first equal key is the lowest record.
struct Objekt {
    std::string Noegle;
    uint32_t Rec;
    bool operator<(const Objekt& o) const { return std::tie(Noegle, Rec) < std::tie(o.Noegle, o.Rec); }
};

std::vector<Objekt> AktiListe()
{
    std::vector<Objekt> v;
    for (uint32_t r = 1; r < RecAntal(kAkti); ++r) {
        const uint8_t* a = RecOf(kAkti, r);
        if (!a || !Live(RecStatusOf(kAkti, a))) continue;
        v.push_back({Noegle(GetText(a, fAktiNavn), kAktiNoegle, false), r});
    }
    std::sort(v.begin(), v.end());
    return v;
}

std::string_view MedaInit(uint32_t anfo)
{
    const uint8_t* a = RecFra1(kAnfo, anfo);
    const uint8_t* m = a ? RecFra1(kMeda, GetU32(a, fAnfoMeda)) : nullptr;
    return m ? GetText(m, fMedaInit) : std::string_view();
}

std::vector<Objekt> AnfoListe()
{
    std::vector<Objekt> v;
    for (uint32_t r = 1; r < RecAntal(kAnfo); ++r) {
        const uint8_t* a = RecOf(kAnfo, r);
        if (!a || !Live(RecStatusOf(kAnfo, a))) continue;
        v.push_back({Noegle(MedaInit(r), kMedaNoegle, true), r});
    }
    std::sort(v.begin(), v.end());
    return v;
}

// The employments of the staff member of employment `forste` that overlap the import period,
// by Løbenummer, an employment outside the archive moved first when the first is archived.
std::vector<uint32_t> MedaAnsaettelser(const std::vector<Objekt>& anfoListe, size_t pos, uint32_t fra, uint32_t til)
{
    const uint32_t meda = GetU32(RecOf(kAnfo, anfoListe[pos].Rec), fAnfoMeda);
    std::vector<std::pair<uint32_t, uint32_t>> v;   // (Løbenummer, record)
    for (size_t i = pos; i < anfoListe.size() && anfoListe[i].Noegle == anfoListe[pos].Noegle; ++i) {
        const uint8_t* a = RecOf(kAnfo, anfoListe[i].Rec);
        if (GetU32(a, fAnfoMeda) != meda) continue;
        if (!Overlapper(GetU32(a, fAnfoFra), GetU32(a, fAnfoTil), fra, til)) continue;
        v.emplace_back(GetU32(a, fAnfoLoebenr), anfoListe[i].Rec);
    }
    std::sort(v.begin(), v.end());
    std::vector<uint32_t> ud;
    for (const auto& p : v) ud.push_back(p.second);
    auto arkiv = [](uint32_t r) { return (GetU32(RecOf(kAnfo, r), fAnfoGruppe) & 0x80000000u) != 0; };
    if (!ud.empty() && arkiv(ud[0])) {
        const auto it = std::find_if(ud.begin(), ud.end(), [&](uint32_t r) { return !arkiv(r); });
        if (it != ud.end()) std::rotate(ud.begin(), it, it + 1);
    }
    return ud;
}

// The live hour postings of the months of [fra, til] within the planning period that have
// one of the asked keys (activity, employment, date), counted per key; one walk of the months
// whatever the number of keys, each posting looked up by halving in the sorted keys (each key
// held once, in 16 bytes). A posting whose day of month disagrees with its date is left out,
// as the look-up by date would not find it.
using PostNoegle = std::tuple<uint32_t, uint32_t, uint32_t>;
class PostIndeks {
public:
    PostIndeks(std::vector<PostNoegle> noegler, uint32_t fra, uint32_t til) : noegler_(std::move(noegler))
    {
        std::sort(noegler_.begin(), noegler_.end());
        noegler_.erase(std::unique(noegler_.begin(), noegler_.end()), noegler_.end());
        noegler_.shrink_to_fit();
        antal_.assign(noegler_.size(), 0);
        if (noegler_.empty()) return;
        fra = std::max(fra, gFraDato);
        til = std::min(til, gTilDato);
        for (uint32_t md = fra / 100; md <= til / 100; md = (md % 100 == 12) ? md + 89 : md + 1) {
            TabData* tab = TimoakMndTabForDato(md * 100 + 1);
            TimoakRec p;
            for (uint32_t r = 1; tab && LaesTimoakRow(tab, r, &p); ++r)
                if ((p.Status & kSyncIBrug) && !(p.Status & kSyncSlettet) && p.Maaneddag == p.Dato % 100)
                    if (int* n = Find(PostNoegle(uint32_t(p.akti_id), uint32_t(p.anfo_id), uint32_t(p.Dato)))) ++*n;
        }
    }
    // The count of an asked key; null for a key not asked.
    int* Find(const PostNoegle& k)
    {
        const auto it = std::lower_bound(noegler_.begin(), noegler_.end(), k);
        return it != noegler_.end() && *it == k ? &antal_[size_t(it - noegler_.begin())] : nullptr;
    }

private:
    std::vector<PostNoegle> noegler_;
    std::vector<int> antal_;
};

// The keys of the matched postings.
std::vector<PostNoegle> Noegler(const ExtPostFil& fil)
{
    std::vector<PostNoegle> v;
    for (const auto& p : fil.Poster)
        if (p.AktiRec && p.AnfoListe) v.emplace_back(p.AktiRec, fil.ForsteAnfo(p), p.Dato);
    return v;
}

std::string Sammenfald(const ExtPostFil& fil, const ExtPostering& p)
{
    return "Postering fundet på aktivitet,medarbejder,dato : " + fil.Navn(p.Akti) + ", " + fil.Navn(p.Init) + ", " +
           std::to_string(p.Dato) + "\n";
}

}  // namespace

int ExtPostTal::Fejl() const
{
    const int sum =
        PeriodeFejl + ManglerAkti + AktiPeriodeFejl + ManglerMeda + MedaPeriodeFejl + Sammenfald + LinjeFejl;
    return std::min(sum, Poster);
}

ExtPostLog::~ExtPostLog()
{
    if (fil_) std::fclose(fil_);
}

void ExtPostLog::Add(std::string_view s)
{
    if (fil_) std::fwrite(s.data(), 1, s.size(), fil_);
    else Tekst.append(s);
}

bool ExtPostLog::Aabn()
{
    if (fil_) std::fclose(fil_);
    fil_ = OpenFile(Sti, "wb");
    if (!fil_) return false;
    std::fwrite(Tekst.data(), 1, Tekst.size(), fil_);
    Tekst.clear();
    Tekst.shrink_to_fit();
    return std::fflush(fil_) == 0;
}

bool ExtPostLog::Skriv() const
{
    if (fil_) return std::fflush(fil_) == 0 && !std::ferror(fil_);
    return SkrivWholeFile(Sti, Tekst.data(), Tekst.size());
}

namespace {

// The lines of a postings file as its bytes come, each made a posting (or counted and logged
// as refused) as it ends; of a line only what a line may hold is kept.
class PostLinjer {
public:
    PostLinjer(ExtPostFil& fil, ExtPostLog& log) : fil_(fil), log_(log) {}
    void Bytes(std::string_view b)
    {
        while (!b.empty()) {
            const size_t nl = b.find('\n');
            const std::string_view del = b.substr(0, nl);
            lgd_ += del.size();
            // One character past the limit and a CR may still make a line that is taken.
            if (linje_.size() < kExtPostMaxLinje + 2)
                linje_.append(del.substr(0, std::min(del.size(), kExtPostMaxLinje + 2 - linje_.size())));
            if (nl == std::string_view::npos) return;
            Linje();
            b.remove_prefix(nl + 1);
        }
    }
    // The end of the bytes: a last line without its line end is a line when it has characters.
    void Slut()
    {
        if (lgd_ > 0) Linje();
    }

private:
    void Linje();
    uint32_t Navn(const std::string& t)
    {
        const auto [it, ny] = navnNr_.emplace(t, uint32_t(fil_.Navne.size()));
        if (ny) fil_.Navne.push_back(t);
        return it->second;
    }

    ExtPostFil& fil_;
    ExtPostLog& log_;
    std::unordered_map<std::string, uint32_t> navnNr_{{std::string(), 0}};
    int nr_ = 0;
    std::string linje_;
    size_t lgd_ = 0;
};

void PostLinjer::Linje()
{
    const size_t lgd = lgd_;
    const std::string raa = std::move(linje_);
    linje_.clear();
    lgd_ = 0;
    const int nr = ++nr_;
    if (lgd > kExtPostMaxLinje + 1) {   // one CR allowed beyond the limit
        ++fil_.LinjeFejl;
        log_.Add("Linje " + std::to_string(nr) + " er for lang og springes over\n");
        return;
    }
    const std::string l = RensLinje(raa);
    if (!l.empty() && l[0] == '\'') return;
    std::string lav = l;
    for (char& c : lav) c = char(std::tolower(static_cast<unsigned char>(c)));
    if (lav.compare(0, 7, "karvnr=") == 0) {
        if (fil_.HarTop) return;
        fil_.HarTop = true;
        const auto dele = Del(lav, ';');
        auto tal = [&](size_t i, const char* navn, bool* har, long* v) {
            const size_t n = std::strlen(navn);
            if (i < dele.size() && dele[i].compare(0, n, navn) == 0) *har = LaesHeltal(dele[i].substr(n), v);
        };
        tal(0, "karvnr=", &fil_.HarNr, &fil_.KarvNr);
        tal(1, "aar=", &fil_.HarAar, &fil_.Aar);
        tal(2, "maaned=", &fil_.HarMaaned, &fil_.Maaned);
        return;
    }
    const auto dele = Del(l, ';');
    ExtPostering p;
    p.Linje = nr;
    static const std::string kTom;
    const std::string& init = dele.size() > 0 ? dele[0] : kTom;
    const std::string& akti = dele.size() > 1 ? dele[1] : kTom;
    long dato = 0;
    const bool datoOk = dele.size() <= 2 || dele[2].empty() || (LaesHeltal(dele[2], &dato) && dato >= 0);
    const bool timerOk = dele.size() <= 3 || LaesTimer(dele[3], &p.Timer100);
    if (!datoOk || !timerOk || init.size() > kExtPostMaxTekst || akti.size() > kExtPostMaxTekst) {
        ++fil_.LinjeFejl;
        log_.Add("Linje " + std::to_string(nr) + " kan ikke læses og springes over : ");
        log_.Add(l.substr(0, 80));
        log_.Add("\n");
        return;
    }
    p.Dato = uint32_t(dato);
    p.Init = Navn(init);
    p.Akti = Navn(akti);
    fil_.Poster.push_back(p);
}

}  // namespace

ExtPostFil ExtPostLaesFil(std::string_view data, ExtPostLog& log)
{
    ExtPostFil fil;
    // Room for one posting per line, taken at once.
    fil.Poster.reserve(size_t(std::count(data.begin(), data.end(), '\n')) + 1);
    PostLinjer linjer(fil, log);
    linjer.Bytes(data);
    linjer.Slut();
    return fil;
}

bool ExtPostLaesFil(const std::string& sti, ExtPostFil* fil, ExtPostLog& log)
{
    *fil = ExtPostFil{};
    FILE* f = OpenFile(sti, "rb");
    if (!f) return false;
    // The lines are counted first, so the postings take their room at once.
    std::vector<char> buf(size_t(1) << 16);
    size_t linjer = 1, n;
    while ((n = std::fread(buf.data(), 1, buf.size(), f)) > 0) linjer += size_t(std::count(buf.data(), buf.data() + n, '\n'));
    bool ok = !std::ferror(f) && std::fseek(f, 0, SEEK_SET) == 0;
    if (ok) {
        fil->Poster.reserve(linjer);
        PostLinjer l(*fil, log);
        while ((n = std::fread(buf.data(), 1, buf.size(), f)) > 0) l.Bytes(std::string_view(buf.data(), n));
        ok = !std::ferror(f);
        l.Slut();
    }
    std::fclose(f);
    return ok;
}

void ExtPostPeriode(const ExtPostFil& fil, uint32_t* fra, uint32_t* til)
{
    if (!fil.HarAar && !fil.HarMaaned) {
        *fra = gFraDato;
        *til = gTilDato;
        return;
    }
    const long aar = fil.HarAar ? fil.Aar : 0, md = fil.HarMaaned ? fil.Maaned : 0;
    if (aar < 1 || aar > 9999 || md < 0 || md > 99) {
        *fra = *til = 0;
        return;
    }
    const uint32_t maaned = uint32_t(aar * 100 + md);
    *fra = maaned * 100 + 1;
    *til = (md >= 1 && md <= 12) ? LastDayOfMonth(maaned) : 0;
}

bool ExtPostCheckHeader(const ExtPostFil& fil, UiWnd)
{
    if (!fil.HarNr || fil.KarvNr != gInsNr) {
        std::string t = Fmt("Importfilens installationsnr (%d) passer ikke til denne KARV", fil.HarNr ? int(fil.KarvNr) : 0);
        t += Fmt(" (%d).", gInsNr);
        if (!fil.HarNr)
            t += "\nKontroller om der er en top linie i filen.\nTop linien skal have syntaksen: "
                 "KarvNr=99;Aar=åååå;Maaned=mm;AnsvarsNr=999";
        ShowMessage(kFejlTitel, t.c_str(), UiIcon::Warning);
        return false;
    }
    uint32_t fra, til;
    ExtPostPeriode(fil, &fra, &til);
    if (!IsValidDate(fra) || !IsValidDate(til) || fra >= til) {
        ShowMessage(kFejlTitel, "Månednr er ikke valid.", UiIcon::Warning);
        return false;
    }
    if (fra < gFraDato || til > gTilDato) {
        ShowMessage(kFejlTitel, "Måned ligger helt eller delvist uden for KARV-skemaets periode.", UiIcon::Warning);
        return false;
    }
    return true;
}

ExtPostTal ExtPostMatch(ExtPostFil& fil, uint32_t fra, uint32_t til, ExtPostLog& log)
{
    ExtPostTal t;
    t.Poster = int(fil.Poster.size()) + fil.LinjeFejl;
    t.LinjeFejl = fil.LinjeFejl;
    auto& poster = fil.Poster;
    for (auto& p : poster) {
        p.AktiRec = 0;
        p.AnfoListe = 0;
    }
    fil.AnfoLister.assign(1, std::vector<uint32_t>());
    auto iPeriode = [&](const ExtPostering& p) { return IsValidDate(p.Dato) && p.Dato >= fra && p.Dato <= til; };

    // Dates outside the import period
    for (const auto& p : poster) {
        if (iPeriode(p)) continue;
        ++t.PeriodeFejl;
        char b[120];
        std::snprintf(b, sizeof b, "Postering udenfor periode : %u-%u, Postdato: %u\n", fra, til, p.Dato);
        log.Add(b);
    }

    // Activities: the postings in the order of their activity texts against the activities
    // (the keys are made once per text of the file)
    std::vector<std::string> noegle(fil.Navne.size());
    for (size_t n = 0; n < noegle.size(); ++n) noegle[n] = Noegle(fil.Navne[n], kAktiNoegle, false);
    std::vector<uint32_t> orden = OrdenEfter(poster, noegle, [](const ExtPostering& p) { return p.Akti; });
    const std::vector<Objekt> aktier = AktiListe();
    size_t j = 0;
    // Each message is logged once for a run of postings with the same text.
    uint32_t sidstMangler = 0, sidstPeriode = 0;
    bool harMangler = false, harPeriode = false;
    for (const uint32_t i : orden) {
        ExtPostering& p = poster[i];
        const std::string& k = noegle[p.Akti];
        while (j < aktier.size() && aktier[j].Noegle < k) ++j;
        if (j == aktier.size() || aktier[j].Noegle != k) {
            ++t.ManglerAkti;
            if (!harMangler || p.Akti != sidstMangler) log.Add("Aktivitet mangler : " + fil.Navn(p.Akti) + "\n");
            harMangler = true;
            sidstMangler = p.Akti;
            continue;
        }
        const uint8_t* a = RecOf(kAkti, aktier[j].Rec);
        const uint32_t aFra = GetU32(a, fAktiFra), aTil = GetU32(a, fAktiTil);
        if (!Overlapper(aFra, aTil, fra, til) || p.Dato < aFra || p.Dato > aTil) {
            ++t.AktiPeriodeFejl;
            if (!harPeriode || p.Akti != sidstPeriode) {
                char b[80];
                std::snprintf(b, sizeof b, ", Postdato: %u\n", p.Dato);
                log.Add("Udenfor aktivitetens periode : " + fil.Navn(p.Akti) + b);
            }
            harPeriode = true;
            sidstPeriode = p.Akti;
            continue;
        }
        if (iPeriode(p)) p.AktiRec = aktier[j].Rec;
    }

    // Staff: the postings in the order of their initials against the employments
    for (size_t n = 0; n < noegle.size(); ++n) noegle[n] = Noegle(fil.Navne[n], kMedaNoegle, true);
    orden = OrdenEfter(poster, noegle, [](const ExtPostering& p) { return p.Init; });
    const std::vector<Objekt> anfoer = AnfoListe();
    j = 0;
    harMangler = harPeriode = false;
    std::set<std::string> flere;
    size_t cacheNr = SIZE_MAX;
    uint32_t cache = 0;
    for (const uint32_t i : orden) {
        ExtPostering& p = poster[i];
        const std::string& k = noegle[p.Init];
        while (j < anfoer.size() && anfoer[j].Noegle < k) ++j;
        if (j == anfoer.size() || anfoer[j].Noegle != k) {
            ++t.ManglerMeda;
            if (!harMangler || p.Init != sidstMangler)
                log.Add("Medarbejder/Ansættelsesforhold mangler : " + fil.Navn(p.Init) + "\n");
            harMangler = true;
            sidstMangler = p.Init;
            continue;
        }
        // The staff member is that of the first employment with the key: its employments are
        // looked up once per key, however many postings carry it.
        if (j != cacheNr) {
            cacheNr = j;
            std::vector<uint32_t> liste = MedaAnsaettelser(anfoer, j, fra, til);
            cache = liste.empty() ? 0 : uint32_t(fil.AnfoLister.size());
            if (cache) fil.AnfoLister.push_back(std::move(liste));
        }
        p.AnfoListe = cache;
        if (!p.AnfoListe) {
            ++t.MedaPeriodeFejl;
            if (!harPeriode || p.Init != sidstPeriode)
                log.Add("Udenfor medarbejderens/ansættelsesforholdets periode : " + fil.Navn(p.Init) + "\n");
            harPeriode = true;
            sidstPeriode = p.Init;
            continue;
        }
        // Staff members with several employments, once each
        if (fil.Anfo(p).size() > 1 && flere.insert(k).second) {
            ++t.FlereAnfo;
            log.Add("Flere ansættelsesforhold er fundet - følgende bruges : " + fil.Navn(p.Init) + " , " +
                    std::to_string(GetU32(RecOf(kAnfo, fil.ForsteAnfo(p)), fAnfoLoebenr)) + "\n");
        }
    }

    // Postings already there
    PostIndeks idx(Noegler(fil), fra, til);
    for (const auto& p : poster) {
        if (!p.AktiRec || !p.AnfoListe) continue;
        const int* antal = idx.Find({p.AktiRec, fil.ForsteAnfo(p), p.Dato});
        for (int n = 0; antal && n < *antal; ++n) {
            ++t.Sammenfald;
            log.Add(Sammenfald(fil, p));
        }
    }
    return t;
}

namespace {

// The first and last date of the matched postings (UINT32_MAX and 0 when there are none).
void MatchetePeriode(const ExtPostFil& fil, uint32_t* fra, uint32_t* til)
{
    *fra = UINT32_MAX;
    *til = 0;
    for (const auto& p : fil.Poster)
        if (p.AktiRec && p.AnfoListe) *fra = std::min(*fra, p.Dato), *til = std::max(*til, p.Dato);
}

}  // namespace

std::vector<TabelRef> ExtPostTabeller(const ExtPostFil& fil)
{
    uint32_t fra, til;
    MatchetePeriode(fil, &fra, &til);
    std::vector<TabelRef> v = TimoakTabeller(fra, til);
    v.emplace_back(&gTabData_aakrel, &gTabDef_aakrel);
    return v;
}

int ExtPostIndlaes(ExtPostFil& fil, ExtPostLog& log)
{
    DataLock laas;
    // The postings go into the months of their dates and their pairs into aakrel; the tallies
    // booked on the way are counted again on a failure.
    TabelSnapshot foer(ExtPostTabeller(fil));
    if (!foer.Ok()) {
        log.Add("** FEJL: Der er ikke hukommelse nok til importen\n");
        ShowMessage(kFejlTitel, "Der er ikke hukommelse nok til importen.\nIntet er indlæst.", UiIcon::Error);
        return -1;
    }
    const auto aendringTal = gAendringTal;
    const int dataAendret = gDataAendret;
    // A failure half way: the tables as before, the tallies booked on the way counted again
    // from them, a log line and a box.
    auto tilbage = [&](const std::string& logLinje, const char* tekst) {
        foer.SaetTilbage();
        gAendringTal = aendringTal;
        gDataAendret = dataAendret;
        RecalcAllTally();
        log.Add("** FEJL: " + logLinje + "; intet er indlæst\n");
        ShowMessage(kFejlTitel, (std::string(tekst) + "\nIntet er indlæst.").c_str(), UiIcon::Error);
        return -1;
    };
    uint32_t fra, til;
    MatchetePeriode(fil, &fra, &til);
    PostIndeks idx(Noegler(fil), fra, til);
    std::set<std::pair<uint32_t, uint32_t>> par;   // (employment, activity)
    int antal = 0;
    for (const auto& p : fil.Poster) {
        if (IsAktiStar(p.AktiRec) && IsMedaStar(fil.ForsteAnfo(p))) continue;
        if (!p.AktiRec || !p.AnfoListe || p.Dato < gFraDato || p.Dato > gTilDato) continue;
        const uint32_t anfo = fil.ForsteAnfo(p);
        const uint8_t* a = RecOf(kAkti, p.AktiRec);
        const uint8_t* m = RecOf(kAnfo, anfo);
        if (p.Dato < GetU32(a, fAktiFra) || p.Dato > GetU32(a, fAktiTil) || p.Dato < GetU32(m, fAnfoFra) ||
            p.Dato > GetU32(m, fAnfoTil))
            continue;
        int* findes = idx.Find({p.AktiRec, anfo, p.Dato});
        if (*findes) {
            log.Add(Sammenfald(fil, p));
            continue;
        }
        const bool fejl = gExtPostFejlVedPost > 0 && antal + 1 == gExtPostFejlVedPost;
        if (fejl || !AddNewPosting(p.Dato, p.AktiRec, anfo, p.Timer100, 0))
            return tilbage("Posteringen i linje " + std::to_string(p.Linje) + " kunne ikke tilføjes",
                           "En postering kunne ikke tilføjes (der er ikke plads i tabellen).");
        *findes = 1;
        par.insert({anfo, p.AktiRec});
        ++antal;
    }
    if (!TilfoejAakrelPar(20, std::vector<std::pair<uint32_t, uint32_t>>(par.begin(), par.end())))
        return tilbage("Relationen mellem aktivitet og medarbejder kunne ikke udvides",
                       "Relationen mellem aktivitet og medarbejder kunne ikke udvides.");
    SorterAakrel();
    return antal;
}

std::string ExtPostOversigt(const ExtPostTal& t, const std::string& logSti)
{
    std::string s = Fmt("Der er undersøgt %d postering(er)\n", t.Poster);
    s += Fmt("Der er konstateret %d mangler/periodefejl\n", t.Fejl());
    s += "Se nedenfor for detaljer: \n\n";
    s += "   Antal\n";
    s += "   posteringer\tResultat\n";
    s += kStreg;
    s += Fmt("       %6d\t\tIndlæses i KARV\n", t.Indlaeses());
    s += Fmt("       %6d\t\tFejl Aktivitet\n", t.ManglerAkti + t.AktiPeriodeFejl);
    s += Fmt("       %6d\t\tFejl Medarbejder\n", t.ManglerMeda + t.MedaPeriodeFejl);
    if (t.PeriodeFejl) s += Fmt("       %6d\t\tPosteringer med periode fejl\n", t.PeriodeFejl);
    if (t.Sammenfald) s += Fmt("       %6d\t\tPostsammenfald fundet\n", t.Sammenfald);
    if (t.FlereAnfo) {
        s += kStreg;
        s += Fmt("       %6d\t\tMedarbejdere med flere ansættelsesforhold\n", t.FlereAnfo);
    }
    s += "\nDetaljer om fejl/mangler kan ses i\n  " + logSti + "\n\n";
    s += "Ønsker du at fortsætte ?";
    return s;
}

std::string ExtPostResultat(const ExtPostTal& t, bool indlaest)
{
    std::string s = Fmt("\n\nDer er behandlet %d postering(er)\n", t.Poster);
    s += Fmt("Der er konstateret %d mangler/periodefejl\n", t.Fejl());
    s += "Se nedenfor for detaljer: \n\n";
    s += "   Antal\n";
    s += "   posteringer\tResultat\n";
    s += kStreg;
    s += Fmt("       %6d\t", t.Indlaeses());
    s += indlaest ? "Indlæst i KARV\n" : "Indlæses i KARV\n";
    s += Fmt("       %6d\tFejl Aktivitet\n", t.ManglerAkti + t.AktiPeriodeFejl);
    s += Fmt("       %6d\tFejl Medarbejder\n", t.ManglerMeda + t.MedaPeriodeFejl);
    if (t.PeriodeFejl) s += Fmt("       %6d\tPosteringer med periode fejl\n", t.PeriodeFejl);
    if (t.Sammenfald) s += Fmt("       %6d\tPostsammenfald fundet\n", t.Sammenfald);
    if (t.FlereAnfo) {
        s += kStreg;
        s += Fmt("       %6d\tMedarbejdere med flere ansættelsesforhold\n", t.FlereAnfo);
    }
    return s;
}

void ExtPostImportStart(UiWnd parent)
{
    const UiAnswer svar = AskUser("ExtPost-import",
                                  "Extern Post indlæsning.\n\nDer kan importeres månedvis, og måneden hentes fra top "
                                  "linien i filen.\nHvis toplinien ikke indholder år og måned, så er det KARV "
                                  "perioden der gælder.",
                                  UiButtons::OkCancel, UiIcon::Info);
    if (svar == UiAnswer::Ok) ExtPostImport(parent);
}

void ExtPostImport(UiWnd parent)
{
    ExtImportValg valg;
    valg.Sektion = "ExtPost";
    valg.Titel = "Åben extern post fil";
    valg.Filter = "ExtPost fil (*.txt)\0*.txt\0";
    valg.FejlTitel = kFejlTitel;
    valg.FejlTekst = "ExtPost filen ikke fundet.\nTjek om du har angivet en korrekt sti.\nEller navngivet filen korrekt.";
    LaesExtImportSettings(&valg);
    const auto dialog = Services<ExchangeServices>().ExtImportDialog;
    if (!dialog || !dialog(&valg)) return;

    // The log
    ExtPostLog log;
    log.Sti = gDataSti + "log\\ExtPost.log";
    log.Add("Logfil:\n" + log.Sti + "\n\n");
    if (!log.Aabn()) {
        ShowMessage(kFejlTitel, "Importen kan ikke fortsætte,\n da \\log\\ExtPost.log ikke kunne oprettes !",
                    UiIcon::Warning);
        return;
    }
    // The file
    ExtPostFil fil;
    if (!ExtPostLaesFil(valg.Fil(), &fil, log)) {
        ShowMessage(kFejlTitel, valg.FejlTekst, UiIcon::Warning);
        log.Skriv();
        return;
    }
    // The top line
    if (!ExtPostCheckHeader(fil, parent)) {
        log.Skriv();
        return;
    }
    uint32_t fra, til;
    ExtPostPeriode(fil, &fra, &til);
    // 4.-5. match and the summary
    const ExtPostTal t = ExtPostMatch(fil, fra, til, log);
    bool indlaest = false;
    const std::string oversigt = ExtPostOversigt(t, log.Sti);
    if (AskUserDefault(kImportTitel, oversigt.c_str(), UiButtons::YesNo, UiIcon::Warning, UiAnswer::No) ==
            UiAnswer::Yes &&
        AskUserDefault(kImportTitel, "ExtPost-filen er nu klar til import.\nØnsker du at importere nu ?\n",
                       UiButtons::YesNo, UiIcon::Warning, UiAnswer::No) == UiAnswer::Yes) {
        // The import
        indlaest = ExtPostIndlaes(fil, log) >= 0;
        CountExportChanges();
    }
    // 7.-8. the result, the windows, the log shown
    log.Add(ExtPostResultat(t, indlaest));
    BroadcastWndMsg(UM_DATA_REBUILD, 0, 0, nullptr);
    log.Skriv();
    if (const auto vis = Services<ShellServices>().ShowLogFile) vis("Extern post import log!", "ExtPost.log");
}
