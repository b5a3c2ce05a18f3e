#include "shell/webpage.h"

#include <cctype>

#include "platform/frontend.h"
#include "platform/log.h"
#include "shell/settings.h"


namespace {

bool StartsWithNoCase(const std::string& text, const char* prefix, size_t* length)
{
    size_t n = 0;
    for (; prefix[n]; ++n)
        if (n >= text.size() || std::tolower(static_cast<unsigned char>(text[n])) != prefix[n]) return false;
    *length = n;
    return true;
}

// The address as a log line may show it: control characters (a line break above all) become
// '?', and a long text is cut.
std::string ForLog(const std::string& address)
{
    std::string out = address.substr(0, 200);
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 32 || c == 127) c = '?';
    return out;
}

}  // namespace

bool IsWebAddress(const std::string& address)
{
    size_t scheme = 0;
    if (!StartsWithNoCase(address, "http://", &scheme) && !StartsWithNoCase(address, "https://", &scheme))
        return false;
    for (char c : address)
        if (static_cast<unsigned char>(c) <= 32 || c == 127) return false;
    // A host: something other than a path, query or fragment right after the scheme.
    return address.size() > scheme && address[scheme] != '/' && address[scheme] != '?' && address[scheme] != '#';
}

bool OpenWebPage(const std::string& address)
{
    if (!IsWebAddress(address)) {
        LogPrintf("** Fejl: \"%s\" er ikke en http- eller https-adresse og åbnes ikke\n", ForLog(address).c_str());
        return false;
    }
    UiOpenWebPage(address.c_str());
    return true;
}

bool OpenNewsAtStart()
{
    if (!gNyheder || !gNyhedsVisning) return false;
    return OpenWebPage(gNyhedsAdresse);
}

bool OpenHelpPage() { return OpenWebPage(SettingText("kontakt", "hjaelpside")); }
