/*
 * Fills an otherwise empty service record with GroupKeyEntry and hands it to the objectWindows
 * scope.
 */
#include "windows/services.h"

#include "kit/groupkey.h"

namespace {

ObjectWindowServices Standard()
{
    ObjectWindowServices s = {};
    s.GroupKeyEntry = ::GroupKeyEntry;
    return s;
}

}  // namespace

WindowsStandardServices::WindowsStandardServices() : objectWindows(Standard()) {}
