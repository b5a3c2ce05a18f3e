#include "planning/plansort.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "store/catalogue.h"
#include "store/fieldtext.h"
#include "store/format.h"
#include "store/recfields.h"

namespace {

const Tabel kSkph{&gTabDef_skph, &gTabData_skph};
const Tabel kSkfa{&gTabDef_skfa, &gTabData_skfa};
const Felt fSkphSkfa{&gTabDef_skph, "skfa_id"};
const Felt fSkfaNiveau{&gTabDef_skfa, "Niveau"};

// The text cut or blank-filled to exactly w characters.
void Bredde(std::string& key, const char* tekst, int w)
{
    const size_t n = std::min(std::strlen(tekst), size_t(std::max(w, 0)));
    key.append(tekst, n);
    key.append(size_t(std::max(w, 0)) - n, ' ');
}

}  // namespace

void SortSkphObjTab(uint32_t* recs, size_t count)
{
    if (!recs || count < 2) return;
    const int w0 = FieldDispWidth(&gTabDef_skph, 0, true);
    const int w1 = FieldDispWidth(&gTabDef_skph, 1, true);
    const size_t size = size_t(1 + std::max(w0, 0) + std::max(w1, 0));
    std::vector<std::string> keys(count);
    for (size_t i = 0; i < count; ++i) {
        const uint8_t* skph = RecFra1(kSkph, recs[i]);
        const uint8_t* skfa = skph ? RecFra1(kSkfa, GetU32(skph, fSkphSkfa)) : nullptr;
        std::string& k = keys[i];
        if (!skfa) {
            k.assign(size, '\0');
            continue;
        }
        Bredde(k, FieldValueText(nullptr, &gTabDef_skph, &gTabData_skph, 0, recs[i], 0, 0, 0, true), w0);
        Bredde(k, FieldValueText(nullptr, &gTabDef_skph, &gTabData_skph, 1, recs[i], 0, 0, 0, true), w1);
        k.push_back(char(GetU8(skfa, fSkfaNiveau)));
    }
    std::vector<size_t> orden(count);
    for (size_t i = 0; i < count; ++i) orden[i] = i;
    std::stable_sort(orden.begin(), orden.end(), [&](size_t a, size_t b) {
        return std::memcmp(keys[a].data(), keys[b].data(), size) < 0;
    });
    std::vector<uint32_t> ud(count);
    for (size_t i = 0; i < count; ++i) ud[i] = recs[orden[i]];
    std::copy(ud.begin(), ud.end(), recs);
}
