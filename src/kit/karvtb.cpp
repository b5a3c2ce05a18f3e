#include "kit/karvtb.h"

#include <algorithm>

#include "resources/karv_res.h"

namespace {

constexpr int kButtonBredde = 19;
constexpr int kGab = 10;

// What a selector of width w can give before it reaches the narrowest width.
int KanGive(int w) { return std::max(w - kKarvTBMinSelector, 0); }

// Takes the overflow m from the two selectors: the wider gives until both are equally wide,
// then the group selector gives half (rounded down) and the bell selector the rest; when
// one cannot give its share the other gives what it can.
void TagFraSelektorer(int m, int* g, int* b)
{
    int* bredere = *g > *b ? g : b;
    const int* smallere = bredere == g ? b : g;
    if (*smallere > 0) {
        const int udlign = std::min({m, *bredere - *smallere, KanGive(*bredere)});
        *bredere -= udlign;
        m -= udlign;
    }
    const int gDel = m / 2;
    int gGiver = std::min(gDel, KanGive(*g));
    const int bGiver = std::min(m - gGiver, KanGive(*b));
    gGiver = std::min(m - bGiver, KanGive(*g));
    *g -= gGiver;
    *b -= bGiver;
}

// A selector's place after x: 10 pixels of gap and its width less 10, or nothing.
void Placer(int bredde, int x, int* px, int* pw)
{
    if (bredde <= kGab) {
        *px = x;
        *pw = 0;
        return;
    }
    *px = x + kGab;
    *pw = bredde - kGab;
}

}  // namespace

void KarvTBLayout(KarvTBStruct* tb)
{
    const int W = tb->Bredde;
    int b = tb->HarRing ? std::max(tb->RingeBredde + kGab, kKarvTBMinSelector) : 0;
    int g = tb->HarGroup ? std::max(tb->GroupNavnBredde + kGab, kKarvTBMinSelector) : 0;
    int knap = tb->HarButton ? kButtonBredde : 0;
    int info = tb->OensketInfoBredde;

    if (knap + info + g + b < W) {
        info = W - knap - g - b;
    } else {
        const int minG = g ? kKarvTBMinSelector : 0, minB = b ? kKarvTBMinSelector : 0;
        if (W - knap - minG - minB < info) {
            info = W - knap - minG - minB;
            if (info < 0) {
                g = 0;
                info = W - knap - minB;
            }
            if (info < 0) {
                b = 0;
                info = W - knap;
            }
            if (info < 0) {
                knap = 0;
                info = W;
            }
        }
        const int over = knap + info + g + b - W;
        if (over > 0) TagFraSelektorer(over, &g, &b);
    }
    info = std::max(info, 0);

    tb->ButtonBredde = knap;
    tb->InfoBredde = info;
    if (knap >= 4) {
        tb->ButtonX = 3;
        tb->InfoX = knap;
    } else {
        tb->ButtonX = 0;
        tb->InfoX = 0;
    }
    Placer(b, tb->InfoX + info, &tb->RingX, &tb->RingBredde);
    Placer(g, tb->RingX + tb->RingBredde, &tb->GroupX, &tb->GroupBredde);
}

uint8_t KarvTBStartGruppe(uint32_t mask)
{
    if (mask == 0 || (mask & 0x7FFFFFFFu) == 0x7FFFFFFFu) return 31;
    for (uint8_t i = 0; i < 31; ++i)
        if (mask & (1u << i)) return i;
    return 31;
}

const char* KarvTBInfoTip(intptr_t hosted, intptr_t cmd, int x)
{
    if (hosted != 0) return nullptr;
    if (cmd != IDM_AKTI_UGE && cmd != IDM_AKTI_ALLE_UGER && cmd != IDM_AKTI_PRIK_UGE && cmd != IDM_AKTI_PRIK_EN)
        return nullptr;
    if (x >= 313 && x <= 333) return "Antal elever på start dagen";
    if (x >= 350 && x <= 370) return "Antal elever på slut dagen";
    if (x >= 380 && x <= 400) return "Antal elever på aktuel dag";
    return nullptr;
}
