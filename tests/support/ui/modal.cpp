#include "support/ui/modal.h"

#include <thread>

#include "support/ui/wait.h"

HWND WaitDialog(HWND owner)
{
    HWND found = nullptr;
    WaitUntil([&] {
        HWND h = nullptr;
        while ((h = FindWindowExA(nullptr, h, "#32770", nullptr)))
            if (GetWindow(h, GW_OWNER) == owner && IsWindowVisible(h)) found = h;
        return found != nullptr;
    }, 10000);
    return found;
}

INT_PTR RunModal(HWND owner, const std::function<INT_PTR()>& open, const std::function<void(HWND)>& drive)
{
    std::thread driver([&] {
        HWND dlg = WaitDialog(owner);
        if (dlg) drive(dlg);
    });
    const INT_PTR r = open();
    driver.join();
    return r;
}
