// The event and posting file loaders. The input is one of the four sectioned files; its first
// byte picks which. The file loads or is refused without harm; what loads is saved, loaded
// again and saved again, and both saves write the same bytes.
#include <string>

#include "fuzz_common.h"
#include "store/events.h"

namespace {

struct Fil {
    const char* rel;
    int (*load)();
    int (*save)();
    void (*free)();
};
const Fil kFiler[] = {
    {"data/skemabeg.dat", LoadSkemabeg, SaveSkemabeg, FreeSkemabeg},
    {"data/timoak.dat", LoadTimoak, SaveTimoak, FreeTimoak},
    {"data/udplatim.dat", LoadUdplatim, SaveUdplatim, FreeUdplatim},
    {"data/hontim.dat", LoadHontim, SaveHontim, FreeHontim},
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzSetUpOnce();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzSetUpOnce();
    if (size < 1) return 0;
    const Fil& f = kFiler[data[0] % 4];
    FuzzWriteFile(f.rel, data + 1, size - 1);
    const bool godtaget = f.load() == 0;
    FuzzVerdict(godtaget);
    if (godtaget) {
        FUZZ_CHECK(f.save() == 0);
        const std::string foerste = FuzzReadFile(f.rel);
        f.free();
        FUZZ_CHECK(f.load() == 0);
        FUZZ_CHECK(f.save() == 0);
        FUZZ_CHECK(FuzzReadFile(f.rel) == foerste);
    }
    f.free();
    return 0;
}
