// The keys of the postings window and of its month window: what each key does to the view
// (BogModel) and what the window does after it.
//
// BogTast answers one key in one of the two modes (kBogProbe only answers whether the key
// applies; kBogDo also moves the view). The moves of the view happen here; the window carries
// out the rest (BogTastSvar::Goer): its repaints, the lock, the editor, the month window's
// focus and keys, closing, the layout keys and the shortcut list.
#pragma once

#include "kit/keys.h"
#include "stafftime/bogfoering.h"

enum class BogGoer : uint8_t {
    Intet,        // nothing more
    Opdater,      // repaint what changed
    Laas,         // Ctrl+H: lock or free the window (the month window told), repaint
    Luk,          // Ctrl+F4: close the window; the close answers whether it applies
    Rediger,      // Enter: open the editor or the chooser on the current cell
    Fortryd,      // Escape: close the editor or chooser, clear typed letters and the filters
    SkiftFokus,   // Tab: the month window gained or lost the keys (BogModel::MndFokus)
    TilMnd,       // the key goes on to the month window
    Layout,       // a digit: the related rows' layout or group; its answer is the layout's
    LayoutCtrl,   // Ctrl with another key: the same, done only in kBogDo and always applying
    Genveje,      // the application key: the shortcut list
};

struct BogTastSvar {
    bool Gaelder = false;   // the key applies (for Luk and Layout the window answers)
    BogGoer Goer = BogGoer::Intet;
};

BogTastSvar BogTast(BogModel& m, const KeyRec& k, int mode);

// The month window's keys (it has them while BogModel::MndFokus is set). The modifiers do not
// matter; Insert, Delete and the plus keys answer through the postings model (MndInsertPost,
// MndDeletePost, MndRememberHours), Enter through the postings window.
enum class MndGoer : uint8_t {
    Intet,        // the key does not apply
    SkiftFokus,   // Tab: the postings window takes the keys back; everything is repainted
    Rediger,      // Enter: the postings window opens its editor on the current day
    Dag,          // Up, Down: the previous or next day of the month (Trin)
    Maaned,       // Left, Right: the axes are built again from the postings window's month
    Side,         // PgUp, PgDn: the same after the related row moved
    Indsaet,      // Insert: the remembered posting on the current day
    Slet,         // Delete: the current day's posting away
    Husk,         // '+' (either key): remember the current day's hours
    Genveje,      // the application key: the shortcut list
};

struct MndTastSvar {
    MndGoer Goer = MndGoer::Intet;
    int Trin = 0;   // Dag: -1 back, 1 forward
};

MndTastSvar MndTast(const KeyRec& k);

// The month window's shortcut list.
ShortCutTab* MndGenveje();
