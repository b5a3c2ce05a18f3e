// A test program of the layers up to the student planning or the shell: every layer's standard
// services, as the program installs them (shell/standardservices.h).
#include "shell/standardservices.h"
#include "support/standard_services.h"

std::shared_ptr<void> InstallStandardServices() { return std::make_shared<StandardServices>(); }
