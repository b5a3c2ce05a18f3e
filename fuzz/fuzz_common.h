// What every fuzz target shares: one scratch data folder for the process (with ini/karv.ini
// and a planning period), a silent front end, and a check that stops the process with a message when a property does not hold.
//
// A target is built twice: with libFuzzer (the fuzz preset) and as a plain program that replays
// its seed corpus and every input that once failed (the linux preset; see replay_main.cpp).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#define FUZZ_CHECK(cond)                                                                       \
    do {                                                                                       \
        if (!(cond)) {                                                                         \
            std::fprintf(stderr, "%s:%d: property failed: %s\n", __FILE__, __LINE__, #cond);  \
            std::abort();                                                                      \
        }                                                                                      \
    } while (0)

// The scratch data folder (ending in '/'), made on the first call and removed at exit; the
// store's globals point at it.
const std::string& FuzzFolder();
// Sets the store up once: the folder, the version 10000, the planning period 2026-08-01 to
// 2027-07-31 (that of the demo school the seeds come from), and no boxes or logs.
void FuzzSetUpOnce();
// Writes a file under the folder (relative name with '/').
void FuzzWriteFile(const std::string& rel, const uint8_t* data, size_t size);
// FuzzSetUpOnce and every registered table empty but for record 0 and the placeholders
// (FreeAllTabs), kept as they are; FuzzRestoreTables puts back each table that an input has
// changed since, so that every input meets the same tables, cheaply.
void FuzzSetUpTables();
void FuzzRestoreTables();
std::string FuzzReadFile(const std::string& rel);

// What the reader under test made of the input: a target calls FuzzVerdict once an input was
// taken (true) or refused (false); the replay program prints it beside the input's name.
enum class FuzzUdfald { Ukendt, Godtaget, Afvist };
void FuzzVerdict(bool godtaget);
FuzzUdfald FuzzTakeVerdict();   // the verdict of the last input, Ukendt again afterwards

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
