#include "kit/activewnd.h"

UiWnd gAktivLayoutWnd = nullptr;
UiWnd gAktivFriWnd = nullptr;
UiWnd gAktivPopupWnd = nullptr;
