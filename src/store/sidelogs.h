// The side logs of the data folder (LOG\STDERR.LOG, LOG\IMPORT.LOG, LOG\MV_IMPORT.LOG), the
// keyboard trace log/Tast.log and the folder copier used for the trace's data copies.
#pragma once

#include <string>

// Append the formatted text as it is (the caller gives any line end) to their log in the
// folder LOG of the data folder; the file is opened and closed on every call. Nothing
// happens when it cannot be opened (for example while the folder is missing).
void LogStdErr(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
void LogImport(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
void LogMvImport(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
// LogStdErr of a finished text (the store's StdErrLog service, store/services.h).
void LogStdErrText(const char* text);
// Deletes LOG\STDERR.LOG of the data folder.
void DeleteStdErrLog();

// The keyboard trace (written only by the user-interface thread).
// Creates the trace file afresh and writes its head line; without a file nothing else happens.
void OpenTrace(const std::string& path);
// Writes the text and a line end, and flushes (nothing while no trace is open).
void TraceLine(const char* text);
void CloseTrace();
bool TraceIsOpen();
// Writes "Tast: [modifiers + ]name" for one decoded key: Shift, Ctrl and Alt are non-zero
// while held, key the virtual key, param the key message's lParam. The modifier keys
// themselves and auto-repeated presses are not written.
void TraceKey(int shift, int ctrl, int alt, int message, int key, long param);
// The line TraceKey writes for a key, "" for a key it leaves out.
std::string TraceKeyText(int shift, int ctrl, int alt, int key, long param);

// The English name of a virtual-key code ("F5 key", "ENTER key", "A" ...); "0" for a code
// without a name.
const char* VirtualKeyName(int vk);

// Copies the folder tree `from` into `to` (both ending in a separator): sub-folders first,
// created as needed and copied recursively, then the files, replacing files of the same
// name. Errors are passed over.
void CopyDirTree(const std::string& from, const std::string& to);
