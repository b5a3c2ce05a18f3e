// The session file of the student-plan contact program. The input is the file: its first line
// the token, then "MEDA:<id>;<text>" lines of roles. A session is taken only with a role, and
// then every value is within its bounds; a refused one leaves no token or roles. The file,
// which holds the live token, is gone once read.
#include <string>

#include "fuzz_common.h"
#include "platform/files.h"
#include "students/mvkontakt.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzSetUpOnce();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzSetUpOnce();
    FuzzWriteFile("data/morvika.tmp", data, size);
    const std::string sti = FuzzFolder() + "data/morvika.tmp";
    MorvikaSession s;
    s.Token = "gammel";
    s.Roller.push_back({"MEDA:gammel", "gammel"});
    const MvKontaktHooks h;
    const bool taget = ReadMvSession(&s, h, sti);
    FuzzVerdict(taget);
    FUZZ_CHECK(!FileExists(sti));
    FUZZ_CHECK(taget == !s.Roller.empty());
    if (!taget) FUZZ_CHECK(s.Token.empty());
    FUZZ_CHECK(s.Token.size() <= 39);
    for (const MvRolle& r : s.Roller) {
        FUZZ_CHECK(r.Id.compare(0, 5, "MEDA:") == 0 && r.Id.size() <= 32 && r.Id.find(';') == std::string::npos);
        FUZZ_CHECK(r.Tekst.size() <= 64);
    }
    return 0;
}
