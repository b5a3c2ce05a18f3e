/*
 * Appends formatted text to three logs in the data folder, keeps a keyboard trace file and copies
 * folder trees. The Log functions each start a va_list and hand it to AppendTo, which opens and
 * closes the file per call, so they share no state. The trace does keep state: OpenTrace sets the
 * one global stream, TraceLine writes to it and CloseTrace clears it, while TraceKey turns a key
 * press into text through TraceKeyText. CopyDirTree prepares the paths and leaves the recursion to
 * CopyTree.
 */
#include "store/sidelogs.h"

#include <cstdarg>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/system.h"
#include "store/globals.h"

namespace {

// The name is joined straight onto gDataSti, so that path must already end in a separator.
// vfprintf uses up ap; the caller may only call va_end on it afterwards.
void AppendTo(const char* name, const char* fmt, va_list ap)
{
    FILE* f = OpenFile(gDataSti + name, "a");
    if (!f) return;
    std::vfprintf(f, fmt, ap);
    std::fclose(f);
}

// The trace file while it is open, and its line buffer.
struct TraceLog {
    // Null means that no trace is open; every trace function tests this before it touches the
    // stream.
    FILE* Fil = nullptr;
    // Handed to the stream by setvbuf, so it must live at least as long as the stream is open;
    // static storage sees to that.
    char Buffer[512];
};
TraceLog gTraceLog;
FILE*& gTraceFil = gTraceLog.Fil;
char (&gTraceBuffer)[512] = gTraceLog.Buffer;

struct KeyName {
    int vk;
    const char* name;
};

// Names of the virtual-key codes, as the Windows documentation gives them.
const KeyName kKeyNames[] = {
    {1, "Left mouse button"},
    {2, "Right mouse button"},
    {3, "Control-break processing"},
    {4, "Middle mouse button on a three-button mouse"},
    {8, "BACKSPACE key"},
    {9, "TAB key"},
    {12, "CLEAR key"},
    {13, "ENTER key"},
    {16, "SHIFT key"},
    {17, "CTRL key"},
    {18, "ALT key"},
    {19, "PAUSE key"},
    {20, "CAPS LOCK key"},
    {27, "ESC key"},
    {32, "SPACEBAR"},
    {33, "PAGE UP key"},
    {34, "PAGE DOWN key"},
    {35, "END key"},
    {36, "HOME key"},
    {37, "LEFT ARROW key"},
    {38, "UP ARROW key"},
    {39, "RIGHT ARROW key"},
    {40, "DOWN ARROW key"},
    {41, "SELECT key"},
    {43, "EXECUTE key"},
    {44, "PRINT SCREEN key"},
    {45, "INS key"},
    {46, "DEL key"},
    {47, "HELP key"},
    {91, "Left Windows key on a Microsoft Natural Keyboard"},
    {92, "Right Windows key on a Microsoft Natural Keyboard"},
    {93, "Applications key on a Microsoft Natural Keyboard"},
    {96, "Numeric keypad 0 key"},
    {97, "Numeric keypad 1 key"},
    {98, "Numeric keypad 2 key"},
    {99, "Numeric keypad 3 key"},
    {100, "Numeric keypad 4 key"},
    {101, "Numeric keypad 5 key"},
    {102, "Numeric keypad 6 key"},
    {103, "Numeric keypad 7 key"},
    {104, "Numeric keypad 8 key"},
    {105, "Numeric keypad 9 key"},
    {106, "Multiply key"},
    {107, "Add key"},
    {108, "Separator key"},
    {109, "Subtract key"},
    {110, "Decimal key"},
    {111, "Divide key"},
    {112, "F1 key"},
    {113, "F2 key"},
    {114, "F3 key"},
    {115, "F4 key"},
    {116, "F5 key"},
    {117, "F6 key"},
    {118, "F7 key"},
    {119, "F8 key"},
    {120, "F9 key"},
    {121, "F10 key"},
    {122, "F11 key"},
    {123, "F12 key"},
    {124, "F13 key"},
    {125, "F14 key"},
    {126, "F15 key"},
    {127, "F16 key"},
    {128, "F17 key"},
    {129, "F18 key"},
    {130, "F19 key"},
    {131, "F20 key"},
    {132, "F21 key"},
    {133, "F22 key"},
    {134, "F23 key"},
    {135, "F24 key"},
    {144, "NUM LOCK key"},
    {145, "SCROLL LOCK key"},
    {160, "Left SHIFT"},
    {161, "Right SHIFT"},
    {162, "Left CTRL"},
    {163, "Right CTRL"},
    {164, "Left ALT"},
    {165, "Right ALT"},
};

// Whole strings rather than characters, so that VirtualKeyName can return a pointer that stays
// valid for the whole run.
const char* const kLetters[26] = {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
                                  "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z"};

bool IsSep(char c) { return c == '/' || c == '\\'; }

// An empty folder stays empty: adding the separator would turn a relative path into the root of
// the drive.
std::string WithSep(const std::string& folder)
{
    if (folder.empty() || IsSep(folder.back())) return folder;
    return folder + '\\';
}

// The folder as the system names it, for comparing two folders.
std::string Normal(const std::string& folder)
{
    // Trailing separators are dropped so that "X\Y\" and "X\Y" compare equal; a path that is just
    // one separator keeps it.
    std::string p = NativePath(folder);
    while (p.size() > 1 && IsSep(p.back())) p.pop_back();
    return p;
}

// Both from and to must end in a separator, because names are appended directly. stop is the top
// target in the form Normal gives and is passed down unchanged. Copying X to X\Kopi therefore
// skips Kopi when it turns up among the sub-folders of X; without that test the recursion would
// keep finding the folders it had just made.
void CopyTree(const std::string& from, const std::string& to, const std::string& stop)
{
    std::vector<std::string> names = ListFolder(from);
    for (const std::string& n : names) {
        std::string src = from + n;
        if (!FolderExists(src)) continue;
        // A target inside the source is not copied into itself.
        if (Normal(src) == stop) continue;
        std::string dst = to + n;
        CreateFolder(dst);
        CopyTree(WithSep(src), WithSep(dst), stop);
    }
    for (const std::string& n : names) {
        std::string src = from + n;
        if (FileExists(src)) CopyFileTo(src, to + n);
    }
}

}  // namespace

void LogStdErr(const char* fmt, ...)
{
    va_list ap;
    va_start(ap, fmt);
    AppendTo("LOG\\STDERR.LOG", fmt, ap);
    va_end(ap);
}

void LogImport(const char* fmt, ...)
{
    va_list ap;
    va_start(ap, fmt);
    AppendTo("LOG\\IMPORT.LOG", fmt, ap);
    va_end(ap);
}

void LogMvImport(const char* fmt, ...)
{
    va_list ap;
    va_start(ap, fmt);
    AppendTo("LOG\\MV_IMPORT.LOG", fmt, ap);
    va_end(ap);
}

// The text goes in as an argument of "%s", not as the format, so a percent sign in it is written
// as it stands. Null writes an empty text.
void LogStdErrText(const char* text) { LogStdErr("%s", text ? text : ""); }

void DeleteStdErrLog() { RemoveFile(gDataSti + "LOG\\STDERR.LOG"); }

void OpenTrace(const std::string& path)
{
    // A trace still open is closed first: its stream would otherwise be lost, and two streams
    // would share the one buffer.
    CloseTrace();
    gTraceFil = OpenFile(path, "w");
    if (!gTraceFil) return;
    // setvbuf has to come before any other operation on the stream, hence before the head line is
    // written.
    std::setvbuf(gTraceFil, gTraceBuffer, _IOFBF, sizeof gTraceBuffer);
    std::fputs("// KARV-Trace !!!\n\n", gTraceFil);
}

// Flushing after each line hands it to the system at once, so the lines up to a crash are in the
// file. Null text gives an empty line.
void TraceLine(const char* text)
{
    if (!gTraceFil) return;
    std::fputs(text ? text : "", gTraceFil);
    std::fputc('\n', gTraceFil);
    std::fflush(gTraceFil);
}

void CloseTrace()
{
    if (!gTraceFil) return;
    std::fclose(gTraceFil);
    // Makes a second CloseTrace do nothing and lets TraceIsOpen answer false.
    gTraceFil = nullptr;
}

bool TraceIsOpen() { return gTraceFil != nullptr; }

// Joins the held modifiers in the fixed order Shift, Ctrl, Alt and ends with the key's name. With
// shift 1, ctrl 0, alt 1, key 116 and param 0 the result is "Tast: Shift + Alt + F5 key".
std::string TraceKeyText(int shift, int ctrl, int alt, int key, long param)
{
    if (key == 16 || key == 17 || key == 18) return "";
    if (param & (1L << 30)) return "";   // auto-repeat
    std::string name;
    // A param of 0 carries no key data, so the system is not asked; VirtualKeyName fills in then,
    // and also when the system gives no name.
    if (param != 0) name = KeyNameFromKeyData(param);
    if (name.empty()) name = VirtualKeyName(key);

    std::string line = "Tast: ";
    if (shift) {
        line += "Shift";
        if (ctrl) line += " + Ctrl";
    } else if (ctrl) {
        line += "Ctrl";
    }
    if (alt) line += (shift || ctrl) ? " + Alt" : "Alt";
    if (shift || ctrl || alt) line += " + ";
    return line + name;
}

void TraceKey(int shift, int ctrl, int alt, int, int key, long param)
{
    std::string line = TraceKeyText(shift, ctrl, alt, key, param);
    if (!line.empty()) TraceLine(line.c_str());
}

// Letters are looked up directly by their code (65 gives "A"), other codes by a linear search of
// kKeyNames. The returned text is static and must not be freed.
const char* VirtualKeyName(int vk)
{
    if (vk >= 65 && vk <= 90) return kLetters[vk - 65];
    for (const KeyName& k : kKeyNames)
        if (k.vk == vk) return k.name;
    return "0";
}

void CopyDirTree(const std::string& from, const std::string& to)
{
    // The target is made before the source is listed, so a target inside the source can already be
    // in that listing; the stop path keeps it from being copied.
    CreateFolder(to);
    CopyTree(WithSep(from), WithSep(to), Normal(to));
}
