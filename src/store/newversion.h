// Whether a version number announced by the server is newer than this installation's.
#pragma once

// True when v names a newer version than gVersion (the last two digits do not count).
bool IsNewerVersion(int v);
