// Computed columns: activities, rooms, roles, relations and the event being edited.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "store/avs.h"
#include "store/budget.h"
#include "store/calcfields.h"
#include "store/calcfields_rows.h"
#include "store/calendar.h"
#include "store/format.h"
#include "store/period.h"
#include "store/periodsums.h"
#include "store/predicates.h"
#include "store/services.h"
#include "store/services_timetable.h"
#include "store/sort.h"
#include "store/tally/plantal.h"
#include "store/tally/skphloka.h"

namespace calc {

// What a, b and c mean depends on the code: b is a letter in 266 and 275 but an activity in 351, a
// is a subject in 273 and c an activity in 350. The activity of rec may be missing, so each case
// that reads it tests for null.
bool AktiKolonne(const Celle& celle)
{
    const auto& [window, code, width, rec, a, b, c, f, text, colour, background, font, letter] = celle;
    const uint8_t* akti = RecFra1(kAkti, rec);
    switch (code) {
    case 239:
        if (akti) Kopi(text, GetText(akti, fAktiType));
        return true;
    case 266:
        // For the kinds 'a' and 'o' the letter alone decides the text, and rec is not used.
        if (b == 'a' || b == 'o') {
            Skriv(text, "%c           ", b == 'a' ? 'A' : 'O');
            *colour = 7;
            return true;
        }
        // 12 is a least width: shorter names are padded, longer ones pass uncut.
        Skriv(text, "%-*s", 12, akti ? std::string(GetText(akti, fAktiNavn)).c_str() : "");
        *colour = RecColour(rec, kAkti.def, kAkti.data);
        return true;
    case 275:
        if (b == 'a')
            Skriv(text, "Afspadsering   ");
        else if (b == 'o')
            Skriv(text, "Omsorgsdag     ");
        else
            Skriv(text, "%-*s", 15, akti ? std::string(GetText(akti, fAktiKort)).c_str() : "");
        *colour = gTabDef_akti.Farve;
        return true;
    case 288:
        // A missing activity is marked as the period 0 to 0, so the brackets are drawn even then.
        PeriodeMaerke(text, akti ? GetU32(akti, fAktiFra) : 0, akti ? GetU32(akti, fAktiTil) : 0);
        return true;
    case 293: {
        unsigned n = 0;
        // Goes through the whole relation table for each cell and counts the activity's rows with
        // status 10 to 29.
        for (uint32_t r = 1; r < RecAntal(kSkph); ++r) {
            const uint8_t* s = RecOf(kSkph, r);
            if (!s || GetU32(s, fSkphAkti) != rec) continue;
            const uint8_t st = RecStatusOf(kSkph, s);
            if (st >= 10 && st <= 29) ++n;
        }
        Skriv(text, "%4u", n);
        return true;
    }
    case 273: {
        if (!akti || !RecFra1(kSkfa, uint32_t(a))) return true;
        const uint32_t pom = GetU32(akti, fAktiPom);
        // 0 means that the activity belongs to no group; without this exit, all activities holding
        // 0 would match each other in the loop below.
        if (pom == 0) return true;
        int32_t sum = 0;
        for (uint32_t r = 1; r < RecAntal(kAkti); ++r) {
            const uint8_t* x = RecOf(kAkti, r);
            if (!x || GetU32(x, fAktiPom) != pom) continue;
            const uint8_t* s = RecFra1(kSkph, FindRelRec(kSkph.data, uint32_t(a), r, kSkph.def));
            if (s && GetU32(s, fSkphAkti) == r) sum += HeleLek(int32_t(GetU32(s, fSkphLek)));
        }
        if (sum != 0) Skriv(text, "%4ld", long(sum));
        return true;
    }
    case 349: {
        const uint32_t dato = CurrentDate();
        const uint32_t n = AktiElevAntalDag(rec, dato);
        *colour = 8;
        // Tells "nobody today" from "not running today": a count of 0 is printed as a number while
        // the date lies in the activity's period and as " --" outside it. A count above 0 is
        // printed whatever the period says. Testing !akti first also keeps the date fields from
        // being read through null.
        if (!akti || n != 0 || (dato >= GetU32(akti, fAktiFra) && dato <= GetU32(akti, fAktiTil)))
            Skriv(text, "%3ld", long(n));
        else
            Skriv(text, " --");
        return true;
    }
    case 350:
        *colour = 7;
        if (const uint8_t* x = RecFra1(kAkti, uint32_t(c))) Kopi(text, GetText(x, fAktiNavn));
        return true;
    case 351: {
        const uint8_t* x = RecFra1(kAkti, uint32_t(b));
        // Two activities with the value 0 are not related, so 0 has to be ruled out before
        // comparing; otherwise they would get the mark.
        if (akti && x && GetU32(akti, fAktiUvfo) != 0 && GetU32(akti, fAktiUvfo) == GetU32(x, fAktiUvfo)) {
            Skriv(text, "u");
            *colour = 8;
        }
        return true;
    }
    case 352: {
        if (!akti) return true;
        const uint32_t u = GetU32(akti, fAktiUvfo);
        if (u != 0 && u < RecAntal(kUvfo))
            if (const uint8_t* x = RecOf(kUvfo, u)) Kopi(text, GetText(x, fUvfoTitel));
        return true;
    }
    case 385: {
        // A missing activity reads as priority 0 and gives " -". The stored value 255 is shown as
        // 2, so it looks the same as a stored 2.
        const unsigned p = akti ? GetU8(akti, fAktiPrio) : 0;
        if (p == 0)
            Skriv(text, " -");
        else if (p == 255)
            Skriv(text, " 2");
        else
            Skriv(text, " %u", p);
        return true;
    }
    }
    return false;
}

bool AktiKonto(const Celle& celle)
{
    const auto& [window, code, width, rec, a, b, c, f, text, colour, background, font, letter] = celle;
    if (code < 327 || code > 338) return false;
    const uint8_t* akti = RecFra1(kAkti, rec);
    // True for 327 to 332, the lesson columns, which stay blank for a missing activity and for
    // type OVAK. Of the others, 335, 337 and 338 need only that the activity exists, while 333,
    // 334 and 336 go on without one.
    const bool fuld = code != 333 && code != 334 && code != 336 && code != 335 && code != 337 && code != 338;
    if (fuld && (rec == 0 || !akti || IsOvak(akti))) return true;
    if ((code == 335 || code == 337 || code == 338) && !akti) return true;
    float post = 0.0f, event = 0.0f;
    // These four columns use none of the sums, so the costly pass over the period is left out;
    // timer is then 0 and not read.
    int32_t laerer = 0, elev = 0;
    if (code != 331 && code != 334 && code != 336 && code != 337)
        SumAktiPeriodeTimer(&post, TidsMode(window), rec, &event, &laerer, &elev, 4);
    // Adds before rounding: 1.4 event hours and 1.4 posting hours give 2.8 and thus 3, where
    // rounding each first would give 2.
    const int32_t timer = HeleTimer(double(event) + double(post));
    bool fraPlan = false;
    switch (code) {
    case 327: Skriv(text, "%*ld", width, long(HeleLek(elev))); return true;
    case 330: Skriv(text, "%*ld", width, long(HeleLek(laerer))); return true;
    case 328: {
        const int32_t v = LektionsBudget(rec, akti, &fraPlan);
        // Background 39 marks a budget taken from the plan; the difference in 329 uses the same
        // figure but is not marked.
        if (v != 0 && fraPlan) *background = 39;
        Skriv(text, "%*ld", width, long(v));
        return true;
    }
    // The lessons are rounded first and the budget is in whole lessons, so the difference always
    // agrees with what 327 and 328 show.
    case 329: Skriv(text, "%*ld", width, long(HeleLek(elev) - LektionsBudget(rec, akti, &fraPlan))); return true;
    case 331: Skriv(text, "%*ld", width, long(GetU32(akti, fAktiBudgetLek))); return true;
    case 332: Skriv(text, "%*ld", width, long(HeleLek(laerer) - int32_t(GetU32(akti, fAktiBudgetLek)))); return true;
    case 333: Fit(text, timer, width); return true;
    case 334: Fit(text, AktiBudgetTimer(rec), width); return true;
    case 335: Fit(text, timer - AktiBudgetTimer(rec), width); return true;
    // AktiForbrugtTimer gives hundredths, so 1234 prints as 12,34.
    case 336: Skriv(text, "%s: %s", "Ialt", SignedDecimal(6, AktiForbrugtTimer(rec), 100, 2).c_str()); return true;
    // The decimals are fixed text because AktiBudgetTimer returns whole hours; they give the line
    // the same form as the total in 336.
    case 337: Skriv(text, "%s: %6ld,00", "Budget", long(AktiBudgetTimer(rec))); return true;
    // "Diff: " takes 6 characters of the width, so a width of 11 leaves 5 for the number.
    case 338: Skriv(text, "Diff: %*ld", width - 6, long(timer - AktiBudgetTimer(rec))); return true;
    }
    return false;
}

bool EditorKolonne(const Celle& celle)
{
    const auto& [window, code, width, rec, a, b, c, f, text, colour, background, font, letter] = celle;
    const AVS* avs = Avs();
    switch (code) {
    case 218: {
        // An incoming background of 39 is kept only while f equals the plan's minute norm or the
        // plan has none; a different norm resets it to 0. EnAktivitet must come before the reads
        // of avs, which may be null.
        if (*background == 39 && EnAktivitet() && GyldigAnfo(rec) && avs->skfaNr != 0) {
            float norm = 0.0f;
            if (PlanTalMinutnorm(&norm, rec, avs->aktiTab[0], avs->skfaNr) && norm != f) *background = 0;
        }
        // A negative f stands for no value, while 0 is a real one and prints as 0.00.
        if (f >= 0.0f)
            Skriv(text, "%6.2f", double(f));
        else
            Skriv(text, "  --  ");
        return true;
    }
    case 254:
    case 255:
    case 256:
    case 257:
    case 258: {
        // With no event or several activities there is no single relation to show: the number
        // columns print dashes and 258 stays blank.
        if (!EnAktivitet()) {
            if (code != 258) Skriv(text, " -- ");
            return true;
        }
        const uint32_t akti = avs->aktiTab[0];
        if (rec < 1 || rec >= RecAntal(kSkfa) || akti == 0) return true;
        const uint8_t* s = RecFra1(kSkph, FindRelRec(kSkph.data, akti, rec, kSkph.def));
        // The row found must really belong to the activity; otherwise the cell stays blank.
        if (!s || GetU32(s, fSkphAkti) != akti) return true;
        const int32_t l = HeleLek(int32_t(GetU32(s, fSkphLek)));
        // The relation's own budget is the starting value, which the plan may replace below for
        // 256 and 257.
        int32_t bud = int32_t(GetU32(s, fSkphElev));
        if (code == 256 || code == 257) {
            const auto aktiv = Services<StoreServices>().SwtActiveSwitch;
            // Setting 2 of switch 15 selects the piece-rate budgets of the plan, and a missing
            // service counts as any other setting.
            if (aktiv && aktiv(15, letter) == 2) {
                uint32_t sum = 0;
                if (SumPlanAkkordBudget(akti, rec, &sum) && sum != 0) bud = int32_t(sum);
            } else {
                uint32_t lek = 0, pb = 0;
                bool fraPlan = false;
                SumPlanLektionerBudget(akti, rec, 0, &lek, &pb);
                // Planned lessons win over the relation's own budget, and the plan budget only
                // fills in for a 0. With an own budget of 20 and a plan budget of 30 the result is
                // 20; planned lessons of 25 would make it 25.
                if (lek != 0) {
                    bud = int32_t(lek);
                    fraPlan = true;
                }
                if (bud == 0 && pb != 0) {
                    bud = int32_t(pb);
                    fraPlan = true;
                }
                if (fraPlan && code == 256) *background = 39;
            }
        }
        switch (code) {
        case 254: {
            long n = 0;
            const uint8_t* x = RecFra1(kAkti, akti);
            const uint32_t dato = CurrentDate();
            // The students on the subject of the activity (mvsh: person on subject on activity).
            for (uint32_t r = 1; x && r < RecAntal(kMvsh); ++r) {
                const uint8_t* m = RecOf(kMvsh, r);
                if (!m || RecStatusOf(kMvsh, m) >= 100) continue;
                if (GetU32(m, fMvshSkfa) != rec || GetU32(m, fMvshAkti) != akti) continue;
                const uint32_t start = GetU32(m, fMvshStart), slut = GetU32(m, fMvshSlut);
                // Rows must lie wholly within the activity's period: one that starts a day before
                // the activity is not counted, even if it covers the current date.
                if (start < GetU32(x, fAktiFra) || slut > GetU32(x, fAktiTil)) continue;
                if (dato >= start && dato <= slut) ++n;
            }
            Skriv(text, "%3ld", n);
            return true;
        }
        case 255: Skriv(text, "%4ld", long(l)); return true;
        case 256: Skriv(text, "%4ld", long(bud)); return true;
        case 257: Skriv(text, "%4ld", long(l - bud)); return true;
        case 258: {
            const char k = GetChar(s, fSkphAkkord);
            // Sets one character and keeps the blanks behind it; values other than J and N show
            // nothing.
            if (k == 'J' || k == 'N') text[0] = k;
            return true;
        }
        }
        return true;
    }
    case 357: {
        if (!EnAktivitet()) return true;
        uint32_t lek = 0;
        const bool svar = SumPlanLektionerBudget(avs->aktiTab[0], avs->skfaNr, rec, &lek, nullptr);
        // A subject or employment of 0 lifts that filter in SumPlanLektionerBudget and would give
        // a wider sum, so the figure is shown only when both are set.
        if (GyldigAnfo(rec) && avs->skfaNr != 0 && lek != 0 && svar) Skriv(text, "%*ld", width, long(lek));
        return true;
    }
    case 366:
    case 367: {
        // The edited event decides when it has exactly one activity; otherwise the activity comes
        // from a. The subject is chosen separately in the same way, with c as the fallback.
        const uint32_t akti = EnAktivitet() ? avs->aktiTab[0] : uint32_t(a);
        const uint32_t skfa = (avs && avs->skfaNr) ? avs->skfaNr : uint32_t(c);
        if (!skphAkkTab) return true;
        int32_t sum = 0, t = 0;
        const uint8_t* x = RecFra1(kAkti, akti);
        const uint32_t skph =
            (x && RecFra1(kSkfa, skfa)) ? FindRelRec(kSkph.data, akti, skfa, kSkph.def) : 0;
        const uint8_t* s = RecFra1(kSkph, skph);
        if (s && GetU32(s, fSkphAkti) == akti) {
            t = HeleLek(int32_t(GetU32(s, fSkphLek)));
            const uint32_t dato = GetDatePaneDate();
            // Sums day cells from the activity's first week to the week of the date pane, with the
            // columns kept within 1 and gAntalUger.
            const int fra = std::max(1, WeekToColumn(WeekOfDate(GetU32(x, fAktiFra))));
            const int til = std::min(gAntalUger, WeekToColumn(WeekOfDate(dato)));
            const int sidsteDag = WeekDayOfDate(dato);
            // Full weeks count 7 days and the last one only up to the date's weekday: with the
            // date on day 3 of column 12, column 11 gives days 1 to 7 and column 12 days 1 to 3.
            for (int k = fra; k <= til; ++k)
                for (int d = 1; d <= (k == til ? sidsteDag : 7); ++d)
                    if (const int32_t* v = SkphAkkCell(skph, k, d)) sum += *v;
        }
        // The day values are summed unrounded and rounded once here, so small amounts are not lost
        // day by day.
        if (code == 366)
            Skriv(text, "%4ld", long(HeleLek(sum)));
        else if (akti != 0)
            Skriv(text, "SkphAkk: %4ld / %4ld", long(HeleLek(sum)), long(t));
        return true;
    }
    }
    return false;
}

// Here rec is a room, an employment, a bell-time record or a relation depending on the code, while
// the role and subject columns take their record from c.
bool ObjektKolonne(const Celle& celle)
{
    const auto& [window, code, width, rec, a, b, c, f, text, colour, background, font, letter] = celle;
    switch (code) {
    case 289:
        if (const uint8_t* l = RecFra1(kLoka, rec))
            PeriodeMaerke(text, GetU32(l, fLokaFra), GetU32(l, fLokaTil));
        else
            PeriodeMaerke(text, 0, 0);
        return true;
    case 339:
        if (const uint8_t* l = RecFra1(kLoka, rec))
            if (const uint8_t* m = RecFra1(kMeda, GetU32(l, fLokaMeda))) Kopi(text, GetText(m, fMedaInit));
        return true;
    case 340:
        // The number of places is stored as text; text that does not begin with a number gives 0.
        if (const uint8_t* l = RecFra1(kLoka, rec))
            Skriv(text, "%4i", int(std::atoi(std::string(GetText(l, fLokaPladser)).c_str())));
        return true;
    case 342:
        // Uses the column's default width from the table, 9, and not the width passed in.
        if (letter == 'L' && rec >= 1 && rec < RecAntal(kLoka))
            Fit(text, TaelLokaLektionerIalt(TidsMode(window), rec), CalcFieldWidth(342));
        return true;
    case 384:
        // The counts are built by another window and may be missing or shorter than the table, so
        // both the pointer and the count are tested before indexing.
        if (letter == 'M' && rec < RecAntal(kAnfo) && gEgneBegAnfo && rec < gEgneBegAnfoAntal)
            Fit(text, gEgneBegAnfo[rec], CalcFieldWidth(384));
        else if (letter == 'L' && rec < RecAntal(kLoka) && gEgneBegLoka && rec < gEgneBegLokaAntal)
            Fit(text, gEgneBegLoka[rec], CalcFieldWidth(384));
        return true;
    case 217:
        if (c >= 1)
            if (const uint8_t* r = RecFra1(kSkemarol, uint32_t(c)))
                Skriv(text, "%-*s", 5, std::string(GetText(r, fRolleRolle)).c_str());
        return true;
    case 296:
        if (c >= 1)
            if (const uint8_t* r = RecFra1(kSkemarol, uint32_t(c))) {
                const std::string_view s = GetText(r, fRolleRolle);
                const bool ak = s.size() >= 2 && (s[0] == 'A' || s[0] == 'a') && (s[1] == 'K' || s[1] == 'k');
                // The mark is 147 for roles beginning with AK in either case, otherwise 43 or 45
                // by the Genererer field; Check adds one, so 43 becomes 44.
                int tegn = ak ? 147 : (GetChar(r, fRolleGenererer) == 'J' ? 43 : 45);
                if (GetChar(r, fRolleCheck) == 'J') ++tegn;
                Skriv(text, "%c", char(tegn));
                // The number picks a sign in the symbol font, so the font has to be handed out
                // with it.
                SaetFont(font);
            }
        return true;
    case 219:
        if (c >= 1)
            if (const uint8_t* r = RecFra1(kLokrolle, uint32_t(c))) Skriv(text, "%c  ", GetChar(r, fLokrolleRolle));
        return true;
    case 297:
        if (c >= 1)
            if (const uint8_t* r = RecFra1(kLokrolle, uint32_t(c))) {
                Skriv(text, "%c", char(GetChar(r, fLokrolleCheck) == 'J' ? 44 : 43));
                SaetFont(font);
            }
        return true;
    case 244:
        if (const auto gruppeTekst = Services<TimetableServices>().RingeGruppeTekst;
            gruppeTekst && rec >= 1 && rec < RecAntal(kRisy))
            if (const uint8_t* r = RecOf(kRisy, rec))
                if (const char* t = gruppeTekst(GetU32(r, fRisyGruppe))) Kopi(text, t);
        return true;
    case 267:
        if (const uint8_t* s = RecFra1(kSkfa, uint32_t(c))) {
            const char niveau = GetChar(s, fSkfaNiveau);
            // A level of 0 is replaced by a blank, since a zero byte would end the string and hide
            // the name after it.
            Skriv(text, "%-*s %c %-*s", 5, std::string(GetText(s, fSkfaFag)).c_str(), niveau ? niveau : ' ', 10,
                  std::string(GetText(s, fSkfaBeteg)).c_str());
        }
        return true;
    case 294:
        if (const uint8_t* e = RecFra1(kElvrel2, rec)) text[0] = char(GetU8(e, fElvrel2Status) == 10 ? 0x83 : 0x84);
        return true;
    }
    return false;
}

}  // namespace calc
