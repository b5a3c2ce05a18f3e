/*
 * Passes questions, window messages and wait dialog calls on to whichever front end is installed.
 * One atomic pointer holds that front end; it starts at the console table and SetFrontEnd swaps
 * it, while the other functions load it and call through its function pointers. Optional entries
 * are tested for null first and have a fallback or do nothing.
 */
#include "platform/frontend.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>

namespace {

// Answers without waiting for input. RetryCancel gives Cancel, so a caller that repeats on Retry
// comes to an end; OkCancel falls under the default and gives Ok.
UiAnswer ConsoleAsk(const char* caption, const char* text, UiButtons buttons, UiIcon)
{
    std::fprintf(stderr, "[%s] %s\n", caption ? caption : "", text ? text : "");
    switch (buttons) {
    case UiButtons::YesNo:
    case UiButtons::YesNoCancel: return UiAnswer::Yes;
    case UiButtons::RetryCancel: return UiAnswer::Cancel;
    default: return UiAnswer::Ok;
    }
}
// The console takes the default button.
UiAnswer ConsoleAskDefault(const char* caption, const char* text, UiButtons, UiIcon, UiAnswer defaultButton)
{
    std::fprintf(stderr, "[%s] %s\n", caption ? caption : "", text ? text : "");
    return defaultButton;
}
// With no windows, a send answers 0, a post reports false and every target has a null handle, so
// SendToTarget and PostToTarget still run through.
intptr_t ConsoleSend(UiWnd, unsigned, uintptr_t, intptr_t) { return 0; }
bool ConsolePost(UiWnd, unsigned, uintptr_t, intptr_t) { return false; }
UiWnd ConsoleWindow(UiTarget) { return nullptr; }
void ConsoleWaitShow(const char*) {}
void ConsoleWaitProgress(int) {}
void ConsoleWaitClose() {}
void ConsoleBeep() {}

// Filled by position, so the order must follow FrontEnd's fields. The entries after askDefault
// stay null. The first eight, ask to beep, are called without a null test, so every front end must
// set them.
const FrontEnd kConsole = {ConsoleAsk, ConsoleSend, ConsolePost, ConsoleWindow,
                           ConsoleWaitShow, ConsoleWaitProgress, ConsoleWaitClose, ConsoleBeep,
                           ConsoleAskDefault};

// Never null, because SetFrontEnd puts the console table in place of a null argument. Only the
// pointer is kept, so an installed table must live for as long as it can be called.
std::atomic<const FrontEnd*> gFrontEnd{&kConsole};

}  // namespace

const FrontEnd* SetFrontEnd(const FrontEnd* fe)
{
    return gFrontEnd.exchange(fe ? fe : &kConsole);
}

const FrontEnd* CurrentFrontEnd() { return gFrontEnd.load(); }

UiAnswer AskUser(const char* caption, const char* text, UiButtons buttons, UiIcon icon, UiOwner owner)
{
    // Loaded once, so that the null test and the call see the same front end even if another
    // thread installs a new one in between.
    const FrontEnd* fe = gFrontEnd.load();
    if (owner == UiOwner::None && fe->askNoOwner) {
        // askNoOwner needs a default button, and this caller gave none, so the first button of the
        // set is taken: Yes, Retry or Ok.
        const UiAnswer first = buttons == UiButtons::YesNo || buttons == UiButtons::YesNoCancel ? UiAnswer::Yes
                               : buttons == UiButtons::RetryCancel                              ? UiAnswer::Retry
                                                                                                : UiAnswer::Ok;
        return fe->askNoOwner(caption, text, buttons, icon, first);
    }
    return fe->ask(caption, text, buttons, icon);
}

UiAnswer AskUserDefault(const char* caption, const char* text, UiButtons buttons, UiIcon icon,
                        UiAnswer defaultButton, UiOwner owner)
{
    const FrontEnd* fe = gFrontEnd.load();
    // Tries the most specific entry first. Without askNoOwner the owner wish is dropped, and
    // without askDefault the default button is dropped too.
    if (owner == UiOwner::None && fe->askNoOwner) return fe->askNoOwner(caption, text, buttons, icon, defaultButton);
    if (fe->askDefault) return fe->askDefault(caption, text, buttons, icon, defaultButton);
    return fe->ask(caption, text, buttons, icon);
}

void ShowMessage(const char* caption, const char* text, UiIcon icon, UiOwner owner)
{
    AskUser(caption, text, UiButtons::Ok, icon, owner);
}

void ShowMessageF(const char* caption, UiIcon icon, const char* fmt, ...)
{
    // Holds 2047 characters and the terminator; vsnprintf cuts a longer text there.
    char buf[2048];
    va_list ap;
    va_start(ap, fmt);
    std::vsnprintf(buf, sizeof buf, fmt, ap);
    va_end(ap);
    AskUser(caption, buf, UiButtons::Ok, icon);
}

intptr_t SendUiMessage(UiWnd wnd, unsigned msg, uintptr_t wparam, intptr_t lparam)
{
    return gFrontEnd.load()->send(wnd, msg, wparam, lparam);
}

bool PostUiMessage(UiWnd wnd, unsigned msg, uintptr_t wparam, intptr_t lparam)
{
    return gFrontEnd.load()->post(wnd, msg, wparam, lparam);
}

UiWnd UiWindow(UiTarget target) { return gFrontEnd.load()->window(target); }

intptr_t SendToTarget(UiTarget target, unsigned msg, uintptr_t wparam, intptr_t lparam)
{
    // The window handle and the send must come from the same front end, hence the single load.
    const FrontEnd* fe = gFrontEnd.load();
    return fe->send(fe->window(target), msg, wparam, lparam);
}

bool PostToTarget(UiTarget target, unsigned msg, uintptr_t wparam, intptr_t lparam)
{
    const FrontEnd* fe = gFrontEnd.load();
    return fe->post(fe->window(target), msg, wparam, lparam);
}

void WaitDialogShow(const char* text) { gFrontEnd.load()->waitShow(text); }
void WaitDialogProgress(int percent) { gFrontEnd.load()->waitProgress(percent); }
void WaitDialogClose() { gFrontEnd.load()->waitClose(); }
void WaitDialogCaption(const char* caption)
{
    const FrontEnd* fe = gFrontEnd.load();
    if (fe->waitCaption) fe->waitCaption(caption);
}
void UiBeep() { gFrontEnd.load()->beep(); }

void UiOpenWebPage(const char* address)
{
    const FrontEnd* fe = gFrontEnd.load();
    if (fe->openWebPage && address) fe->openWebPage(address);
}

bool AskLogon(char* user, char* password)
{
    const FrontEnd* fe = gFrontEnd.load();
    // Without the entry, or with a null buffer, this counts as cancelled and the buffers stay
    // untouched.
    return fe->askLogon && user && password && fe->askLogon(user, password);
}
