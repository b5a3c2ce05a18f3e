/*
 * Orders a list of record numbers by the text their cells show. The cell texts of a row are laid
 * side by side in one fixed-width key, kept at the row's record number, and SortIndexTab then
 * orders the numbers by these keys. Descending order is made afterwards by turning the sorted list
 * round.
 */
#include "students/sortrows.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/helpers.h"
#include "store/format.h"

void SortRowsByColumns(void* owner, SortKolonneFn format, SortCelleFn celle, const int kolonner[4], char akse,
                       uint32_t* raekker, uint32_t antal, uint32_t recAntal, int flags)
{
    if (antal < 2 || !raekker || !format || !celle) return;
    struct Kolonne {
        int id, bredde;
        bool dansk;
    };
    std::vector<Kolonne> kol;
    size_t noegle = 0;
    for (int i = 0; i < 4; ++i) {
        Kolonne k{kolonner[i], 0, false};
        // A column skipped here stays out of both the list and the key length, so that keys keep
        // lining up; widths 10 and 5 give 15-byte keys, with record 7 at byte 105.
        if (k.id == 0 || !format(owner, k.id, &k.bredde, &k.dansk) || k.bredde <= 0) continue;
        kol.push_back(k);
        noegle += size_t(k.bredde);
    }
    if (noegle == 0) return;
    uint32_t maks = 0;
    // The largest listed number counts beside recAntal, so each listed row has room for its key.
    for (uint32_t i = 1; i <= antal; ++i) maks = std::max(maks, raekker[i]);
    // Keys by record number, as the index sort reads them.
    std::vector<uint8_t> noegler((size_t(std::max(maks + 1, recAntal))) * noegle, 0);
    for (uint32_t i = 1; i <= antal; ++i) {
        const uint32_t r = raekker[i];
        uint8_t* p = noegler.data() + size_t(r) * noegle;
        for (const Kolonne& k : kol) {
            const std::string t = celle(owner, k.id, akse == 'X' ? r : 0, akse == 'Y' ? r : 0, akse == 'Z' ? r : 0);
            std::string felt(size_t(k.bredde), ' ');
            std::memcpy(felt.data(), t.data(), std::min(t.size(), felt.size()));
            if (k.dansk) DanishSortChars(felt.data(), felt.size());
            std::memcpy(p, felt.data(), felt.size());
            p += k.bredde;
        }
    }
    SortIndexTab(noegler.data(), noegle, raekker + 1, antal);
    if (flags & kSortFaldende) std::reverse(raekker + 1, raekker + 1 + antal);
}
