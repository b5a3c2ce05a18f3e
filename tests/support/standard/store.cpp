// A test program of the layers up to the kit: the services it reads are the store's own.
#include "support/standard_services.h"

std::shared_ptr<void> InstallStandardServices() { return nullptr; }
