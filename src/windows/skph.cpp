/*
 * Keeps the SkygFaget flag of activity-subject relations in a text file of activity id, subject id
 * and age. AgeSkphIni rebuilds the flags from the file and ages the lines whose relation is
 * missing; SaveSkphIni later writes the flags back and keeps those missing lines. Both read
 * through LaesLinjer, which resolves the ids to relation records. A failed read during ageing is
 * remembered in gIkkeLaest and blocks saving until a later ageing succeeds in reading.
 */
#include "windows/skph.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/log.h"
#include "store/calcfields_rows.h"
#include "store/felter.h"
#include "store/settingvalues.h"
#include "store/catalogue.h"
#include "store/datalock.h"
#include "store/globals.h"
#include "store/recfields.h"
#include "store/sort.h"
#include "store/tablehandles.h"

namespace {

using calc::fSkphAkti;
using felt::fSkphSkfa;
const Felt fSkyg{&gTabDef_skph, "SkygFaget"};

const char kFil[] = "ini\\skph.ini";
// A missing relation's line goes once its age would reach this: age 5 is kept as 6, and age 6 is
// dropped.
constexpr long kMaxAlder = 7;

bool gIkkeLaest = false;   // the file was there but could not be read at the last ageing

std::string Sti() { return JoinPath(gDataSti, kFil); }

// The live record of a 4-byte id key, 0 when none or the text is no id.
uint32_t AfId(const Tabel& t, const std::string& tekst)
{
    if (tekst.empty() || !t.data->pbTab) return 0;
    char* slut = nullptr;
    const unsigned long v = std::strtoul(tekst.c_str(), &slut, 10);
    // The whole text must be a number, so "12x" is refused, and 0 is no id.
    if (*slut != '\0' || v == 0 || v > 0xffffffffUL) return 0;
    uint8_t key[4];
    WrU32(key, uint32_t(v));
    return FindRecByKey(t.def, t.data, key, 0);
}

// The ids stay as the text that was read, so a line whose relation is missing can be written back
// without resolving it.
struct Linje {
    std::string akti, skfa;
    long alder = 0;
    uint32_t skph = 0;   // the relation, 0 when missing
};

// Reads the file's lines; the lines the format cannot carry are logged with their number and
// left out. False when the file is there but cannot be read (a missing file is empty).
bool LaesLinjer(std::vector<Linje>* ud)
{
    std::string bytes;
    if (!LaesWholeFile(Sti(), bytes)) {
        if (KindOfPath(Sti()) == PathKind::None) return true;
        LogPrintf("** Fejl: %s kunne ikke læses\n", kFil);
        return false;
    }
    size_t start = 0, nr = 0;
    while (start < bytes.size()) {
        size_t slut = bytes.find('\n', start);
        const bool harLf = slut != std::string::npos;
        if (!harLf) slut = bytes.size();
        std::string tekst = bytes.substr(start, slut - start);
        start = slut + 1;
        ++nr;
        if (!tekst.empty() && tekst.back() == '\r') tekst.pop_back();
        if (!harLf) LogPrintf("** Fejl: %s linje %lu mangler linjeskift: %s\n", kFil, static_cast<unsigned long>(nr), tekst.c_str());
        // Without a first comma k2 becomes npos as well, so one test below catches both missing
        // separators.
        const size_t k1 = tekst.find(','), k2 = k1 == std::string::npos ? k1 : tekst.find(',', k1 + 1);
        if (tekst.size() <= 1 || k2 == std::string::npos) {
            if (!tekst.empty()) LogPrintf("** Fejl: %s linje %lu springes over (for få felter): %s\n", kFil, static_cast<unsigned long>(nr), tekst.c_str());
            continue;
        }
        Linje l;
        l.akti = tekst.substr(0, k1);
        l.skfa = tekst.substr(k1 + 1, k2 - k1 - 1);
        const std::string alder = tekst.substr(k2 + 1);
        char* ende = nullptr;
        l.alder = std::strtol(alder.c_str(), &ende, 10);
        // A bad age is only logged and the line stays, with what strtol could read: "3x" counts as
        // 3 and text without digits as 0.
        if (alder.empty() || *ende != '\0') LogPrintf("** Fejl: %s linje %lu: alderen er ikke et tal: %s\n", kFil, static_cast<unsigned long>(nr), tekst.c_str());
        const uint32_t akti = AfId(kAkti, l.akti), skfa = AfId(kSkfa, l.skfa);
        if (akti && skfa) {
            const uint32_t r = FindRecByKeyPair(kSkph.def, kSkph.data, akti, skfa);
            const uint8_t* rec = RecFra1(kSkph, r);
            // The found record's activity is compared again before the match is accepted;
            // otherwise the line counts as a missing relation.
            if (rec && GetU32(rec, fSkphAkti) == akti) l.skph = r;
        }
        ud->push_back(l);
    }
    return true;
}

std::string Tekst(const std::string& a, const std::string& s, long alder)
{
    return a + "," + s + "," + std::to_string(alder) + "\n";
}

bool Skriv(const std::string& tekst)
{
    CreateFolder(FolderOf(Sti()));
    if (SkrivWholeFile(Sti(), tekst.data(), tekst.size())) return true;
    LogPrintf("** Fejl: %s kunne ikke skrives\n", kFil);
    return false;
}

uint32_t SkphId(const Tabel& t, uint32_t rec)
{
    const uint8_t* r = RecFra1(t, rec);
    return r ? RdU32(r) : 0;
}

}  // namespace

void AgeSkphIni()
{
    DataLock lock;
    if (!kSkph.data->pbTab) return;
    // Flags are cleared before reading, so afterwards they reflect the file alone, and a failed
    // read leaves them all at 0.
    for (uint32_t r = 1; r < RecAntal(kSkph); ++r)
        if (uint8_t* rec = RecOfW(kSkph, r)) SetU8(rec, fSkyg, 0);
    std::vector<Linje> linjer;
    gIkkeLaest = !LaesLinjer(&linjer);
    // Returning here leaves the unread file as it is; writing now would replace its lines with
    // nothing.
    if (gIkkeLaest) return;
    std::string tekst;
    for (const Linje& l : linjer) {
        // A relation that is found restarts at age 0, so only consecutive ageings without it count
        // towards removal.
        if (l.skph) {
            SetU8(RecOfW(kSkph, l.skph), fSkyg, 1);
            tekst += Tekst(l.akti, l.skfa, 0);
        } else if (l.alder + 1 < kMaxAlder) {
            tekst += Tekst(l.akti, l.skfa, l.alder + 1);
        }
    }
    if (!gSkemaLaast) Skriv(tekst);
}

bool SaveSkphIni()
{
    DataLock lock;
    // After a failed read the flags are all 0, and saving them would drop the lines of the
    // relations that still exist.
    if (gSkemaLaast || gIkkeLaest || !kSkph.data->pbTab) return false;
    std::vector<Linje> linjer;
    if (!LaesLinjer(&linjer)) return false;
    std::vector<uint8_t> skrevet(RecAntal(kSkph), 0);
    std::string tekst;
    for (const Linje& l : linjer) {
        if (!l.skph) {
            // Lines of missing relations keep their age here, as only AgeSkphIni counts it up. A
            // found relation is written once even if the file repeats it, and not at all once its
            // flag is cleared.
            tekst += Tekst(l.akti, l.skfa, l.alder);
        } else if (GetU8(RecOf(kSkph, l.skph), fSkyg) == 1 && !skrevet[l.skph]) {
            tekst += Tekst(l.akti, l.skfa, 0);
            skrevet[l.skph] = 1;
        }
    }
    // Adds the flagged relations that had no line in the file yet.
    for (uint32_t r = 1; r < RecAntal(kSkph); ++r) {
        const uint8_t* rec = RecOf(kSkph, r);
        if (!rec || skrevet[r] || GetU8(rec, fSkyg) != 1) continue;
        // The relation's fields hold record numbers, which are turned into ids for the file; a
        // relation lacking either id is left out.
        const uint32_t a = SkphId(kAkti, GetU32(rec, fSkphAkti)), s = SkphId(kSkfa, GetU32(rec, fSkphSkfa));
        if (a && s) tekst += std::to_string(a) + "," + std::to_string(s) + ",0\n";
    }
    return Skriv(tekst);
}

void InstallSkphServices(ObjectWindowServices& s)
{
    s.AgeSkphIni = AgeSkphIni;
    // The wrapper drops the result, so a caller going through the service record does not learn
    // whether the file was written.
    s.SaveSkphIni = [] { SaveSkphIni(); };
}
