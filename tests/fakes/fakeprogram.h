// The fake peers that run as programs of their own (tests/fakes/<name>_main.cpp is built as
// fake_<name> beside the test programs).
#pragma once

#include <string>

// The path of fake_<name> as this process names it.
std::string FakeProgramPath(const std::string& name);

// Hands control lines (FakeServer::Script) to the fake server program serving ROOT: they are
// written beside ROOT/control.txt and moved into place whole, so the fake never sees a part of
// them. True once the fake has carried them all out (it removes the file then); false when it
// has not within waitMs, or the file could not be written.
bool SendFakeServerControl(const std::string& root, const std::string& lines, int waitMs = 20000);
