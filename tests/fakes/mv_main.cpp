// A stand-in for the student-plan contact program, copied by the tests into a contact folder
// as mv<version>.exe. Each run appends its arguments, joined by '|', as one line to
// mv_args.txt in its own folder, then does what mv_plan.txt there says (lines key=value):
//   Logon:          roller=N writes the session file (argument 1) with token=T and N roles
//                   (0: a token line only); logonexit=N ends with N instead.
//   RolleValg:      rolleexit=N ends with N (default 0).
//   BehandlExpFil:  svar=F copies F (in the folder) to mv_imp.dat beside the request
//                   (argument 2); svar@S=F does so instead when the request's first section
//                   is @S (one answer per step of an exchange); output=N prints N characters
//                   first; stall=1 waits until it is ended; exit=N ends with N (default 0),
//                   exit@S=N with N instead when the request's first section is @S.
#include <cstdio>
#include <cstdlib>
#include <map>
#include <future>
#include <string>

namespace {

std::string Folder(const std::string& path)
{
    const size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string Read(const std::string& p)
{
    std::string s;
    if (FILE* f = std::fopen(p.c_str(), "rb")) {
        char b[4096];
        size_t n;
        while ((n = std::fread(b, 1, sizeof b, f)) > 0) s.append(b, n);
        std::fclose(f);
    }
    return s;
}

void Write(const std::string& p, const std::string& s, const char* mode)
{
    if (FILE* f = std::fopen(p.c_str(), mode)) {
        std::fwrite(s.data(), 1, s.size(), f);
        std::fclose(f);
    }
}

// The request's path as the system wrote it: backslashes become the native separator.
std::string Native(std::string p)
{
#ifndef _WIN32
    for (char& c : p)
        if (c == '\\') c = '/';
#endif
    return p;
}

}  // namespace

int main(int argc, char** argv)
{
    const std::string dir = Folder(argv[0]);
    std::string line;
    for (int i = 1; i < argc; ++i) line += std::string(i > 1 ? "|" : "") + argv[i];
    Write(dir + "mv_args.txt", line + "\n", "ab");

    std::map<std::string, std::string> plan;
    const std::string text = Read(dir + "mv_plan.txt");
    size_t pos = 0;
    while (pos < text.size()) {
        size_t nl = text.find('\n', pos);
        if (nl == std::string::npos) nl = text.size();
        const std::string l = text.substr(pos, nl - pos);
        const size_t eq = l.find('=');
        if (eq != std::string::npos) plan[l.substr(0, eq)] = l.substr(eq + 1);
        pos = nl + 1;
    }
    auto num = [&](const char* key, int def) { return plan.count(key) ? std::atoi(plan[key].c_str()) : def; };
    const std::string cmd = argc > 1 ? argv[1] : "";
    if (cmd == "Logon") {
        if (plan.count("logonexit")) return num("logonexit", 0);
        std::string s = (plan.count("token") ? plan["token"] : std::string("TOKEN-1")) + "\r\n";
        for (int r = 1; r <= num("roller", 1); ++r)
            s += "MEDA:" + std::to_string(r) + "; Rolle " + std::to_string(r) + "\r\n";
        Write(Native(argc > 2 ? argv[2] : ""), s, "wb");
        std::printf("Logget på\n");
        return 0;
    }
    if (cmd == "RolleValg") return num("rolleexit", 0);
    if (cmd == "BehandlExpFil") {
        if (int n = num("output", 0)) std::printf("%s\n", std::string(size_t(n), 'x').c_str());
        std::fflush(stdout);
        // A stalled program: it blocks until the runner ends it.
        if (num("stall", 0)) std::promise<void>().get_future().wait();
        std::string section;
        if (argc > 3) {
            const std::string request = Read(Native(argv[3]));
            for (size_t p = 0; p < request.size();) {
                size_t nl = request.find('\n', p);
                if (nl == std::string::npos) nl = request.size();
                if (request[p] == '@') {
                    section = request.substr(p, nl - p);
                    break;
                }
                p = nl + 1;
            }
            const std::string key = plan.count("svar" + section) ? "svar" + section : "svar";
            if (plan.count(key)) Write(Folder(Native(argv[3])) + "mv_imp.dat", Read(dir + plan[key]), "wb");
        }
        return num(plan.count("exit" + section) ? ("exit" + section).c_str() : "exit", 0);
    }
    return 3;
}
