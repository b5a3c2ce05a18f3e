#include "exchange/extmatch.h"

#include <algorithm>
#include <cstring>
#include <numeric>
#include <string>

#include "planning/plansort.h"
#include "platform/helpers.h"
#include "store/calendar.h"
#include "store/catalogue.h"
#include "store/format.h"
#include "store/period.h"
#include "store/recfields.h"
#include "store/tablehandles.h"

namespace {

const Felt fAktiNavn{&gTabDef_akti, "Aktivitet"};
const Felt fAktiFra{&gTabDef_akti, "Fradato"};
const Felt fAktiTil{&gTabDef_akti, "Tildato"};
const Felt fAktiRisy{&gTabDef_akti, "risy_id"};
const Felt fAnfoMeda{&gTabDef_anfo, "meda_id"};
const Felt fAnfoLoebenr{&gTabDef_anfo, "Løbenummer"};
const Felt fAnfoFra{&gTabDef_anfo, "Fradato"};
const Felt fAnfoTil{&gTabDef_anfo, "Tildato"};
const Felt fAnfoGruppe{&gTabDef_anfo, "Gruppe"};
const Felt fMedaInit{&gTabDef_meda, "Initialer"};
const Felt fLokaNr{&gTabDef_loka, "Lokalenr"};
const Felt fLokaFra{&gTabDef_loka, "Fradato"};
const Felt fLokaTil{&gTabDef_loka, "Tildato"};
const Felt fSkphAkti{&gTabDef_skph, "akti_id"};
const Felt fSkphSkfa{&gTabDef_skph, "skfa_id"};
const Felt fSkfaFag{&gTabDef_skfa, "Skolefag"};
const Felt fSkfaNiveau{&gTabDef_skfa, "Niveau"};
const Felt fSkfaBeteg{&gTabDef_skfa, "Betegnelse"};
const Felt fRisyStart{&gTabDef_risy, "Starttid"};

bool Levende(const Tabel& t, const uint8_t* rec)
{
    const uint8_t s = RecStatusOf(t, rec);
    return s >= 10 && s <= 29;
}

// The live records of a table in record order.
std::vector<uint32_t> LevendeRecs(const Tabel& t)
{
    std::vector<uint32_t> v;
    const uint32_t n = RecAntal(t);
    if (n < 2) return v;
    for (uint32_t r = 1; r < n; ++r)
        if (const uint8_t* rec = RecOf(t, r); rec && Levende(t, rec)) v.push_back(r);
    return v;
}

// A name as its comparison key: the first w characters, zero-filled, in Danish sort order.
void NavnNoegle(char* ud, std::string_view navn, size_t w)
{
    std::memset(ud, 0, w);
    size_t n = std::min(navn.size(), w);
    if (const void* nul = std::memchr(navn.data(), 0, n)) n = size_t(static_cast<const char*>(nul) - navn.data());
    std::memcpy(ud, navn.data(), n);
    DanishSortChars(ud, w);
}

std::string_view Tekst(const Tabel& t, uint32_t r, const Felt& f)
{
    const uint8_t* rec = RecFra1(t, r);
    return rec ? GetText(rec, f) : std::string_view();
}

std::string_view Initialer(uint32_t anfo)
{
    const uint8_t* a = RecFra1(kAnfo, anfo);
    return a ? Tekst(kMeda, GetU32(a, fAnfoMeda), fMedaInit) : std::string_view();
}

// Sorts the list's records by their names' keys, equal keys by record number.
void ByggListe(ImportObjListe* l, const std::vector<uint32_t>& recs, size_t w,
               std::string_view (*navn)(uint32_t))
{
    std::vector<char> keys(recs.size() * w);
    for (size_t i = 0; i < recs.size(); ++i) NavnNoegle(&keys[i * w], navn(recs[i]), w);
    std::vector<size_t> orden(recs.size());
    std::iota(orden.begin(), orden.end(), size_t(0));
    std::stable_sort(orden.begin(), orden.end(),
                     [&](size_t a, size_t b) { return std::memcmp(&keys[a * w], &keys[b * w], w) < 0; });
    l->keySize = w;
    l->recs.resize(recs.size());
    l->keys.resize(keys.size());
    for (size_t i = 0; i < orden.size(); ++i) {
        l->recs[i] = recs[orden[i]];
        std::memcpy(&l->keys[i * w], &keys[orden[i] * w], w);
    }
}

// Two subject keys of a skph record: "%-20s/%s " and "%-20s/%s%c" over 27 characters.
void FagNoegle(char* ud, const char* format, std::string_view klasse, std::string_view fag, char niveau, bool lang)
{
    char buf[160];
    const std::string k(klasse), f(fag);
    if (lang) std::snprintf(buf, sizeof buf, format, k.c_str(), f.c_str(), niveau);
    else std::snprintf(buf, sizeof buf, format, k.c_str(), f.c_str());
    NavnNoegle(ud, buf, kImportFagNoegle);
}

void SorterFagNoegler(std::vector<char>* keys, std::vector<uint32_t>* pos)
{
    const size_t w = kImportFagNoegle, n = pos->size();
    std::vector<size_t> orden(n);
    std::iota(orden.begin(), orden.end(), size_t(0));
    std::stable_sort(orden.begin(), orden.end(),
                     [&](size_t a, size_t b) { return std::memcmp(&(*keys)[a * w], &(*keys)[b * w], w) < 0; });
    std::vector<char> k2(keys->size());
    std::vector<uint32_t> p2(n);
    for (size_t i = 0; i < n; ++i) {
        std::memcpy(&k2[i * w], &(*keys)[orden[i] * w], w);
        p2[i] = (*pos)[orden[i]];
    }
    *keys = std::move(k2);
    *pos = std::move(p2);
}

// The first position of a key in a sorted key array; n when none.
size_t FindNoegle(const std::vector<char>& keys, size_t w, size_t n, const char* key)
{
    size_t lo = 0, hi = n;
    while (lo < hi) {
        const size_t mid = lo + (hi - lo) / 2;
        if (std::memcmp(&keys[mid * w], key, w) < 0) lo = mid + 1;
        else hi = mid;
    }
    return lo < n && std::memcmp(&keys[lo * w], key, w) == 0 ? lo : n;
}

// Whether a record's period holds first ... last (a Tildato of 0 sets no end).
bool Daekker(uint32_t fra, uint32_t tilRec, uint32_t foerste, uint32_t sidste)
{
    return fra <= foerste && (tilRec == 0 || tilRec >= sidste);
}
bool Rammer(uint32_t fra, uint32_t tilRec, uint32_t foerste, uint32_t sidste)
{
    return !(fra > sidste || (tilRec != 0 && tilRec < foerste));
}

// Log lines of one check: each name once per run of equal names, never an empty one.
class LogLinje {
public:
    LogLinje(FILE* log, const char* forstavelse) : log_(log), pre_(forstavelse) {}
    void Skriv(const std::string& navn)
    {
        if (navn.empty() || navn == sidst_) return;
        sidst_ = navn;
        if (log_) std::fprintf(log_, "%s%s\n", pre_, navn.c_str());
    }

private:
    FILE* log_;
    const char* pre_;
    std::string sidst_;
};

bool KortFag(const char* fag) { return std::strlen(fag) <= 5; }

}  // namespace

size_t ImportObjListe::Find(const char* navn) const
{
    char k[kExtTekstSlot];
    NavnNoegle(k, navn, keySize);
    return FindNoegle(keys, keySize, recs.size(), k);
}

bool ImportObjListe::KeyEqual(size_t pos, const char* navn) const
{
    if (pos >= recs.size()) return false;
    char k[kExtTekstSlot];
    NavnNoegle(k, navn, keySize);
    return std::memcmp(&keys[pos * keySize], k, keySize) == 0;
}

void BygImportObjTabs(ImportObjTabs* t)
{
    *t = ImportObjTabs{};
    ByggListe(&t->akti, LevendeRecs(kAkti), kImportAktiBredde,
              [](uint32_t r) { return Tekst(kAkti, r, fAktiNavn); });
    ByggListe(&t->anfo, LevendeRecs(kAnfo), kImportInitBredde, Initialer);
    ByggListe(&t->loka, LevendeRecs(kLoka), kImportLokaBredde,
              [](uint32_t r) { return Tekst(kLoka, r, fLokaNr); });
    t->skfa = LevendeRecs(kSkfa);
    t->skph = LevendeRecs(kSkph);
    SortSkphObjTab(t->skph.data(), t->skph.size());

    const size_t w = kImportFagNoegle, n = t->skph.size();
    t->skphKortKeys.assign(n * w, 0);
    t->skphLangKeys.assign(n * w, 0);
    t->skphKortPos.resize(n);
    t->skphLangPos.resize(n);
    for (size_t i = 0; i < n; ++i) {
        const uint8_t* skph = RecOf(kSkph, t->skph[i]);
        const uint32_t skfa = GetU32(skph, fSkphSkfa);
        const std::string_view akti = Tekst(kAkti, GetU32(skph, fSkphAkti), fAktiNavn);
        const std::string_view fag = Tekst(kSkfa, skfa, fSkfaFag);
        const uint8_t* fagRec = RecFra1(kSkfa, skfa);
        const char niveau = fagRec ? GetChar(fagRec, fSkfaNiveau) : '\0';
        FagNoegle(&t->skphKortKeys[i * w], "%-20s/%s ", akti, fag, 0, false);
        FagNoegle(&t->skphLangKeys[i * w], "%-20s/%s%c", akti, fag, niveau, true);
        t->skphKortPos[i] = t->skphLangPos[i] = uint32_t(i);
    }
    SorterFagNoegler(&t->skphKortKeys, &t->skphKortPos);
    SorterFagNoegler(&t->skphLangKeys, &t->skphLangPos);
}

namespace {

// Sorts the row numbers 1..n by their keys (zero-filled to the longest, each followed by the
// row number, so equal keys keep file order).
std::vector<uint32_t> SorterRaekker(const ExtRaekker& rows, std::string (*noegle)(const ExtRaekker&, const UntisSkemaRec&))
{
    const size_t n = rows.size() - 1;
    std::vector<std::string> tekster(n + 1);
    size_t w = 1;
    for (size_t i = 1; i <= n; ++i) {
        tekster[i] = noegle(rows, rows[i]);
        w = std::max(w, tekster[i].size());
    }
    const size_t size = w + 4;
    std::vector<uint8_t> keys((n + 1) * size, 0);
    std::vector<uint32_t> recs(n);
    for (size_t i = 1; i <= n; ++i) {
        char* k = reinterpret_cast<char*>(&keys[i * size]);
        std::memcpy(k, tekster[i].data(), tekster[i].size());
        DanishSortChars(k, w);
        for (int b = 0; b < 4; ++b) keys[i * size + w + size_t(b)] = uint8_t(i >> (24 - 8 * b));
        recs[i - 1] = uint32_t(i);
    }
    // The same order SortIndexTab gives (the keys are all different), sorted by the first eight
    // key bytes held beside each row number first: the sort then walks memory in order.
    struct Post {
        uint64_t start;
        uint32_t rk;
    };
    std::vector<Post> poster(n);
    for (size_t i = 1; i <= n; ++i) {
        uint64_t v = 0;
        for (size_t b = 0; b < 8; ++b) v = (v << 8) | (b < size ? keys[i * size + b] : 0);
        poster[i - 1] = Post{v, uint32_t(i)};
    }
    std::sort(poster.begin(), poster.end(), [&](const Post& x, const Post& y) {
        if (x.start != y.start) return x.start < y.start;
        return std::memcmp(&keys[x.rk * size], &keys[y.rk * size], size) < 0;
    });
    for (size_t i = 0; i < n; ++i) recs[i] = poster[i].rk;
    return recs;
}

// "%-20s/%s" of class and subject, with a blank after a subject of at most 5 characters.
std::string FagRaekkeTekst(const ExtRaekker& rows, const UntisSkemaRec& r)
{
    char buf[2 * kExtTekstSlot + 32];
    std::snprintf(buf, sizeof buf, KortFag(rows.Tekst(r.Fag)) ? "%-20s/%s " : "%-20s/%s", rows.Tekst(r.Klasse), rows.Tekst(r.Fag));
    return buf;
}

}  // namespace

void BuildImportSortTabs(const ExtRaekker& rows, ImportSortTabs* t)
{
    *t = ImportSortTabs{};
    if (rows.size() < 2) return;
    t->klasse = SorterRaekker(rows, [](const ExtRaekker& rows, const UntisSkemaRec& r) {
        char buf[2 * kExtTekstSlot + 32];
        std::snprintf(buf, sizeof buf, "%-20s%02u%02u", rows.Tekst(r.Klasse), r.Dag, r.Lektion);
        return std::string(buf);
    });
    t->anfo = SorterRaekker(rows, [](const ExtRaekker& rows, const UntisSkemaRec& r) { return std::string(rows.Tekst(r.Initialer)); });
    t->skph = SorterRaekker(rows, FagRaekkeTekst);
    t->loka = SorterRaekker(rows, [](const ExtRaekker& rows, const UntisSkemaRec& r) { return std::string(rows.Tekst(r.Lokale)); });
}

uint32_t FindImportAnfo(const ImportObjTabs& obj, const char* initialer, std::vector<uint32_t>* anfo, uint32_t fra,
                        uint32_t til, size_t pos)
{
    anfo->clear();
    for (size_t p = pos; obj.anfo.KeyEqual(p, initialer); ++p) {
        const uint8_t* a = RecOf(kAnfo, obj.anfo.recs[p]);
        if (a && Daekker(GetU32(a, fAnfoFra), GetU32(a, fAnfoTil), fra, til)) anfo->push_back(obj.anfo.recs[p]);
    }
    if (anfo->size() > 1) {
        std::stable_sort(anfo->begin(), anfo->end(), [](uint32_t x, uint32_t y) {
            return std::string(Tekst(kAnfo, x, fAnfoLoebenr)) < std::string(Tekst(kAnfo, y, fAnfoLoebenr));
        });
        const auto arkiv = [](uint32_t r) { return (GetU32(RecOf(kAnfo, r), fAnfoGruppe) & 0x80000000u) != 0; };
        if (arkiv((*anfo)[0]))
            for (size_t i = 1; i < anfo->size(); ++i)
                if (!arkiv((*anfo)[i])) {
                    std::swap((*anfo)[0], (*anfo)[i]);
                    break;
                }
    }
    return uint32_t(anfo->size());
}

void CheckImportRecs(ImportTaellere* tael, const ImportObjTabs& obj, const ExtRaekker& rows,
                     const ImportSortTabs& sort, KarvSkema* ks, uint32_t fra, uint32_t til, FILE* log)
{
    if (rows.empty()) {
        ks->assign(1, KarvSkemaRec{});
        return;
    }
    const size_t n = rows.size() - 1;
    ks->assign(n + 1, KarvSkemaRec{});

    // The look-ups do not depend on the order of the rows: they are made in file order, and the
    // passes in the orders of the checks (which count, log and carry dates from row to row)
    // read only these compact results.
    constexpr uint32_t kIngen = UINT32_MAX;
    enum : uint8_t { kIkkeSet, kMangler, kUdenfor, kFundet };
    std::vector<uint32_t> aktiPos(n + 1, kIngen), dato(n + 1), dag(n + 1), foersteDato(n + 1, 0);
    std::vector<uint8_t> lokaRes(n + 1, kIkkeSet), anfoRes(n + 1, kIkkeSet), harSkph(n + 1, 0);
    const size_t w = kImportFagNoegle, antalSkph = obj.skph.size();
    for (size_t i = 1; i <= n; ++i) {
        const UntisSkemaRec& r = rows[i];
        KarvSkemaRec& k = (*ks)[i];
        dato[i] = r.Dato;
        dag[i] = r.Dag;
        if (!obj.akti.recs.empty()) {
            const size_t pos = obj.akti.Find(rows.Tekst(r.Klasse));
            if (pos < obj.akti.recs.size()) aktiPos[i] = uint32_t(pos);
        }
        if (!obj.loka.recs.empty()) {
            const size_t pos = obj.loka.Find(rows.Tekst(r.Lokale));
            if (pos == obj.loka.recs.size()) {
                lokaRes[i] = kMangler;
            } else {
                const uint8_t* l = RecOf(kLoka, obj.loka.recs[pos]);
                if (Daekker(GetU32(l, fLokaFra), GetU32(l, fLokaTil), fra, til)) {
                    lokaRes[i] = kFundet;
                    k.loka = obj.loka.recs[pos];
                } else {
                    lokaRes[i] = kUdenfor;
                }
            }
        }
        if (!obj.anfo.recs.empty()) {
            const size_t pos = obj.anfo.Find(rows.Tekst(r.Initialer));
            if (pos == obj.anfo.recs.size()) anfoRes[i] = kMangler;
            else anfoRes[i] = FindImportAnfo(obj, rows.Tekst(r.Initialer), &k.anfo_id, fra, til, pos) ? kFundet : kUdenfor;
        }
        // Subjects on team: every live record whose key equals the row's, in list order.
        char key[kImportFagNoegle];
        const bool kort = KortFag(rows.Tekst(r.Fag));
        NavnNoegle(key, FagRaekkeTekst(rows, r), w);
        const std::vector<char>& keys = kort ? obj.skphKortKeys : obj.skphLangKeys;
        const std::vector<uint32_t>& posTab = kort ? obj.skphKortPos : obj.skphLangPos;
        for (size_t p = FindNoegle(keys, w, antalSkph, key); p < antalSkph && std::memcmp(&keys[p * w], key, w) == 0; ++p)
            k.skph_id.push_back(obj.skph[posTab[p]]);
        harSkph[i] = !k.skph_id.empty();
    }

    // Activities, by class, day and lesson.
    std::vector<uint32_t> akti(n + 1, 0);
    {
        uint32_t d1 = fra, d2 = til;
        LogLinje mangler(log, "Klasse mangler : "), udenfor(log, "Udenfor klasses periode : ");
        const auto periodeFejl = [&](uint32_t x, uint32_t y) {
            ++tael->UdenforPeriode;
            if (log) std::fprintf(log, "Skema udenfor KARV periode : %u - %u\n", x, y);
        };
        for (uint32_t i : sort.klasse) {
            if (dato[i]) {
                if (!IsValidDate(dato[i])) {
                    periodeFejl(dato[i], dato[i]);
                    continue;
                }
                d1 = d2 = dato[i];
            }
            if (gFraDato > d1 || gTilDato < d2) {
                periodeFejl(d1, d2);
                continue;
            }
            if (obj.akti.recs.empty()) continue;
            if (aktiPos[i] == kIngen) {
                ++tael->ManglerAkti;
                mangler.Skriv(rows.Tekst(rows[i].Klasse));
                continue;
            }
            uint32_t foerste = dato[i], sidste = dato[i];
            if (!dato[i]) {
                if (dag[i] == 0 || dag[i] > kExtMaksCyklusDag) {
                    periodeFejl(d1, d2);
                    continue;
                }
                foerste = CyklusDato(d1, dag[i]);
                sidste = WeekDayToDate(WeekOfDate(d2), int(CyklusDag(dag[i])));
                if (foerste == 0 || sidste == 0) {
                    periodeFejl(d1, d2);
                    continue;
                }
            }
            const uint32_t rec = obj.akti.recs[aktiPos[i]];
            const uint8_t* a = RecOf(kAkti, rec);
            if (!Rammer(GetU32(a, fAktiFra), GetU32(a, fAktiTil), foerste, sidste)) {
                ++tael->UdenforAkti;
                udenfor.Skriv(rows.Tekst(rows[i].Klasse));
                continue;
            }
            akti[i] = rec;
            if (!dato[i]) foersteDato[i] = foerste;
        }
    }

    // Rooms, staff and subjects: counted and logged in their orders.
    {
        LogLinje mangler(log, "Lokale mangler : "), udenfor(log, "Udenfor lokalets periode : ");
        for (uint32_t i : sort.loka) {
            if (lokaRes[i] == kMangler) {
                ++tael->ManglerLoka;
                mangler.Skriv(rows.Tekst(rows[i].Lokale));
            } else if (lokaRes[i] == kUdenfor) {
                ++tael->UdenforLoka;
                udenfor.Skriv(rows.Tekst(rows[i].Lokale));
            }
        }
    }
    {
        LogLinje mangler(log, "Medarbejder/Ansættelsesforhold mangler : "),
            udenfor(log, "Udenfor medarbejderens/ansættelsesforholdets periode : ");
        for (uint32_t i : sort.anfo) {
            if (anfoRes[i] == kMangler) {
                ++tael->ManglerMeda;
                mangler.Skriv(rows.Tekst(rows[i].Initialer));
            } else if (anfoRes[i] == kUdenfor) {
                ++tael->UdenforMeda;
                udenfor.Skriv(rows.Tekst(rows[i].Initialer));
            }
        }
    }
    {
        LogLinje mangler(log, "Skolefag på Hold mangler : ");
        for (uint32_t i : sort.skph)
            if (!harSkph[i] && akti[i]) {
                ++tael->ManglerSkph;
                mangler.Skriv(std::string(rows.Tekst(rows[i].Klasse)) + "/" + rows.Tekst(rows[i].Fag));
            }
    }

    for (size_t i = 1; i <= n; ++i) {
        const UntisSkemaRec& r = rows[i];
        KarvSkemaRec& k = (*ks)[i];
        k.akti = akti[i];
        k.Dato = r.Dato ? r.Dato : foersteDato[i];
        k.Uge = r.Uge;
        k.Dag = r.Dag;
        k.Lektion = r.Lektion;
        k.BegNr = r.BegNr;
        k.Starttid = r.Starttid;
        k.Sluttid = r.Sluttid;
        k.StdLektioner = r.StdLektioner;
        if (k.Dag == 0) {
            int wd = 0;
            DateToWeek(k.Dato, nullptr, &wd);
            k.Dag = uint32_t(wd);
        }
    }
}

uint32_t CheckImportRingetid(const KarvSkema& ks, const ImportSortTabs& sort, const ExtRaekker& rows, FILE* log)
{
    uint32_t antal = 0;
    std::string sidst;
    bool skrevet = false;
    for (uint32_t i : sort.klasse) {
        const KarvSkemaRec& k = ks[i];
        if (!k.akti) continue;
        const uint8_t* a = RecOf(kAkti, k.akti);
        const uint8_t* risy = a ? RecFra1(kRisy, GetU32(a, fAktiRisy)) : nullptr;
        const uint32_t lek = rows[i].Lektion;
        if (risy && lek >= 1 && lek <= kImportMaksLektion && RdU32(risy + fRisyStart.Offset() + 4 * (lek - 1)) != 0)
            continue;
        ++antal;
        if (!skrevet || sidst != rows.Tekst(rows[i].Klasse)) {
            skrevet = true;
            sidst = rows.Tekst(rows[i].Klasse);
            if (log) std::fprintf(log, "Ringetid på klasse mangler : %s - %u\n", rows.Tekst(rows[i].Klasse), lek);
        }
    }
    return antal;
}

uint32_t LogFlereAnfo(const ImportSortTabs& sort, FILE* log, const ExtRaekker& rows, const KarvSkema& ks)
{
    uint32_t antal = 0;
    std::string sidst;
    for (uint32_t i : sort.anfo) {
        if (ks[i].anfo_id.size() <= 1 || sidst == rows.Tekst(rows[i].Initialer)) continue;
        sidst = rows.Tekst(rows[i].Initialer);
        ++antal;
        if (log)
            std::fprintf(log, "Flere ansættelsesforhold er fundet - følgende bruges : %s - %s\n", rows.Tekst(rows[i].Initialer),
                         std::string(Tekst(kAnfo, ks[i].anfo_id[0], fAnfoLoebenr)).c_str());
    }
    return antal;
}

uint32_t LogFlereSkolefag(FILE* log, const KarvSkema& ks, const ExtRaekker& rows, const ImportSortTabs& sort)
{
    uint32_t antal = 0;
    std::string sidst;
    for (uint32_t i : sort.skph) {
        if (ks[i].skph_id.size() <= 1) continue;
        const std::string tekst = std::string(rows.Tekst(rows[i].Klasse)) + "/" + rows.Tekst(rows[i].Fag);
        if (sidst == tekst) continue;
        sidst = tekst;
        ++antal;
        if (!log) continue;
        const uint8_t* skph = RecOf(kSkph, ks[i].skph_id[0]);
        const uint8_t* skfa = skph ? RecFra1(kSkfa, GetU32(skph, fSkphSkfa)) : nullptr;
        const char niveau = skfa ? GetChar(skfa, fSkfaNiveau) : ' ';
        const std::string beteg = skfa ? std::string(GetText(skfa, fSkfaBeteg)) : std::string();
        std::fprintf(log, "Flere skolefag er fundet på aktivitet: %s - følgende bruges : %s - %c,%s\n",
                     rows.Tekst(rows[i].Klasse), rows.Tekst(rows[i].Fag), niveau ? niveau : ' ', beteg.c_str());
    }
    return antal;
}
