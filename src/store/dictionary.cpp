/*
 * Looks up tables and fields by linear search. The three table finders hand a match test to one
 * template, which clears the outputs, walks gTabRegister up to the entry with a null name and
 * fills in the first hit.
 */
#include "store/dictionary.h"

#include <cstring>

namespace {

template <class Match>
int FindTab(Match match, TabDef** def, TabData** data)
{
    if (def) *def = nullptr;
    if (data) *data = nullptr;
    for (const TabReg* r = gTabRegister; r->Navn; ++r) {
        if (match(*r)) {
            if (def) *def = r->pTabDef;
            if (data) *data = r->pTabData;
            return 0;
        }
    }
    return -1;
}

}  // namespace

int FindTabByType(char type, TabDef** def, TabData** data)
{
    // Without the cast a letter such as 0xC6 would be -58 where char is signed and never equal the
    // unsigned r.Type.
    const uint8_t t = static_cast<uint8_t>(type);
    return FindTab([t](const TabReg& r) { return r.Type == t; }, def, data);
}

int FindTabByName(const char* name, TabDef** def, TabData** data)
{
    if (!name) {
        if (def) *def = nullptr;
        if (data) *data = nullptr;
        return -1;
    }
    return FindTab([name](const TabReg& r) { return std::strcmp(r.Navn, name) == 0; }, def, data);
}

int FindTabByRefCode(uint8_t refKode, TabDef** def, TabData** data)
{
    return FindTab([refKode](const TabReg& r) { return r.RefKode == refKode; }, def, data);
}

const TabReg* FindTabRegOf(const TabDef* def)
{
    for (const TabReg* r = gTabRegister; r->Navn; ++r)
        if (r->pTabDef == def) return r;
    return nullptr;
}

int FindFieldByName(const TabDef* def, const char* name)
{
    if (!def || !name) return -1;
    int found = -1;
    for (int i = 0; i < def->AntalFelter && i < kMaxFelter; ++i) {
        if (std::strncmp(def->Felt[i].Navn, name, kFeltNavnLgd) == 0) {
            // The search runs on after a hit so that a second field of the same name is noticed.
            if (found >= 0) return -2;
            found = i;
        }
    }
    return found;
}
