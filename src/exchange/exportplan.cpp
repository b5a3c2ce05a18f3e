// The plan sections of the export file: the deletions of the six plan tables, children first,
// then their additions, parents first, each line the record's fields up to its owner and then
// its record number.
#include <cstring>
#include <string>
#include <vector>

#include "exchange/exportfile.h"
#include "exchange/exportparts.h"
#include "kit/wndlist.h"
#include "planning/services.h"
#include "platform/frontend.h"
#include "platform/messages.h"
#include "resources/karv_res.h"
#include "store/settingkeys.h"
#include "store/changes.h"
#include "store/globals.h"
#include "store/tablehandles.h"

namespace {

// A plan table, the conversion of each field of its lines (up to the owner, then the record
// number) and the reference that must name a record of its parent.
struct PlanTabel {
    const char* navn;
    TabDef* def;
    TabData* data;
    const char* format;
    const char* foraelder;   // the field that refers to the parent, null none
    TabDef* foraelderDef;
    TabData* foraelderData;
};

// Parents first.
const PlanTabel kPlan[] = {
    {"ffpg", &gTabDef_ffpg, &gTabData_ffpg, "%lu;%s;%lu;%lu;%d;%lu", nullptr, nullptr, nullptr},
    {"ffpgrel", &gTabDef_ffpgrel, &gTabData_ffpgrel, "%lu;%ld;%lu;%lu;%lu", "Plangruppe_id", &gTabDef_ffpg,
     &gTabData_ffpg},
    {"ffpp", &gTabDef_ffpp, &gTabData_ffpp, "%lu;%ld;%lu;%lu;%d;%lu", "ffpg_id", &gTabDef_ffpg, &gTabData_ffpg},
    {"ffgrund", &gTabDef_ffgrund, &gTabData_ffgrund,
     "%lu;%ld;%lu;%lu;%lu;%lu;%d;%d;%d;%d;%ld;%ld;%.2f;%ld;%ld;%.2f;%.2f;%ld", "ffpg_id", &gTabDef_ffpg,
     &gTabData_ffpg},
    {"ffpertab", &gTabDef_ffpertab, &gTabData_ffpertab, "%lu;%ld;%ld;%.2f;%ld;%.2f;%.2f;%.2f;%.2f;%.2f;%.2f;%d;%ld",
     "ffgrund_id", &gTabDef_ffgrund, &gTabData_ffgrund},
    {"fftaltab", &gTabDef_fftaltab, &gTabData_fftaltab,
     "%lu;%ld;%lu;%lu;%.2f;%lu;%lu;%.2f;%.2f;%.2f;%.2f;%.2f;%.2f;%lu;%lu;%lu;%lu", "ffgrund_id", &gTabDef_ffgrund,
     &gTabData_ffgrund},
};

bool ErPlanTabel(const TabDef* def)
{
    for (const PlanTabel& p : kPlan)
        if (p.def == def) return true;
    return false;
}

std::vector<std::string> Dele(const char* format)
{
    std::vector<std::string> v(1);
    for (const char* c = format; *c; ++c) {
        if (*c == ';') v.emplace_back();
        else v.back() += *c;
    }
    return v;
}

std::string Tal(const std::string& konvertering, uint32_t v)
{
    return konvertering == "%lu" ? std::to_string(v) : std::to_string(int32_t(v));
}

uint32_t FeltU32(const PlanTabel& p, const uint8_t* rec, const char* navn)
{
    return RdU32(rec + p.def->Felt[FindFieldByName(p.def, navn)].Offset);
}

uint8_t& FeltByte(const PlanTabel& p, uint8_t* rec, const char* navn)
{
    return rec[p.def->Felt[FindFieldByName(p.def, navn)].Offset];
}

// The addition line of a plan record.
std::string PlanLinje(const PlanTabel& p, const uint8_t* rec, uint32_t r)
{
    const std::vector<std::string> konv = Dele(p.format);
    const int ejer = FindFieldByName(p.def, "Ejer");
    std::string ud;
    for (int i = 0; i < ejer && size_t(i) + 1 < konv.size(); ++i) {
        const FieldDef& fd = p.def->Felt[i];
        const uint8_t* v = rec + fd.Offset;
        if (i) ud += ';';
        if (IsReferenceCode(fd.Ref)) {
            TabDef* rd = nullptr;
            TabData* rdata = nullptr;
            FindTabByRefCode(fd.Ref, &rd, &rdata);
            const uint32_t n = RdU32(v);
            const uint32_t id = IdAf(Tabel{rd, rdata}, n);
            // A parent without an id yet is named by minus its record number.
            if (ErPlanTabel(rd) && id == 0 && n != 0) ud += std::to_string(-int64_t(n));
            else ud += Tal(konv[size_t(i)], id);
            continue;
        }
        switch (fd.Type) {
        case kTypeText: {
            const char* t = reinterpret_cast<const char*>(v);
            const void* nul = std::memchr(t, 0, fd.Bredde);
            const size_t n = nul ? size_t(static_cast<const char*>(nul) - t) : fd.Bredde;
            ud += ExportText(std::string_view(t, n), ';', "plangruppens navn");
            break;
        }
        case kTypeFloat: ud += PointNumber(RdF32(v), 2); break;
        case kTypeByte: ud += std::to_string(unsigned(*v)); break;
        default: ud += Tal(konv[size_t(i)], RdU32(v)); break;
        }
    }
    ud += ';' + Tal(konv.back(), r);
    return ud;
}

// Whether the parent reference names a record of the parent table (and, for fftaltab, a plan
// status is set).
bool GyldigeReferencer(const PlanTabel& p, const uint8_t* rec)
{
    if (!p.foraelder) return true;
    const uint32_t n = FeltU32(p, rec, p.foraelder);
    if (n == 0 || !RecOf(Tabel{p.foraelderDef, p.foraelderData}, n)) return false;
    if (p.def == &gTabDef_fftaltab)
        return FeltU32(p, rec, "PlanStatus") || FeltU32(p, rec, "RetStatus") || FeltU32(p, rec, "EksStatus");
    return true;
}

void SkrivSletninger(ExportFil& f, const PlanTabel& p)
{
    const std::string hoved = std::string("@") + p.navn + "-";
    bool skrevet = false;
    for (uint32_t r = 1; r < RecAntal(Tabel{p.def, p.data}); ++r) {
        uint8_t* rec = GetRec(p.data, r, p.def);
        const uint8_t st = GetRecStatus(p.data, r, p.def);
        uint8_t& fejl = FeltByte(p, rec, "Fejl");
        const uint32_t id = RdU32(rec);
        if (FeltByte(p, rec, "Ejer") != uint8_t(gInsNr)) continue;
        if ((st & 0x58) != 0x48 && (st & 0x54) != 0x44 && !(fejl == 72 && id != 0)) continue;
        f.Husk(p.def, p.data, r);
        fejl = 0;
        SetRecStatus(r, p.def, p.data, 0x78);
        if (!skrevet) f.Linje(hoved);
        skrevet = true;
        f.Linje("%u;%u", unsigned(id), unsigned(r));
    }
}

void SkrivTilfoejelser(ExportFil& f, const PlanTabel& p, bool fuld)
{
    const Tabel t{p.def, p.data};
    if (fuld && RecAntal(t) > 1) {
        f.Linje(std::string("@") + p.navn);
        f.Linje(std::string_view());
    }
    const std::string hoved = std::string("@") + p.navn + "+";
    bool skrevet = false;
    // A record known to the server is sent again in full mode (plan-group relations also
    // when deleted or in conflict).
    const uint8_t igen = p.def == &gTabDef_ffpgrel ? 0x6A : 0x60;
    for (uint32_t r = 1; r < RecAntal(t); ++r) {
        uint8_t* rec = GetRec(p.data, r, p.def);
        uint8_t st = GetRecStatus(p.data, r, p.def);
        if (FeltByte(p, rec, "Ejer") != uint8_t(gInsNr) || st == kStatusForeign || (st & 0x48) == 0x48 ||
            !GyldigeReferencer(p, rec))
            continue;
        if (fuld && (st & igen)) {
            f.Husk(p.def, p.data, r);
            st = 0x40;
            SetRecStatus(r, p.def, p.data, st);
        }
        if ((st & 0x78) != 0x40 && (st & 0x78) != 0x60) continue;
        f.Husk(p.def, p.data, r);
        SetRecStatus(r, p.def, p.data, 0x50);
        // A period row whose plan period is missing is marked but cannot be written.
        if (p.def == &gTabDef_ffpertab) {
            const uint32_t pp = FeltU32(p, rec, "ffpp_id");
            if (pp == 0 || !RecOf(kFfpp, pp)) continue;
        }
        if (!skrevet) f.Linje(hoved);
        skrevet = true;
        f.Linje(PlanLinje(p, rec, r));
    }
}

}  // namespace

void SkrivExportPlan(ExportFil& f, bool serverKender)
{
    const int planexport = SettingInt("flag", "planexport");
    if (!gAendringTal.PlanAendr && !(planexport && serverKender)) return;
    const bool fuld = planexport == 1 && serverKender;
    // The plan window first puts its pending rows into the plan tables.
    if (UiWnd plan = FindWndById(IDM_PLAN_VINDUE)) SendUiMessage(plan, UM_PLAN_REFRESH, 0, 0);
    for (int i = int(sizeof kPlan / sizeof kPlan[0]) - 1; i >= 0; --i) SkrivSletninger(f, kPlan[i]);
    const PlanningServices& plan = Services<PlanningServices>();
    for (const PlanTabel& p : kPlan) {
        if (p.def == &gTabDef_ffpertab && plan.RemoveDuplicatesFfpertab)
            while (plan.RemoveDuplicatesFfpertab() != 0) {
            }
        if (p.def == &gTabDef_fftaltab && plan.RemoveDuplicatesFftaltab)
            while (plan.RemoveDuplicatesFftaltab() != 0) {
            }
        SkrivTilfoejelser(f, p, fuld);
    }
}
