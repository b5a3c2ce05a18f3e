#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>

#include "kit/services.h"
#include "platform/testqueries.h"
#include "store/services.h"
#include "support/standard_services.h"

// A test program never ends without a word: it says at once that it started (so a run that left
// no output at all never reached main), and a program that ends in the middle of its tests
// (abort, an exception nobody caught, a test that ended the process) names the test it was in.
// KARV_TEST_TRACE names a file that holds the test under way, for the runner to read when the
// program ended by a way that runs none of our code (ExitProcess, a kill).
namespace {

char gUnderWay[512];
const char* gTraceFile;
volatile std::sig_atomic_t gSaid;

void SayWhere(const char* what)
{
    if (gSaid) return;
    gSaid = 1;
    std::fflush(stdout);
    std::fprintf(stderr, "test program: %s%s%s\n", what, gUnderWay[0] ? " during test " : " outside the tests",
                 gUnderWay);
    std::fflush(stderr);
}

void OnAbort(int)
{
    SayWhere("abort() ended the program");
}

void OnTerminate()
{
    const char* what = "std::terminate() ended the program (no exception)";
    char text[600];
    if (const std::exception_ptr e = std::current_exception()) {
        try {
            std::rethrow_exception(e);
        } catch (const std::exception& x) {
            std::snprintf(text, sizeof text, "std::terminate() ended the program: exception \"%s\"", x.what());
            what = text;
        } catch (...) {
            what = "std::terminate() ended the program: an exception not derived from std::exception";
        }
    }
    SayWhere(what);
    std::signal(SIGABRT, SIG_DFL);
    std::abort();
}

void WriteTrace(const char* name)
{
    if (!gTraceFile) return;
    if (std::FILE* f = std::fopen(gTraceFile, "w")) {
        std::fputs(name, f);
        std::fclose(f);
    }
}

class UnderWay : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo& t) override
    {
        std::snprintf(gUnderWay, sizeof gUnderWay, "%s.%s", t.test_suite_name(), t.name());
        WriteTrace(gUnderWay);
    }
    void OnTestEnd(const ::testing::TestInfo&) override { gUnderWay[0] = '\0'; }
    void OnTestProgramEnd(const ::testing::UnitTest&) override
    {
        gUnderWay[0] = '\0';
        if (gTraceFile) std::remove(gTraceFile);
    }
};

}  // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    std::printf("[ STARTED  ] %s\n", argc > 0 ? argv[0] : "test program");
    std::fflush(stdout);
    std::signal(SIGABRT, OnAbort);
    std::set_terminate(OnTerminate);
    const char* trace = std::getenv("KARV_TEST_TRACE");
    gTraceFile = trace && *trace ? trace : nullptr;
    ::testing::UnitTest::GetInstance()->listeners().Append(new UnderWay);
    // The windows a test makes answer its queries, as the program does under its test switch.
    SetTestQueriesAnswered(true);
    // The layers above the store serve it as in the program; the store reaches the open windows
    // and the column layouts through the kit.
    const std::shared_ptr<void> standard = InstallStandardServices();
    ServiceScope<StoreServices> kitStore(KitStoreServices);
    const int code = RUN_ALL_TESTS();
    // The last line: the Wine runner takes the code from here when Wine ended the process
    // during its exit, which it does to one that does not end soon after its main returned.
    std::printf("[ ENDED    ] %d\n", code);
    std::fflush(stdout);
    return code;
}
