// The keys of the postings window: what each key does to the view (BogModel) and what the
// window does after it.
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
