// The shortcut lists of the schedule windows: every entry once, with the windows that list it.
#include <array>
#include <cstring>
#include <vector>

#include "timetable/skemakeys.h"
#include "kit/groupkey.h"

namespace {


// Bits 0-11 are the twelve table windows, numbered table x 4 + layout + all objects; the three
// panes follow at 12-14. Vinduer builds masks with these positions and SkemaGenvejBit computes the
// same positions from a window, so the two must change together.
constexpr int kPL = 12, kPD = 13, kPT = 14;
// One more than the highest bit, kPT. It sizes the arrays that SkemaGenveje indexes by bit, and it
// must stay within the 16 bits of a mask.
constexpr int kVinduesBits = 15;

// The windows of an entry as the list names them: K, M, L the table; v dot, l list; 1 one
// object, * all objects; PL, PD, PT the editor pane in lesson, day and time mode.
constexpr uint16_t Vinduer(const char* t)
{
    // Takes one token at a time and sets its bit: "Ml*" gives 1 x 4 + 2 + 1 = 7, "Lv1" gives 2 x 4
    // + 0 + 0 = 8, and "PL PT" sets bits 12 and 14. A window named twice just sets the same bit
    // again.
    uint16_t bits = 0;
    for (const char* p = t; *p;) {
        if (*p == ' ') {
            ++p;
            continue;
        }
        // Tested before the tables because a pane token has two characters and the others three. A
        // second letter other than L and D means PT.
        if (p[0] == 'P') {
            bits = uint16_t(bits | (1u << (p[1] == 'L' ? kPL : p[1] == 'D' ? kPD : kPT)));
            p += 2;
            continue;
        }
        // Anything but K and M counts as L, anything but l as dot and anything but * as one
        // object, so a misspelt token sets another window's bit. A token must be complete, since
        // three characters are skipped without a look for the end of the text.
        const int tabel = p[0] == 'K' ? 0 : p[0] == 'M' ? 1 : 2;
        const int layout = p[1] == 'l' ? 2 : 0;
        const int alle = p[2] == '*' ? 1 : 0;
        bits = uint16_t(bits | (1u << (tabel * 4 + layout + alle)));
        p += 3;
    }
    return bits;
}

// Held is -1, not 1; the key handling in skemakeys.cpp tests a modifier only for being non-zero.
constexpr int N = 0, H = -1;   // a modifier up or held

// Takes the key's label before its description, while KeyRec holds the description first; the two
// are swapped in the return.
constexpr KeyRec T(int shift, int ctrl, int alt, int key, const char* tast, const char* tekst)
{
    // Windows reports a key pressed together with Alt as a system key message, so the entries with
    // Alt carry that message and the others the plain one.
    return KeyRec{shift, ctrl, alt, int(alt ? kWmSysKeyDown : kWmKeyDown), key, 0, tekst, tast};
}

// The twelve table windows, bits 0-11. The panes are left out; their entries name PL, PD and PT
// themselves.
constexpr const char* kAlle = "Kv1 Kv* Mv1 Mv* Lv1 Lv* Kl1 Kl* Ml1 Ml* Ll1 Ll*";
constexpr const char* kMedarbejder = "Mv1 Mv* Ml1 Ml*";

}  // namespace

// The lists show the entries in this order. A key may stand here several times with different
// texts as long as the windows differ: Ctrl+F has one entry for the M windows and one for "Kv* Lv*
// Kl* Ll*", and plain Page Up has four. A further entry for such a key needs windows the others do
// not name, or a list shows the key twice. The table only describes keys; what a key does is
// decided in SkemaKeyCommand and SkemaKeyDown.
const SkemaGenvej kSkemaGenveje[] = {
    {T(N, N, N, kVkF2, "<F2>", "Stamoplysning."), Vinduer(kAlle)},
    {GroupKeyAllLine('L'), Vinduer("Lv1 Lv* Ll1 Ll*")},
    {T(H, N, N, kVkF2, "<Shift> + <F2>", "Medarbejder timeseddel."), Vinduer(kMedarbejder)},
    {GroupKeyAllLine('M'), Vinduer(kMedarbejder)},
    {GroupKeyAllLine('K'), Vinduer("Kv1 Kv* Kl1 Kl*")},
    {T(N, H, N, 'H', "<Ctrl> + <h>", "Fastfrys vindue / lås."), Vinduer(kAlle)},
    {T(N, H, N, kVkF4, "<Ctrl> + <F4>", "Luk fokus vindue."), Vinduer(kAlle)},
    {T(N, N, N, kVkAdd, "<+>", "Husk aktuel brik."), Vinduer(kAlle)},
    {T(N, N, N, kVkInsert, "<Insert>", "Indsæt husket brik."), Vinduer(kAlle)},
    {T(N, H, N, kVkAdd, "<Ctrl> + <+>", "Husk aktuel dag."), Vinduer(kAlle)},
    {T(N, H, N, kVkInsert, "<Ctrl> + <Insert>", "Indsæt husket dag."), Vinduer(kAlle)},
    {T(N, N, H, kVkAdd, "<Alt>  + <+>", "Husk aktuel uge."), Vinduer(kAlle)},
    {T(N, N, H, kVkInsert, "<Alt>  + <Insert>", "Indsæt husket uge."), Vinduer(kAlle)},
    {T(H, N, H, kVkAdd, "<Alt>  + <Shift> + <+>", "Husk aktuel uge for alle lokaler."), Vinduer("Lv* Ll*")},
    {T(H, N, H, kVkInsert, "<Alt>  + <Shift> + <Insert>", "Indsæt husket uge for alle lokaler."), Vinduer("Lv* Ll*")},
    {T(H, N, H, kVkAdd, "<Alt>  + <Shift> + <+>", "Husk aktuel uge for alle medarbejdere."), Vinduer("Mv* Ml*")},
    {T(H, N, H, kVkInsert, "<Alt>  + <Shift> + <Insert>", "Indsæt husket uge for alle medarbejdere."),
     Vinduer("Mv* Ml*")},
    {T(N, H, N, 'X', "<Ctrl> + <x>", "Start skemalægning af særlig skema på medarbejder."), Vinduer(kMedarbejder)},
    {T(H, N, H, kVkAdd, "<Alt>  + <Shift> + <+>", "Husk aktuel uge for alle aktiviteter."), Vinduer("Kv* Kl*")},
    {T(H, N, H, kVkInsert, "<Alt>  + <Shift> + <Insert>", "Indsæt husket uge for alle aktiviteter."),
     Vinduer("Kv* Kl*")},
    {T(N, H, N, 'S', "<Ctrl> + <s>", "Slet brikker."), Vinduer(kAlle)},
    {T(N, H, N, 'R', "<Ctrl> + <r>", "Ret brikker."), Vinduer(kAlle)},
    {T(N, H, N, 'Y', "<Ctrl> + <y>", "Registrerer sygdom."), Vinduer(kMedarbejder)},
    {T(H, N, N, 'Y', "<Shift + <y>", "Registrerer sygdom for en hel dag i dagskema."), Vinduer(kMedarbejder)},
    {T(H, H, N, 'Y', "<Shift + CTRL> + <y>", "Registrerer sygdom med mulighed for ændring af fag / lokale."),
     Vinduer(kMedarbejder)},
    {T(N, H, N, 'L', "<Ctrl> + <l>", "Viser brikker i flere lag."), Vinduer(kAlle)},
    {T(N, H, N, 'D', "<Ctrl> + <d>", "Start skemalægning af dagskema."), Vinduer(kAlle)},
    {T(N, H, N, 'T', "<Ctrl> + <t>", "Start skemalægning på tid."), Vinduer(kAlle)},
    {T(N, N, H, 'T', "<Alt>  + <t>", "Skift til tidsmode."), Vinduer("Kv1 Kv* Mv1 Mv* Lv1 Lv*")},
    {T(N, H, N, 'P', "<Ctrl> + <p>", "Start skemalægning af afspadsering på medarbejder."), Vinduer(kMedarbejder)},
    {T(N, H, N, 'M', "<Ctrl> + <m>", "Start skemalægning af omsorg på medarbejder."), Vinduer(kMedarbejder)},
    {T(N, H, N, 'F', "<Ctrl> + <f>", "Start skemalægning af ferie på medarbejder."), Vinduer(kMedarbejder)},
    {T(H, H, N, 'F', "<Ctrl> + <Shift> + <f>", "Start skemalægning af særlige ferie på medarbejder."),
     Vinduer(kMedarbejder)},
    {T(N, H, N, 'O', "<Ctrl> + <o>", "Skift mellem zodurodiz- og alm. skemamode."), Vinduer("Kv*")},
    {T(N, H, N, 'F', "<Ctrl> + <f>", "Find fejl begivenhed."), Vinduer("Kv* Lv* Kl* Ll*")},
    {T(H, H, N, 'D', "<Ctrl> + <Shift> + <d>", "Gå til aktuel dato."), Vinduer(kAlle)},
    {T(N, H, N, 'E', "<Ctrl> + <e>", "Vis liste med elever på aktiviteten."), Vinduer("Kv1 Kv* Kl1 Kl*")},
    {T(N, H, N, 'Z', "<Ctrl> + <z>", "Skift visning af brikker som er ændrede af lærere."), Vinduer(kAlle)},
    {T(N, H, N, int(kVkEnd), "<Ctrl> + <End>", "Åbner lørdag & søndag."), Vinduer(kAlle)},
    {T(N, H, N, int(kVkHome), "<Ctrl> + <Home>", "Lukker lørdag & søndag."), Vinduer(kAlle)},
    {T(N, H, N, int(kVkPageDown), "<Ctrl> + <PageDown>", "Åbner lektioner 9 - 48."), Vinduer(kAlle)},
    {T(N, H, N, int(kVkPageUp), "<Ctrl> + <PageUp>", "Lukker lektioner 9 - 48."), Vinduer(kAlle)},
    {T(H, N, N, '1', "<Shift> + <0-9>", "Skift mellem objekt layout."), Vinduer(kAlle)},
    {T(N, N, N, int(kVkPageUp), "<PageUp>", "Gå til forrige lokale."), Vinduer("Lv1 Ll1")},
    {T(N, N, N, int(kVkPageDown), "<PageDown>", "Gå til næste lokale."), Vinduer("Lv1 Ll1")},
    {T(N, N, N, kVkReturn, "<Enter>", "Start skemalægning på lokale."), Vinduer("Lv1 Lv* Ll1 Ll*")},
    {T(N, N, N, int(kVkPageUp), "<PageUp>", "Gå til forrige medarbejder."), Vinduer("Mv1 Ml1")},
    {T(N, N, N, int(kVkPageDown), "<PageDown>", "Gå til næste medarbejder."), Vinduer("Mv1 Ml1")},
    {T(N, N, N, kVkReturn, "<Enter>", "Start skemalægning på medarbejder."), Vinduer(kMedarbejder)},
    {T(N, N, N, int(kVkPageUp), "<PageUp>", "Gå til forrige uge."), Vinduer("Kv* Mv* Lv* Kl* Ml* Ll*")},
    {T(N, N, N, int(kVkPageDown), "<PageDown>", "Gå til næste uge."), Vinduer("Kv* Mv* Lv* Kl* Ml* Ll*")},
    {T(N, N, N, int(kVkPageUp), "<PageUp>", "Gå til forrige aktivitet."), Vinduer("Kv1 Kl1")},
    {T(N, N, N, int(kVkPageDown), "<PageDown>", "Gå til næste aktivitet."), Vinduer("Kv1 Kl1")},
    {T(N, N, N, kVkReturn, "<Enter>", "Start skemalægning på aktivitet."), Vinduer("Kv1 Kv* Kl1 Kl*")},
    {T(N, N, N, kVkDelete, "<Delete>", "Slet brik."), Vinduer(kAlle)},
    {T(N, H, N, kVkDelete, "<Ctrl> + <Delete>", "Slet aktuel lokale fra brikken."), Vinduer("Lv* Ll1 Ll*")},
    {T(N, H, N, kVkDelete, "<Ctrl> + <Delete>", "Slet aktuel medarbejder fra brikken."),
     Vinduer("Mv1 Mv* Lv1 Ml1 Ml*")},
    {T(N, N, N, kVkSpace, "<Mellemrum>", "Opmærk 1 lektion, hvis ringetid er valgt."), Vinduer("Mv1 Ml1 Ll1")},
    {T(N, H, N, kVkDelete, "<Ctrl> + <Delete>", "Slet aktuel aktivitet fra brikken."), Vinduer("Kv1 Kv* Kl1 Kl*")},
    {T(N, N, N, kVkSpace, "<Mellemrum>", "Opmærk 1 lektion."), Vinduer("Kv1 Lv1 Kl1 PL")},
    {T(H, N, N, int(kVkRight), "<Shift> + <Piltast>", "Start blok opmærkning."), Vinduer("PL PD PT")},
    {T(H, N, N, int(kVkRight), "<Shift + Piletast>", "Opmærk flere lektioner / blokke."),
     Vinduer("Kv1 Mv1 Kl1 Ml1 Ll1")},
    {T(N, N, N, kVkEscape, "<Escape>", "Annuller opmærkning."), Vinduer("Kv1 Mv1 Lv1 Kl1 Kl* Ml1 Ll1 PL PD PT")},
    {T(N, H, N, 'E', "<Ctrl> + <e>", "Vis liste med elever, som har skemasammenfald på andre aktiviteter."),
     Vinduer("PL PD PT")},
    {T(N, H, N, kVkF4, "<Ctrl> + <F4>", "Luk vindue."), Vinduer("PL PD PT")},
    {T(N, N, N, kVkReturn, "<Enter>", "Fortsæt retur ruten."), Vinduer("PL PD PT")},
    {T(N, N, N, kVkSpace, "<Mellemrum>", "Opmærk 5 min."), Vinduer("PT")},
    {T(N, N, N, kVkSpace, "<Mellemrum>", "Opmærk 1 dag."), Vinduer("PD")},
};
// Counts the table's entries alone, without the closing record that SkemaGenveje adds to each
// list.
const int kSkemaGenvejAntal = int(sizeof kSkemaGenveje / sizeof kSkemaGenveje[0]);

// The position, 0-14, of the window's bit in the masks. A pane is recognised first, whatever its
// table, and is split by time mode alone: D gives 13, T gives 14 and any other mode 12.
int SkemaGenvejBit(const SkeStruct* s)
{
    if (s->PaneMode == 'B') return s->TidsMode == 'D' ? kPD : s->TidsMode == 'T' ? kPT : kPL;
    // A table type other than M and L counts as K. A list window of all objects in table M gives 1
    // x 4 + 2 + 1 = 7, the bit Vinduer sets for "Ml*".
    const int tabel = s->Ens.TabType == 'M' ? 1 : s->Ens.TabType == 'L' ? 2 : 0;
    return tabel * 4 + (s->Layout == 'L' ? 2 : 0) + (s->AlleObjekter ? 1 : 0);
}

// The result points into static storage: the caller does not own it, it stays valid between calls,
// and windows of the same kind share it, including the choice written into it.
ShortCutTab* SkemaGenveje(const SkeStruct* s)
{
    // One list per window kind, built once; the popup writes its choice into Valgt.
    static std::array<std::vector<KeyRec>, kVinduesBits> lister;
    static std::array<ShortCutTab, kVinduesBits> tabeller{};
    const int bit = SkemaGenvejBit(s);
    std::vector<KeyRec>& liste = lister[size_t(bit)];
    // Empty means not built yet. The closing record makes a built list non-empty even if no entry
    // names the window, so the table is walked once per kind.
    if (liste.empty()) {
        for (const SkemaGenvej& g : kSkemaGenveje)
            if (g.vinduer & (1u << bit)) liste.push_back(g.tast);
        // Marks the end for a reader that has only the pointer: no key, no message and no text.
        liste.push_back(KeyRec{0, 0, 0, 0, 0, 0, nullptr, ""});
        // Taken after the last push_back, because a growing vector moves its records and an
        // earlier pointer would dangle.
        tabeller[size_t(bit)].Tast = liste.data();
    }
    return &tabeller[size_t(bit)];
}
