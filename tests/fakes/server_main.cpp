// The fake central server as a program, for tests that run the real program:
//
//   fake_server ROOT PORTFILE
//
// serves the file store under ROOT on 127.0.0.1 at a port the system picks and writes that
// port to PORTFILE (whole, by a rename) once it listens. A control file ROOT/control.txt, moved
// into place whole (SendFakeServerControl), is read whole, its lines (FakeServer::Script) are
// carried out together and the file is then removed, which tells the writer they are in force;
// every line received is appended to ROOT/lines.txt; the program ends when ROOT/stop exists.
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
    const std::string controlPath = JoinPath(root, "control.txt");
    size_t linesDone = 0;
    while (!FileExists(JoinPath(root, "stop"))) {
        std::string control;
        if (FileExists(controlPath) && LaesWholeFile(controlPath, control)) {
            std::string error;
            if (!server.Script(control, &error)) std::fprintf(stderr, "fake_server: ukendt linje: %s\n", error.c_str());
            RemoveFile(controlPath);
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
