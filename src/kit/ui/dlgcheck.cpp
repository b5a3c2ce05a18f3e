#include "kit/ui/dlgcheck.h"

bool DlgIsChecked(int id, HWND dlg) { return IsDlgButtonChecked(dlg, id) == BST_CHECKED; }

void DlgSetCheck(bool on, int id, HWND dlg) { CheckDlgButton(dlg, id, on ? BST_CHECKED : BST_UNCHECKED); }
