/*
 * Edits single values of the event window in place. Most editors take the same path: find the
 * object of the list's current row, work out the cell's position, open the editor through b->ui,
 * and pass an accepted value to the matching Saet function. Minutes and roles go into the
 * proposals in b->obj, and into AktuelAVS too when the object is chosen. Priority and remark are
 * written to their records, which are then marked dirty. The remark editor also moves the window
 * on to its next step.
 */
#include "timetable/brikredig.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "kit/switchfield.h"
#include "platform/messages.h"
#include "store/calcfields_rows.h"
#include "store/settingvalues.h"
#include "store/catalogue.h"
#include "store/events.h"
#include "store/format.h"
#include "store/recfields.h"
#include "store/tabdata.h"
#include "store/tablehandles.h"
#include "store/avs.h"
#include "timetable/difvalg.h"
#include "timetable/infopanels.h"
#include "timetable/listevalg.h"

namespace {

const Felt fAktiUdgr{&gTabDef_akti, "udgr_id"};
using calc::fAktiPrio;
const Felt fUdgrMin{&gTabDef_udgr, "Minimum_minutnorm"};
const Felt fUdgrMax{&gTabDef_udgr, "Maximum_minutnorm"};
const Felt fBemTekst{&gTabDef_bem, "Betegnelse"};
const Felt fBemAnvendt{&gTabDef_bem, "Anvendt"};
const Felt fBemStatus{&gTabDef_bem, "Status"};

constexpr int kPrioVigende = 255;

void BrikredigRepaint(UiWnd w)
{
    if (w) SendUiMessage(w, UM_REFRESH);
}

// Rows count from 1 while objTab counts from 0. The answer is 0 when there is no current row, and
// the editors then do not open.
uint32_t AktuelRaekkeObjekt(const BrikIndStruct* b, int l)
{
    const BrikIndListe& liste = b->liste[l];
    return liste.aktuel >= 1 && liste.aktuel <= int(liste.objTab.size()) ? liste.objTab[size_t(liste.aktuel - 1)] : 0;
}

// Decides whether a new value also goes into AktuelAVS or stays a proposal.
bool Valgt(const BrikIndStruct* b, int l, uint32_t rec) { return (Maerke(b->obj, l, rec) & kMaerkValgt) != 0; }

// The list row is shown unselected while its editor is open.
struct SkjultRaekke {
    BrikIndStruct* b;
    int l, raekke;
    // The row number is saved before the body sets aktuel to 0. BrikIndCellePlads fails without a
    // current row, so the editors call it before they create this object.
    SkjultRaekke(BrikIndStruct* b_, int l_) : b(b_), l(l_), raekke(b_->liste[l_].aktuel)
    {
        b->liste[l].aktuel = 0;
        SendUiMessage(b->hwnd, UM_LISTS_REPAINT);
    }
    // Brings the row back however the block is left. The editors close the block before they
    // store, so the Saet functions run with the list restored.
    ~SkjultRaekke()
    {
        b->liste[l].aktuel = raekke;
        SendUiMessage(b->hwnd, UM_LISTS_REPAINT);
    }
};

// Removes spaces only, at both ends; a text of nothing but spaces becomes empty.
std::string Trimmet(const std::string& s)
{
    const size_t a = s.find_first_not_of(' ');
    if (a == std::string::npos) return "";
    return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

// One less than the field's width. The floor of 0 matters because a negative number turned into
// size_t would be huge and cut nothing.
size_t BemBredde() { return size_t(std::max(fBemTekst.Bredde() - 1, 0)); }

}  // namespace

bool BrikIndCellePlads(const BrikIndStruct* b, int l, int feltId, int* x, int* y)
{
    const BrikIndListe& liste = b->liste[l];
    if (liste.aktuel < 1) return false;
    const char kind = DifValgBogstav(l);
    int venstre = 0;
    const int antal = SwtFieldCount(kind, 15, liste.sw);
    // Adds up the columns before the wanted one. With widths 40, 60 and 80 and a scroll of 10, the
    // third column starts at 90. A column that is not in the list gives the position after the
    // last one.
    for (int n = 0; n < antal && SwtGetFieldId(kind, 15, n, liste.sw) != feltId; ++n)
        venstre += SwtFieldWidth(kind, 15, n, liste.sw);
    *x = venstre - liste.hOffset;
    const DifValgGitter g = InitDifValgGitter(b, l);
    *y = (liste.aktuel - std::max(liste.foerste, 1)) * DifValgRaekkeAfstand(g);
    return true;
}

void MinutGraenser(float* min, float* max)
{
    *min = 0.0f;
    *max = 999.99f;
    // Without the check the wide limits set above stand.
    if (gCheckMinutNorm != 'j') return;
    uint32_t stoersteMin = 0, mindsteMax = 0;
    for (uint32_t akti : AktuelAVS.aktiTab) {
        const uint8_t* a = RecFra1(kAkti, akti);
        const uint8_t* u = a ? RecFra1(kUdgr, GetU32(a, fAktiUdgr)) : nullptr;
        // Activities or education groups without a record set no limit.
        if (!u) continue;
        stoersteMin = std::max(stoersteMin, GetU32(u, fUdgrMin));
        const uint32_t mx = GetU32(u, fUdgrMax);
        // A maximum of 0 means no limit and must not win as the smallest. Example: groups with 30
        // to 60, 45 to 0 and 40 to 50 give 45 to 50.
        if (mx != 0 && (mindsteMax == 0 || mx < mindsteMax)) mindsteMax = mx;
    }
    *min = float(stoersteMin);
    if (mindsteMax != 0) *max = float(mindsteMax);
}

// --- Minutes ---------------------------------------------------------------------------------------

void SaetStaffMinutes(BrikIndStruct* b, uint32_t anfo, float minutter)
{
    BrikIndObjekter& o = b->obj;
    // Number 0 and numbers beyond the proposals are ignored.
    if (anfo == 0 || anfo >= o.anfoMinut.size()) return;
    // The flag marks a value that differs from the one held; entering the held value again clears
    // it.
    if (minutter == o.anfoMinut[anfo]) {
        o.anfoMinutFast[anfo] = 0;
    } else {
        o.anfoMinutFast[anfo] = 1;
        o.anfoMinut[anfo] = minutter;
    }
    // The event itself only changes for a chosen staff member; for others the value waits in the
    // proposals.
    if (Valgt(b, FOCUS_ANFO, anfo)) {
        AVSSetMinut(anfo, &AktuelAVS, minutter);
        BrikredigRepaint(b->kontrol[kKtlIndhold]);
    }
}

// Day mode is refused with a message before the row is looked at. A cancelled editor leaves
// everything as it was.
void EditStaffMinutes(BrikIndStruct* b)
{
    if (b->tidsMode == 'D') {
        ShowMessage(kMinutDageTitel, kMinutDageTekst, UiIcon::Warning);
        return;
    }
    const uint32_t anfo = AktuelRaekkeObjekt(b, FOCUS_ANFO);
    if (anfo == 0 || !b->ui || !b->ui->AabnTal) return;
    InPlaceTalRec r;
    if (!BrikIndCellePlads(b, FOCUS_ANFO, kKolonneMinutter, &r.X, &r.Y)) return;
    MinutGraenser(&r.Min, &r.Max);
    // A negative figure stands for no minutes and is shown as 0.
    r.Vaerdi = std::max(AnfoMinut(b->obj, anfo), 0.0f);
    r.Cifre = 3;
    r.Decimaler = 2;
    r.Ekstra = 60.0f;
    r.NulTilladt = 1;
    r.MarkerAlt = 1;
    bool ok;
    {
        // The inner block ends the hiding of the row before the value is stored.
        SkjultRaekke skjult(b, FOCUS_ANFO);
        ok = b->ui->AabnTal(b, &r);
    }
    if (ok) SaetStaffMinutes(b, anfo, r.Vaerdi);
}

// --- Roles -----------------------------------------------------------------------------------------

void SaetRolle(BrikIndStruct* b, char kind, uint32_t rec, uint32_t rolle)
{
    BrikIndObjekter& o = b->obj;
    // Any kind other than 'M' is treated as a room.
    const int l = kind == 'M' ? FOCUS_ANFO : FOCUS_LOKA;
    std::vector<uint32_t>& roller = kind == 'M' ? o.anfoRolle : o.lokaRolle;
    if (rec == 0 || rec >= roller.size()) return;
    if (rolle != roller[rec]) {
        roller[rec] = rolle;
        if (Valgt(b, l, rec)) AVSSetRolle(kind, rec, &AktuelAVS, rolle);
        // Only staff roles are flagged as fixed and switch the proposals over to the suggested
        // roles.
        if (kind == 'M') {
            o.anfoRolleFast[rec] = 1;
            SkiftTilForslagsroller(&o);
        }
    }
    BrikredigRepaint(b->kontrol[kKtlIndhold]);
}

namespace {

// The shared body of the staff and room role editors; kind picks the list, the column and the role
// table.
void EditRolleAf(BrikIndStruct* b, char kind)
{
    const int l = kind == 'M' ? FOCUS_ANFO : FOCUS_LOKA;
    const uint32_t rec = AktuelRaekkeObjekt(b, l);
    if (rec == 0 || !b->ui || !b->ui->AabnKode) return;
    InPlaceKodeRec r;
    r.Art = kind;
    if (!BrikIndCellePlads(b, l, kind == 'M' ? kKolonneSkemarolle : kKolonneLokalerolle, &r.X, &r.Y)) return;
    r.Vaerdi = int(kind == 'M' ? AnfoRolle(b->obj, rec) : LokaRolle(b->obj, rec));
    bool ok;
    {
        SkjultRaekke skjult(b, l);
        ok = b->ui->AabnKode(b, &r);
    }
    // A negative code from the editor is stored as 0.
    if (ok) SaetRolle(b, kind, rec, uint32_t(std::max(r.Vaerdi, 0)));
}

}  // namespace

void EditStaffRole(BrikIndStruct* b) { EditRolleAf(b, 'M'); }
void EditRoomRole(BrikIndStruct* b) { EditRolleAf(b, 'L'); }
// Does nothing when the focus is in another list than staff or rooms.
void EditRole(BrikIndStruct* b)
{
    if (b->fokusListe == FOCUS_ANFO) EditStaffRole(b);
    else if (b->fokusListe == FOCUS_LOKA) EditRoomRole(b);
}

// --- Priority --------------------------------------------------------------------------------------

int AktiPrioritet(uint32_t akti)
{
    const uint8_t* a = RecFra1(kAkti, akti);
    if (!a) return 0;
    const uint8_t p = GetU8(a, fAktiPrio);
    // The stored 255 is shown as 2; SaetAktiPrioritet turns it back.
    return p == kPrioVigende ? 2 : p;
}

void SaetAktiPrioritet(uint32_t akti, int vaerdi)
{
    uint8_t* a = akti ? RecOfW(kAkti, akti) : nullptr;
    // Values outside 0 to 2 are dropped without a message.
    if (!a || vaerdi < 0 || vaerdi > 2) return;
    const uint8_t ny = uint8_t(vaerdi == 2 ? kPrioVigende : vaerdi);
    const uint8_t foer = GetU8(a, fAktiPrio);
    // An unchanged value ends here, so the record is not marked dirty and no original is noted.
    if (ny == foer) return;
    HuskAktiPrioOrig(akti, foer);
    SetU8(a, fAktiPrio, ny);
    MarkRecDirty(akti, kAkti.def, kAkti.data);
}

// Unlike minutes and roles, the priority belongs to the activity's record and not to the event, so
// it changes whether or not the activity is chosen.
void EditActivityPriority(BrikIndStruct* b)
{
    const uint32_t akti = AktuelRaekkeObjekt(b, FOCUS_AKTI);
    if (akti == 0 || !b->ui || !b->ui->AabnPrioritet) return;
    InPlacePrioritetRec r;
    if (!BrikIndCellePlads(b, FOCUS_AKTI, FindFieldByName(kAkti.def, "Skema_prioritet"), &r.X, &r.Y)) return;
    r.Vaerdi = AktiPrioritet(akti);
    bool ok;
    {
        SkjultRaekke skjult(b, FOCUS_AKTI);
        ok = b->ui->AabnPrioritet(b, &r);
    }
    if (ok) SaetAktiPrioritet(akti, r.Vaerdi);
}

// --- Remark ----------------------------------------------------------------------------------------

void SaetBemaerkning(BrikIndStruct* b, const std::string& tekst0)
{
    AVS& a = AktuelAVS;
    uint8_t* bem = RecOfW(kBem, a.bemNr);
    if (a.bemNr == 0 || !bem) return;
    // Trimmed first and cut afterwards, so leading spaces do not use up the field.
    std::string tekst = Trimmet(tekst0).substr(0, BemBredde());
    std::vector<const char*> linjer;
    for (const std::string& s : a.bemLinjer) linjer.push_back(s.c_str());
    const std::string vist = ConcatStrings(linjer.data(), int(linjer.size()));
    // Compared with the lines as joined for display, so that a remark in several lines keeps them
    // when the text is accepted unchanged. A changed text becomes a single line, an empty one
    // none.
    if (tekst != vist) a.bemLinjer = tekst.empty() ? std::vector<std::string>{} : std::vector<std::string>{tekst};
    SetText(bem, fBemTekst, tekst);
    MarkRecDirty(a.bemNr, kBem.def, kBem.data);
    BrikredigRepaint(b->kontrol[kKtlIndhold]);
}

void EditRemark(BrikIndStruct* b)
{
    AVS& a = AktuelAVS;
    if (a.bemNr == 0 || !RecOf(kBem, a.bemNr) || !b->ui || !b->ui->AabnTekst) return;
    InPlaceTekstRec r;
    // Over the remark box of the event's panel when it shows one, else over the remark step.
    KitRect felt = b->rect[kKtlBem];
    const auto* sted =
        reinterpret_cast<const InfoPanelPlace*>(SendUiMessage(b->kontrol[kKtlIndhold], UM_GET_PANEL_RECORD));
    // The panel gives the box relative to itself, so the panel's corner is added. A panel at 4,
    // 428 with a box at 10, 80 opens the editor at 14, 508.
    if (sted && sted->bem.w > 0) {
        const KitRect& panel = b->rect[kKtlIndhold];
        felt = KitRect{panel.left + sted->bem.x, panel.top + sted->bem.y, panel.left + sted->bem.x + sted->bem.w,
                       panel.top + sted->bem.y + sted->bem.h};
    }
    r.X = felt.left;
    r.Y = felt.top;
    r.Bredde = felt.right - felt.left;
    // Eleven pixels a line and at least two lines: none or one gives 22, three give 33.
    r.Hoejde = 11 * std::max(int(a.bemLinjer.size()), 2);
    r.Max = int(BemBredde());
    std::vector<const char*> linjer;
    for (const std::string& s : a.bemLinjer) linjer.push_back(s.c_str());
    // One byte more than the longest text and filled with zeros, since strncpy adds no terminator
    // when the text fills the whole length.
    std::vector<char> buf(size_t(r.Max) + 1, 0);
    std::strncpy(buf.data(), ConcatStrings(linjer.data(), int(linjer.size())), size_t(r.Max));
    r.Tekst = buf.data();
    r.MarkerAlt = 1;
    // Set for just as long as the editor is open.
    b->bemAaben = true;
    const bool ok = b->ui->AabnTekst(b, &r);
    b->bemAaben = false;
    if (ok) SaetBemaerkning(b, buf.data());
    // On along the Enter order; a button clicked to end the editor gets its command.
    const int naeste = b->naeste[kTrinBem];
    // The step moves on after a cancelled edit too. A next step outside the valid range leads to
    // the Ok step.
    BrikIndGoToStep(b, naeste >= 0 && naeste < kAntalTrin ? naeste : kTrinOk);
    // Posted, not sent, so the button's command is handled after this function has finished with
    // the remark.
    if (r.Resultat >= kKnapOk && r.Resultat <= kKnapAnnuller)
        PostUiMessage(b->hwnd, UM_SWT_SELECT, uintptr_t(r.Resultat), 0);
}

// A text fills the remark record and marks it as used; an empty one only detaches the remark from
// the event and leaves the record alone. The button comes last, so that its action meets the new
// remark. It is pressed even when the event has no remark.
void BrikIndBemTekst(BrikIndStruct* b, uintptr_t wp, const char* tekst)
{
    AVS& a = AktuelAVS;
    uint8_t* bem = a.bemNr ? RecOfW(kBem, a.bemNr) : nullptr;
    if (bem) {
        const std::string t = Trimmet(tekst ? tekst : "").substr(0, BemBredde());
        if (!t.empty()) {
            SetText(bem, fBemTekst, t);
            SetU32(bem, fBemAnvendt, 1);
            SetU8(bem, fBemStatus, 64);
            MarkRecDirty(a.bemNr, kBem.def, kBem.data);
            a.bemLinjer = {t};
        } else {
            a.bemNr = 0;
            a.bemLinjer.clear();
        }
        BrikredigRepaint(b->kontrol[kKtlIndhold]);
    }
    if (wp == 1) BrikIndButton(b, kKnapOk);
    else if (wp == 2) BrikIndButton(b, kKnapAnvend);
}

void BrikIndBemSlut(BrikIndStruct* b, uintptr_t wp)
{
    // The event goes back to its original remark number however the box ended; only wp = 3 also
    // cancels the window.
    AktuelAVS.bemNr = OprindeligAVS.bemNr;
    if (wp == 3) BrikIndButton(b, kKnapAnnuller);
}
