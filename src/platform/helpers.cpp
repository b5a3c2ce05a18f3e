/*
 * Cleans up and splits text in place, sorts record numbers by their keys and rounds sizes up to
 * powers of two. The text functions write into the caller's buffer, which must be writable; since
 * they only remove or overwrite characters, it never has to grow. Tokeniser positions are kept per
 * thread between calls, while the other functions keep no state.
 */
#include "platform/helpers.h"

#include <cstring>
#include <type_traits>
#include <utility>

void FreeAndNull(void** pp)
{
    if (pp && *pp) {
        std::free(*pp);
        *pp = nullptr;
    }
}

size_t StripSpaces(char* text)
{
    if (!text) return 0;
    const size_t before = std::strlen(text);
    // The write position never passes the read position, so one buffer serves for both.
    char* out = text;
    for (const char* in = text; *in; ++in)
        if (*in != ' ') *out++ = *in;
    *out = '\0';
    return before;
}

void StripCrLf(char* text)
{
    if (!text) return;
    char* out = text;
    for (const char* in = text; *in; ++in)
        if (*in != '\r' && *in != '\n') *out++ = *in;
    *out = '\0';
}

char* DotToComma(char* text)
{
    if (!text) return text;
    // Only the last point changes: "1.234.5" becomes "1.234,5".
    if (char* p = std::strrchr(text, '.')) *p = ',';
    return text;
}

char* CommaToDot(char* text)
{
    if (!text) return text;
    if (char* p = std::strrchr(text, ',')) *p = '.';
    return text;
}

namespace {
// The cast keeps bytes above 127, such as accented letters, from counting as negative and being
// trimmed.
bool IsTrimmed(char c) { return static_cast<unsigned char>(c) <= 32 || c == '"'; }

template <class Keep>
char* KeepOnly(char* text, Keep keep)
{
    if (!text) return text;
    char* out = text;
    for (const char* in = text; *in; ++in)
        if (keep(*in)) *out++ = *in;
    *out = '\0';
    return text;
}

// Splits "a;;b" into "a", "" and "b", while "a;" gives just "a". Once done is set, null is
// returned until a new text is passed in. The parts point into the caller's text, which must stay
// alive and unchanged between calls.
struct Tokeniser {
    char* pos = nullptr;
    bool done = true;

    char* Next(char sep, char* text)
    {
        if (text) {
            pos = text;
            done = false;
        }
        if (done || !pos) return nullptr;
        char* start = pos;
        char* hit = std::strchr(pos, sep);
        if (hit) {
            *hit = '\0';
            pos = hit + 1;
            // A separator that ends the text ends the parts too.
            if (*pos == '\0') done = true;
        } else {
            done = true;
            // Reached for an empty text, which has no parts at all.
            if (*start == '\0') return nullptr;
        }
        return start;
    }
};

// Nothing to destroy at a thread's end (see ThreadKept in platform/threads.h).
static_assert(std::is_trivially_destructible_v<Tokeniser>);
// The thread's field and word tokenisers.
struct Tokenisers {
    Tokeniser Field;
    Tokeniser Word;
};
thread_local Tokenisers tTok;
}  // namespace

char* TrimField(char* text)
{
    if (!text) return text;
    size_t n = std::strlen(text);
    while (n > 0 && IsTrimmed(text[n - 1])) --n;
    text[n] = '\0';
    size_t start = 0;
    while (start < n && IsTrimmed(text[start])) ++start;
    // The extra byte moves the terminator along. The ranges overlap, which memmove allows and
    // memcpy does not.
    if (start) std::memmove(text, text + start, n - start + 1);
    return text;
}

char* KeepDigits(char* text)
{
    return KeepOnly(text, [](char c) { return c >= '0' && c <= '9'; });
}

char* KeepDecimal(char* text)
{
    return KeepOnly(text, [](char c) { return (c >= '0' && c <= '9') || c == '.'; });
}

char* NextField(char separator, char* text) { return tTok.Field.Next(separator, text); }

char* NextWord(char* text) { return tTok.Word.Next(' ', text); }

namespace {

struct KeyLess {
    const uint8_t* keys;
    size_t size;
    bool operator()(uint32_t a, uint32_t b) const
    {
        return std::memcmp(keys + size_t(a) * size, keys + size_t(b) * size, size) < 0;
    }
};

// Restores the heap below node i (three children per node, largest key on top).
void SiftDown(uint32_t* r, size_t i, size_t n, const KeyLess& less)
{
    for (;;) {
        // The children of node i are 3i + 1 to 3i + 3, so node 1 has 4, 5 and 6.
        const size_t first = 3 * i + 1;
        if (first >= n) return;
        size_t big = first;
        for (size_t c = first + 1; c < first + 3 && c < n; ++c)
            if (less(r[big], r[c])) big = c;
        if (!less(r[i], r[big])) return;
        std::swap(r[i], r[big]);
        i = big;
    }
}

}  // namespace

void SortIndexTab(const uint8_t* keys, size_t keySize, uint32_t* recs, size_t count)
{
    if (!keys || !recs || count < 2) return;
    const KeyLess less{keys, keySize};
    // Up to four records are sorted by insertion; more go through the heap.
    if (count <= 4) {
        for (size_t i = 1; i < count; ++i) {
            const uint32_t v = recs[i];
            size_t j = i;
            while (j > 0 && less(v, recs[j - 1])) {
                recs[j] = recs[j - 1];
                --j;
            }
            recs[j] = v;
        }
        return;
    }
    // Starts at the last node with a child and works back to the root: for 5 records that is node
    // 1, whose child is 4.
    for (size_t i = (count - 2) / 3 + 1; i-- > 0;) SiftDown(recs, i, count, less);
    // The largest key moves behind the shrinking heap, so the tail fills up in ascending order.
    for (size_t end = count - 1; end > 0; --end) {
        std::swap(recs[0], recs[end]);
        SiftDown(recs, 0, end, less);
    }
}

uint32_t NextPow2(int64_t n)
{
    if (n < 1) return 1;
    // Strictly greater than n: 7 gives 8, but 8 gives 16. Counting in 64 bits lets the loop end
    // for every n; a power too large for 32 bits is replaced by 0x80000000.
    uint64_t p = 1;
    while (p <= uint64_t(n)) p <<= 1;
    return p > 0xFFFFFFFFull ? 0x80000000u : uint32_t(p);
}
