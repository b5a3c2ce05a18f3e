// The karvdata tool on data folders written by the independent writer: a load and save keeps
// every record (all but the derived fields, which the load rebuilds), a second one changes
// nothing, a data error stops it with the file and the cause and without a change, and a kill
// at any moment of a save leaves the files all old or all new for the next load.
#include <gtest/gtest.h>

#ifndef _WIN32

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/system.h"
#include "store/dictionary.h"
#include "support/datafolder_writer.h"
#include "support/folder_snapshot.h"
#include "support/temp_dir.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

std::string Karvdata()
{
    return (fs::path(ProgramPath()).parent_path().parent_path() / "tools" / "karvdata").string();
}

struct Koersel {
    int status = -1;       // exit status, or -1 when killed
    std::string stderrTekst;
    std::string stdoutTekst;
};

// Starts karvdata with the arguments; out and err go to files in the scratch folder.
pid_t Start(const std::vector<std::string>& args, const std::string& ud, const std::string& fejl)
{
    std::vector<char*> argv;
    const std::string prog = Karvdata();
    argv.push_back(const_cast<char*>(prog.c_str()));
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addopen(&fa, 1, ud.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&fa, 2, fejl.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = -1;
    const int rc = posix_spawn(&pid, prog.c_str(), &fa, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&fa);
    return rc == 0 ? pid : -1;
}

int Vent(pid_t pid)
{
    int st = 0;
    if (waitpid(pid, &st, 0) != pid) return -2;
    return WIFEXITED(st) ? WEXITSTATUS(st) : -1;
}

// Runs karvdata to its end; its output goes to files of the scratch folder (named after navn,
// so that runs side by side keep theirs apart).
Koersel Koer(const std::vector<std::string>& args, const TempDir& scratch, const std::string& navn = "")
{
    Koersel k;
    const std::string ud = scratch.File("ud" + navn + ".txt"), fejl = scratch.File("fejl" + navn + ".txt");
    const pid_t pid = Start(args, ud, fejl);
    EXPECT_GT(pid, 0) << "karvdata could not be started: " << Karvdata();
    if (pid <= 0) return k;
    k.status = Vent(pid);
    k.stdoutTekst = LaesFileBytes(ud);
    k.stderrTekst = LaesFileBytes(fejl);
    return k;
}

// The data files with the time in data/CntLokaleBeg.dat left out.
std::map<std::string, std::string> Tilstand(const std::string& mappe)
{
    auto s = FolderSnapshot(mappe);
    auto it = s.find("data/CntLokaleBeg.dat");
    if (it != s.end()) it->second = it->second.substr(0, it->second.rfind(','));
    return s;
}

// The fields that the rebuild of the derived data writes at every load: the date chains and
// the running sums of the activities and subjects, made anew from the rows they sum up.
bool Afledt(const std::string& tabel, const std::string& felt)
{
    if (felt.rfind("forste_", 0) == 0 || felt.rfind("neste_", 0) == 0) return true;
    static const std::set<std::pair<std::string, std::string>> kSummer = {
        {"akti", "BudgetLererLektioner"}, {"akti", "BudgetLererTimer"},   {"akti", "AntalLererTimer"},
        {"akti", "AntalLererLektioner"},  {"akti", "AntalElevLektioner"}, {"skph", "AntalLektioner"}};
    return kSummer.count({tabel, felt}) != 0;
}

// The records of a table with the bytes of its derived fields set to 0.
std::string UdenAfledte(const char* tabel, std::string recs)
{
    TabDef* def = nullptr;
    TabData* data = nullptr;
    if (FindTabByName(tabel, &def, &data) != 0 || !def) return recs;
    for (int f = 0; f < def->AntalFelter; ++f) {
        const FieldDef& fd = def->Felt[f];
        if (!Afledt(tabel, fd.Navn)) continue;
        for (size_t r = 0; r + size_t(def->RecSize) <= recs.size(); r += size_t(def->RecSize))
            std::fill_n(recs.begin() + long(r + size_t(fd.Offset)), size_t(fd.Bredde) * std::max<size_t>(fd.Antal, 1), '\0');
    }
    return recs;
}

// The event file with the values that the recalculation of the tallies writes into every row
// set to 0: the computed hours (Beregn) and their origin (Hvorfra), bytes 65-69 of a row.
std::string EventFilUdenBeregn(std::string f)
{
    constexpr size_t kRaekke = 99;
    size_t pos = 22;
    while (pos < f.size()) {
        const size_t nl = f.find('\n', pos);
        if (nl == std::string::npos) break;
        const size_t mellem = f.find(' ', pos);
        const size_t antal = size_t(std::strtoul(f.c_str() + mellem + 1, nullptr, 10));
        pos = nl + 1;
        for (size_t r = 0; r < antal && pos + kRaekke <= f.size(); ++r, pos += kRaekke)
            std::fill_n(f.begin() + long(pos + 65), 5, '\0');
    }
    return f;
}

void Kopier(const std::string& fra, const std::string& til)
{
    std::error_code ec;
    fs::remove_all(til, ec);
    fs::copy(fra, til, fs::copy_options::recursive);
}

class KarvdataTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(fs::exists(Karvdata())) << Karvdata(); }
    TempDir dir_, scratch_;
};

TEST_F(KarvdataTest, LoadSaveKeepsEveryWrittenFieldButTheDerivedOnesAndASecondRunChangesNothing)
{
    fixture::Valg v;
    v.begPrUge = 20;
    v.posteringer = 300;
    const fixture::Skrevet skrevet = fixture::SkrivDataMappe(dir_.Path(), v);
    const std::string mappe = dir_.Path();

    Koersel k = Koer({"load-save", mappe}, scratch_);
    ASSERT_EQ(k.status, 0) << k.stderrTekst;
    const auto efter1 = Tilstand(mappe);
    for (const fixture::Layout& l : fixture::Layouts()) {
        SCOPED_TRACE(l.navn);
        const std::string& fil = efter1.at(std::string("data/") + l.navn + ".DAT");
        EXPECT_EQ(fil.substr(0, 22), fixture::Header(v.version, v.stempel, uint32_t(l.recSize)));
        const std::string recs = UdenAfledte(l.navn, skrevet.records.at(l.navn));
        ASSERT_GE(fil.size(), 22 + recs.size());
        EXPECT_EQ(UdenAfledte(l.navn, fil.substr(22, recs.size())), recs) << "a record written by the writer changed";
    }
    EXPECT_EQ(EventFilUdenBeregn(efter1.at("data/skemabeg.dat")), EventFilUdenBeregn(skrevet.filer.at("data/skemabeg.dat")));
    for (const char* f : {"data/timoak.dat", "data/udplatim.dat", "data/hontim.dat", "ini/karv.ini"})
        EXPECT_EQ(efter1.at(f), skrevet.filer.at(f)) << f;
    // The placeholders came in behind the written records.
    const std::string& akti = efter1.at("data/akti.DAT");
    EXPECT_EQ(akti.size(), 22 + skrevet.records.at("akti").size() + 3 * 402u);

    k = Koer({"load-save", mappe}, scratch_);
    ASSERT_EQ(k.status, 0) << k.stderrTekst;
    EXPECT_EQ(Tilstand(mappe), efter1);
}

TEST_F(KarvdataTest, DumpPrintsEveryRecordAsAnImportLine)
{
    fixture::Valg v;
    fixture::SkrivDataMappe(dir_.Path(), v);
    const Koersel k = Koer({"dump", dir_.Path(), "meda"}, scratch_);
    ASSERT_EQ(k.status, 0) << k.stderrTekst;
    std::vector<std::string> linjer;
    for (size_t p = 0, q; (q = k.stdoutTekst.find('\n', p)) != std::string::npos; p = q + 1)
        linjer.push_back(k.stdoutTekst.substr(p, q - p));
    ASSERT_EQ(linjer.size(), size_t(fixture::StandardAntal(*fixture::FindLayout("meda")) + 1));
    EXPECT_EQ(linjer.front().substr(0, 4), "0;1;");
    EXPECT_EQ(linjer[1].find(";1001;"), linjer[1].find(';', 2));
    EXPECT_EQ(linjer.back(), std::to_string(linjer.size() - 1) + ";1;999999999;<**>;<Ukendt afventer natjob>;<Ukendt>;0;;;;;0");
    EXPECT_NE(Koer({"dump", dir_.Path(), "ingen"}, scratch_).status, 0);

    // A school calendar whose run of calendar relations claims 4,000,000,000 years prints
    // what the table holds, at once.
    std::string skka = LaesFileBytes(dir_.File("data/skka.DAT"));
    std::string kdagrel = LaesFileBytes(dir_.File("data/kdagrel.DAT"));
    ASSERT_GE(skka.size(), 22u + 2 * 50u);
    ASSERT_GE(kdagrel.size(), 22u + 2 * 10u);
    fixture::PutU32(reinterpret_cast<uint8_t*>(&skka[22 + 50 + 46]), 1);
    kdagrel[22 + 10] = 10;
    kdagrel[22 + 11] = 'J';
    fixture::PutU32(reinterpret_cast<uint8_t*>(&kdagrel[22 + 12]), 4000000000u);
    SkrivFileBytes(dir_.File("data/skka.DAT"), skka);
    SkrivFileBytes(dir_.File("data/kdagrel.DAT"), kdagrel);
    const Koersel kalender = Koer({"dump", dir_.Path(), "skka"}, scratch_);
    ASSERT_EQ(kalender.status, 0) << kalender.stderrTekst;
    EXPECT_EQ(size_t(std::count(kalender.stdoutTekst.begin(), kalender.stdoutTekst.end(), '\n')),
              (skka.size() - 22) / 50);
}

TEST_F(KarvdataTest, ADataErrorStopsWithAMessageAndChangesNoFile)
{
    struct Case {
        const char* hvad;
        bool mappe;
    };
    for (const Case c : {Case{"akti.DAT is a folder", true}, Case{"akti.DAT has another record size", false}}) {
        SCOPED_TRACE(c.hvad);
        fs::remove_all(dir_.Path() + "data");
        fixture::SkrivDataMappe(dir_.Path(), fixture::Valg{});
        const std::string akti = dir_.File("data/akti.DAT");
        if (c.mappe) {
            fs::remove(akti);
            fs::create_directory(akti);
        } else {
            std::string b = LaesFileBytes(akti);
            b[18] = 0x33;
            SkrivFileBytes(akti, b);
        }
        const auto foer = FolderSnapshot(dir_.Path());
        const Koersel k = Koer({"load-save", dir_.Path()}, scratch_);
        EXPECT_NE(k.status, 0);
        EXPECT_NE(k.stderrTekst.find("OBS! Data fejl"), std::string::npos) << k.stderrTekst;
        // The file and the cause, on a line of their own.
        const std::string linje = akti + (c.mappe ? ": er en mappe" : ": forkert recordstørrelse");
        EXPECT_NE(k.stderrTekst.find("\n" + linje), std::string::npos) << k.stderrTekst;
        EXPECT_EQ(FolderSnapshot(dir_.Path()), foer);
    }
}

// A damaged event or posting file stops load-save before anything is written: the deleted line
// feed after a section's head, its count one too high or too low, a count that is no number, a
// section repeated, a week or month that does not exist, a file cut inside its head. The file
// and (but for the cut head) the section are named.
TEST_F(KarvdataTest, ADamagedEventOrPostingSectionStopsLoadSaveAndChangesNoFile)
{
    // Where the first two sections of a file begin, and the end of the second one's head.
    struct Steder {
        size_t o1, o2, nl2;
    };
    struct Skade {
        const char* hvad;
        std::string (*skad)(const std::string& fil, const Steder& s);
        const char* aarsag;   // a part of the cause
        bool afsnit;          // the cause names a section
        const char* fil;      // the one file it is tried on (the store's tests try all four), or all
    };
    const Skade skader[] = {
        {"line feed deleted", [](const std::string& b, const Steder& s) {
             return b.substr(0, s.nl2) + b.substr(s.nl2 + 1);
         }, "linjeskiftet efter antallet mangler", true, nullptr},
        {"count one too high", [](const std::string& b, const Steder& s) {
             const size_t mellem = b.find(' ', s.o2);
             return b.substr(0, mellem + 1) + std::to_string(std::stoul(b.substr(mellem + 1)) + 1) + b.substr(s.nl2);
         }, "ved byte ", true, nullptr},
        {"count one too low", [](const std::string& b, const Steder& s) {
             const size_t mellem = b.find(' ', s.o2);
             return b.substr(0, mellem + 1) + std::to_string(std::stoul(b.substr(mellem + 1)) - 1) + b.substr(s.nl2);
         }, "nummeret er ikke seks cifre", true, nullptr},
        {"count not a number", [](const std::string& b, const Steder& s) {
             return b.substr(0, b.find(' ', s.o2) + 1) + "x9" + b.substr(s.nl2);
         }, "antallet er ikke et tal", true, nullptr},
        {"the first section again at the end", [](const std::string& b, const Steder& s) {
             return b + b.substr(s.o1, s.o2 - s.o1);
         }, "står allerede i afsnit nr. 1", true, "data/timoak.dat"},
        {"week or month 99", [](const std::string& b, const Steder& s) {
             return b.substr(0, s.o1 + 4) + "99" + b.substr(s.o1 + 6);
         }, " 99 findes ikke", true, "data/skemabeg.dat"},
        {"week or month 0", [](const std::string& b, const Steder& s) {
             return b.substr(0, s.o1 + 4) + "00" + b.substr(s.o1 + 6);
         }, " 0 findes ikke", true, "data/udplatim.dat"},
        {"year 9999", [](const std::string& b, const Steder& s) {
             return b.substr(0, s.o1) + "9999" + b.substr(s.o1 + 4);
         }, "året 9999 ligger uden for årene 1900-2099", true, "data/hontim.dat"},
        {"cut to 5 bytes", [](const std::string& b, const Steder&) { return b.substr(0, 5); },
         "filen slutter inde i filhovedet (kun 5 bytes)", false, "data/timoak.dat"},
    };
    struct Fil {
        const char* navn;
        size_t recSize;
    };
    for (const Fil f : {Fil{"data/skemabeg.dat", 99}, Fil{"data/timoak.dat", 31}, Fil{"data/udplatim.dat", 31},
                        Fil{"data/hontim.dat", 22}}) {
        for (const Skade& s : skader) {
            if (s.fil && std::string(s.fil) != f.navn) continue;
            SCOPED_TRACE(std::string(f.navn) + ": " + s.hvad);
            fs::remove_all(dir_.Path() + "data");
            fixture::SkrivDataMappe(dir_.Path(), fixture::Valg{});
            const std::string sti = dir_.File(f.navn);
            std::string b = LaesFileBytes(sti);
            // The second section's head: after the first head and its records.
            Steder st{22, 0, 0};
            const size_t nl1 = b.find('\n', st.o1);
            ASSERT_NE(nl1, std::string::npos);
            const size_t antal1 = std::stoul(b.substr(b.find(' ', st.o1) + 1));
            st.o2 = nl1 + 1 + antal1 * f.recSize;
            st.nl2 = b.find('\n', st.o2);
            ASSERT_LT(st.nl2, st.o2 + 20);
            b = s.skad(b, st);
            SkrivFileBytes(sti, b);

            const auto foer = FolderSnapshot(dir_.Path());
            const Koersel k = Koer({"load-save", dir_.Path()}, scratch_);
            EXPECT_NE(k.status, 0);
            const size_t linje = k.stderrTekst.find("\n" + sti + ": ");
            ASSERT_NE(linje, std::string::npos) << k.stderrTekst;
            if (s.afsnit) {
                EXPECT_NE(k.stderrTekst.find("afsnit", linje), std::string::npos) << k.stderrTekst;
            }
            EXPECT_NE(k.stderrTekst.find(s.aarsag, linje), std::string::npos) << k.stderrTekst;
            EXPECT_EQ(FolderSnapshot(dir_.Path()), foer);
        }
    }
}

// Whether a file's name or path holds one of the skipped texts.
bool Sprunget(const std::string& navn, const std::vector<std::string>& spring)
{
    return std::any_of(spring.begin(), spring.end(), [&](const std::string& t) { return navn.find(t) != std::string::npos; });
}

// Whether a save has left a file of its own in the folder: a new file beside its old one or
// the journal (files whose name holds one of the skipped texts left out).
bool SporAfGemning(const std::string& mappe, const std::vector<std::string>& spring = {})
{
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(mappe + "data", ec)) {
        const std::string navn = e.path().filename().string();
        if (Sprunget(navn, spring)) continue;
        if (navn.find(".tmp") != std::string::npos || navn == "gemning.jnl") return true;
    }
    return false;
}

// A folder's files (relative path -> bytes) with the time in data/CntLokaleBeg.dat left out,
// and the files whose path holds one of the skipped texts.
using Filer = std::map<std::string, std::string>;
Filer Tilstand(const std::string& mappe, const std::vector<std::string>& spring)
{
    Filer s = Tilstand(mappe);
    for (auto it = s.begin(); it != s.end();) it = Sprunget(it->first, spring) ? s.erase(it) : std::next(it);
    return s;
}

// What the kills of a save did: how many landed inside it, and how many of the loads after
// them found the old or the new files.
struct Draebninger {
    int inde = 0, gamle = 0, nye = 0;
};

// Runs `karvdata kommando` on copies of the folder skabelon and kills it at random moments
// (seeded) of its save, until 20 kills have landed inside it (a journal or a new file was
// left) and both ends of a save were hit: after each, the next load finds every file old or every file new (as one whole run
// left them), and leaves no file of the save behind. Files whose path holds one of the skipped
// texts are not compared (what a run writes after its save).
//
// Each load takes seconds, so the load of the next run is the one that is looked at: when its
// own save begins (its first new file is there) it is stopped, and the files in place, which
// that save has not touched yet, are what the load made of the killed save. Three copies of
// the folder are killed side by side. At the end a whole run on a killed copy gives the new
// files.
Draebninger DraebUnderGemning(const std::string& kommando, const std::string& skabelon,
                              const std::vector<std::string>& spring, const TempDir& dir, const TempDir& scratch)
{
    Draebninger res;
    const auto gammel = Tilstand(skabelon, spring);

    auto nu = [] {
        return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now().time_since_epoch())
            .count();
    };
    // Starts a run of the folder and waits until its save has begun (its own first new file
    // is there); false when the run ended first, with its wait status in *slut.
    auto startGemning = [&](const std::string& m, const std::string& navn, pid_t& pid, int* slut = nullptr) {
        // The data folder is watched from before the start: the run's first new file there
        // wakes this thread at once, and the thread takes no processor time from the runs
        // while they load (three copies are killed side by side).
        const int ino = ::inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
        EXPECT_GE(ino, 0);
        if (ino >= 0) ::inotify_add_watch(ino, (m + "data").c_str(), IN_CREATE | IN_MOVED_TO);
        pid = Start({kommando, m}, scratch.File("ud" + navn + ".txt"), scratch.File("fejl" + navn + ".txt"));
        EXPECT_GT(pid, 0);
        if (pid <= 0) {   // (a wait for -1 would take another copy's run)
            if (ino >= 0) ::close(ino);
            return false;
        }
        const std::string egen = ".tmp" + std::to_string(pid) + "_";
        bool begyndt = false;
        for (;;) {
            if (ino >= 0) {
                pollfd p{ino, POLLIN, 0};
                if (::poll(&p, 1, 20) > 0) {
                    alignas(inotify_event) char buf[8192];
                    for (ssize_t n; (n = ::read(ino, buf, sizeof buf)) > 0;)
                        for (ssize_t o = 0; o < n;) {
                            const auto* e = reinterpret_cast<const inotify_event*>(buf + o);
                            if (e->len && std::string(e->name).find(egen) != std::string::npos) begyndt = true;
                            o += ssize_t(sizeof(inotify_event) + e->len);
                        }
                }
            } else {
                std::error_code ec;
                for (const auto& e : fs::directory_iterator(m + "data", ec))
                    if (e.path().filename().string().find(egen) != std::string::npos) begyndt = true;
                if (!begyndt) std::this_thread::sleep_for(std::chrono::microseconds(200));
            }
            if (begyndt) break;
            int st;
            if (::waitpid(pid, &st, WNOHANG) == pid) {
                if (slut) *slut = st;
                break;
            }
        }
        if (ino >= 0) ::close(ino);
        return begyndt;
    };
    // The files in place (a running save's own files left out), and the files of a save of
    // another process than pid that are left (none: empty).
    auto iBrug = [&](const std::string& m, pid_t pid, std::string& efterladt) {
        efterladt.clear();
        const std::string egen = ".tmp" + std::to_string(pid) + "_";
        for (const auto& e : fs::directory_iterator(m + "data")) {
            const std::string n = e.path().filename().string();
            if (n.find(".tmp") != std::string::npos && n.find(egen) == std::string::npos && !Sprunget(n, spring)) efterladt += " " + n;
        }
        std::vector<std::string> ogsaa = spring;
        ogsaa.insert(ogsaa.end(), {".tmp", "gemning.jnl"});
        return Tilstand(m, ogsaa);
    };

    // One whole run: the new files, and how long a save lasts from its first new file to the
    // end of the program.
    const std::string foerste = dir.Path() + "k/";
    Kopier(skabelon, foerste);
    pid_t pid;
    EXPECT_TRUE(startGemning(foerste, "", pid));
    const int64_t t0 = nu();
    EXPECT_EQ(Vent(pid), 0) << LaesFileBytes(scratch.File("fejl.txt"));
    std::atomic<int64_t> varighed{std::max<int64_t>(nu() - t0, 1000)};
    const auto ny = Tilstand(foerste, spring);
    EXPECT_NE(ny, gammel);
    if (::testing::Test::HasFailure()) return res;

    std::atomic<int> inde{0}, gamle{0}, nye{0}, koersler{0};
    auto draeber = [&](int nr) {
        const std::string m = dir.Path() + "k" + std::to_string(nr) + "/";
        const std::string navn = std::to_string(nr);
        std::mt19937 rng(20240801 + nr);
        Kopier(skabelon, m);
        bool draebtInde = false;   // the last kill left files of its save
        // What the load of a run made of the kill before it.
        auto tjek = [&](const Filer& efter, const std::string& efterladt, const std::string& fejlTekst) {
            EXPECT_TRUE(efterladt.empty()) << "a file of the killed save was left behind:" << efterladt;
            if (draebtInde) {
                EXPECT_NE(fejlTekst.find("** Info: En afbrudt gemning er "), std::string::npos) << fejlTekst;
            }
            const bool erGammel = efter == gammel, erNy = efter == ny;
            std::string forskel;   // the files that differ from the old and from the new set
            if (!erGammel && !erNy) {
                std::set<std::string> navne;
                for (const auto* t : {&efter, &gammel, &ny})
                    for (const auto& kv : *t) navne.insert(kv.first);
                for (const std::string& n : navne) {
                    const auto a = efter.find(n), g = gammel.find(n), y = ny.find(n);
                    const bool somGammel = (a == efter.end()) == (g == gammel.end()) && (a == efter.end() || a->second == g->second);
                    const bool somNy = (a == efter.end()) == (y == ny.end()) && (a == efter.end() || a->second == y->second);
                    forskel += " " + n + (somGammel ? "(old)" : somNy ? "(new)" : a == efter.end() ? "(missing)" : "(other)");
                }
            }
            EXPECT_TRUE(erGammel || erNy) << "the files are neither all old nor all new:" << forskel;
            gamle += erGammel;
            nye += erNy;
            return erGammel;
        };
        while ((inde < 20 || gamle == 0 || nye == 0) && koersler++ < 200) {
            SCOPED_TRACE("copy " + navn);
            pid_t p;
            int slut = 0;
            if (!startGemning(m, navn, p, &slut)) {
                // The run ended before it could be stopped: its save is whole, or it had nothing
                // to save (an import whose file the killed save had removed with its commit).
                // A run that something else ended says nothing of the kill before it.
                const std::string fejl = LaesFileBytes(scratch.File("fejl" + navn + ".txt"));
                EXPECT_TRUE(WIFEXITED(slut)) << "karvdata ended on signal " << WTERMSIG(slut) << " before it could be stopped\n" << fejl;
                std::string efterladt;
                EXPECT_FALSE(tjek(iBrug(m, 0, efterladt), efterladt, fejl));
                Kopier(skabelon, m);
                draebtInde = false;
                continue;
            }
            ::kill(p, SIGSTOP);
            std::ifstream jnl(m + "data/gemning.jnl", std::ios::binary);
            const std::string journal((std::istreambuf_iterator<char>(jnl)), std::istreambuf_iterator<char>());
            if (journal.find("\nEND ") != std::string::npos) {
                // Stopped only after its own commit point (a busy machine): what is in place is
                // that commit halfway. Killed here, it is a kill inside a save for the next load.
                ::kill(p, SIGKILL);
                Vent(p);
                draebtInde = true;
                ++inde;
                continue;
            }
            std::string efterladt;
            const auto efter = iBrug(m, p, efterladt);
            const bool erGammel = tjek(efter, efterladt, LaesFileBytes(scratch.File("fejl" + navn + ".txt")));
            if (!erGammel) {
                // The files are new already: the next kill starts from the old ones again.
                ::kill(p, SIGKILL);
                Vent(p);
                Kopier(skabelon, m);
                draebtInde = false;
                continue;
            }
            ::kill(p, SIGCONT);
            std::this_thread::sleep_for(std::chrono::microseconds(rng() % uint64_t(varighed.load() + 1)));
            ::kill(p, SIGKILL);
            Vent(p);
            draebtInde = SporAfGemning(m, spring);
            if (draebtInde) {
                ++inde;
            } else {
                // Too late: the save had ended. The kills aim at a shorter span.
                varighed = std::max<int64_t>(varighed.load() * 3 / 4, 1000);
            }
        }
        // The last kill, looked at by a plain load.
        const Koersel sidste = Koer({"load", m}, scratch, navn);
        EXPECT_EQ(sidste.status, 0) << sidste.stderrTekst;
        std::string efterladt;
        tjek(iBrug(m, 0, efterladt), efterladt, sidste.stderrTekst);
        EXPECT_FALSE(SporAfGemning(m, spring));
    };
    std::vector<std::thread> draebere;
    for (int nr = 0; nr < 3; ++nr) draebere.emplace_back(draeber, nr);
    for (std::thread& t : draebere) t.join();
    // And the next run completes the save.
    const std::string m = dir.Path() + "k0/";
    const Koersel igen = Koer({kommando, m}, scratch);
    EXPECT_EQ(igen.status, 0) << igen.stderrTekst;
    EXPECT_EQ(Tilstand(m, spring), ny);
    res.inde = inde;
    res.gamle = gamle;
    res.nye = nye;
    std::printf("karvdata %s: %d runs, %d kills inside a save; the next load found the old files %d times, the new %d\n",
                kommando.c_str(), koersler.load(), res.inde, res.gamle, res.nye);
    return res;
}

// The large generated school (1,500 activities, 300 staff, 200 rooms, 53 weeks of 1,500 events
// of three rows, 100,000 postings) is loaded and saved, and killed inside the save.
TEST_F(KarvdataTest, KilledDuringASaveTheNextLoadFindsEveryFileOldOrEveryFileNew)
{
    const std::string skabelon = dir_.Path() + "skabelon/";
    fixture::SkrivDataMappe(skabelon, fixture::StorSkole());
    const Draebninger d = DraebUnderGemning("load-save", skabelon, {}, dir_, scratch_);
    EXPECT_GE(d.inde, 20) << "too few kills landed inside a save";
    // Both ends of a save were hit: kills that the load undid, and kills after the point from
    // which the load finishes the save.
    EXPECT_GT(d.gamle, 0);
    EXPECT_GT(d.nye, 0);
}

// A school of 1,500 activities with a fifth of the large one's events and postings, a server import file and
// killed inside the import's save: the next load finds the old data with both exchange files
// (the import is then read again and gives what a whole run gives) or the imported data without
// them, never the new data with the import file or the old data without it. What the import
// writes after its save (the settings, its log, the working copies) is not compared, and a
// working copy's new file, left by a kill after the save, is no trace of the save.
TEST_F(KarvdataTest, KilledDuringAnImportsSaveTheNextLoadFindsTheOldDataWithTheImportFileOrTheNewWithout)
{
    const std::string skabelon = dir_.Path() + "skabelon/";
    fixture::Valg v = fixture::StorSkole();
    v.begPrUge = 300;
    v.posteringer = 20000;
    fixture::SkrivDataMappe(skabelon, v);
    const std::string imp = "X;0;0;0;1700000000\n"
                            "@afme\n9001;K1;20240801;20250731;Ferie\n9002;K2;20240801;20241231;Kursus\n"
                            "#afme\n9003;K3;20240801;20250731;Fremmed\n";
    SkrivFileBytes(skabelon + "data/imp.dat", imp);
    SkrivFileBytes(skabelon + "data/exp.dat", "X;0\n");
    const std::vector<std::string> spring = {"ini/", "log/", "LOG/", "kopi", "StartTid.dat"};
    const auto gammel = Tilstand(skabelon, spring);
    ASSERT_EQ(gammel.count("data/imp.dat"), 1u);

    const Draebninger d = DraebUnderGemning("import", skabelon, spring, dir_, scratch_);
    EXPECT_GE(d.inde, 20) << "too few kills landed inside an import's save";
    EXPECT_GT(d.gamle, 0);
    EXPECT_GT(d.nye, 0);
    // The imported data hold the new records and no exchange file.
    const auto ny = Tilstand(dir_.Path() + "k/", spring);
    for (const char* f : {"data/imp.dat", "data/exp.dat", "data/exp.dat.gz"}) EXPECT_EQ(ny.count(f), 0u) << f;
    const Koersel afme = Koer({"dump", dir_.Path() + "k/", "afme"}, scratch_);
    ASSERT_EQ(afme.status, 0) << afme.stderrTekst;
    for (const char* linje : {";9001;K1;20240801;20250731;Ferie", ";9003;K3;20240801;20250731;Fremmed"})
        EXPECT_NE(afme.stdoutTekst.find(linje), std::string::npos) << linje << "\n" << afme.stdoutTekst;
}

}  // namespace

#endif
