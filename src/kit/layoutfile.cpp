/*
 * Turns the live edge, band and element tables into fixed-size records for an ini file, and builds
 * tables and windows from such records again. Saving takes one snapshot of the global tables and
 * writes it key by key. Loading reads all the records into a local copy and checks them before the
 * tables are touched, because the rebuild uses the stored counts as loop limits without testing
 * them again. The rebuild fills the tables first, then computes the geometry, then makes the
 * windows, and last removes elements that got no hosted window.
 */
#include "kit/layoutfile.h"

#include <cstring>

#include "kit/layout_impl.h"
#include "platform/messages.h"
#include "platform/profile.h"
#include "store/globals.h"

// The structs are written and read as raw bytes, so another byte order would change every number
// in the file.
static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "the records are stored as they lie in memory");

using namespace layout_detail;

namespace {

// One digit for the edge and one for the band: edge 2, band 1 gives element21.
std::string ElementNoegle(int kant, int baand)
{
    return "element" + std::to_string(kant) + std::to_string(baand);
}

}  // namespace

std::string SkrmIniFil() { return gDataSti + "ini\\skrm.ini"; }

std::string SkrmSektionNavn(int n) { return "skrm" + std::to_string(n); }

SkrmLayout SkrmFromTables()
{
    SkrmLayout l{};
    for (int k = 0; k < kLayoutKanter; ++k) l.Kanter[k] = SkrmKant{gLayoutEdge[k].Laengde, gLayoutEdge[k].AntalBaand};
    for (int s = 0; s < kLayoutSektioner; ++s) {
        const LayoutSection& t = gLayoutSection[s];
        l.Sektioner[s] = SkrmSektion{t.Kant, t.Baand, t.Tykkelse, 0, t.AntalElementer};
        for (int p = 0; p < kLayoutElementerPrBaand; ++p) {
            // Each band owns a fixed run of slots, used or not: with 5 to a band, position 2 of
            // section 3 is slot 17.
            const LayoutElement& e = gLayoutElement[s * kLayoutElementerPrBaand + p];
            // Unused records stay all zero.
            if (!e.hwnd && !e.KommandoId && !e.Laengde) continue;
            SkrmElement& r = l.Elementer[s][p];
            r.Kant = e.Kant;
            r.Baand = e.Baand;
            r.Pos = e.Pos;
            r.Aktiv = e.Aktiv;
            r.KommandoId = e.KommandoId;
            r.Laengde = e.Laengde;
            r.EgenLaengde = e.EgenLaengde;
            r.EgenTykkelse = e.EgenTykkelse;
            std::memcpy(r.Titel, e.Titel, sizeof r.Titel);
            // The copy takes the whole field, so the end is forced here; CheckElementLayout
            // refuses a caption without one.
            r.Titel[sizeof r.Titel - 1] = 0;
            r.TekstFarve = e.dc.TextIdx;
            r.BaggrundFarve = e.dc.BkIdx;
        }
    }
    return l;
}

bool SaveElementLayout(int n, const std::string& file)
{
    const SkrmLayout l = SkrmFromTables();
    const std::string sek = SkrmSektionNavn(n);
    bool ok = IniWriteStruct(sek.c_str(), "array", l.Kanter, sizeof l.Kanter, file);
    // The write stands before && ok, so the remaining keys are still written after one has failed,
    // and the failure is kept in the result.
    ok = IniWriteStruct(sek.c_str(), "section", l.Sektioner, sizeof l.Sektioner, file) && ok;
    // Sections lie two to an edge: s = 5 is edge 2, band 1.
    for (int s = 0; s < kLayoutSektioner; ++s)
        ok = IniWriteStruct(sek.c_str(), ElementNoegle(s / 2, s % 2).c_str(), l.Elementer[s], sizeof l.Elementer[s],
                            file) &&
             ok;
    return ok;
}

bool CheckElementLayout(const SkrmLayout& l, std::string* badKey)
{
    // The band counts come first because they limit the loops below, which index the section
    // records.
    for (const SkrmKant& k : l.Kanter) {
        if (k.AntalBaand < 0 || k.AntalBaand > kLayoutBaandPrKant || k.Laengde < 0) {
            *badKey = "array";
            return false;
        }
    }
    for (int kant = 0; kant < kLayoutKanter; ++kant) {
        for (int b = 0; b < l.Kanter[kant].AntalBaand; ++b) {
            // Only slots within the counts are checked; what lies in unused ones does not matter,
            // as ApplyElementLayout does not read them.
            const int s = kant * kLayoutBaandPrKant + b;
            const SkrmSektion& sek = l.Sektioner[s];
            if (sek.Kant != kant || sek.Baand != b || sek.Tykkelse < 0 || sek.AntalElementer < 0 ||
                sek.AntalElementer > kLayoutElementerPrBaand) {
                *badKey = "section";
                return false;
            }
            for (int p = 0; p < sek.AntalElementer; ++p) {
                const SkrmElement& e = l.Elementer[s][p];
                // Without a zero inside the field, later reads of the caption as a string would
                // run past it.
                const bool titelEnder = std::memchr(e.Titel, 0, sizeof e.Titel) != nullptr;
                if (e.Kant != kant || e.Baand != b || e.Pos != p || !titelEnder || e.Laengde < 0 ||
                    e.EgenLaengde < 0 || e.EgenTykkelse < 0) {
                    *badKey = ElementNoegle(kant, b);
                    return false;
                }
            }
        }
    }
    return true;
}

bool LaesElementLayout(int n, const std::string& file, SkrmLayout* out, std::string* badKey)
{
    // Everything is read into a local copy, so the caller's layout is left alone unless all keys
    // are read and the check passes.
    SkrmLayout l{};
    const std::string sek = SkrmSektionNavn(n);
    auto laes = [&](const std::string& key, void* data, size_t size) {
        if (IniGetStruct(sek.c_str(), key.c_str(), data, size, file)) return true;
        *badKey = key;
        return false;
    };
    if (!laes("array", l.Kanter, sizeof l.Kanter) || !laes("section", l.Sektioner, sizeof l.Sektioner)) return false;
    for (int s = 0; s < kLayoutSektioner; ++s)
        if (!laes(ElementNoegle(s / 2, s % 2), l.Elementer[s], sizeof l.Elementer[s])) return false;
    if (!CheckElementLayout(l, badKey)) return false;
    *out = l;
    return true;
}

void ApplyElementLayout(const SkrmLayout& l)
{
    {
        Arbejde arbejde;
        // Clears the tables first, so slots the set-up does not use hold nothing from before.
        LayoutReset();
        for (int kant = 0; kant < kLayoutKanter; ++kant) {
            gLayoutEdge[kant] = LayoutEdge{l.Kanter[kant].Laengde, l.Kanter[kant].AntalBaand};
            for (int b = 0; b < l.Kanter[kant].AntalBaand; ++b) {
                const int s = kant * kLayoutBaandPrKant + b;
                const SkrmSektion& r = l.Sektioner[s];
                // The divider handle stays null until the windows are made below.
                gLayoutSection[s] = LayoutSection{kant, b, r.Tykkelse, nullptr, r.AntalElementer};
                for (int p = 0; p < r.AntalElementer; ++p) {
                    const SkrmElement& f = l.Elementer[s][p];
                    LayoutElement& e = Element(kant, b, p);
                    e.Kant = kant;
                    e.Baand = b;
                    e.Pos = p;
                    e.KommandoId = f.KommandoId;
                    e.Laengde = f.Laengde;
                    e.EgenLaengde = f.EgenLaengde;
                    e.EgenTykkelse = f.EgenTykkelse;
                    std::memcpy(e.Titel, f.Titel, sizeof e.Titel);
                    // The colours in the file are not taken over; the element starts with none
                    // set.
                    e.dc.TextIdx = e.dc.BkIdx = kDrawCtxUnset;
                }
            }
        }
        // The geometry must be ready before the first window is made from the tables.
        LayoutRecalc();
        for (int kant = 0; kant < kLayoutKanter; ++kant) {
            for (int b = 0; b < gLayoutEdge[kant].AntalBaand; ++b) {
                Sektion(kant, b).hwndDivider = NewDivider(kant, b, 0, kDividerBaand);
                for (int p = 0; p < Sektion(kant, b).AntalElementer; ++p) {
                    LayoutElement& e = Element(kant, b, p);
                    // The element window comes before its contents, since its handle is sent along
                    // as the place to create the hosted window in.
                    if (Svc().CreateElementWnd) e.hwnd = Svc().CreateElementWnd(&e);
                    e.hwndDivider = NewDivider(kant, b, p, kDividerElement);
                    if (e.hwnd) {
                        // The reply to the message is the hosted window's handle. Without an
                        // element window nothing is asked for, the handle stays null, and the
                        // element is removed below.
                        e.hwndVindue = static_cast<KitWnd>(reinterpret_cast<void*>(
                            SendToTarget(UiTarget::Main, UM_CREATE_IN_ELEMENT, uintptr_t(e.KommandoId), intptr_t(e.hwnd))));
                    }
                    if (Svc().CreateCaptionButtons) Svc().CreateCaptionButtons(&e);
                }
            }
        }
        // An element whose window could not be made again goes.
        for (LayoutElement* tom = nullptr;; tom = nullptr) {
            // The search starts over after each removal, because removing an element can renumber
            // those after it and take a whole band away. It ends when no element lacks its window.
            for (int kant = 0; kant < kLayoutKanter && !tom; ++kant)
                for (int b = 0; b < gLayoutEdge[kant].AntalBaand && !tom; ++b)
                    for (int p = 0; p < Sektion(kant, b).AntalElementer && !tom; ++p)
                        if (!Element(kant, b, p).hwndVindue) tom = &Element(kant, b, p);
            if (!tom) break;
            LayoutRemoveElement(tom);
        }
    }
    // Runs after the hold has ended, so the desktop and the edges are placed from the final
    // tables.
    DeskRecalc();
}

bool LoadElementLayout(int n, const std::string& file)
{
    SkrmLayout l;
    std::string key;
    if (!LaesElementLayout(n, file, &l, &key)) return false;
    ApplyElementLayout(l);
    return true;
}
