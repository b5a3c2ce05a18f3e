// The standard services of the layers a test program links, installed by the test main for
// the whole run, as the program installs them at its start: a test sees the services of the
// layers under its own as the program gives them. Each test program defines
// InstallStandardServices in one file of tests/support/standard/, named after the highest
// layer it links that serves the ones below (tests/CMakeLists.txt picks it).
#pragma once

#include <memory>

// The scopes of the program's standard services, ended when the pointer is released.
std::shared_ptr<void> InstallStandardServices();

// The standard services of the layers named, installed in their order.
template <class... Layers>
struct LayerServices : Layers... {};

template <class... Layers>
std::shared_ptr<void> InstallLayers()
{
    return std::make_shared<LayerServices<Layers...>>();
}
