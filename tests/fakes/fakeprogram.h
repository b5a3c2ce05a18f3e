// The fake peers that run as programs of their own (tests/fakes/<name>_main.cpp is built as
// fake_<name> beside the test programs).
#pragma once

#include <string>

// The path of fake_<name> as this process names it.
std::string FakeProgramPath(const std::string& name);
