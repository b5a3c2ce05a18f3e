// The fake central server as a program, for tests that run the real program:
//
//   fake_server ROOT PORTFILE
//
// serves the file store under ROOT on 127.0.0.1 at a port the system picks and writes that
// port to PORTFILE (whole, by a rename) once it listens. Control lines (FakeServer::Script) appended to
// ROOT/control.txt are carried out as they come; every line received is appended to
// ROOT/lines.txt; the program ends when ROOT/stop exists.
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "fakes/fakeserver.h"
#include "platform/files.h"

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "brug: fake_server ROOT PORTFILE\n");
        return 2;
    }
    const std::string root = argv[1];
    FakeServer server(root);
    if (!server.Start()) return 1;
    const std::string port = std::to_string(server.Port()) + "\n";
    // Written beside and moved into place, so a reader that sees the file sees the whole port.
    const std::string portTemp = std::string(argv[2]) + ".tmp";
    if (!SkrivWholeFile(portTemp, port.data(), port.size()) || !MoveFileTo(portTemp, argv[2])) return 1;
    size_t controlDone = 0, linesDone = 0;
    while (!FileExists(JoinPath(root, "stop"))) {
        std::string control;
        if (LaesWholeFile(JoinPath(root, "control.txt"), control) && control.size() > controlDone) {
            // Whole lines only: a line still being written waits for the next round.
            const size_t end = control.rfind('\n');
            if (end != std::string::npos && end + 1 > controlDone) {
                std::string error;
                if (!server.Script(control.substr(controlDone, end + 1 - controlDone), &error))
                    std::fprintf(stderr, "fake_server: ukendt linje: %s\n", error.c_str());
                controlDone = end + 1;
            }
        }
        const std::vector<std::string> lines = server.Lines();
        if (lines.size() > linesDone) {
            if (FILE* f = OpenFile(JoinPath(root, "lines.txt"), "ab")) {
                for (; linesDone < lines.size(); ++linesDone) std::fprintf(f, "%s\n", lines[linesDone].c_str());
                std::fclose(f);
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    server.Stop();
    return 0;
}
