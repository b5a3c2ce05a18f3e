// A test's program folder, data folder, settings and log for the web requests and the support
// package, with the fake web service's script.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "fakes/fakeweb.h"
#include "platform/files.h"
#include "platform/log.h"
#include "shell/settings.h"
#include "shell/webpage.h"
#include "store/globals.h"
#include "support/recorder.h"
#include "support/temp_dir.h"

// A fixed time zone for a test (one hour east of UTC, no summer time) and back.
class FixedZone {
public:
    FixedZone()
    {
        // The value is copied into old_ before Set, since changing the environment can invalidate
        // getenv's pointer; had_ tells an unset variable from an empty one.
        const char* old = std::getenv("TZ");
        had_ = old != nullptr;
        old_ = old ? old : "";
        // A POSIX zone gives the hours to add to local time to get UTC, so -1 lies east: 12:00 UTC
        // is 13:00 here. With no second name there is no summer time.
        Set("KRV-1");
    }
    ~FixedZone()
    {
        if (had_) {
            Set(old_.c_str());
        } else {
#ifdef _WIN32
            // An empty value removes the variable on Windows; _tzset must follow, since the C
            // library keeps the zone it last read.
            _putenv("TZ=");
            _tzset();
#else
            unsetenv("TZ");
            tzset();
#endif
        }
    }
    FixedZone(const FixedZone&) = delete;
    FixedZone& operator=(const FixedZone&) = delete;

private:
    static void Set(const char* tz)
    {
#ifdef _WIN32
        _putenv_s("TZ", tz);
        _tzset();
#else
        setenv("TZ", tz, 1);
        tzset();
#endif
    }
    bool had_ = false;
    std::string old_;
};

// The temporary folder of the process for a test, and back.
class TempFolderScope {
public:
    explicit TempFolderScope(const std::string& folder)
    {
        const char* old = std::getenv(kVar);
        had_ = old != nullptr;
        old_ = old ? old : "";
        Set(folder);
    }
    // An empty string stands for no variable: _putenv_s removes it on Windows, and the other Set
    // calls unsetenv.
    ~TempFolderScope() { Set(had_ ? old_ : std::string()); }
    TempFolderScope(const TempFolderScope&) = delete;
    TempFolderScope& operator=(const TempFolderScope&) = delete;

private:
#ifdef _WIN32
    static constexpr const char* kVar = "TMP";
    static void Set(const std::string& v) { _putenv_s(kVar, v.c_str()); }
#else
    static constexpr const char* kVar = "TMPDIR";
    static void Set(const std::string& v)
    {
        if (v.empty())
            unsetenv(kVar);
        else
            setenv(kVar, v.c_str(), 1);
    }
#endif
    bool had_ = false;
    std::string old_;
};

// SetUp makes the folders first, then points the global paths at them, writes the settings and
// opens the log, which needs its folder. TearDown closes the log before the members, among them
// the temporary folders, are destroyed.
class WebFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        settings_.emplace();
        // Taken before SetUp clears the address, so TearDown can put it back.
        saved_ = {gNyhedsAdresse};
        CreateFolder(data.File("log"));
        CreateFolder(data.File("data"));
        CreateFolder(data.File("ini"));
        gDataSti = data.Path();
        gProgSti = prog.Path();
        gIniFil = data.File("ini/karv.ini");
        SkrivFileBytes(gIniFil, "[global]\r\nskolenr=7\r\n");
        gNyhedsAdresse.clear();
        ASSERT_EQ(LogOpen(data.File("log/karv.log")), 0);
    }
    void TearDown() override
    {
        LogClose(0);
        LogClearSecrets();
        settings_.reset();
        gNyhedsAdresse = saved_.news;
    }
    // The program log with its lines ending in "\n" alone.
    std::string Log() const
    {
        // Read anew on each call, so it shows what the log holds at that moment.
        std::string s = LaesFileBytes(data.File("log/karv.log")), out;
        for (char c : s)
            if (c != '\r') out += c;
        return out;
    }
    bool Logged(const std::string& text) const { return Log().find(text) != std::string::npos; }
    void Ini(const std::string& text) { SkrivFileBytes(gIniFil, text); }

    TempDir data, prog;
    UiRecorder ui;
    FakeWeb web;

private:
    // Optional so that the scope begins in SetUp and ends in TearDown, not with the fixture
    // object.
    std::optional<SettingsScope> settings_;
    StierScope stier_;
    struct Saved {
        std::string news;
    } saved_;
};
