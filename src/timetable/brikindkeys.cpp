// The event window's keys: one chain of handlers in a fixed order; the first that takes a key
// ends it. In probe mode a handler only answers whether it would take the key.
#include <algorithm>
#include <cstdlib>

#include "kit/arrange.h"
#include "kit/grid.h"
#include "kit/services.h"
#include "platform/messages.h"
#include "store/avs.h"
#include "timetable/brikind.h"

namespace {


bool BrikindkeysErMarkering(int trin) { return trin >= kTrinLektioner && trin <= kTrinTider; }
bool BrikindkeysErListe(int trin) { return trin >= kTrinAkti && trin <= kTrinSpeske; }
bool ErPil(int key) { return key >= int(kVkLeft) && key <= int(kVkDown); }

const BrikIndServices& BrikindkeysDele() { return Services<BrikIndServices>(); }

// The step an Alt letter leads to; -1 for another letter.
int AltTrin(int key)
{
    static const struct {
        char bogstav;
        int trin;
    } kAlt[] = {{'A', kTrinAkti},      {'F', kTrinSkfa},    {'M', kTrinAnfo},  {'L', kTrinLoka},
                {'R', kTrinRisy},      {'S', kTrinSpeske},  {'E', kTrinLektioner}, {'D', kTrinDage},
                {'T', kTrinTider},     {'O', kTrinOk},      {'V', kTrinAnvend}, {'N', kTrinAnnuller}};
    for (const auto& a : kAlt)
        if (a.bogstav == key) return a.trin;
    return -1;
}

void IngenAktivitet()
{
    ShowMessage("OBS!", "Der skal vælges en aktivitet før, der kan angives minutter.", UiIcon::Warning);
}

// The list step has a current row.
bool HarRaekke(const BrikIndStruct* b) { return BrikindkeysErListe(b->trin) && b->liste[b->trin].aktuel > 0; }

// The time button may be pressed: not in lesson mode, unless a correction names the time.
bool TidKnapTilladt(const BrikIndStruct* b)
{
    return b->tidsMode != 'L' || (BrikIndKorrektion() && b->Kriterier.find('T') != std::string::npos);
}

int NaesteTrin(const BrikIndStruct* b, int trin)
{
    const int n = b->naeste[trin];
    return n < 0 || n >= kAntalTrin ? kTrinOk : n;
}

bool BrikindkeysAaben(const BrikIndStruct* b, int trin)
{
    return b->aktiv[trin] && (!b->harIndhold[trin] || (BrikIndKorrektion() && !b->besoegt[trin]));
}

// Enter outside the buttons: the current row is chosen, then the window moves along the Enter
// order to the first step that is enabled and without content (in a correction: without
// content or not visited), passing over the other modes' marking steps; "&Ok" while nothing is
// marked means the marking step. Staying beeps.
void EnterTrin(BrikIndStruct* b)
{
    const DifValgServices& lister = Services<DifValgServices>();
    if (BrikindkeysErListe(b->trin) && b->liste[b->trin].aktuel > 0 && lister.VaelgAktuel && !lister.VaelgAktuel(b)) return;
    BeregnTrinFlag(b);
    int fundet = -1;
    int trin = NaesteTrin(b, b->trin);
    for (int i = 0; i < 2 * kAntalTrin; ++i) {
        if (!(BrikindkeysErMarkering(trin) && trin != b->modeTrin) && BrikindkeysAaben(b, trin)) {
            fundet = trin;
            break;
        }
        trin = NaesteTrin(b, trin);
    }
    if (fundet == kTrinOk && !BrikIndMarkeret(b)) fundet = b->modeTrin;
    if (fundet < 0 || fundet == b->trin) {
        UiBeep();
        return;
    }
    BrikIndGoToStep(b, fundet);
}

void Tab(BrikIndStruct* b, bool tilbage)
{
    const int t = b->trin;
    int ny = t;
    if (BrikindkeysErListe(t) && t != kTrinSpeske) ny = tilbage ? kTrinAnnuller : b->modeTrin;
    else if (BrikindkeysErMarkering(t)) ny = tilbage ? b->fokusListe : kTrinOk;
    else if (t == kTrinOk) ny = tilbage ? b->modeTrin : kTrinAnvend;
    else if (t == kTrinAnvend) ny = tilbage ? kTrinOk : kTrinAnnuller;
    else if (t == kTrinAnnuller) ny = tilbage ? kTrinAnvend : b->fokusListe;
    BrikIndGoToStep(b, ny);
}

// Ctrl+Tab: the lists 0-5 and the marking steps 6-8 each in a ring; steps that cannot be
// entered are passed over.
void CtrlTab(BrikIndStruct* b, bool tilbage)
{
    const int t = b->trin;
    int foerste = 0, antal = 0;
    if (BrikindkeysErListe(t)) {
        foerste = kTrinAkti;
        antal = kAntalDifValg;
    } else if (BrikindkeysErMarkering(t)) {
        foerste = kTrinLektioner;
        antal = 3;
    } else {
        return;
    }
    for (int i = 1; i < antal; ++i) {
        const int n = foerste + (t - foerste + (tilbage ? antal - i : i)) % antal;
        if (CanEnterStep(b, n)) {
            BrikIndGoToStep(b, n);
            return;
        }
    }
}

void Luk(BrikIndStruct* b)
{
    if (const auto luk = Services<KitWindowServices>().DestroyWnd) luk(b->hwnd);
}

// The keys that reach the pane in its marking step; afterwards the arrows of the time mode
// take the editor's time from the marked run at the pane's cursor.
int TilSkema(BrikIndStruct* b, bool udfoer, const KeyRec& k)
{
    if (!udfoer) return 1;
    SendUiMessage(b->kontrol[kKtlSkema], kWmKeyDown, uintptr_t(k.Key), k.Param);
    return 1;
}

void EfterPil(BrikIndStruct* b, int key)
{
    if (b->trin == kTrinSpeske && key != kVkLeft && key != kVkUp) {
        if (b->ui && b->ui->TegnTidLinje) b->ui->TegnTidLinje(b);
    } else if (b->trin == kTrinTider) {
        uint32_t start = 0, slut = 0;
        if (b->ui && b->ui->SkemaCursorMinut && b->ui->SkemaCursorMinut(b, &start, &slut)) {
            b->Starttid = start;
            b->Sluttid = slut;
            const int minutter = int(slut / 100 * 60 + slut % 100) - int(start / 100 * 60 + start % 100);
            b->StdLekt = float(minutter) / 60.0f;
        } else {
            b->Starttid = b->Sluttid = 0;
            b->StdLekt = 0.0f;
        }
        b->gemtStarttid = b->Starttid;
        b->gemtSluttid = b->Sluttid;
        b->gemtStdLekt = b->StdLekt;
        if (b->ui && b->ui->TegnTidLinje) b->ui->TegnTidLinje(b);
    }
}

int Kaede(BrikIndStruct* b, bool udfoer, const KeyRec& k)
{
    const int key = k.Key;
    const bool ctrl = k.Ctrl != 0, shift = k.Shift != 0, alt = k.Alt != 0;
    const int mode = udfoer ? kKeyExecute : 0;

    // The in-place editors of the current row.
    if (ctrl && !alt && (key == 'P' || key == kVkF1) && b->trin == kTrinAkti && HarRaekke(b)) {
        if (udfoer) {
            if (AktuelAVS.aktiAntal() == 0) IngenAktivitet();
            else if (BrikindkeysDele().RedigerPrioritet) BrikindkeysDele().RedigerPrioritet(b);
        }
        return 1;
    }
    if (ctrl && !alt && (key == 'O' || key == 'R' || key == kVkDivide || key == kVkF3) &&
        (b->trin == kTrinAnfo || b->trin == kTrinLoka) && HarRaekke(b)) {
        if (udfoer) {
            if (BrikindkeysDele().RedigerRolle) BrikindkeysDele().RedigerRolle(b);
            SendUiMessage(b->kontrol[kKtlIndhold], UM_REFRESH);
        }
        return 1;
    }
    if (ctrl && !alt && (key == 'M' || key == kVkSubtract) && b->trin == kTrinAnfo && HarRaekke(b)) {
        if (udfoer) {
            if (AktuelAVS.aktiAntal() == 0) IngenAktivitet();
            else if (BrikindkeysDele().RedigerMinutter) BrikindkeysDele().RedigerMinutter(b);
        }
        return 1;
    }

    // Alt letters: the step of the letter.
    if (alt && !ctrl) {
        const int trin = AltTrin(key);
        if (trin >= 0) {
            const bool kan = CanEnterStep(b, trin);
            if (!udfoer) return kan ? 1 : 0;
            if (kan) BrikIndGoToStep(b, trin);
            return 1;
        }
        if (key == 'G' || key == 'I') {
            if (!udfoer) return TidKnapTilladt(b) ? 1 : 0;
            if (TidKnapTilladt(b)) BrikIndButton(b, kKnapTid);
            return 1;
        }
        if (key == 'C') {
            if (udfoer) BrikIndButton(b, kKnapCheck);
            return 1;
        }
        if (key == 'B') {
            if (udfoer) BrikIndGoToStep(b, kTrinBem);
            return 1;
        }
    }

    // Choose all, clear all.
    if (ctrl && shift && !alt && (key == 'A' || key == 'C') && BrikindkeysErListe(b->trin)) {
        if (udfoer && Services<DifValgServices>().VaelgAlle) Services<DifValgServices>().VaelgAlle(b, key == 'A');
        return 1;
    }

    // Shift with a digit chooses a column layout of the current list.
    if (shift && !ctrl && !alt && key >= '1' && key <= '9') {
        const int n = key - '0';
        if (n <= b->liste[b->fokusListe].switchAntal) {
            if (udfoer) SendUiMessage(b->hwnd, UM_SWT_SELECT, uintptr_t(IDC_BRIKIND_SWITCH + n), 0);
            return 1;
        }
    }

    // The group selector.
    if (ctrl && !alt && !shift) {
        if (key >= '0' && key <= '9') {
            if (udfoer && b->ctrlCifre.size() < 4) b->ctrlCifre += char(key);
            return 1;
        }
        if (key == 'A') {
            if (udfoer) BrikIndGruppeValg(b, 31);
            return 1;
        }
        if (key == 'G') {
            if (udfoer && BrikindkeysDele().AabnGruppeVaelger) BrikindkeysDele().AabnGruppeVaelger(b);
            return 1;
        }
    }

    // Enter.
    if (key == kVkReturn && !ctrl && !alt) {
        if (!udfoer) return 1;
        switch (b->trin) {
        case kTrinOk: BrikIndButton(b, kKnapOk); break;
        case kTrinAnvend: BrikIndButton(b, kKnapAnvend); break;
        case kTrinAnnuller: BrikIndButton(b, kKnapAnnuller); break;
        default: EnterTrin(b); break;
        }
        return 1;
    }

    // Ctrl+F4, Shift+F4.
    if (key == kVkF4 && (ctrl || shift) && !alt) {
        if (udfoer) Luk(b);
        return 1;
    }

    // Tab, Shift+Tab, Ctrl+Tab, Ctrl+Shift+Tab.
    if (key == kVkTab && !alt) {
        if (!udfoer) return 1;
        if (ctrl) CtrlTab(b, shift);
        else Tab(b, shift);
        return 1;
    }

    // The marking step of the current mode gives every other key to the pane (Ctrl+E is
    // the window's own, below).
    if (b->trin == b->modeTrin && !(ctrl && key == 'E')) return TilSkema(b, udfoer, k);

    // The list keys.
    if (BrikindkeysErListe(b->trin)) {
        const auto tast = Services<DifValgServices>().Tast;
        if (tast && tast(b, k, mode)) return 1;
    }

    // Ctrl+E, the student-overlap list.
    if (ctrl && !alt && key == 'E' && BrikindkeysErMarkering(b->trin)) {
        if (udfoer && BrikindkeysDele().ElevSammenfald) BrikindkeysDele().ElevSammenfald(b);
        return 1;
    }
    return 0;
}

}  // namespace

int BrikIndTastKode(int vk) { return vk >= kVkNumpad0 && vk <= kVkNumpad9 ? '0' + (vk - kVkNumpad0) : vk; }

int BrikIndKey(BrikIndStruct* b, int mode, const KeyRec& k0)
{
    KeyRec k = k0;
    k.Key = BrikIndTastKode(k.Key);
    const bool udfoer = mode == kKeyExecute;
    const int svar = Kaede(b, udfoer, k);
    if (udfoer && ErPil(k.Key)) EfterPil(b, k.Key);
    return svar;
}

void BrikIndCtrlSluppet(BrikIndStruct* b)
{
    if (b->ctrlCifre.empty()) return;
    const int gruppe = std::atoi(b->ctrlCifre.c_str());
    b->ctrlCifre.clear();
    BrikIndGruppeValg(b, gruppe);
}

void BrikIndGruppeValg(BrikIndStruct* b, int gruppe)
{
    // The activities of these registration kinds stay limited to their own group.
    const char art = AktuelAVS.regArt;
    if (b->fokusListe == FOCUS_AKTI && (art == 'F' || art == 'H' || art == 'P' || art == 'Y')) return;
    if (BrikindkeysDele().VaelgGruppe) BrikindkeysDele().VaelgGruppe(b, gruppe);
}
