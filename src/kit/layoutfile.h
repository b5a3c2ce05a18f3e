// The screen layout in a saved screen set-up: the edge, band and element tables as struct
// values of section skrm<n> of ini\skrm.ini (keys array, section, element00 ... element31).
//
// The records are packed little-endian structs, the same bytes in every build. The window
// handles they hold mean nothing in the file: they are 4-byte fields written as 0 and made
// anew when a set-up is restored.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "kit/layout.h"

#pragma pack(push, 1)
struct SkrmKant {
    int32_t Laengde;
    int32_t AntalBaand;
};
struct SkrmSektion {
    int32_t Kant;
    int32_t Baand;
    int32_t Tykkelse;
    uint32_t Divider;
    int32_t AntalElementer;
};
struct SkrmElement {
    uint32_t Vindue;
    int32_t Kant;
    int32_t Baand;
    int32_t Pos;
    uint32_t Indhold;
    uint32_t LukKnap;
    uint32_t StrKnap;
    uint8_t Aktiv;
    int32_t KommandoId;
    int32_t Laengde;
    int32_t EgenLaengde;
    int32_t EgenTykkelse;
    uint32_t Divider;
    char Titel[50];
    uint32_t Hdc;
    uint8_t TekstFarve;   // palette index, 99 = none yet
    uint8_t BaggrundFarve;
};
#pragma pack(pop)
static_assert(sizeof(SkrmKant) == 8, "edge record");
static_assert(sizeof(SkrmSektion) == 20, "band record");
static_assert(sizeof(SkrmElement) == 105, "element record");
static_assert(offsetof(SkrmElement, Aktiv) == 28 && offsetof(SkrmElement, KommandoId) == 29 &&
                  offsetof(SkrmElement, Divider) == 45 && offsetof(SkrmElement, Titel) == 49 &&
                  offsetof(SkrmElement, Hdc) == 99 && offsetof(SkrmElement, BaggrundFarve) == 104,
              "element record fields");

// The element layout of one set-up as the file holds it.
struct SkrmLayout {
    SkrmKant Kanter[kLayoutKanter];
    SkrmSektion Sektioner[kLayoutSektioner];
    SkrmElement Elementer[kLayoutSektioner][kLayoutElementerPrBaand];
};

// ini\skrm.ini of the data folder.
std::string SkrmIniFil();
// "skrm<n>".
std::string SkrmSektionNavn(int n);

// The current tables as file records.
SkrmLayout SkrmFromTables();
// Writes array, section and the eight element keys of the current layout into section
// skrm<n>; false when a write fails.
bool SaveElementLayout(int n, const std::string& file = SkrmIniFil());
// Reads the ten keys of set-up n and checks them: every value present with its length and
// checksum, band counts 0..2, element counts 0..5, each used record's edge, band and
// position matching its slot, captions ending within their 50 bytes, no negative sizes.
// False with the first key that fails.
bool LaesElementLayout(int n, const std::string& file, SkrmLayout* out, std::string* badKey);
// Checks an element layout read from the file (as LaesElementLayout); false with the key.
bool CheckElementLayout(const SkrmLayout& l, std::string* badKey);
// Makes a checked element layout the current one: the tables, the geometry (LayoutRecalc)
// and every band divider, element window, element divider, hosted window (asked of the main
// window with UM_CREATE_IN_ELEMENT) and caption button; at the end the desktop recomputes
// its area. An element whose window the main window does not make goes again. The layout
// must be empty (LayoutBroadcastRefresh).
void ApplyElementLayout(const SkrmLayout& l);
// LaesElementLayout and ApplyElementLayout; false (nothing changed) when the set-up fails.
bool LoadElementLayout(int n, const std::string& file = SkrmIniFil());
