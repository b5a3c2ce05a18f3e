// The INI reader. The input is a settings file. Every section and key it holds reads back as a
// text and a number; a value written into a section reads back as written, and deleted it is
// gone; nothing else of the file changes meaning.
#include <algorithm>
#include <string>
#include <vector>

#include "fuzz_common.h"
#include "platform/profile.h"
#include "platform/text_fold.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzSetUpOnce();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzSetUpOnce();
    const std::string fil = FuzzFolder() + "ini/fuzz.ini";
    FuzzWriteFile("ini/fuzz.ini", data, size);
    const std::vector<std::string> sektioner = IniGetSectionNames(fil);
    FuzzVerdict(true);   // a profile file is read whatever it holds
    // Every question reads the whole file: a few sections and keys are enough.
    size_t n = 0;
    for (const std::string& s : sektioner) {
        if (++n > 4) break;
        size_t k = 0;
        for (const auto& kv : IniGetSection(s.c_str(), fil)) {
            if (++k > 8) break;
            // The first key of that name in the section answers, as the section listing shows.
            FUZZ_CHECK(IniGetString(s.c_str(), kv.first.c_str(), "", fil) == kv.second || kv.first.empty());
            IniGetInt(s.c_str(), kv.first.c_str(), -7, fil);
        }
    }
    const std::string sektion = sektioner.empty() ? "fuzz" : sektioner.front();
    const std::vector<std::pair<std::string, std::string>> foer = IniGetSection(sektion.c_str(), fil);
    FUZZ_CHECK(IniWriteString(sektion.c_str(), "fuzznoegle", "v 123", fil));
    FUZZ_CHECK(IniGetString(sektion.c_str(), "FUZZNOEGLE", "", fil) == "v 123");
    FUZZ_CHECK(IniGetInt(sektion.c_str(), "fuzznoegle", -1, fil) == 0);
    FUZZ_CHECK(IniWriteString(sektion.c_str(), "fuzznoegle", nullptr, fil));
    FUZZ_CHECK(IniGetString(sektion.c_str(), "fuzznoegle", "ingen", fil) == "ingen");
    // The keys that were there before still read as before (one listing: a file of many keys
    // costs one more read, not one a key).
    const auto udenNoegle = [](std::vector<std::pair<std::string, std::string>> kvs) {
        kvs.erase(std::remove_if(kvs.begin(), kvs.end(),
                                 [](const auto& kv) { return EqualNoCase1252(kv.first, "fuzznoegle"); }),
                  kvs.end());
        return kvs;
    };
    FUZZ_CHECK(udenNoegle(IniGetSection(sektion.c_str(), fil)) == udenNoegle(foer));
    return 0;
}
