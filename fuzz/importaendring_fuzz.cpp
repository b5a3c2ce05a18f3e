// The saved record of an import run's changes to the event and posting tables, read back:
// bytes that are accepted are written back as the same bytes; refused bytes leave an empty
// record.
#include <string_view>

#include "exchange/importaendring.h"
#include "fuzz_common.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzSetUpOnce();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzSetUpOnce();
    const std::string_view b(reinterpret_cast<const char*>(data), size);
    ImportAendringer a;
    if (ImportAendringer::FraBytes(b, &a)) {
        FUZZ_CHECK(a.Bytes() == b);
    } else {
        FUZZ_CHECK(a.Tom());
    }
    return 0;
}
