/*
 * Looks a field name up in its table definition once and keeps offset and width in the Felt, for
 * SetText and the inline accessors.
 */
#include "store/recfields.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

int32_t Felt::Resolve() const
{
    const int nr = FindFieldByName(def_, navn_);
    if (nr < 0) {
        std::fprintf(stderr, "Felt %s.%s findes ikke\n", def_ ? def_->Navn : "?", navn_);
        std::abort();
    }
    const FieldDef& fd = def_->Felt[nr];
    // Threads resolving the same field at once store equal values, so relaxed order is enough.
    bredde_.store(FieldSize(fd), std::memory_order_relaxed);
    off_.store(fd.Offset, std::memory_order_relaxed);
    return fd.Offset;
}

uint8_t* RecOfW(const Tabel& t, uint32_t n)
{
    // Through the writable GetRec: the table's change count moves.
    return RecOf(t, n) ? GetRec(t.data, n, t.def) : nullptr;
}

void SetText(uint8_t* rec, const Felt& f, std::string_view text)
{
    const size_t w = size_t(f.Bredde());
    // With width 0, w - 1 below would wrap to a huge length.
    if (w == 0) return;
    uint8_t* p = rec + f.Offset();
    // At width 4, "ABCDE" gives n = 3 and one zero byte behind it.
    const size_t n = std::min(text.size(), w - 1);
    std::memcpy(p, text.data(), n);
    std::memset(p + n, 0, w - n);
}
