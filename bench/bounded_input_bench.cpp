// The readers of outside input on generated inputs of 50, 100 and 200 MB: the time of each
// read and the memory it took beyond what the process held before (its peak resident size
// during the read, counted anew when the read begins, less the size before it). Goals: doubling the input at most 2.2 times the time, and
// at most 4 times the input in memory at 200 MB.
//
//   bounded_input_bench                  every reader at 50, 100 and 200 MB, one process each
//   bounded_input_bench READER MB        one reader at one size; prints "READER MB seconds MB"
//
// Readers: importfejl (an import file of failing lines in one table section), importlinje (one
// table line repeated), uge (a week file of the timetable import), extpost (the external
// postings file, read and matched), autoskema (the automatic timetabler's answer), ini (a
// settings file of one long line), skemabeg (the event file).
#include <sys/wait.h>
#include <spawn.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "exchange/autoskema_import.h"
#include "exchange/extpost.h"
#include "exchange/extskema.h"
#include "exchange/importfile.h"
#include "input_memory.h"
#include "loaded_data.h"
#include "platform/files.h"
#include "platform/profile.h"
#include "platform/profile_lines.h"
#include "store/dictionary.h"
#include "store/events.h"
#include "store/globals.h"
#include "store/importline.h"
#include "store/period.h"

extern char** environ;

namespace {

using namespace inputmaal;

// Runs one reader at one size; the result line goes to standard output.
int EnMaaling(const std::string& laeser, size_t mb)
{
    const size_t bytes = mb * 1024 * 1024;
    Skole skole("karv-bounded");
    std::function<void()> laes;
    std::string sti;
    FILE* log = std::tmpfile();
    ExtRaekker rows;
    std::string ugeMappe;
    if (laeser == "importfejl" || laeser == "importlinje") {
        std::string linje = "x;y\n";
        if (laeser == "importlinje") {
            TabDef* def;
            TabData* data;
            FindTabByName("akti", &def, &data);
            linje = FormatImportLinje(def, data, 1) + "\n";
        }
        sti = skole.Skriv("data/imp.dat", Gentag("X;0;0;0\n@akti\n", [&](size_t) { return linje; }, bytes));
        laes = [&] {
            FILE* f = std::fopen(sti.c_str(), "rb");
            const ImportLaesning r = LaesImportAfsnit(f, log, 1000);
            std::fclose(f);
            if (!r.StatusOk) std::fprintf(stderr, "status line refused\n");
        };
    } else if (laeser == "uge") {
        sti = skole.Skriv("uge.txt", std::string());
        ugeMappe = skole.mappe + "untis/";
        CreateFolder(ugeMappe);
        const std::string fil = UntisSkemaSti(ugeMappe, 1);
        const std::string tekst = Gentag("", [](size_t i) {
            return std::to_string(i % 9000) + ",\"" + std::to_string(i % 30) + "a\",\"L" + std::to_string(i % 300) +
                   "\",\"MAT\",\"" + std::to_string(i % 200) + "\"," + std::to_string(i % 5 + 1) + "," +
                   std::to_string(i % 8 + 1) + "\r\n";
        }, bytes);
        SkrivWholeFile(fil, tekst.data(), tekst.size());
        laes = [&] { LaesUntisSkemaFil(ugeMappe, 1, &rows, log); };
    } else if (laeser == "extpost") {
        sti = skole.Skriv("extpost.txt", Gentag("KarvNr=5;AnsvarsNr=1\r\n", [](size_t i) {
            return "I" + std::to_string(i % 300) + ";A" + std::to_string(i % 1500) + ";2024" +
                   std::to_string(10 + i % 3) + std::to_string(10 + i % 18) + ";" + std::to_string(i % 8) + ",5\r\n";
        }, bytes));
        laes = [&] {
            std::string tekst;
            LaesWholeFile(sti, tekst);
            ExtPostLog l;
            ExtPostFil fil = ExtPostLaesFil(tekst, l);
            uint32_t fra = gFraDato, til = gTilDato;
            if (ExtPostCheckHeader(fil, nullptr)) ExtPostPeriode(fil, &fra, &til);
            ExtPostMatch(fil, fra, til, l);
        };
    } else if (laeser == "autoskema") {
        sti = skole.Skriv("data/as_imp.json", Gentag("{\"a\":[", [](size_t) { return "1,"; }, bytes) + "1]}");
        laes = [&] { ImpZoduRodiz(); };
    } else if (laeser == "ini") {
        sti = skole.Skriv("ini/lang.ini", "[global]\r\nlang=" + std::string(bytes, 'x') + "\r\ninsnr=7\r\n");
        laes = [&] {
            for (size_t nr : IniLongLines(sti)) std::fprintf(log, "linje %zu\n", nr);
            if (IniGetInt("global", "insnr", 0, sti) != 7) std::fprintf(stderr, "insnr not read\n");
        };
    } else if (laeser == "skemabeg") {
        const size_t rs = sizeof(SkeRec);
        std::string fil(22, '\0');
        std::memcpy(&fil[8], "RecSize", 7);
        fil[18] = char(rs);
        const uint32_t kolonner = uint32_t(gAntalUger);
        const size_t pr = bytes / rs / kolonner + 1;
        for (uint32_t k = 1; k <= kolonner; ++k) {
            fil += std::to_string(ColumnToWeek(int(k))) + " " + std::to_string(pr) + "\n";
            fil += std::string(rs * pr, '\0');
        }
        fil.replace(0, 4, "\x10\x27\0\0", 4);
        sti = skole.Skriv("data/skemabeg.dat", std::move(fil));
        laes = [&] {
            if (LoadSkemabeg() != 0) std::fprintf(stderr, "the event file was refused\n");
        };
    } else {
        std::fprintf(stderr, "unknown reader %s\n", laeser.c_str());
        return 2;
    }
    const Maaling m = Maal(laes);
    const double ekstra = double(m.bytes) / (1024.0 * 1024.0);
    std::printf("%-12s %4zu MB %8.2f s %8.1f MB (%.2fx)\n", laeser.c_str(), mb, m.sekunder, ekstra, ekstra / double(mb));
    std::fflush(stdout);
    std::fclose(log);
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc == 3) return EnMaaling(argv[1], std::strtoul(argv[2], nullptr, 10));
    const char* laesere[] = {"importfejl", "importlinje", "uge", "extpost", "autoskema", "ini", "skemabeg"};
    int res = 0;
    for (const char* l : laesere) {
        for (const char* mb : {"50", "100", "200"}) {
            std::vector<char*> args = {argv[0], const_cast<char*>(l), const_cast<char*>(mb), nullptr};
            pid_t pid;
            if (posix_spawn(&pid, "/proc/self/exe", nullptr, nullptr, args.data(), environ) != 0) return 2;
            int st = 0;
            waitpid(pid, &st, 0);
            if (!WIFEXITED(st) || WEXITSTATUS(st) != 0) res = 1;
        }
    }
    return res;
}
