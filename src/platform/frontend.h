// The one narrow road from portable code to the user and the windows.
//
// Portable code never calls a window function itself. It asks the user through AskUser,
// tells windows through SendUiMessage/PostUiMessage, and shows progress through the wait
// dialog calls. The Windows program installs a front end made of the real calls; tests
// install a recorder that answers from a script and keeps every text shown; without either,
// a console front end prints to stderr and takes the default answer.
#pragma once

#include <cstdint>
#include <string>

enum class UiButtons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel };
enum class UiIcon { None, Error, Warning, Info, Question };
enum class UiAnswer { Ok, Cancel, Yes, No, Retry };

// Whose box it is: the main window's (while the main window is shown), or a box without an
// owner window.
enum class UiOwner { Main, None };

// An opaque window handle (an HWND in the Windows build).
using UiWnd = void*;

// The program's well-known windows, as portable code names them.
enum class UiTarget { Main, Desktop, Server, DatePane, StudentContact, RestoreErrorPane };

struct FrontEnd {
    // Shows a modal message box; returns the button pressed.
    UiAnswer (*ask)(const char* caption, const char* text, UiButtons buttons, UiIcon icon);
    intptr_t (*send)(UiWnd wnd, unsigned msg, uintptr_t wparam, intptr_t lparam);
    bool (*post)(UiWnd wnd, unsigned msg, uintptr_t wparam, intptr_t lparam);
    UiWnd (*window)(UiTarget target);
    // The wait dialog: shown with a text until closed; progress 0-100 or -1 for none.
    void (*waitShow)(const char* text);
    void (*waitProgress)(int percent);
    void (*waitClose)();
    void (*beep)();
    // A box with its default button given (the button Enter presses); null: ask, with the
    // first button as the default.
    UiAnswer (*askDefault)(const char* caption, const char* text, UiButtons buttons, UiIcon icon,
                           UiAnswer defaultButton) = nullptr;
    // Hands an address to the system's browser; null: nothing opens. Only OpenWebPage
    // (shell/webpage.h) calls it, with an http or https address.
    void (*openWebPage)(const char* address) = nullptr;
    // The wait dialog's caption; null: the caption stays.
    void (*waitCaption)(const char* caption) = nullptr;
    // The server logon question (dialog "Server-logon"): user name and password, each a
    // buffer of kLogonFieldSize bytes preset by the asker; true on OK with what was typed
    // (at most kLogonFieldSize - 1 characters each). Null: the question is cancelled.
    bool (*askLogon)(char* user, char* password) = nullptr;
    // A box without an owner window, its default button given; null: asked as askDefault
    // asks (the front end chooses the owner).
    UiAnswer (*askNoOwner)(const char* caption, const char* text, UiButtons buttons, UiIcon icon,
                           UiAnswer defaultButton) = nullptr;
};

constexpr unsigned kLogonFieldSize = 32;

// Installs a front end (nullptr returns to the console front end); returns the previous one.
const FrontEnd* SetFrontEnd(const FrontEnd* fe);
const FrontEnd* CurrentFrontEnd();

// A message box; UiOwner::None shows it without an owner window.
UiAnswer AskUser(const char* caption, const char* text, UiButtons buttons = UiButtons::Ok,
                 UiIcon icon = UiIcon::None, UiOwner owner = UiOwner::Main);
// The same with the default button given (UiAnswer::No for a Yes/No box whose default is No).
UiAnswer AskUserDefault(const char* caption, const char* text, UiButtons buttons, UiIcon icon,
                        UiAnswer defaultButton, UiOwner owner = UiOwner::Main);
// A box with only an OK button.
void ShowMessage(const char* caption, const char* text, UiIcon icon = UiIcon::None, UiOwner owner = UiOwner::Main);
// printf-style convenience for the common "Fejl" boxes.
void ShowMessageF(const char* caption, UiIcon icon, const char* fmt, ...)
    __attribute__((format(printf, 3, 4)));

intptr_t SendUiMessage(UiWnd wnd, unsigned msg, uintptr_t wparam = 0, intptr_t lparam = 0);
bool PostUiMessage(UiWnd wnd, unsigned msg, uintptr_t wparam = 0, intptr_t lparam = 0);
UiWnd UiWindow(UiTarget target);
intptr_t SendToTarget(UiTarget target, unsigned msg, uintptr_t wparam = 0, intptr_t lparam = 0);
bool PostToTarget(UiTarget target, unsigned msg, uintptr_t wparam = 0, intptr_t lparam = 0);

void WaitDialogShow(const char* text);
void WaitDialogProgress(int percent);
void WaitDialogClose();
// Sets the caption of the wait dialog that is shown.
void WaitDialogCaption(const char* caption);
void UiBeep();
// Hands the address to the front end's browser (see FrontEnd::openWebPage).
void UiOpenWebPage(const char* address);
// Asks for the server logon (see FrontEnd::askLogon); false when cancelled.
bool AskLogon(char* user, char* password);
