// The data exchange's services to the layers below it (store/services_exchange.h). The record
// the store holds at first is empty; a program installs the exchange's standard services at
// its start, for its run, with an ExchangeStandardServices.
#pragma once

#include "store/services_exchange.h"

// Installs, for its lifetime, what the exchange's portable code gives by itself: the import
// driver, the web requests, the undo of export marks, the unpacking of a file and the server
// strip's texts.
struct ExchangeStandardServices {
    ExchangeStandardServices();

    ServiceScope<ExchangeServices> exchange;
};
