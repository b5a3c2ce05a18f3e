// What the screen layout's own source files share.
#pragma once

#include "kit/layout.h"

namespace layout_detail {

// Held while the tables change: a compaction asked for meanwhile (an element's WM_SIZE)
// waits until the outermost change is done.
struct Arbejde {
    Arbejde();
    ~Arbejde();
    Arbejde(const Arbejde&) = delete;
    Arbejde& operator=(const Arbejde&) = delete;
};

const LayoutWindowServices& Svc();
void Destroy(KitWnd& w);
KitWnd NewDivider(int kant, int baand, int pos, int slags);
int Antal(int kant, int baand);
int AntalBaand(int kant);
// The work area's extent across the edge, and the desktop's minimum there.
int Tvaers(int kant);
int DeskMin(int kant);
bool TagUd(int kant, int baand, int pos);
LayoutElement& SaetInd(const LayoutElement& rec, int kant, int baand, int pos);
void NytBaand(int kant, bool ydre, int tykkelse);
// The desktop window recomputes its area and every edge is moved.
void DeskRecalc();

}  // namespace layout_detail
