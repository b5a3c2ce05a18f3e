/*
 * Builds the server export file as text while it marks the exported records in the tables.
 * ExportFil carries both sides: Linje gathers the lines, and Husk keeps the old status of a record
 * before SaetBeg, SaetPost or WriteExportRetslet changes it. WriteExportFile takes the locks,
 * writes the header, lets each section writer pick its records by status, and ends with Commit and
 * Ryd, or with Tilbage when a write failed. The order counts: the header has to count before any
 * mark is set, and deletions go before new rows because both look at the same status bits.
 */
#include "exchange/exportfile.h"

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <cstdarg>
#include <cstddef>
#include <cstdio>
#include <cstring>

#include "exchange/exportparts.h"
#include "kit/wndlist.h"
#include "platform/log.h"
#include "platform/messages.h"
#include "store/calendar.h"
#include "store/catalogue.h"
#include "store/changes.h"
#include "store/datalock.h"
#include "store/events.h"
#include "store/format.h"
#include "store/globals.h"
#include "store/importline.h"
#include "store/period.h"
#include "store/postindex.h"
#include "store/recfields.h"
#include "store/reorg.h"
#include "store/services_planning.h"
#include "store/services_windows.h"
#include "store/settingkeys.h"
#include "store/tabchanges.h"
#include "store/tablehandles.h"

ExportTilstand gExportTilstand;

namespace {

// A reference into the shared state, so a text set here is what ExportFileError hands out.
std::string& gExportFejl = gExportTilstand.Fejl;

const Felt kAktiType(&gTabDef_akti, "Type");
const Felt kAktiPrio(&gTabDef_akti, "Skema_prioritet");
const Felt kAlrelAkti(&gTabDef_alrel, "akti_id");
const Felt kAlrelLoka(&gTabDef_alrel, "loka_id");
const Felt kSkfaLokaSkfa(&gTabDef_skfalokarel, "skfa_id");
const Felt kSkfaLokaLoka(&gTabDef_skfalokarel, "loka_id");
const Felt kPriorAnfo(&gTabDef_medaskeprior, "anfo_id");
const Felt kPriorUgedag(&gTabDef_medaskeprior, "Ugedag");
const Felt kPriorStart(&gTabDef_medaskeprior, "Starttid");
const Felt kPriorSlut(&gTabDef_medaskeprior, "Sluttid");
const Felt kPriorPrioritet(&gTabDef_medaskeprior, "prioritet");
const Felt kPriorFra(&gTabDef_medaskeprior, "Fradato");
const Felt kPriorTil(&gTabDef_medaskeprior, "Tildato");
const Felt kPriorEjer(&gTabDef_medaskeprior, "Ejer");

// The status of the chain heads and rows the writers count and change.
constexpr uint32_t kIBrug = kSyncIBrug, kServer = kSyncServer, kExportfileEksport = kSyncEksport, kSlettet = kSyncSlettet;

// A row with one of these error codes is sent as a deletion whatever its status says. Code 63
// counts for events but not for postings: WriteExportEventDeletions passes true,
// WriteExportPostingDeletions false.
bool ServerFejl(uint8_t fejl, bool med63) { return fejl == 61 || fejl == 62 || fejl == 72 || (med63 && fejl == 63); }

// Hands out a row that can be written to, so the change of the week tables is reported before the
// pointer leaves. The scans read copies with LaesBeg instead.
uint8_t* BegPtr(TabData* t, uint32_t r)
{
    MarkWeekTabsChanged();
    return t->pbTab + size_t(r) * sizeof(SkeRec);
}
uint8_t* PostPtr(TabData* t, uint32_t r) { return t->pbTab + size_t(r) * sizeof(TimoakRec); }

// Marks an event row or a posting: the new status, no error and no conflict, its block
// marked for saving.
void SaetBeg(ExportFil& f, TabData* t, uint32_t r, uint32_t status)
{
    // Has to come before the writes: Husk reads the status, error and conflict from the row
    // itself, and afterwards it would note the new values as the old ones.
    f.Husk(&gSkeTabDef, t, r);
    uint8_t* p = BegPtr(t, r);
    WrU32(p + offsetof(SkeRec, Status), status);
    p[offsetof(SkeRec, Fejl)] = 0;
    p[offsetof(SkeRec, Konflikt)] = 0;
    MarkRecDirty(r, &gSkeTabDef, t);
}

// The counterpart of SaetBeg for a posting. The status is a single byte here, where an event row
// holds 32 bits, so a WrU32 would run over the neighbouring bytes.
void SaetPost(ExportFil& f, TabData* t, uint32_t r, uint8_t status)
{
    f.Husk(&gTimoakTabDef, t, r);
    // Created before the first write and destroyed at the end of the function, so it spans the
    // whole change of the row. Tilbage brackets its restore in the same way.
    const PostRaekkeAendring indeks(t, r);
    uint8_t* p = PostPtr(t, r);
    p[offsetof(TimoakRec, Status)] = status;
    p[offsetof(TimoakRec, Fejl)] = 0;
    p[offsetof(TimoakRec, Konflikt)] = 0;
    MarkRecDirty(r, &gTimoakTabDef, t);
}

// The three counts of one own chain head or posting: known to the server, new, deleted and
// not exported (the last two only for a chosen kind).
void Tael(uint8_t status, bool valgt, uint32_t tal[3])
{
    // Counted before the test of valgt, because the result of WriteExportHeader rests on this
    // count even for a kind the user did not choose.
    if (status & kServer) ++tal[0];
    if (!valgt) return;
    // A row that is in use and nothing more counts as new. One with both kServer and kSlettet
    // raises the first and the third count; once it has kExportfileEksport as well, it raises the
    // first alone.
    if (!(status & (kServer | kExportfileEksport | kSlettet))) ++tal[1];
    if ((status & (kExportfileEksport | kSlettet)) == kSlettet) ++tal[2];
}

// A section's head line, written before its first line.
class Afsnit {
public:
    Afsnit(ExportFil& f, const char* hoved) : f_(f), hoved_(hoved) {}
    // Each line goes out through this call, so a section that finds nothing to send leaves no head
    // line in the file.
    ExportFil& operator()()
    {
        if (!skrevet_) f_.Linje(std::string_view(hoved_));
        skrevet_ = true;
        return f_;
    }

private:
    ExportFil& f_;
    const char* hoved_;
    bool skrevet_ = false;
};

// Turns an errno value into the cause shown to the user. The callers set errno to 0 before the
// operation, so 0 here means that the failure left no code, and an old code is not reported by
// mistake.
std::string Aarsag(int fejl)
{
    switch (fejl) {
    case 0: return "ukendt fejl";
    case ENOSPC: return "der er ikke plads på disken";
    case EACCES:
    case EPERM: return "adgang nægtet";
    case ENOENT: return "mappen findes ikke";
    case EROFS: return "drevet er skrivebeskyttet";
    case EIO: return "fejl ved læsning eller skrivning på drevet";
    default: return "systemfejl " + std::to_string(fejl);
    }
}

}  // namespace

// ---- the file ------------------------------------------------------------------------------

bool ExportFil::Open(const std::string& path)
{
    // Kept because Skriv and Commit name the file in their own error texts.
    sti_ = path;
    errno = 0;
    if (ud_.Open(path)) return true;
    fejl_ = path + ": kan ikke oprettes (" + Aarsag(errno) + ")";
    return false;
}

void ExportFil::Linje(const char* fmt, ...)
{
    char kort[512];
    va_list ap;
    va_start(ap, fmt);
    va_list kopi;
    // The first vsnprintf uses up ap, so a second pass over the arguments needs its own copy.
    va_copy(kopi, ap);
    const int n = std::vsnprintf(kort, sizeof kort, fmt, ap);
    va_end(ap);
    // n does not count the closing zero: a text of 511 characters fits the buffer, one of 512
    // takes the second path. A negative n, a formatting error, adds nothing but the line feed.
    if (n >= 0 && size_t(n) < sizeof kort) {
        buf_.append(kort, size_t(n));
    } else if (n > 0) {
        const size_t start = buf_.size();
        // One byte more than the text, since vsnprintf also writes a closing zero; the next resize
        // cuts it off again.
        buf_.resize(start + size_t(n) + 1);
        std::vsnprintf(&buf_[start], size_t(n) + 1, fmt, kopi);
        buf_.resize(start + size_t(n));
    }
    va_end(kopi);
    buf_ += '\n';
    // Passes the text on in portions of about 1 MB, which bounds the memory a large export takes.
    if (buf_.size() >= (1u << 20)) Skriv();
}

// Takes the text as it stands, so a percent sign in a remark or a group name is not read as a
// format. A plain const char* would choose the other overload, which is why head lines are wrapped
// in a string_view.
void ExportFil::Linje(std::string_view text)
{
    buf_.append(text.data(), text.size());
    buf_ += '\n';
    if (buf_.size() >= (1u << 20)) Skriv();
}

void ExportFil::Skriv()
{
    if (buf_.empty()) return;
    errno = 0;
    // Keeps the cause of the first failure. The buffer is emptied all the same and the section
    // writers run on to the end; Commit is the place where the failure takes effect.
    if (!ud_.Write(buf_.data(), buf_.size()) && fejl_.empty())
        fejl_ = sti_ + ": kan ikke skrives (" + Aarsag(errno) + ")";
    buf_.clear();
}

// The caller has to follow up on the result: Ryd after true, Tilbage after false. Without one of
// them the noted marks are neither settled nor put back.
bool ExportFil::Commit()
{
    Skriv();
    if (!fejl_.empty()) {
        ud_.Abandon();
        return false;
    }
    errno = 0;
    if (ud_.Commit()) return true;
    fejl_ = sti_ + ": kan ikke gemmes færdig (" + Aarsag(errno) + ")";
    return false;
}

// The definition's address decides how the record is read. A dictionary table may lack a "Fejl"
// field, and then the error stays 0 here and Tilbage leaves it alone; the conflict is kept just
// for events and postings.
void ExportFil::Husk(const TabDef* def, TabData* data, uint32_t rec)
{
    Foer f{def, data, rec, 0, 0, 0};
    if (def == &gSkeTabDef) {
        const uint8_t* p = BegPtr(data, rec);
        f.status = RdU32(p + offsetof(SkeRec, Status));
        f.fejl = p[offsetof(SkeRec, Fejl)];
        f.konflikt = p[offsetof(SkeRec, Konflikt)];
    } else if (def == &gTimoakTabDef) {
        const uint8_t* p = PostPtr(data, rec);
        f.status = p[offsetof(TimoakRec, Status)];
        f.fejl = p[offsetof(TimoakRec, Fejl)];
        f.konflikt = p[offsetof(TimoakRec, Konflikt)];
    } else {
        f.status = GetRecStatus(data, rec, def);
        const int fejl = FindFieldByName(def, "Fejl");
        if (fejl >= 0) f.fejl = GetRec(data, rec, def)[def->Felt[fejl].Offset];
    }
    foer_.push_back(f);
}

// The clearing waits because Husk keeps no more than status, error and conflict: a cleared record
// could not be rebuilt if the export failed later.
void ExportFil::RydEfter(TabDef* def, TabData* data, uint32_t rec) { ryd_.push_back(Rydning{def, data, rec}); }

void ExportFil::Tilbage()
{
    // Backwards, so that a record noted twice ends with its oldest values: noted as A and then as
    // B, it gets B first and A last.
    for (auto it = foer_.rbegin(); it != foer_.rend(); ++it) {
        const Foer& f = *it;
        if (f.def == &gSkeTabDef) {
            uint8_t* p = BegPtr(f.data, f.rec);
            WrU32(p + offsetof(SkeRec, Status), f.status);
            p[offsetof(SkeRec, Fejl)] = f.fejl;
            p[offsetof(SkeRec, Konflikt)] = f.konflikt;
        } else if (f.def == &gTimoakTabDef) {
            const PostRaekkeAendring indeks(f.data, f.rec);
            uint8_t* p = PostPtr(f.data, f.rec);
            // Foer holds 32 bits to suit the event rows; a posting's status came from one byte, so
            // the cast loses nothing.
            p[offsetof(TimoakRec, Status)] = uint8_t(f.status);
            p[offsetof(TimoakRec, Fejl)] = f.fejl;
            p[offsetof(TimoakRec, Konflikt)] = f.konflikt;
        } else {
            SetRecStatus(f.rec, f.def, f.data, uint8_t(f.status));
            const int fejl = FindFieldByName(f.def, "Fejl");
            if (fejl >= 0) GetRec(f.data, f.rec, f.def)[f.def->Felt[fejl].Offset] = f.fejl;
        }
        // The restored values have to be saved too, since the block may already have been marked
        // with the export's values in it.
        MarkRecDirty(f.rec, f.def, f.data);
    }
    foer_.clear();
    // Dropped without clearing, so the deleted priorities stay in their table and are found again
    // by the next export.
    ryd_.clear();
}

// Belongs after a successful Commit. Emptying foer_ makes the marks final, as Tilbage then has
// nothing left to put back.
void ExportFil::Ryd()
{
    for (const Rydning& r : ryd_) ClearRec(r.rec, r.def, r.data);
    ryd_.clear();
    foer_.clear();
}

// ---- texts and numbers -----------------------------------------------------------------------

std::string ExportText(std::string_view text, char separator, const char* what)
{
    std::string ud(text);
    // Blanks the characters in ud itself and tells whether anything changed; an unchanged text is
    // not logged.
    if (BlankUdSeparatorer(ud, separator)) {
        std::string vist(text);
        // The original goes to the log with '?' for control characters, so that a line break in it
        // cannot split the log line. Without the cast, letters above 127 would be negative where
        // char is signed and be taken for control characters.
        for (char& c : vist)
            if (static_cast<unsigned char>(c) < 32 || c == 127) c = '?';
        LogPrintf("** Info: Eksport: %s \"%s\" skrives som \"%s\" (styretegn og '%c' er blanktegn)\n", what,
                  vist.c_str(), ud.c_str(), separator);
    }
    return ud;
}

std::string PointNumber(double value, int decimals, int width)
{
    char buf[64];
    // width is a minimum, filled with blanks from the left: 7.5 with two decimals and width 4
    // gives "7.50", and 45 gives "45.00".
    std::snprintf(buf, sizeof buf, "%*.*f", width, decimals, value);
    std::string s = buf;
    // A locale with another decimal sign: its sign becomes a point.
    const char* tegn = std::localeconv()->decimal_point;
    // With a comma as decimal sign, "7,50" becomes "7.50". This matters because the comma
    // separates the fields in the lines these numbers go into.
    if (tegn && *tegn && std::strcmp(tegn, ".") != 0) {
        const size_t p = s.find(tegn);
        if (p != std::string::npos) s.replace(p, std::strlen(tegn), ".");
    }
    return s;
}

// ---- the header ------------------------------------------------------------------------------

bool WriteExportHeader(ExportFil& f, bool central)
{
    // The central edition's file consists of this line alone: WriteExportFile skips the sections
    // for it, so the returned true has no further effect.
    if (central) {
        f.Linje("S;J;%d;%d;%u;%u;", gInsNr, int(gVersion), unsigned(gFraDato), unsigned(gTilDato));
        return true;
    }
    uint32_t beg[3] = {}, post[3] = {};
    HverUgeTabel([&](TabData* t, uint32_t) {
        for (uint32_t r = 1; r < t->wRecCnt; ++r) {
            const SkeRec s = LaesBeg(t, r);
            // An event takes up one or more rows in a run, each with Forste pointing to the first.
            // Testing for the row that points to itself counts events and not rows.
            if (s.Forste != r || !(s.Status & kIBrug) || s.Ejer != uint8_t(gInsNr)) continue;
            Tael(uint8_t(s.Status), gExportValg.Skema != 0, beg);
        }
    });
    HverMaanedTabel([&](TabData* t, uint32_t) {
        for (uint32_t r = 1; r < t->wRecCnt; ++r) {
            const TimoakRec p = LaesPost(t, r);
            if (!(p.Status & kIBrug) || p.Ejer != uint8_t(gInsNr)) continue;
            Tael(p.Status, gExportValg.Posteringer != 0, post);
        }
    });
    f.Linje("%c;%c;%d;%d;%u;%u;%u;%u;%u;%u;%u;%u", gExportValg.AlleStamdata ? 'T' : 'K',
            gExportValg.FremmedSkema ? 'J' : 'N', gInsNr, int(gVersion), unsigned(gFraDato), unsigned(gTilDato),
            beg[0], beg[1], beg[2], post[0], post[1], post[2]);
    // One event or posting known to the server is enough for false. WriteExportFile passes the
    // opposite on to SkrivExportPlan.
    return beg[0] == 0 && post[0] == 0;
}

// ---- deletion requests of master data ------------------------------------------------------

void WriteExportRetslet(ExportFil& f)
{
    Afsnit afsnit(f, "@retslet");
    const struct {
        Tabel t;
        char art;
    } arter[] = {{kAnfo, 'M'}, {kAkti, 'K'}, {kLoka, 'L'}};
    for (const auto& a : arter) {
        for (uint32_t r = 1; r < RecAntal(a.t); ++r) {
            const uint8_t st = GetRecStatus(a.t.data, r, a.t.def);
            // A request has two forms, 100 apart. Adding 1 marks either as sent, 31 to 32 and 131
            // to 132, which ResetExportMarks can turn back; a request already sent matches neither
            // value and is not written again.
            if (st != kStatusForeignDelReq && st != kStatusForeignDelReq + 100) continue;
            f.Husk(a.t.def, a.t.data, r);
            SetRecStatus(r, a.t.def, a.t.data, uint8_t(st + 1));
            const uint8_t* rec = GetRec(a.t.data, r, a.t.def);
            const int32_t id = int32_t(RdU32(rec));
            if (a.art == 'K') {
                // An activity without a type is requested as an activity.
                const std::string_view type = GetText(rec, kAktiType);
                afsnit().Linje("%c%d", type.empty() ? 'K' : type[0], id);
            } else {
                afsnit().Linje("%c%d", a.art, id);
            }
        }
    }
}

// ---- events --------------------------------------------------------------------------------

void WriteExportEventDeletions(ExportFil& f)
{
    Afsnit afsnit(f, "@S-");
    HverUgeTabel([&](TabData* t, uint32_t uge) {
        for (uint32_t r = 1; r < t->wRecCnt; ++r) {
            const SkeRec s = LaesBeg(t, r);
            if (s.Forste != r) continue;
            // Two ways in: the event is deleted and not yet exported, or its error code calls for
            // a deletion. The status test is against exactly kIBrug and kSlettet, so a deletion
            // already exported is passed over unless the error code lets it in.
            if ((s.Status & (kIBrug | kExportfileEksport | kSlettet)) != (kIBrug | kSlettet) && !ServerFejl(s.Fejl, true))
                continue;
            // The week key holds year and week: 202403 is written as "2024,3", without a leading
            // zero.
            afsnit().Linje("%u,%u,%u,%u", unsigned(uge / 100), unsigned(uge % 100), unsigned(r), unsigned(s.id));
            // Marks the whole run of rows, not just the head, so that all rows of the event share
            // one status.
            for (uint32_t i = r; i < t->wRecCnt && LaesBeg(t, i).Forste == r; ++i)
                SaetBeg(f, t, i, kIBrug | kServer | kExportfileEksport | kSlettet);
        }
    });
}

void WriteExportEvents(ExportFil& f)
{
    // The A, U, R, M, L and B lines are written when they differ from the event before, so a
    // reader has to carry the values forward. Two events with the same activities but different
    // staff give one A line, two M lines and an N or T line each. A list that becomes empty is
    // written as its bare letter.
    Afsnit afsnit(f, "@S+");
    // The event written before: before the first all lists are empty and no reference is set.
    std::string forA, forM, forL;
    uint32_t forSkfa = 0, forRisy = 0, forBem = 0;
    int tomme = 0;
    HverUgeTabel([&](TabData* t, uint32_t uge) {
        for (uint32_t r = 1; r < t->wRecCnt; ++r) {
            const SkeRec s = LaesBeg(t, r);
            // Of the four bits, kIBrug has to be the only one set. Events that
            // WriteExportEventDeletions has just marked therefore fall out, also those it took for
            // their error code.
            if (s.Forste != r || (s.Status & (kIBrug | kServer | kExportfileEksport | kSlettet)) != kIBrug) continue;
            std::string a, m, l;
            uint32_t slut = r;
            for (; slut < t->wRecCnt; ++slut) {
                const SkeRec raekke = LaesBeg(t, slut);
                if (raekke.Forste != r) break;
                // A placeholder activity is left out of the list, so an event with nothing else
                // counts as empty below.
                if (raekke.akti_id && !IsPlaceholderRec('K', raekke.akti_id)) {
                    if (!a.empty()) a += ';';
                    a += std::to_string(IdAf(kAkti, raekke.akti_id));
                }
                if (raekke.anfo_id) {
                    if (!m.empty()) m += ';';
                    m += std::to_string(IdAf(kAnfo, raekke.anfo_id)) + ',' +
                         std::to_string(IdAf(kSkemarol, raekke.skemarol_id));
                    // A negative norm is left out, so an entry has two or three numbers: "12,3" or
                    // "12,3,45.00".
                    if (raekke.Minutnorm >= 0.0f) m += ',' + PointNumber(raekke.Minutnorm, 2, 4);
                }
                if (raekke.loka_id) {
                    if (!l.empty()) l += ';';
                    l += std::to_string(IdAf(kLoka, raekke.loka_id)) + ',' +
                         std::to_string(IdAf(kLokrolle, raekke.lokrolle_id));
                }
            }
            // Such an event would never get a receipt: it stays as it is.
            if (a.empty() && m.empty() && l.empty()) {
                // Skipped before the values of the previous event are updated, so the next event
                // is still compared with the last one that was written.
                ++tomme;
                continue;
            }
            // slut is one past the event's last row. Marking waits until here because an empty
            // event has to keep its status.
            for (uint32_t i = r; i < slut; ++i) SaetBeg(f, t, i, kIBrug | kExportfileEksport);
            ExportFil& ud = afsnit();
            if (a != forA) ud.Linje("A" + a);
            if (s.skfa_id != forSkfa) ud.Linje("U%u", unsigned(IdAf(kSkfa, s.skfa_id)));
            if (s.risy_id != forRisy) ud.Linje("R%u", unsigned(IdAf(kRisy, s.risy_id)));
            if (m != forM) ud.Linje("M" + m);
            if (l != forL) ud.Linje("L" + l);
            if (s.bem_id != forBem) ud.Linje("B" + ExportText(GetBemText(s.bem_id), ';', "bemærkningen"));
            forA = std::move(a);
            forM = std::move(m);
            forL = std::move(l);
            forSkfa = s.skfa_id;
            forRisy = s.risy_id;
            forBem = s.bem_id;
            const unsigned dato = unsigned(WeekDayToDate(uge, s.Dag));
            // An event with a lesson number gets an N line with that number; with 0 it gets a T
            // line with start, end and its number of standard lessons.
            if (s.Lektion)
                ud.Linje("N%u,%u,%u,%u,%u", dato, unsigned(uge % 100), unsigned(r), unsigned(s.Lektion),
                         unsigned(s.id));
            else
                ud.Linje("T%u,%u,%u,%u,%u,%s,%u", dato, unsigned(uge % 100), unsigned(r), unsigned(s.Starttid),
                         unsigned(s.Sluttid), PointNumber(s.Antal_std_lektioner, 2).c_str(), unsigned(s.id));
        }
    });
    if (tomme)
        LogPrintf("** Info: Eksport: %d begivenheder uden aktivitet, medarbejder og lokale er ikke eksporteret\n",
                  tomme);
}

// ---- postings ------------------------------------------------------------------------------

void WriteExportPostingDeletions(ExportFil& f)
{
    Afsnit afsnit(f, "@B-");
    HverMaanedTabel([&](TabData* t, uint32_t md) {
        for (uint32_t r = 1; r < t->wRecCnt; ++r) {
            const TimoakRec p = LaesPost(t, r);
            // The same two ways in as for events, except that code 63 does not count. Each posting
            // is a row of its own, so there is no run to follow.
            if ((p.Status & (kIBrug | kExportfileEksport | kSlettet)) != (kIBrug | kSlettet) && !ServerFejl(p.Fejl, false))
                continue;
            SaetPost(f, t, r, kIBrug | kServer | kExportfileEksport | kSlettet);
            afsnit().Linje("%u,%u,%u,%u", unsigned(md / 100), unsigned(md % 100), unsigned(r), unsigned(p.id));
        }
    });
}

void WriteExportPostings(ExportFil& f)
{
    Afsnit afsnit(f, "@B+");
    // The first posting writes both its A and its M line even when the references are 0. Without
    // the flag, a 0 would equal the starting values and the line would be left out.
    bool foerste = true;
    uint32_t forAkti = 0, forAnfo = 0;
    HverMaanedTabel([&](TabData* t, uint32_t md) {
        for (uint32_t r = 1; r < t->wRecCnt; ++r) {
            const TimoakRec p = LaesPost(t, r);
            if ((p.Status & (kIBrug | kServer | kExportfileEksport | kSlettet)) != kIBrug) continue;
            SaetPost(f, t, r, kIBrug | kExportfileEksport);
            ExportFil& ud = afsnit();
            if (foerste || p.akti_id != forAkti) ud.Linje("A%d", int32_t(IdAf(kAkti, p.akti_id)));
            if (foerste || p.anfo_id != forAnfo) ud.Linje("M%d", int32_t(IdAf(kAnfo, p.anfo_id)));
            foerste = false;
            forAkti = p.akti_id;
            forAnfo = p.anfo_id;
            // The month key and the day form the date: 202403 and 5 give 20240305.
            ud.Linje("T%u,%u,%u,%d", unsigned(md * 100 + p.Maaneddag), unsigned(md % 100), unsigned(r),
                     int(p.Timer));
        }
    });
}

// ---- groups, relations and priorities ---------------------------------------------------------

void WriteExportGrupper(ExportFil& f)
{
    // The names come from a service that may not be set; the whole section is then left out.
    const auto navne = Services<ObjectWindowServices>().GroupNames;
    if (!navne) return;
    Afsnit afsnit(f, "@grupper");
    const struct {
        char art;
        // The last number is the first group sent: activities begin at group 6, the two other
        // kinds at 1.
        Tabel t;
        int foerste;
    } arter[] = {{'M', kAnfo, 1}, {'K', kAkti, 6}, {'L', kLoka, 1}};
    for (const auto& a : arter) {
        const std::vector<std::string> grupper = navne(a.art);
        // Group n is bit n of the 32-bit "Gruppe" field, so group 1 is the value 2. The limit of
        // 30 keeps the shift of 1u within the field, however many names there are.
        const int hoejeste = std::min<int>(int(grupper.size()), 30);
        if (hoejeste < a.foerste) continue;
        const Felt gruppe(a.t.def, "Gruppe");
        for (int n = a.foerste; n <= hoejeste; ++n) {
            ExportFil& ud = afsnit();
            std::string linje;
            for (uint32_t r = 1; r < RecAntal(a.t); ++r) {
                const uint8_t* rec = GetRec(a.t.data, r, a.t.def);
                if (!IsOwnLiveStatus(RecStatusOf(a.t, rec)) || !(GetU32(rec, gruppe) & (1u << n))) continue;
                linje += ',' + std::to_string(RdU32(rec));
            }
            if (linje.empty()) continue;
            char hoved[16];
            std::snprintf(hoved, sizeof hoved, "%c%d,", a.art, n);
            // The names are counted from 0 and the groups from 1. Group 6 named "Hold" with the
            // members 12 and 40 becomes "K6,Hold,12,40"; a comma in the name is blanked because it
            // would shift the members.
            ud.Linje(hoved + ExportText(grupper[size_t(n) - 1], ',', "gruppenavnet") + linje);
        }
    }
}

namespace {

void SkrivRelation(ExportFil& f, const char* flag, const char* hoved, const Tabel& rel, const Felt& fa,
                   const Tabel& ta, const Felt& fb, const Tabel& tb)
{
    // Record 0 is not a real entry, so a count below 2 means an empty table. Past this test the
    // head line is written at once, even if no pair follows.
    if (!SettingInt("flag", flag) || RecAntal(rel) < 2) return;
    f.Linje(std::string_view(hoved));
    for (uint32_t r = 1; r < RecAntal(rel); ++r) {
        const uint8_t* rec = GetRec(rel.data, r, rel.def);
        if (!IsOwnLiveStatus(RecStatusOf(rel, rec))) continue;
        // Both ends need an id; a pair with a 0 on either side is left out.
        const uint32_t a = IdAf(ta, GetU32(rec, fa)), b = IdAf(tb, GetU32(rec, fb));
        if (a && b) f.Linje("%d;%d", int32_t(a), int32_t(b));
    }
}

}  // namespace

void SkrivExportAlrel(ExportFil& f)
{
    SkrivRelation(f, "exporteralrel", "@alrel", kAlrel, kAlrelAkti, kAkti, kAlrelLoka, kLoka);
}

void SkrivExportSkfaLokaRel(ExportFil& f)
{
    SkrivRelation(f, "exporterskfalokarel", "@skfalokarel", kSkfalokarel, kSkfaLokaSkfa, kSkfa, kSkfaLokaLoka, kLoka);
}

void SkrivExportMedaSkePrior(ExportFil& f)
{
    const Tabel t = kMedaskeprior;
    if (!SettingInt("flag", "exportermedaskeprior") || RecAntal(t) < 2) return;
    f.Linje(std::string_view("@medaskeprior"));
    for (uint32_t r = 1; r < RecAntal(t); ++r) {
        const uint8_t* rec = GetRec(t.data, r, t.def);
        // No marks are set in this table: each export sends all own priorities that are not
        // deleted, so there is nothing for Husk to note.
        if (GetU8(rec, kPriorEjer) != uint8_t(gInsNr)) continue;
        // An own priority deleted here leaves the table once the file is in place.
        if (RecStatusOf(t, rec) & kSlettet) {
            f.RydEfter(t.def, t.data, r);
            continue;
        }
        f.Linje("%u;%d;%u;%u;%d;%u;%u", unsigned(IdAf(kAnfo, GetU32(rec, kPriorAnfo))), int(GetU8(rec, kPriorUgedag)),
                unsigned(GetU32(rec, kPriorStart)), unsigned(GetU32(rec, kPriorSlut)),
                int(GetI32(rec, kPriorPrioritet)), unsigned(GetU32(rec, kPriorFra)), unsigned(GetU32(rec, kPriorTil)));
    }
}

void SkrivExportAktiPrioritet(ExportFil& f)
{
    if (!AktiPrioOrigTab) return;
    Afsnit afsnit(f, "@aktiprioritet");
    // The table of earlier values and the activity table can differ in length; the shorter one
    // sets the limit so that neither is read past its end.
    const uint32_t antal = std::min<uint32_t>(AktiPrioOrigAntal, RecAntal(kAkti));
    for (uint32_t r = 1; r < antal; ++r) {
        const int8_t foer = AktiPrioOrigTab[r];
        if (foer == kPrioUaendret) continue;
        const uint8_t* rec = RecOf(kAkti, r);
        if (!rec) continue;
        // The priority is stored as a byte but is signed: 255 is read as -1. It has to have the
        // same type as foer for the comparison to hold.
        const int8_t nu = int8_t(GetU8(rec, kAktiPrio));
        // A priority changed and then set back equals the old value and is not sent.
        if (nu == foer || RecStatusOf(kAkti, rec) == kStatusForeign || IsPlaceholderRec('K', r)) continue;
        afsnit().Linje("%u;%d", unsigned(RdU32(rec)), int(nu));
    }
}

// ---- the whole file --------------------------------------------------------------------------

int WriteExportFile()
{
    gExportFejl.clear();
    int resultat = 0;
    {
        // The plan window's workers change the plan tables under the plan lock, taken first.
        MutexLock plan(gPlanMutex);
        // Both locks are held until the inner block ends, so marking, Commit and a possible
        // Tilbage happen as one step for other threads that take them. The recount and the
        // broadcast come after the release.
        DataLock laas;
        ExportFil f;
        if (!f.Open(gDataSti + "data\\exp.dat")) {
            gExportFejl = f.Fejl();
            LogPrintf("** Fejl: Eksport: %s\n", gExportFejl.c_str());
            // No record is marked yet, so there is nothing to put back or recount.
            return -1;
        }
        const bool ukendt = WriteExportHeader(f, gSuperKarv != 0);
        if (!gSuperKarv) {
            WriteExportRetslet(f);
            if (gExportValg.Skema) {
                // Deletions first: an event in use with one of the server error codes would
                // otherwise match WriteExportEvents, which resets the code, and its deletion would
                // not be written. The same holds for postings.
                WriteExportEventDeletions(f);
                WriteExportEvents(f);
            }
            if (gExportValg.Posteringer) {
                WriteExportPostingDeletions(f);
                WriteExportPostings(f);
            }
            if (SettingInt("flag", "exportergrupper")) WriteExportGrupper(f);
            SkrivExportAlrel(f);
            SkrivExportSkfaLokaRel(f);
            SkrivExportMedaSkePrior(f);
            SkrivExportAktiPrioritet(f);
            SkrivExportPlan(f, !ukendt);
        }
        if (f.Commit()) {
            f.Ryd();
            // Reset once the file is in place; after a failure the request for all master data
            // still stands for the next attempt.
            SkrivSettingText("global", "hentstam", "nej");
        } else {
            f.Tilbage();
            gExportFejl = f.Fejl();
            LogPrintf("** Fejl: Eksport: %s\n", gExportFejl.c_str());
            resultat = -1;
        }
    }
    CountExportChanges();
    BroadcastWndMsg(UM_DATA_REBUILD, 0, 0, nullptr);
    return resultat;
}

const std::string& ExportFileError() { return gExportFejl; }
