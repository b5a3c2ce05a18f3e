#include "platform/profile.h"

#include <cctype>

bool IniFlagIsOn(const std::string& value)
{
    return !value.empty() && std::tolower(static_cast<unsigned char>(value[0])) == 'j';
}
