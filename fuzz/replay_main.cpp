// A fuzz target as a plain program: every file named on the command line, or found in a
// folder named there, is given to the target once. A property that fails stops the program
// (the test fails); the inputs are the seed corpus and every input that once failed. For every
// input whose target gave a verdict a line "<file>: accepted" or "<file>: refused" goes to
// standard output.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz_common.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv);

int main(int argc, char** argv)
{
    namespace fs = std::filesystem;
    LLVMFuzzerInitialize(&argc, &argv);
    std::vector<fs::path> filer;
    for (int i = 1; i < argc; ++i) {
        const fs::path p(argv[i]);
        if (fs::is_directory(p)) {
            for (const auto& e : fs::recursive_directory_iterator(p))
                if (e.is_regular_file()) filer.push_back(e.path());
        } else if (fs::is_regular_file(p)) {
            filer.push_back(p);
        }
        // A folder that is not there holds no input (a target without failed inputs).
    }
    std::sort(filer.begin(), filer.end());
    for (const fs::path& p : filer) {
        std::ifstream f(p, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
        std::fprintf(stderr, "%s\n", p.string().c_str());
        FuzzTakeVerdict();
        LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
        const FuzzUdfald u = FuzzTakeVerdict();
        if (u != FuzzUdfald::Ukendt)
            std::printf("%s: %s\n", p.string().c_str(), u == FuzzUdfald::Godtaget ? "accepted" : "refused");
    }
    std::printf("%zu inputs replayed\n", filer.size());
    // A target must have a corpus: no input at all is a fault of the build.
    return filer.empty() ? 2 : 0;
}
