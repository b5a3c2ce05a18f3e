// Web pages the program opens in the user's browser: the help page, the news page and the
// administration system's page. Every address goes through OpenWebPage, which hands only
// http and https addresses to the front end: the system's "open" of any other text could
// start a program.
#pragma once

#include <string>

#include "exchange/web.h"  // gNyhedsAdresse


// True for an address that begins with "http://" or "https://" (letter case aside), names a
// host after it, and holds no blank or control character.
bool IsWebAddress(const std::string& address);
// Opens an http or https address in the browser; any other text is refused with a
// "** Fejl:" line in the program log and nothing opens. True when the address was handed on.
bool OpenWebPage(const std::string& address);
// The news at start: when the settings' check found unseen news (gNyheder) and news may be
// shown (gNyhedsVisning), the page the web service named opens; true when it did (the caller
// then marks the news seen).
bool OpenNewsAtStart();
// Opens the program's help page: [kontakt] hjaelpside of the settings (the user's own key,
// never set by a server import), with the program's help site as its default.
bool OpenHelpPage();
