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
    s.Roller.Tilfoej("MEDA:gammel", "gammel");
    const MvKontaktHooks h;
    const bool taget = ReadMvSession(&s, h, sti);
    FuzzVerdict(taget);
    FUZZ_CHECK(!FileExists(sti));
    FUZZ_CHECK(taget == !s.Roller.empty());
    if (!taget) FUZZ_CHECK(s.Token.empty());
    FUZZ_CHECK(s.Token.size() <= 39);
    for (size_t i = 0; i < s.Roller.size(); ++i) {
        const std::string id = s.Roller.Id(i);
        FUZZ_CHECK(id.compare(0, 5, "MEDA:") == 0 && id.size() <= 32 && id.find(';') == std::string::npos);
        FUZZ_CHECK(s.Roller.Tekst(i).size() <= 64);
    }
    return 0;
}
