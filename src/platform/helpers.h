// Small shared helpers: freeing, in-place text clean-up, two tokenisers, sorting record
// numbers by fixed-size keys and the next power of two.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <type_traits>

// Frees *pp (allocated with malloc/calloc/realloc) and sets it to null; nothing for null.
void FreeAndNull(void** pp);
template <class T>
inline void FreeAndNull(T** pp)
{
    if (pp && *pp) {
        std::free(static_cast<void*>(const_cast<std::remove_cv_t<T>*>(*pp)));
        *pp = nullptr;
    }
}

// Removes every blank in place; gives the length the text had before.
size_t StripSpaces(char* text);
// Removes every carriage return and line feed in place.
void StripCrLf(char* text);
// Replaces the last point by a comma (the last comma by a point); gives the text.
char* DotToComma(char* text);
char* CommaToDot(char* text);
// Removes leading and trailing bytes up to 32 and double quotes in place.
char* TrimField(char* text);
// Keeps only the digits 0-9 (and, for KeepDecimal, points), in place.
char* KeepDigits(char* text);
char* KeepDecimal(char* text);

// Tokenisers with their own remembered position (one per thread): with a text they start on
// it, with null they go on where the last call stopped. They give the part up to the next
// separator (overwritten by a terminator) or the rest, and null when the text is used up.
// Empty parts between separators are given as empty texts.
char* NextField(char separator, char* text);
char* NextWord(char* text);

// Sorts count record numbers so that their keys (keySize bytes at keys + keySize x record
// number) ascend as unsigned bytes. Equal keys keep no particular order.
void SortIndexTab(const uint8_t* keys, size_t keySize, uint32_t* recs, size_t count);

// The smallest power of two greater than n (1 for n < 1).
uint32_t NextPow2(int64_t n);
