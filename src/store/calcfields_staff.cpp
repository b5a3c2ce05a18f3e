// Computed columns: the staff columns, the summary lines of the lists and the staff account.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "store/staffperiods.h"
#include "store/budget.h"
#include "store/calcfields.h"
#include "store/calcfields_rows.h"
#include "store/calendar.h"
#include "store/format.h"
#include "store/globals.h"
#include "store/period.h"
#include "store/periodsums.h"
#include "store/predicates.h"
#include "store/services.h"
#include "store/services_stafftime.h"
#include "store/settingvalues.h"
#include "store/tally/medtal.h"
#include "store/avs.h"

namespace calc {

namespace {

// Goes from the employment to the person through its meda_id. Null when AnfoRec gives no record,
// so callers must test the result.
const uint8_t* MedaAf(uint32_t anfo)
{
    const uint8_t* a = AnfoRec(anfo);
    return a ? RecFra1(kMeda, GetU32(a, fAnfoMeda)) : nullptr;
}

}  // namespace

// Formats columns about one employment, rec. Both records are fetched first and may be null; what
// varies over time, such as period, category and responsibility, is looked up as of CurrentDate. A
// missing record leaves the text blank but still answers true, because the code belongs here.
bool AnfoKolonne(const Celle& celle)
{
    const auto& [window, code, width, rec, a, b, c, f, text, colour, background, font, letter] = celle;
    const uint8_t* anfo = AnfoRec(rec);
    const uint8_t* meda = MedaAf(rec);
    const uint32_t dato = CurrentDate();
    switch (code) {
    // The text colour is set before the person is tested, so it applies even when the name or
    // telephone cannot be found.
    case 210:
    case 224:
    case 344:
    case 345:
    case 380:
        *colour = RecColour(rec, kAnfo.def, kAnfo.data);
        if (!meda) return true;
        if (code == 210) Kopi(text, GetText(meda, fMedaNavn));
        // A non-null meda implies a non-null anfo, since MedaAf starts from the same record. The
        // temporary strings give printf terminated text and live until the call has ended.
        if (code == 224) Skriv(text, "%-5s%s", std::string(GetText(meda, fMedaInit)).c_str(),
                               std::string(GetText(anfo, fAnfoLoebenr)).c_str());
        if (code == 380) Skriv(text, "%-5s", std::string(GetText(meda, fMedaInit)).c_str());
        if (code == 344) Kopi(text, GetText(meda, fMedaArbTlf));
        if (code == 345) Kopi(text, GetText(meda, fMedaPriTlf));
        return true;
    case 229:
    case 322:
        if (meda) Kopi(text, GetText(meda, fMedaType));
        return true;
    case 246: {
        if (!GyldigAnfo(rec)) return true;
        const uint32_t opg = PeriodOpgper(rec, dato);
        // The same period id is looked up in different tables. With gNormsystem the period's own
        // name is shown, unless a is 1; otherwise the period must exist in kOpgper, but the text
        // comes from the araf record.
        if (gNormsystem) {
            const uint8_t* o = RecFra1(kOpgperiode, opg);
            if (!o || a == 1) return true;
            Kopi(text, GetText(o, fOpgperiodeNavn));
        } else {
            const uint8_t* araf = RecFra1(kAraf, PeriodAraf(rec, dato));
            if (!araf || !RecFra1(kOpgper, opg)) return true;
            Kopi(text, GetText(araf, fArafKode));
        }
        return true;
    }
    case 247:
        // Drops the day from the date: 20240315 shows as 202403.
        if (GyldigAnfo(rec)) Skriv(text, "%6d", int(dato / 100));
        return true;
    case 276:
        if (GyldigAnfo(rec))
            if (const uint8_t* araf = RecFra1(kAraf, PeriodAraf(rec, dato))) Kopi(text, GetText(araf, fArafKode));
        return true;
    case 277:
    case 278: {
        if (!anfo || (code == 278 && !GyldigAnfo(rec))) return true;
        // The appointment tied to the period comes first; the one found by date is the fallback
        // when the period gives 0. Code 277 then follows the appointment to its afme record, 278
        // to its anom record.
        uint32_t ansk = PeriodAnsk(rec, dato);
        if (!ansk) ansk = AnskOnDate(rec, dato);
        const uint8_t* s = RecFra1(kAnsk, ansk);
        if (!s) return true;
        if (code == 277) {
            if (const uint8_t* afme = RecFra1(kAfme, GetU32(s, fAnskAfme))) Kopi(text, GetText(afme, fAfmeKode));
        } else if (const uint8_t* anom = RecFra1(kAnom, GetU32(s, fAnskAnom))) {
            Kopi(text, GetText(anom, fAnomOmr));
        }
        return true;
    }
    case 323:
    case 324: {
        if (!GyldigAnfo(rec)) return true;
        const uint8_t* s = RecFra1(kAnsc, AnscOnDate(rec, dato));
        if (s) Kopi(text, GetText(s, code == 323 ? fAnscKategori : fAnscStilling));
        return true;
    }
    case 381:
        if (GyldigAnfo(rec))
            Skriv(text, "%8d-%8d", int(StaffPeriodStart(dato, rec)), int(StaffPeriodEnd(dato, rec)));
        return true;
    case 290:
        // Without a record both dates are passed as 0.
        PeriodeMaerke(text, anfo ? GetU32(anfo, fAnfoFra) : 0, anfo ? GetU32(anfo, fAnfoTil) : 0);
        return true;
    }
    return false;
}

// Formats the summary lines under a list, where letter chooses the source: K sums an activity, L a
// room and M an employment. Other letters leave the line blank. The kind passed to the sum
// functions is 4 for the total, 1 for the week and 2 or 3 for the two accumulated lines.
bool Summering(const Celle& celle)
{
    const auto& [window, code, width, rec, a, b, c, f, text, colour, background, font, letter] = celle;
    // Turns away foreign codes first, so that the branches below can answer true for a line they
    // leave blank.
    switch (code) {
    case 299: case 300: case 301: case 302: case 303: case 304: case 305: break;
    default: return false;
    }
    const char mode = TidsMode(window);
    if (letter == 'K') {
        const uint8_t* akti = RecFra1(kAkti, rec);
        if (rec == 0) return true;
        // Such an activity has no sums: the word stands on the line of code 305 and the other
        // lines stay blank.
        if (IsOvak(akti)) {
            if (code == 305) Skriv(text, "OVAK");
            return true;
        }
        // (A structured binding is captured by value, as every compiler of C++17 takes it.)
        auto elev = [mode, r = rec](int kind) {
            // Just the last of the sums is wanted, so the other outputs are null. Each call runs
            // the sum anew for its kind, and HeleLek turns the thousandths into whole lessons.
            int32_t e = 0;
            SumAktiPeriodeTimer(nullptr, mode, r, nullptr, nullptr, &e, kind);
            return HeleLek(e);
        };
        switch (code) {
        case 299: Skriv(text, "Ialt - lek: %4ld", long(elev(4))); return true;
        case 302: Skriv(text, "%4ld", long(elev(4))); return true;
        case 300:
        case 301: {
            if (!akti) return true;
            bool fraPlan = false;
            // The budget may come from the activity itself or from the plan; fraPlan tells which,
            // and the budget line marks a plan value with background 39.
            const int32_t v = LektionsBudget(rec, akti, &fraPlan);
            if (code == 300) {
                // The precision of 0 makes printf write a zero budget as blanks, not as 0.
                Skriv(text, "Bud - lek: %4.0ld", long(v));
                if (fraPlan) *background = 39;
            } else if (v == 0) {
                Skriv(text, "Diff:");
            } else {
                // Total minus budget, so a negative figure means lessons still missing: 90 lessons
                // against a budget of 100 show -10.
                Skriv(text, "Diff - lek: %5ld", long(elev(4) - v));
            }
            return true;
        }
        case 303: Skriv(text, "Akk - lek: %4ld", long(elev(2))); return true;
        case 304: Skriv(text, "Akk - lek: %4ld", long(elev(3))); return true;
        case 305: Skriv(text, "Uge - lek: %4ld", long(elev(1))); return true;
        }
        return true;
    }
    if (letter == 'L') {
        switch (code) {
        // Unlike an activity, a room list without a record shows 0 here, not a blank line. Codes
        // 300 and 301 have no case and stay blank for rooms.
        case 299: Skriv(text, "Ialt - lek: %4ld", long(rec ? TaelLokaLektionerIalt(mode, rec) : 0)); return true;
        case 302: Skriv(text, "%4ld", long(rec ? TaelLokaLektionerIalt(mode, rec) : 0)); return true;
        case 303:
        case 304:
            Skriv(text, "Akk - lek: %4ld", long(rec ? TaelLektionerIPeriode(mode, rec, code == 303 ? 2 : 3) : 0));
            return true;
        case 305: Skriv(text, "Uge - lek: %4ld", long(rec ? TaelLektionerIPeriode(mode, rec, 1) : 0)); return true;
        }
        return true;
    }
    if (letter != 'M') return true;
    StaffAccount konto;
    const auto sumKonto = Services<StaffTimeServices>().SumStaffAccount;
    const bool harKonto = sumKonto != nullptr;
    // The account is fetched for these three codes because no other line prints from it. The
    // service may be absent, hence the test before the call.
    if (harKonto && (code == 299 || code == 300 || code == 301) && rec >= 1) sumKonto(rec, &konto);
    switch (code) {
    case 299:
    case 302: {
        float t = 0.0f;
        int32_t l = 0;
        // A false answer means there is no sum to show, and the line says so in words; row 0 takes
        // the same way without a call.
        if (rec >= 1 && SumAnfoPeriodeTimer(mode, rec, gAktuelUgeKolonne, &t, &l, 4)) {
            if (code == 299)
                Skriv(text, "Ialt - lek: %4ld  tim: %4ld", long(HeleLek(l)), long(konto.Vaerdi[kKontoIalt]));
            else
                Skriv(text, "%4ld", long(HeleLek(l)));
        } else {
            Skriv(text, "Ingen opg. periode");
        }
        return true;
    }
    case 300:
        if (harKonto) Skriv(text, "Norm - tim: %4ld", long(konto.Vaerdi[kKontoNormIalt]));
        return true;
    case 301:
        if (harKonto) Skriv(text, "Diff - tim: %5ld", long(konto.Vaerdi[kKontoResultat]));
        return true;
    case 303:
    case 304:
    case 305: {
        const int kind = code == 303 ? 2 : code == 304 ? 3 : 1;
        float t = 0.0f;
        int32_t l = 0;
        if (rec >= 1 && SumAnfoPeriodeTimer(mode, rec, gAktuelUgeKolonne, &t, &l, kind)) {
            // Works on the same t that SumAnfoPeriodeTimer has been given, so the two calls must
            // keep this order and t must not be reset between them.
            SumTimePosterPeriode(mode, rec, gAktuelUgeKolonne, &t, kind);
            // Working time is added under gNormsystem alone. It is rounded to whole hours apart
            // from t, so the fractions of the two parts are not combined.
            const int32_t w = gNormsystem ? SumArbejdstidPeriode(rec, mode, gAktuelUgeKolonne, kind) : 0;
            const long timer = long(HeleTimer(t)) + long(RoundThousandths(w));
            if (code == 305)
                Skriv(text, "Uge - lek: %2ld  tim: %4ld", long(HeleLek(l)), timer);
            else
                Skriv(text, "Akk - lek: %3ld  tim: %4ld", long(HeleLek(l)), timer);
        } else {
            Skriv(text, "Ingen opg. periode");
        }
        return true;
    }
    }
    return false;
}

// Fills one cell of the staff account from a single call of the service: Sum holds hours with
// fractions, Vaerdi whole numbers. The switch picks or derives v, and Fit writes it at the end.
// The switch runs even without an account, so an unknown code is still answered with false.
bool StaffKonto(const Celle& celle)
{
    const auto& [window, code, width, rec, a, b, c, f, text, colour, background, font, letter] = celle;
    // Without the staff module (or a record) every column of the account is blank.
    StaffAccount k;
    const auto sumKonto = Services<StaffTimeServices>().SumStaffAccount;
    const bool konto = sumKonto && rec != 0;
    if (konto) sumKonto(rec, &k);
    auto sum = [&](int felt) { return double(k.Sum[felt]); };
    // Cuts towards zero and does not round: 7.9 becomes 7 and -2.7 becomes -2.
    auto trunk = [](double v) { return int32_t(v); };
    int32_t v = 0;
    switch (code) {
    case 308: v = trunk(sum(MedTalFelt::UndervisTimer)); break;
    case 309: v = trunk(sum(MedTalFelt::RetteTimer)); break;
    case 310: v = trunk(sum(MedTalFelt::EksamenTimer)); break;
    case 311: v = trunk(sum(MedTalFelt::FerieTimer)); break;
    case 312: v = trunk(sum(MedTalFelt::PaedTimer)); break;
    case 313: v = trunk(sum(MedTalFelt::AndreTimer)); break;
    case 325:
        // The fractions are added before the cut, so this column can exceed the sum of the single
        // columns: 10.6 + 5.6 gives 16, whereas 10 and 5 give 15.
        v = trunk(sum(MedTalFelt::RetteTimer) + sum(MedTalFelt::UndervisTimer) + sum(MedTalFelt::EksamenTimer));
        break;
    case 326: v = trunk(sum(MedTalFelt::PaedTimer) + sum(MedTalFelt::FerieTimer) + sum(MedTalFelt::AndreTimer)); break;
    case 346:
        v = trunk(sum(MedTalFelt::ForventetTimer));
        // The colour is changed only when there is an account, as the cell is blank otherwise.
        if (konto) *colour = 8;
        break;
    case 314: v = k.Vaerdi[kKontoIalt]; break;
    case 315: v = k.Vaerdi[kKontoNorm]; break;
    case 316: v = k.Vaerdi[kKontoSving]; break;
    case 317: v = k.Vaerdi[kKontoNormIalt]; break;
    case 318: v = k.Vaerdi[kKontoLaest]; break;
    case 319:
        v = k.Vaerdi[kKontoIndUdb];
        if (v < 0) *colour = 8;
        break;
    case 320: v = k.Vaerdi[kKontoLaestIalt]; break;
    case 321: v = k.Vaerdi[kKontoResultat]; break;
    case 356:
        // A norm of zero or less has no meaningful percentage, and leaving here also avoids
        // dividing by zero.
        if (k.Vaerdi[kKontoNormIalt] <= 0) return true;
        // The actual hours as a percentage of the norm, widened to 64 bits so that the
        // multiplication cannot overflow. 1480 of 1600 gives 148000 / 1600 = 92, with the half cut
        // off.
        v = int32_t(int64_t(k.Vaerdi[kKontoIalt]) * 100 / k.Vaerdi[kKontoNormIalt]);
        break;
    case 358:
    case 359:
    case 360:
    case 361:
        // Relies on four account entries lying in a row from kKontoUPlan in the order of the
        // codes: 360 reads the entry two places on. Reordering that enumeration would silently
        // move the columns. A plan figure other than 0 gets background 39.
        v = k.Vaerdi[kKontoUPlan + (code - 358)];
        if (v != 0) *background = 39;
        break;
    // Codes 362 to 365 show actual minus planned, so a positive figure is above plan. The hours
    // are cut to whole ones before the plan is taken off: 120.9 against 110 gives 10.
    case 362: v = trunk(sum(MedTalFelt::UndervisTimer)) - k.Vaerdi[kKontoUPlan]; break;
    case 363:
        v = trunk(sum(MedTalFelt::PaedTimer) + sum(MedTalFelt::FerieTimer) + sum(MedTalFelt::AndreTimer)) -
            k.Vaerdi[kKontoAPlan];
        break;
    case 364: v = trunk(sum(MedTalFelt::RetteTimer)) - k.Vaerdi[kKontoRPlan]; break;
    case 365: v = trunk(sum(MedTalFelt::EksamenTimer)) - k.Vaerdi[kKontoEPlan]; break;
    case 382: v = k.Vaerdi[kKontoArbejdstid]; break;
    case 383: v = k.Vaerdi[kKontoSaerligSkema]; break;
    default: return false;
    }
    if (konto) Fit(text, v, width);
    return true;
}

// Formats the weekly average and the two short week figures of an employment, all for
// gAktuelUgeKolonne. The figures of 369 and 370 have a wide form for the editor pane and a
// two-character form elsewhere.
bool StaffUge(const Celle& celle)
{
    const auto& [window, code, width, rec, a, b, c, f, text, colour, background, font, letter] = celle;
    const char mode = TidsMode(window);
    // Avs() is tested first because it can be null; then the short form is used.
    const bool editorPane = Avs() && Avs()->paneFlag == 'B';
    switch (code) {
    case 343: {
        if (letter != 'M' || rec < 1) return true;
        float t = 0.0f;
        int32_t l = 0;
        // Without a sum for the period there is no average either, and the line stays blank.
        if (!SumAnfoPeriodeTimer(mode, rec, gAktuelUgeKolonne, &t, &l, 5)) return true;
        const uint32_t dato = CurrentDate();
        const PeriodeGraense p =
            PeriodeGraenser(6, gAktuelUgeKolonne, StaffPeriodStart(dato, rec), StaffPeriodEnd(dato, rec), mode);
        SumTimePosterPeriode(mode, rec, gAktuelUgeKolonne, &t, 5);
        StaffAccount k;
        if (const auto sumKonto = Services<StaffTimeServices>().SumStaffAccount) sumKonto(rec, &k);
        const long d = HeleTimer(t);
        // The columns from the start to the end of the limits are the divisor. When none are left,
        // 1 is used, which avoids a division by zero and shows the whole remainder.
        long n = p.TilKol - p.FraKol;
        if (n <= 0) n = 1;
        // What is left after the hours d, spread over the n columns by whole-number division. With
        // d = 1000, n = 20 and a norm of 1600 the second figure is 600 / 20 = 30; the first is
        // formed alike from kKontoLaest.
        Skriv(text, "Ugesnit R/N: %5ld/%5ld", (long(k.Vaerdi[kKontoLaest]) - d) / n,
              (long(k.Vaerdi[kKontoNormIalt]) - d) / n);
        return true;
    }
    // The week sums of every employment come from one walk of the week tables, kept until the
    // data change, so a repaint of many staff heads walks none.
    case 369: {
        // Starts at 0, so a list of another kind or a row without a record shows 0. A negative sum
        // means that there is no figure and becomes a dash.
        int32_t s = 0;
        if (letter == 'M' && rec != 0) s = AnfoUgeSummerFor(gAktuelUgeKolonne).Lektioner(rec);
        if (editorPane) {
            if (s < 0)
                Skriv(text, " -- ");
            else
                Skriv(text, "%*d", CalcFieldWidth(369), int(HeleLek(s)));
        } else if (s < 0) {
            Skriv(text, "-");
        } else {
            Skriv(text, "%2d", int(HeleLek(s)));
        }
        return true;
    }
    case 370: {
        float h = 0.0f;
        // The hours come back through h, with a negative value again meaning no figure. For other
        // lists h keeps its 0, which is shown as a number.
        if (letter == 'M' && rec != 0) AnfoUgeSummerFor(gAktuelUgeKolonne).TreUgerTimer(rec, &h);
        if (editorPane) {
            // Written as h >= 0 so that a value that is not a number would also end up as a dash.
            if (h >= 0.0f)
                Skriv(text, "%*d", CalcFieldWidth(370), int(HeleTimer(h)));
            else
                Skriv(text, " -- ");
        } else if (h >= 0.0f) {
            Skriv(text, "%2d", int(HeleTimer(h)));
        } else {
            Skriv(text, "-");
        }
        return true;
    }
    }
    return false;
}

}  // namespace calc
