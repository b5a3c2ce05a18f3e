/*
 * Sorts absence by type codes and Sls codes, and works out the minutes and the rule code for a
 * staff row on an activity. BuildSpecielTab fills SpecielTab from the hjpakt rows, and several
 * role questions read it together with the role's own type. Their answers are packed in one word
 * per role and kept per thread while a tally rebuild runs. BegTimeRegel joins two halves,
 * TimeRegelForAkti for the activity and TimeRegelForAnfo for the employment and role, so that a
 * caller can prepare either half once and reuse it. An optional TimeRegelHusk carries look-ups
 * from call to call.
 */
#include "store/absence.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

#include "platform/threads.h"
#include "store/calcfields_rows.h"
#include "store/felter.h"
#include "store/staffperiods.h"
#include "store/catalogue.h"
#include "store/hours.h"
#include "store/recfields.h"
#include "store/slskoder.h"
#include "store/sort.h"
#include "store/tablehandles.h"
#include "store/tallies.h"
#include "store/avs.h"
#include "store/rolleforslag.h"

SpecielTilstand gSpeciel;

namespace {

// Raised when the table is freed. Answers kept under another number are thrown away, so code that
// changes SpecielTab must go through FreeSpecielTab or raise this too.
uint64_t& gSpecielUdgave = gSpeciel.Udgave;

const Felt fAktiId{&gTabDef_akti, "id"};
using calc::fAktiType;
const Felt fAktiLoty{&gTabDef_akti, "loty_id"};
const Felt fAktiUdgr{&gTabDef_akti, "udgr_id"};
using calc::fAktiFra;
using calc::fAktiTil;
const Felt fLotyKode{&gTabDef_loty, "Aktivitetstype"};
using felt::fLotyEakt;
const Felt fEaktKode{&gTabDef_eakt, "Aktivitetstype"};
const Felt fRolRolle{&gTabDef_skemarol, "Rolle"};
const Felt fRolTyp{&gTabDef_skemarol, "skemrtyp_id"};
using felt::fRolCheck;
const Felt fRolGenererer{&gTabDef_skemarol, "Genererer_timeposter"};
using felt::fRolLoty;
const Felt fRolFrty{&gTabDef_skemarol, "frty_id"};
const Felt fRolTekst{&gTabDef_skemarol, "Rolletype_tekst"};
const Felt fTypRolletype{&gTabDef_skemrtyp, "Rolletype"};
const Felt fFrtyLoty{&gTabDef_frty, "loty_id"};
const Felt fFrtySls{&gTabDef_frty, "Sls_årsagskode"};
const Felt fHjAnfo{&gTabDef_hjpakt, "anfo_id"};
const Felt fHjAkti{&gTabDef_hjpakt, "akti_id"};
const Felt fHjFra{&gTabDef_hjpakt, "Gyldig_fra"};
const Felt fHjTil{&gTabDef_hjpakt, "Gyldig_til"};
const Felt fHjLoty{&gTabDef_hjpakt, "loty_id"};
const Felt fAnskRegulering{&gTabDef_ansk, "Minutnorm_regulering"};
const Felt fAftalopLaengde{&gTabDef_aftalop, "Standardlektionslængde"};

bool OneOf(std::string_view kode, std::initializer_list<std::string_view> koder)
{
    return std::find(koder.begin(), koder.end(), kode) != koder.end();
}

// A type code of at most four characters packed with its length into one number, so that the
// code classes below are tested with integer compares (every event row asks several of them);
// a longer code packs to a value no class holds.
constexpr uint64_t Pakket(std::string_view k)
{
    // All ones lies beyond what four characters can give, as the length part is at most 4 << 32.
    if (k.size() > 4) return ~uint64_t{0};
    // The length sits above the four character bytes: "AF" gives 0x200004641, with 'A' in the
    // lowest byte.
    uint64_t v = uint64_t(k.size()) << 32;
    for (size_t i = 0; i < k.size(); ++i) v |= uint64_t(static_cast<unsigned char>(k[i])) << (8 * i);
    return v;
}

template <size_t N>
bool EnAf(std::string_view kode, const uint64_t (&koder)[N])
{
    const uint64_t v = Pakket(kode);
    for (const uint64_t k : koder)
        if (k == v) return true;
    return false;
}

// The classes are packed at compile time and matched by exact spelling, so "af" is not "AF". A
// code of more than four characters must not be put in them: it would pack to the all-ones value
// and match every longer code.
constexpr uint64_t kKoderAfspadsering[] = {Pakket("AF"), Pakket("A9"), Pakket("13af"), Pakket("16af")};
constexpr uint64_t kKoderOmsorg[] = {Pakket("O"), Pakket("O1"), Pakket("O2"), Pakket("BN"), Pakket("21om")};
constexpr uint64_t kKoderSygdom[] = {Pakket("11sy"), Pakket("13sy"), Pakket("19sy"), Pakket("19re"),
                                     Pakket("19gr"), Pakket("19as"), Pakket("19sd")};
constexpr uint64_t kKoderFerie[] = {Pakket("2fer"), Pakket("18fr"), Pakket("13fe"),
                                    Pakket("20fe"), Pakket("FF"),   Pakket("f2")};
constexpr uint64_t kKoderHelligdag[] = {Pakket("2s/h"), Pakket("13sh"), Pakket("18sh"),
                                        Pakket("20sh"), Pakket("sh"),   Pakket("f5")};

bool EqualNoCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        const unsigned char x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
        const unsigned char ux = x >= 'a' && x <= 'z' ? x - 32 : x;
        const unsigned char uy = y >= 'a' && y <= 'z' ? y - 32 : y;
        if (ux != uy) return false;
    }
    return true;
}

// The code of a local activity type (or of its central type); false when missing.
bool LotyKode(uint32_t loty, std::string* kode)
{
    kode->clear();
    const uint8_t* l = RecFra1(kLoty, loty);
    if (!l) return false;
    // A central type takes precedence. If one is set but its record is missing, the answer is
    // false and the local type's own code is not tried.
    const uint32_t eakt = GetU32(l, fLotyEakt);
    if (eakt != 0) {
        const uint8_t* e = RecOf(kEakt, eakt);
        if (!e) return false;
        *kode = std::string(GetText(e, fEaktKode));
        return true;
    }
    *kode = std::string(GetText(l, fLotyKode));
    return true;
}

std::string RolleKode(uint32_t rolle)
{
    std::string kode;
    GetRolleAktivitetstype(rolle, &kode);
    return kode;
}

// True when some SpecielTab entry of the role has one of the codes.
bool RolleHarKode(uint32_t rolle, std::initializer_list<std::string_view> koder)
{
    for (const SpecielRec& s : SpecielTab)
        if (s.skemarol == rolle && OneOf(std::string_view(s.Sls_aarsagskode, strnlen(s.Sls_aarsagskode, 4)), koder))
            return true;
    return false;
}

std::string_view RolleRolle(uint32_t rolle)
{
    const uint8_t* r = RecFra1(kSkemarol, rolle);
    return r ? GetText(r, fRolRolle) : std::string_view();
}

// The size counts the terminator and must be at least 1. The text is cut to size - 1 characters
// and the rest zeroed, so with size 5 "ABCDEF" becomes "ABCD" and a zero.
void CopyTo(char* dst, size_t size, std::string_view src)
{
    const size_t n = std::min(src.size(), size - 1);
    std::memcpy(dst, src.data(), n);
    std::memset(dst + n, 0, size - n);
}

// The records from 1 of a table in the order of field `felt` (references followed).
std::vector<uint32_t> SortedRecs(const Tabel& t, const char* felt)
{
    // Place 0 is a dummy that goes to the sort in front of the records and is left out of the
    // count; it is removed at the end.
    std::vector<uint32_t> list(1, 0);
    for (uint32_t r = 1; r < RecAntal(t); ++r)
        if (RecOf(t, r)) list.push_back(r);
    const int felter[1] = {FindFieldByName(t.def, felt)};
    if (list.size() > 2 && felter[0] >= 0)
        SortRecsByFields(t.data, t.def, nullptr, list.data(), uint32_t(list.size() - 1), felter, 1, 0, 0);
    list.erase(list.begin());
    return list;
}

// The questions the rules ask of a role. While the tallies are rebuilt the answers are kept
// per role (the roles, their types and SpecielTab stay as they are through a rebuild), since
// every staff row of every event asks several of them.
enum RolleSpoergsmaal { kBarn1Syg, kBarn2Syg, kSygdom, kAfspOmsorg, kTypeE, kF, kSF, kSpec500, kSpec520, kSpecKode };

// The answers asked afresh, by question.
bool Barn1SygNu(uint32_t r) { return RolleHarKode(r, {"230"}) || IsBarn1SygType(RolleKode(r)); }
bool Barn2SygNu(uint32_t r) { return RolleHarKode(r, {"231"}) || IsBarn2SygType(RolleKode(r)); }
bool SygdomNu(uint32_t r);
bool AfspOmsorgNu(uint32_t r);
bool TypeENu(uint32_t rolle)
{
    const uint8_t* r = RecFra1(kSkemarol, rolle);
    if (!r) return false;
    const uint8_t* t = RecFra1(kSkemrtyp, GetU32(r, fRolTyp));
    return t && GetText(t, fTypRolletype).substr(0, 1) == "E";
}
bool FNu(uint32_t r) { return RolleRolle(r).substr(0, 1) == "F"; }
bool SFNu(uint32_t r) { return EqualNoCase(RolleRolle(r), "SF"); }
bool Spec500Nu(uint32_t r) { return RolleHarKode(r, {"500", "505"}); }
bool Spec520Nu(uint32_t r) { return RolleHarKode(r, {"520", "530"}); }
bool SpecKodeNu(uint32_t rolle)
{
    for (const SpecielRec& s : SpecielTab)
        if (s.skemarol == rolle) return true;
    return false;
}
// The order must follow RolleSpoergsmaal, because Besvar uses the question's number as the index
// here. A new question needs a place in both, and a bit in kOrdKlar; if it comes last, the loop
// bound in Besvar must move with it.
bool (*const kSvar[])(uint32_t) = {Barn1SygNu, Barn2SygNu, SygdomNu, AfspOmsorgNu, TypeENu,
                                   FNu,        SFNu,       Spec500Nu, Spec520Nu,   SpecKodeNu};

// Question q has its answered-bit at 2q and its yes-bit at 2q + 1. kSygdom, number 2, gives 16 for
// answered and 32 for yes; the ten questions fill 20 of the 32 bits.
constexpr uint32_t Klar(RolleSpoergsmaal q) { return 1u << (2 * q); }

// The answers of the questions whose answered-bits are in `klar` put into v.
uint32_t Besvar(uint32_t rolle, uint32_t v, uint32_t klar)
{
    for (int q = 0; q <= kSpecKode; ++q) {
        const uint32_t k = 1u << (2 * q);
        if ((klar & k) && !(v & k)) v |= k | (kSvar[q](rolle) ? k << 1 : 0u);
    }
    return v;
}

// The answers kept through a rebuild (the roles, their types and SpecielTab stay as they are).
// One record per thread: each thread-local object costs a look-up of its own.
struct RolleHusk {
    std::vector<uint32_t> svarene;   // by role
    // The rebuild and the edition of SpecielTab that the answers belong to. Rebuild number 0
    // stands for none running, so a fresh record matches no rebuild.
    uint64_t nr = 0, udgave = 0;
};

// Svar when an answer is not kept yet (or no rebuild runs).
[[gnu::noinline]] uint32_t SvarNy(uint32_t rolle, uint32_t klar)
{
    const uint64_t nr = TallyRebuildNumber();
    if (nr == 0 || rolle >= RecAntal(kSkemarol)) return Besvar(rolle, 0, klar);
    RolleHusk& h = ThreadKept<RolleHusk>();
    // Another rebuild or a new edition of SpecielTab makes the old answers void; the words go back
    // to 0, with no question answered.
    if (h.nr != nr || h.udgave != gSpecielUdgave) {
        h.svarene.assign(RecAntal(kSkemarol), 0);
        h.nr = nr;
        h.udgave = gSpecielUdgave;
    }
    if (rolle >= h.svarene.size()) h.svarene.resize(size_t(rolle) + 1, 0);
    uint32_t& v = h.svarene[rolle];
    if ((v & klar) != klar) v = Besvar(rolle, v, klar);
    return v;
}

// The role's answer word (two bits a question: answered, yes) with at least the questions
// whose answered-bits are in `klar` answered.
uint32_t Svar(uint32_t rolle, uint32_t klar)
{
    // The quick path: the word is taken as it stands when rebuild, edition and role fit and the
    // wanted questions are answered. Otherwise SvarNy renews the store where needed and fills in
    // what is missing.
    const RolleHusk& h = ThreadKept<RolleHusk>();
    const uint64_t nr = TallyRebuildNumber();
    if (nr != 0 && h.nr == nr && h.udgave == gSpecielUdgave && rolle < h.svarene.size() &&
        rolle < RecAntal(kSkemarol)) {
        const uint32_t v = h.svarene[rolle];
        if ((v & klar) == klar) return v;
    }
    return SvarNy(rolle, klar);
}

// A question that was not answered reads as no, so the caller must have asked for it in klar.
bool Ja(uint32_t svar, RolleSpoergsmaal q) { return (svar & (2u << (2 * q))) != 0; }

bool Husket(uint32_t rolle, RolleSpoergsmaal spm) { return Ja(Svar(rolle, Klar(spm)), spm); }

}  // namespace

bool IsAfspadseringType(std::string_view k) { return EnAf(k, kKoderAfspadsering); }
bool IsOmsorgType(std::string_view k) { return EnAf(k, kKoderOmsorg); }
bool IsBarn1SygType(std::string_view k) { return k == "BS1"; }
bool IsBarn2SygType(std::string_view k) { return k == "BS2"; }
bool IsSygdomType(std::string_view k) { return EnAf(k, kKoderSygdom); }
bool IsFerieType(std::string_view k) { return EnAf(k, kKoderFerie); }
bool IsHelligdagType(std::string_view k) { return EnAf(k, kKoderHelligdag); }

bool GetRolleAktivitetstype(uint32_t rolle, std::string* kode)
{
    kode->clear();
    const uint8_t* r = RecFra1(kSkemarol, rolle);
    if (!r) return false;
    const uint32_t loty = GetU32(r, fRolLoty);
    return loty != 0 && LotyKode(loty, kode);
}

// Leaves kode untouched when the role has no type, so the caller must have set it beforehand. Five
// bytes hold four characters and the zero.
void CopyRolleAktivitetstype(uint32_t rolle, char kode[5])
{
    std::string k;
    if (GetRolleAktivitetstype(rolle, &k)) CopyTo(kode, 5, k);
}

// The type is the activity's own field, while kode comes through its local type. A missing
// activity leaves both empty; one without a local type leaves just kode empty.
void GetAktiTypeKode(uint32_t akti, std::string* type, std::string* kode)
{
    type->clear();
    kode->clear();
    const uint8_t* a = RecFra1(kAkti, akti);
    if (!a) return;
    *type = std::string(GetText(a, fAktiType));
    const uint32_t loty = GetU32(a, fAktiLoty);
    if (loty != 0) LotyKode(loty, kode);
}

bool RolleErAfspadsering(uint32_t r) { return RolleHarKode(r, {"710"}) || IsAfspadseringType(RolleKode(r)); }
bool RolleErOmsorg(uint32_t r) { return RolleHarKode(r, {"600"}) || IsOmsorgType(RolleKode(r)); }
namespace {

bool SygdomNu(uint32_t r) { return IsSygdomType(RolleKode(r)); }
// Goes by the type code alone. A role with 710 or 600 in SpecielTab but another type is a yes in
// RolleErAfspadsering or RolleErOmsorg and a no here.
bool AfspOmsorgNu(uint32_t r)
{
    const std::string k = RolleKode(r);
    return IsAfspadseringType(k) || IsOmsorgType(k);
}

}  // namespace

bool RolleErBarn1Syg(uint32_t r) { return Husket(r, kBarn1Syg); }
bool RolleErBarn2Syg(uint32_t r) { return Husket(r, kBarn2Syg); }
bool RolleErSygdom(uint32_t r) { return Husket(r, kSygdom); }
bool RolleErAfspOmsorg(uint32_t r) { return Husket(r, kAfspOmsorg); }
bool RolleTypeErE(uint32_t rolle) { return Husket(rolle, kTypeE); }

bool RolleErAK(uint32_t r) { return EqualNoCase(RolleRolle(r), "AK"); }
bool RolleErF(uint32_t r) { return Husket(r, kF); }
bool RolleErSF(uint32_t r) { return Husket(r, kSF); }
bool RolleHarSpeciel505(uint32_t r) { return RolleHarKode(r, {"505"}); }
bool RolleHarSpeciel500(uint32_t r) { return Husket(r, kSpec500); }
bool RolleHarSpeciel520(uint32_t r) { return Husket(r, kSpec520); }
bool RolleHarSpecielKode(uint32_t rolle) { return Husket(rolle, kSpecKode); }

RolleSvarene RolleSvar(uint32_t rolle)
{
    const uint32_t v = Svar(rolle, Klar(kBarn1Syg) | Klar(kBarn2Syg) | Klar(kF) | Klar(kSF) | Klar(kSpec500) |
                                       Klar(kSpec520) | Klar(kSpecKode));
    return {Ja(v, kBarn1Syg), Ja(v, kBarn2Syg), Ja(v, kF),         Ja(v, kSF),
            Ja(v, kSpec500),  Ja(v, kSpec520),  Ja(v, kSpecKode)};
}

namespace {
constexpr uint32_t kOrdKlar = Klar(kBarn1Syg) | Klar(kBarn2Syg) | Klar(kSygdom) | Klar(kAfspOmsorg) | Klar(kTypeE) |
                              Klar(kF) | Klar(kSF) | Klar(kSpec500) | Klar(kSpec520) | Klar(kSpecKode);
}  // namespace

// The full word lets a caller fetch the role's answers once and hand them to RolleSvarAf,
// RolleOrdErSygdom and TimeRegelForAnfo, which read the bits without asking again.
uint32_t RolleSvarOrd(uint32_t rolle) { return Svar(rolle, kOrdKlar); }

RolleSvarene RolleSvarAf(uint32_t v)
{
    return {Ja(v, kBarn1Syg), Ja(v, kBarn2Syg), Ja(v, kF),         Ja(v, kSF),
            Ja(v, kSpec500),  Ja(v, kSpec520),  Ja(v, kSpecKode)};
}

bool RolleOrdErSygdom(uint32_t ord) { return Ja(ord, kSygdom); }

// A known Sls code names the absence. An empty or unknown one falls through to the type code, and
// a type in no class gives "ANDET". With no Sls code, "13fe" gives "FERIE".
std::string FravaersNavn(std::string_view slsKode, std::string_view k)
{
    if (!slsKode.empty())
        for (const SlsKode& s : gSlsKoder)
            if (slsKode == std::string_view(s.Kode, strnlen(s.Kode, sizeof s.Kode))) return s.Navn;
    if (IsSygdomType(k)) return "SYGDOM";
    if (IsAfspadseringType(k)) return "AFSPADSERING";
    if (IsOmsorgType(k)) return "OMSORGSDAG";
    if (IsFerieType(k)) return "FERIE";
    if (IsHelligdagType(k)) return "SØGNE/HELLIGDAG";
    if (IsBarn1SygType(k)) return "BARNETS 1. SYGEDAG";
    if (IsBarn2SygType(k)) return "BARNETS 2. SYGEDAG";
    return "ANDET";
}

void FreeSpecielTab()
{
    std::vector<SpecielRec>().swap(SpecielTab);
    ++gSpecielUdgave;
}

// Rebuilds SpecielTab in two passes over hjpakt and writes the absence name into the matched
// roles. The first pass goes through the role's frty record and can add several roles for one row;
// the second gives a row that got none at most one role, by its local type.
void BuildSpecielTab()
{
    FreeSpecielTab();
    const std::vector<uint32_t> roller = SortedRecs(kSkemarol, "id");
    const std::vector<uint32_t> rows = SortedRecs(kHjpakt, "akti_id");

    // The hjpakt rows that qualify: an existing local type and activity, and a validity that
    // meets the activity's period.
    auto qualifies = [&](const uint8_t* h, std::string* kode) {
        const uint32_t loty = GetU32(h, fHjLoty), akti = GetU32(h, fHjAkti);
        const uint8_t* l = RecFra1(kLoty, loty);
        const uint8_t* a = RecFra1(kAkti, akti);
        if (!l || !a) return false;
        // Both periods include their end days. A row valid to 20240131 does not meet an activity
        // that starts on 20240201, but does meet one that starts on 20240131.
        if (GetU32(h, fHjFra) > GetU32(a, fAktiTil) || GetU32(h, fHjTil) < GetU32(a, fAktiFra)) return false;
        *kode = std::string(GetText(l, fLotyKode));
        return true;
    };
    // Tells whether an entry with the same code, employment, activity and validity is there. It is
    // asked before the roles are run through, so one row may add several roles, while a second row
    // with the same values adds nothing.
    auto exists = [&](std::string_view kode, const uint8_t* h) {
        for (const SpecielRec& s : SpecielTab)
            if (std::string_view(s.Aktivitetstype, strnlen(s.Aktivitetstype, 5)) == kode &&
                s.anfo == GetU32(h, fHjAnfo) && s.akti == GetU32(h, fHjAkti) &&
                s.Gyldig_fra == GetU32(h, fHjFra) && s.Gyldig_til == GetU32(h, fHjTil))
                return true;
        return false;
    };
    auto append = [&](const uint8_t* h, int32_t orden, uint32_t rolle, std::string_view kode,
                      std::string_view sls) {
        SpecielRec s = {};
        CopyTo(s.Aktivitetstype, sizeof s.Aktivitetstype, kode);
        CopyTo(s.Sls_aarsagskode, sizeof s.Sls_aarsagskode, sls);
        s.akti = GetU32(h, fHjAkti);
        s.anfo = GetU32(h, fHjAnfo);
        s.Orden = orden;
        s.skemarol = rolle;
        s.Gyldig_fra = GetU32(h, fHjFra);
        s.Gyldig_til = GetU32(h, fHjTil);
        SpecielTab.push_back(s);
        // This writes to the role record itself. A role matched by several rows keeps the name
        // from the last of them.
        if (uint8_t* r = RecOfW(kSkemarol, rolle)) SetText(r, fRolTekst, FravaersNavn(sls, kode));
    };
    auto begge = [](const uint8_t* r) {
        return GetChar(r, fRolCheck) == 'J' && GetChar(r, fRolGenererer) == 'J';
    };

    std::vector<bool> harPost(rows.size(), false);
    for (size_t i = 0; i < rows.size(); ++i) {
        const uint8_t* h = RecOf(kHjpakt, rows[i]);
        std::string kode;
        if (!h || !qualifies(h, &kode) || exists(kode, h)) continue;
        const uint32_t loty = GetU32(h, fHjLoty);
        for (uint32_t rolle : roller) {
            const uint8_t* r = RecOf(kSkemarol, rolle);
            const uint8_t* f = r ? RecFra1(kFrty, GetU32(r, fRolFrty)) : nullptr;
            if (!f) continue;
            const std::string_view sls = GetText(f, fFrtySls);
            // A match on the frty record's type is enough. Through the role's own type instead, an
            // Sls code is needed and both flags must be 'J'.
            if (GetU32(f, fFrtyLoty) == loty || (!sls.empty() && GetU32(r, fRolLoty) == loty && begge(r))) {
                append(h, int32_t(i + 1), rolle, kode, sls);
                harPost[i] = true;
            }
        }
    }
    // Rows left over get an entry with no Sls code from the first role, in id order, that has
    // their type and both flags; the break stops at that one.
    for (size_t i = 0; i < rows.size(); ++i) {
        if (harPost[i]) continue;
        const uint8_t* h = RecOf(kHjpakt, rows[i]);
        std::string kode;
        if (!h || !qualifies(h, &kode) || exists(kode, h)) continue;
        const uint32_t loty = GetU32(h, fHjLoty);
        for (uint32_t rolle : roller) {
            const uint8_t* r = RecOf(kSkemarol, rolle);
            if (r && GetU32(r, fRolLoty) == loty && begge(r)) {
                append(h, int32_t(i + 1), rolle, kode, "");
                break;
            }
        }
    }
}

// The argument is a record number, but the test is on the id stored in the record. A missing
// record is no placeholder.
bool AktiErPladsholder(uint32_t akti)
{
    const uint8_t* a = RecFra1(kAkti, akti);
    if (!a) return false;
    const uint32_t id = GetU32(a, fAktiId);
    return id == 999999999u || id == 999999998u || id == 999999997u;
}

namespace {

// The husk's entry of the activity (its record's answers read when new); null for an activity
// beyond the table.
TimeRegelHusk::Akti* HuskAkti(TimeRegelHusk& h, uint32_t akti)
{
    const uint32_t antal = RecAntal(kAkti);
    if (akti >= antal) return nullptr;
    if (h.akti.size() < antal) h.akti.resize(antal, TimeRegelHusk::Akti{});
    TimeRegelHusk::Akti& x = h.akti[akti];
    // The field kendt is a set of bits: 8 for the record's fields here, 1 and 4 for the two norms
    // that TimeRegelForAkti keeps.
    if (!(x.kendt & 8)) {
        const uint8_t* a = RecFra1(kAkti, akti);
        x.findes = a != nullptr;
        x.udgr = a ? GetU32(a, fAktiUdgr) : 0;
        x.pladsholder = AktiErPladsholder(akti);
        x.kendt |= 8;
    }
    return &x;
}

// The husk's entry of the subject and education group (added when new).
TimeRegelHusk::Fag& HuskFag(TimeRegelHusk& h, uint32_t skfa, uint32_t udgr)
{
    // The index is given the place the new entry will get, so the push must follow before another
    // entry is added. The returned reference holds until the list grows again.
    const auto [nr, ny] = h.fagIndeks.Tilfoej(skfa, udgr, uint32_t(h.fag.size()));
    if (ny) h.fag.push_back(TimeRegelHusk::Fag{});
    return h.fag[*nr];
}

// The staff period's answers of the employment on the date.
void FyldAnfo(TimeRegelHusk::Anfo& x, uint32_t anfo, uint32_t dato)
{
    x.span = DatoSpan{};
    PeriodAnskAraf(anfo, dato, &x.ansk, &x.araf, &x.span);
    x.arafAc = ArafAcMinutnorm(x.araf);
    const uint8_t* ak = RecFra1(kAnsk, x.ansk);
    x.regulering = ak ? GetF32(ak, fAnskRegulering) : 0.0f;
    x.kendt = true;
}

// The husk's entry of the employment, holding the date.
const TimeRegelHusk::Anfo& HuskAnfo(TimeRegelHusk& h, uint32_t anfo, uint32_t dato)
{
    const uint32_t antal = RecAntal(kAnfo);
    if (anfo >= antal) {
        // Beyond the table: no staff period, asked afresh (never kept).
        static_assert(std::is_trivially_destructible_v<TimeRegelHusk::Anfo>);   // nothing to destroy at the thread's end
        // Thread-local so that the returned reference outlives the call; the next such call on the
        // same thread overwrites it.
        thread_local TimeRegelHusk::Anfo uden;
        FyldAnfo(uden, anfo, dato);
        return uden;
    }
    if (h.anfo.size() < antal) h.anfo.resize(antal, TimeRegelHusk::Anfo{});
    TimeRegelHusk::Anfo& x = h.anfo[anfo];
    // One span of dates is kept for each employment, and a date outside it replaces the entry.
    // Going through the dates in order thus asks less than jumping between periods.
    if (!x.kendt || !x.span.Har(dato)) FyldAnfo(x, anfo, dato);
    return x;
}

}  // namespace

void BegTimeRegel(uint32_t dato, uint32_t anfo, uint32_t rolle, float raekkeMinutnorm,
                  float begMinutter, uint32_t akti, uint32_t skfa, float* minutter, uint8_t* kode)
{
    BegTimeRegel(dato, anfo, rolle, raekkeMinutnorm, begMinutter, akti, skfa, minutter, kode, nullptr);
}

// Takes the minute norm from the first source that has one: the activity itself (code 9), the
// subject with the education group (8), then the activity with the education group (7). haleKode
// stays 0 if none has. The ways with and without a husk keep the same order and must be changed
// together.
void TimeRegelForAkti(uint32_t dato, uint32_t akti, uint32_t skfa, TimeRegelHusk* husk, TimeRegelAkti* ud)
{
    *ud = TimeRegelAkti{};
    ud->akti = akti;
    ud->skfa = skfa;
    TimeRegelHusk::Akti* h = husk ? HuskAkti(*husk, akti) : nullptr;
    if (!h) {
        const uint8_t* a = RecFra1(kAkti, akti);
        ud->findes = a != nullptr;
        const uint32_t udgr = a ? GetU32(a, fAktiUdgr) : 0;
        float norm = 0.0f;
        ud->pladsholder = AktiErPladsholder(akti);
        if (bool plus = false; GetAktiMinutNorm(akti, dato, &norm, &plus)) {
            // A norm with plus set gives 0 minutes but still code 9, so the later sources are not
            // asked and AktiRegel adds no regulation.
            ud->haleMinutter = plus ? 0.0f : norm;
            ud->haleKode = 9;
        } else if (MinutfauMinutnorm(skfa, &norm, dato, udgr)) {
            ud->haleMinutter = norm;
            ud->haleKode = 8;
        } else if (MinutudMinutnorm(akti, udgr, dato, &norm)) {
            ud->haleMinutter = norm;
            ud->haleKode = 7;
        }
        return;
    }
    ud->husk = husk;
    ud->findes = h->findes;
    ud->pladsholder = h->pladsholder;
    // A kept answer holds for the dates in its span, and a no is kept as well as a yes, so the
    // look-up is repeated just when the date leaves the span.
    if (!(h->kendt & 1) || !h->aktiSpan.Har(dato)) {
        h->aktiSpan = DatoSpan{};
        h->aktiNorm = GetAktiMinutNorm(akti, dato, &h->aktiV, &h->plus, &h->aktiSpan);
        h->kendt |= 1;
    }
    if (h->aktiNorm) {
        ud->haleMinutter = h->plus ? 0.0f : h->aktiV;
        ud->haleKode = 9;
        return;
    }
    TimeRegelHusk::Fag& f = HuskFag(*husk, skfa, h->udgr);
    if (!f.kendt || !f.span.Har(dato)) {
        f.span = DatoSpan{};
        f.norm = MinutfauMinutnorm(skfa, &f.v, dato, h->udgr, &f.span);
        f.kendt = true;
    }
    if (f.norm) {
        ud->haleMinutter = f.v;
        ud->haleKode = 8;
        return;
    }
    if (!(h->kendt & 4) || !h->udSpan.Har(dato)) {
        h->udSpan = DatoSpan{};
        h->udNorm = MinutudMinutnorm(akti, h->udgr, dato, &h->udV, &h->udSpan);
        h->kendt |= 4;
    }
    if (h->udNorm) {
        ud->haleMinutter = h->udV;
        ud->haleKode = 7;
    }
}

void TimeRegelForAnfo(uint32_t dato, uint32_t anfo, uint32_t rolle, float raekkeMinutnorm, TimeRegelHusk* husk,
                      TimeRegelAnfo* ud)
{
    // These three are what AnfoKode and AktiRegel read from the word. A caller of the overload
    // below must hand over a word with them answered.
    const uint32_t svar = Svar(rolle, Klar(kTypeE) | Klar(kAfspOmsorg) | Klar(kSpecKode));
    TimeRegelForAnfo(dato, anfo, rolle, raekkeMinutnorm, svar, FagfordlParBits(), husk, ud);
}

void TimeRegelForAnfo(uint32_t dato, uint32_t anfo, uint32_t rolle, float raekkeMinutnorm, uint32_t rolleOrd,
                      FagfordlBits fagfordl, TimeRegelHusk* husk, TimeRegelAnfo* ud)
{
    *ud = TimeRegelAnfo{};
    ud->anfo = anfo;
    ud->rolle = rolle;
    ud->raekkeMinutnorm = raekkeMinutnorm;
    ud->rolleSvar = rolleOrd;
    const uint8_t* rol = RecFra1(kSkemarol, rolle);
    ud->genererIkke = rol && GetChar(rol, fRolGenererer) == 'N';
    ud->fagfordl = fagfordl;
    if (husk) {
        const TimeRegelHusk::Anfo& x = HuskAnfo(*husk, anfo, dato);
        ud->arafAc = x.arafAc;
        ud->regulering = x.regulering;
        return;
    }
    TimeRegelHusk::Anfo x = {};
    FyldAnfo(x, anfo, dato);
    ud->arafAc = x.arafAc;
    ud->regulering = x.regulering;
}

namespace {

// The activity and subject's AC rate (kept in the husk entry once asked).
bool AcsaAf(const TimeRegelAkti& a, float* norm)
{
    if (!a.husk) return AcsaAktiMinutnorm(a.akti, a.skfa, norm);
    TimeRegelHusk& husk = *a.husk;
    const auto [nr, ny] = husk.satsIndeks.Tilfoej(a.akti, a.skfa, uint32_t(husk.sats.size()));
    if (ny) {
        TimeRegelHusk::Sats s = {};
        s.norm = AcsaAktiMinutnorm(a.akti, a.skfa, &s.v);
        husk.sats.push_back(s);
    }
    const TimeRegelHusk::Sats& h = husk.sats[*nr];
    if (!h.norm) return false;
    *norm = h.v;
    return true;
}

}  // namespace

namespace {

// The code the staff row's own answers give before any activity is asked (an 'E' role, no
// employment, a role that makes no postings: no minutes); 0 when the activity decides.
uint8_t AnfoKode(const TimeRegelAnfo& r)
{
    // The order decides the code: an 'E' role without an employment gives 4, not 1.
    if (Ja(r.rolleSvar, kTypeE)) return 4;
    if (r.anfo == 0) return 1;
    if (r.genererIkke) return 4;
    return 0;
}

// BegTimeRegel of a staff row whose AnfoKode is 0 and one activity; `r` is the row's copy, so
// that what it holds is read once for all the event's activities.
inline __attribute__((always_inline)) void AktiRegel(uint32_t dato, const TimeRegelAnfo r, const TimeRegelAkti& a,
                                                     float begMinutter, float* minutter, uint8_t* kode)
{
    float m = 0.0f;
    uint8_t k = 0;
    float norm = 0.0f;
    const uint32_t anfo = r.anfo, akti = a.akti, skfa = a.skfa;
    // Without a real activity there is no norm to look up. A role of afspadsering or omsorg type
    // counts 60 minutes with code 5, other roles 0 with code 2.
    if (akti == 0 || a.pladsholder) {
        if (Ja(r.rolleSvar, kAfspOmsorg)) {
            m = 60.0f;
            k = 5;
        } else {
            k = 2;
        }
    } else if (r.raekkeMinutnorm >= 0) {
        // A norm on the row itself wins over the sources below, also when it is 0; a negative
        // value means that none is set. Code 16 says that it equals the number from
        // RegelPlanTalMinutnorm, 12 that it differs or that no such number was found.
        m = r.raekkeMinutnorm;
        float plan = 0.0f;
        k = RegelPlanTalMinutnorm(&plan, anfo, akti, skfa) && plan == r.raekkeMinutnorm ? 16 : 12;
    } else if (dato != 0 && a.findes && r.arafAc && AcsaAf(a, &norm)) {
        m = norm;
        k = 13;
    } else if (r.fagfordl.Mulig(anfo, akti) && (FagfordlMinutnormFag(skfa, &norm, dato, akti, anfo) ||
                                                  FagfordlMinutnormAnfo(anfo, dato, akti, &norm))) {
        m = norm;
        k = 11;
    } else if (a.haleKode != 0) {
        m = a.haleMinutter;
        k = a.haleKode;
    } else if (Ja(r.rolleSvar, kSpecKode)) {
        m = 60.0f;
        k = 15;
    } else {
        // The last resort is the minutes handed in, if above 0, and otherwise 60.
        m = begMinutter > 0 ? begMinutter : 60.0f;
        k = 6;
    }
    // The regulation is added to minutes above 0 and replaces the code by 14: 45 with a regulation
    // of 5 gives 50 and code 14, while 0 minutes keep their own code.
    if (m > 0 && r.regulering != 0) {
        m += r.regulering;
        k = 14;
    }
    *minutter = m;
    *kode = k;
}

}  // namespace

void BegTimeRegel(uint32_t dato, const TimeRegelAnfo& r, const TimeRegelAkti& a, float begMinutter,
                  float* minutter, uint8_t* kode)
{
    BegTimeRegel(dato, r, &a, 1, begMinutter, minutter, kode);
}

void BegTimeRegel(uint32_t dato, const TimeRegelAnfo& r, const TimeRegelAkti* akti, size_t n, float begMinutter,
                  float* minutter, uint8_t* kode)
{
    // Both result arrays must have room for n values. A row settled by AnfoKode gets the same
    // answer for each activity, and none of them is looked at.
    if (const uint8_t k = AnfoKode(r)) {
        for (size_t j = 0; j < n; ++j) {
            minutter[j] = 0.0f;
            kode[j] = k;
        }
        return;
    }
    const TimeRegelAnfo kopi = r;
    for (size_t j = 0; j < n; ++j) AktiRegel(dato, kopi, akti[j], begMinutter, &minutter[j], &kode[j]);
}

void BegTimeRegel(uint32_t dato, uint32_t anfo, uint32_t rolle, float raekkeMinutnorm, float begMinutter,
                  uint32_t akti, uint32_t skfa, float* minutter, uint8_t* kode, TimeRegelHusk* husk)
{
    TimeRegelAkti a;
    TimeRegelForAkti(dato, akti, skfa, husk, &a);
    TimeRegelAnfo r;
    TimeRegelForAnfo(dato, anfo, rolle, raekkeMinutnorm, husk, &r);
    BegTimeRegel(dato, r, a, begMinutter, minutter, kode);
}

float BeregnRolleTimer(uint32_t anfo, uint32_t akti, uint32_t skfa, uint32_t dato,
                       uint32_t lektionerTiendedele, float minutnorm)
{
    if (anfo == 0) return 0.0f;
    // A small AVS is made just to ask RolleForslag for a role, since the rule below depends on it;
    // it is freed again before the return.
    AVS avs;
    avs.regArt = 'S';
    avs.tidsMode = 'L';
    avs.modeIndex = 0;
    if (akti != 0) avs.aktiTab.push_back(akti);
    const uint32_t rolle = RolleForslag('M', anfo, &avs);
    float minutter = 0.0f;
    uint8_t kode = 0;
    // A negative norm becomes -1, which the rule takes as not set. With 0 for begMinutter the last
    // resort of the rule is 60 minutes.
    BegTimeRegel(dato, anfo, rolle, minutnorm < 0 ? -1.0f : minutnorm, 0.0f, akti, skfa, &minutter, &kode);
    FreeAVS(&avs);
    // The lessons come in tenths, so 25 stands for 2.5 lessons.
    return MinutTilTimer(minutter, float(lektionerTiendedele) / 10.0f);
}

// Leaves *vaerdi as it was when there is no agreement or its length is 0, so the caller must set
// it first. With 60 minutes, a length of 45 and a factor of 1.5 it becomes 60 / 45 * 1.5 = 2.
void SkalerTilLektion(uint32_t anfo, float minutter, uint32_t dato, float faktor, float* vaerdi)
{
    const uint8_t* ap = RecFra1(kAftalop, PeriodAftalop(anfo, dato));
    if (!ap) return;
    const uint32_t laengde = GetU32(ap, fAftalopLaengde);
    if (laengde == 0) return;
    if (float(laengde) == minutter) *vaerdi = faktor;
    else *vaerdi = minutter / float(laengde) * faktor;
}
