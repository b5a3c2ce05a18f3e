// The two file questions of the front end that only a few callers need: the save-file dialog
// and handing a file to the system's viewer. The Windows program installs the real calls;
// tests install a recorder (tests/support/fileui_recorder.h); without either, the dialog is
// cancelled and nothing opens.
#pragma once

#include <string>

// What a save-file dialog shows.
struct SaveFileQuestion {
    std::string title;        // "Gem plan csv fil"
    std::string filter;       // the filter's name, "Plan Csv fil (*.csv)"
    std::string pattern;      // "*.csv"
    std::string defaultExt;   // "csv"
    std::string folder;       // the initial folder
    std::string proposed;     // the proposed file (a whole path)
};

struct FileUi {
    // The save-file dialog (no owner window; the path must exist, the read-only box hidden):
    // true on OK with the chosen path.
    bool (*askSaveFile)(const SaveFileQuestion& q, std::string* path);
    // Opens a file with the system's "open" verb and the parameters, shown normally.
    void (*openFile)(const char* path, const char* parameters);
};

// Installs the calls (nullptr: none); returns the previous ones.
const FileUi* SetFileUi(const FileUi* ui);
// The save-file dialog; false when cancelled or when no dialog is installed.
bool AskSaveFile(const SaveFileQuestion& q, std::string* path);
// Opens a file with the system's viewer for it; nothing without installed calls.
void UiOpenFile(const char* path, const char* parameters);
