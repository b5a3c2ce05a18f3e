/*
 * Builds the lock-holder text of this installation and compares it with the text stored on the
 * enrolment groups in use, so that groups held under another text are marked as locked for
 * planning. The match is exact, so a change to the format in EgenTgHolder would make groups
 * already held here count as foreign.
 */
#include "students/studentservices.h"

#include <cstdio>
#include <cstring>

#include "store/dictionary.h"
#include "store/globals.h"
#include "store/tabdata.h"

namespace {

// The number of the nth field (1-based) with this name; -1 when there is none.
int NthField(const TabDef* def, const char* name, int nth)
{
    for (int i = 0; i < def->AntalFelter && i < kMaxFelter; ++i)
        if (std::strncmp(def->Felt[i].Navn, name, kFeltNavnLgd) == 0 && --nth == 0) return i;
    return -1;
}

}  // namespace

std::string EgenTgHolder()
{
    char buf[40];
    std::snprintf(buf, sizeof buf, "KarvSkema - %ld", static_cast<long>(gInsNr));
    return buf;
}

void MarkForeignTg()
{
    TabDef* def;
    TabData* data;
    if (FindTabByName("tg", &def, &data) != 0 || !data) return;
    int holder = NthField(def, "Navn", 2);
    int laast = FindFieldByName(def, "PlanlaegningsLaast");
    if (holder < 0 || laast < 0) return;
    const std::string egen = EgenTgHolder();
    const size_t bredde = def->Felt[holder].Bredde;
    for (uint32_t n = 1; n < data->wRecCnt; ++n) {
        uint8_t* rec = GetRec(data, n, def);
        if (!rec || GetRecStatus(data, n, def) == 0) continue;
        const char* tekst = reinterpret_cast<const char*>(FieldPtr(rec, def, holder));
        size_t lgd = strnlen(tekst, bredde);
        // The lengths must agree too, or "KarvSkema - 1" would pass for the start of "KarvSkema -
        // 12". An empty holder text gives 1.
        bool egenGruppe = lgd == egen.size() && std::memcmp(tekst, egen.data(), lgd) == 0;
        *FieldPtr(rec, def, laast) = egenGruppe ? 0 : 1;
    }
}
