// Command lines by the system's rules, the same on every build.
#include <string>
#include <vector>

#include "platform/sharedfile.h"

// Splits at spaces and tabs outside quotes; the program name gets no special treatment.
std::vector<std::string> SplitCommandLine(const std::string& cl)
{
    std::vector<std::string> args;
    size_t i = 0;
    const size_t n = cl.size();
    for (;;) {
        while (i < n && (cl[i] == ' ' || cl[i] == '\t')) ++i;
        if (i >= n) break;
        std::string arg;
        bool quoted = false;
        while (i < n && (quoted || (cl[i] != ' ' && cl[i] != '\t'))) {
            if (cl[i] == '\\') {
                size_t k = 0;
                while (i < n && cl[i] == '\\') ++k, ++i;
                // Backslashes are special only before a quote. Three and a quote give one
                // backslash and a literal quote; two give one backslash, and the quote is left for
                // the next round to open or close a quoted part.
                if (i < n && cl[i] == '"') {
                    arg.append(k / 2, '\\');
                    if (k % 2) {
                        arg.push_back('"');
                        ++i;
                    }
                } else {
                    arg.append(k, '\\');
                }
            } else if (cl[i] == '"') {
                // A quote inside a quoted part followed by another gives a literal quote.
                if (quoted && i + 1 < n && cl[i + 1] == '"') {
                    arg.push_back('"');
                    i += 2;
                } else {
                    quoted = !quoted;
                    ++i;
                }
            } else {
                arg.push_back(cl[i++]);
            }
        }
        // Reached for a bare pair of quotes too, so an empty argument is kept.
        args.push_back(arg);
    }
    return args;
}

std::string QuoteArgument(const std::string& arg, bool quoteEmpty)
{
    if (arg.empty()) return quoteEmpty ? "\"\"" : "";
    // Backslashes alone need no quoting, as SplitCommandLine takes them literally when no quote
    // follows.
    if (arg.find_first_of(" \t\"") == std::string::npos) return arg;
    std::string out = "\"";
    size_t backslashes = 0;
    for (char c : arg) {
        if (c == '\\') {
            ++backslashes;
            continue;
        }
        // Doubles the waiting backslashes and adds one for the quote itself, so one backslash and
        // a quote become three and a quote.
        if (c == '"') out.append(backslashes * 2 + 1, '\\');
        else out.append(backslashes, '\\');
        backslashes = 0;
        out.push_back(c);
    }
    // The closing quote follows, so trailing backslashes are doubled or they would escape it.
    out.append(backslashes * 2, '\\');
    out.push_back('"');
    return out;
}
