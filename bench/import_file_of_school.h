// The import file of the loaded school as the server would send it: a status line with the
// given letter, then one '@' section per table that has import columns, with its live records;
// for a restore also the school's events and postings in the sections that carry them.
#pragma once

#include <cstdio>
#include <string>

#include "exchange/exportparts.h"
#include "store/calendar.h"
#include "store/dictionary.h"
#include "store/eventrows.h"
#include "store/importline.h"
#include "store/tabdata.h"
#include "store/tablehandles.h"

struct SkoleImportFil {
    std::string tekst;
    size_t linjer = 0;
    size_t planLinjer = 0;   // lines of the plan tables (ff...)
    size_t begivenheder = 0;  // events (skemabeg)
    size_t posteringer = 0;   // hour, plan-hour and fee-unit postings
};

inline SkoleImportFil LavSkoleImportFil(char status)
{
    SkoleImportFil f;
    f.tekst = std::string(1, status) + ";0;0;0;1000\n";
    for (TabReg* t = gTabRegister; t->Navn; ++t) {
        if (t->pTabDef->ImportKol[0] == 0 || t->pTabData->wRecCnt < 2) continue;
        f.tekst += std::string("@") + t->Navn + "\n";
        for (uint32_t r = 1; r < t->pTabData->wRecCnt; ++r) {
            const uint8_t* rec = GetRec(t->pTabData, r, t->pTabDef);
            const uint8_t s = rec[t->pTabDef->Felt[t->pTabDef->iStatus].Offset];
            if (s == 0 || s >= 100) continue;
            f.tekst += FormatImportLinje(t->pTabDef, t->pTabData, r) + "\n";
            ++f.linjer;
            if (std::string(t->Navn).compare(0, 2, "ff") == 0) ++f.planLinjer;
        }
    }
    return f;
}

// Appends the loaded school's events (skemabeg: a description line when a part changes, then
// one T line per event) and its hour, plan-hour and fee-unit postings (timoak, udplatim,
// hontim), every row in use, as a restore carries them.
inline void TilfoejBegivenhederOgPosteringer(SkoleImportFil& f)
{
    std::string& ud = f.tekst;
    char linje[256];
    // Writes "<tag><value>\n" when the value differs from the one written before.
    auto tag = [&ud](char t, const std::string& v, std::string& for_) {
        if (v == for_) return;
        ud += t + v + "\n";
        for_ = v;
    };
    ud += "@skemabeg\nX0\n";
    std::string forF = "-", forA = "-", forM = "-", forL = "-", forU = "-", forR = "-", forD = "-";
    HverUgeTabel([&](TabData* t, uint32_t uge) {
        for (uint32_t r = 1; r < t->wRecCnt; ++r) {
            const SkeRec s = LaesBeg(t, r);
            if (s.Forste != r || (s.Status & 0x48) != 0x40) continue;
            std::string a, m, l;
            for (uint32_t i = r; i < t->wRecCnt; ++i) {
                const SkeRec k = LaesBeg(t, i);
                if (k.Forste != r) break;
                if (k.akti_id) a += (a.empty() ? "" : ";") + std::to_string(IdAf(kAkti, k.akti_id));
                if (k.anfo_id) {
                    m += (m.empty() ? "" : ";") + std::to_string(IdAf(kAnfo, k.anfo_id)) + "," +
                         std::to_string(IdAf(kSkemarol, k.skemarol_id));
                    if (k.Minutnorm >= 0.0f) {
                        std::snprintf(linje, sizeof linje, ",%.2f", double(k.Minutnorm));
                        m += linje;
                    }
                }
                if (k.loka_id)
                    l += (l.empty() ? "" : ";") + std::to_string(IdAf(kLoka, k.loka_id)) + "," +
                         std::to_string(IdAf(kLokrolle, k.lokrolle_id));
            }
            tag('F', std::to_string(s.Ejer), forF);
            tag('A', a, forA);
            tag('M', m, forM);
            tag('L', l, forL);
            tag('U', std::to_string(IdAf(kSkfa, s.skfa_id)), forU);
            tag('R', std::to_string(IdAf(kRisy, s.risy_id)), forR);
            tag('D', std::to_string(WeekDayToDate(uge, s.Dag)), forD);
            std::snprintf(linje, sizeof linje, "T%u,%u,%u,%u,%.2f,%.0f\n", unsigned(s.id), unsigned(s.Starttid),
                          unsigned(s.Sluttid), unsigned(s.Lektion), double(s.Antal_std_lektioner), s.opdtid);
            ud += linje;
            ++f.begivenheder;
        }
    });

    ud += "@timoak\n";
    forF = forA = forM = "-";
    HverMaanedTabel([&](TabData* t, uint32_t) {
        TimoakRec p;
        for (uint32_t r = 1; LaesTimoakRow(t, r, &p); ++r) {
            if ((p.Status & 0x48) != 0x40) continue;
            tag('F', std::to_string(p.Ejer), forF);
            tag('A', std::to_string(IdAf(kAkti, p.akti_id)), forA);
            tag('M', std::to_string(IdAf(kAnfo, p.anfo_id)), forM);
            std::snprintf(linje, sizeof linje, "T%c,%u,%u,%d\n", p.Type > ' ' ? p.Type : 'A', unsigned(p.id),
                          unsigned(p.Dato), int(p.Timer));
            ud += linje;
            ++f.posteringer;
        }
    });

    ud += "@udplatim\n";
    std::string forP = "-";
    forA = forM = forU = "-";
    for (int k = 1; k <= gAntalMdr; ++k) {
        const TabData* t = UdplatimMndTabForKolonne(k);
        UdplatimRec p;
        for (uint32_t r = 1; t && LaesUdplatimRow(t, r, &p); ++r) {
            if (!(p.Status & 0x40)) continue;
            tag('A', std::to_string(IdAf(kAkti, p.akti_id)), forA);
            tag('M', std::to_string(IdAf(kAnfo, p.anfo_id)), forM);
            tag('P', std::to_string(IdAf(kAkti, p.planakt_id)), forP);
            tag('U', std::to_string(IdAf(kSkfa, p.skfa_id)), forU);
            std::snprintf(linje, sizeof linje, "T%c,%u,%d\n", p.Type > ' ' ? p.Type : 'U', unsigned(p.Dato),
                          int(p.Timer));
            ud += linje;
            ++f.posteringer;
        }
    }

    ud += "@hontim\n";
    forM = "-";
    for (int k = 1; k <= gAntalMdr; ++k) {
        const TabData* t = HontimMndTabForKolonne(k);
        HontimRec p;
        for (uint32_t r = 1; t && LaesHontimRow(t, r, &p); ++r) {
            if (!(p.Status & 0x40)) continue;
            tag('M', std::to_string(IdAf(kAnfo, p.anfo_id)), forM);
            std::snprintf(linje, sizeof linje, "T%u,%u,%d\n", unsigned(IdAf(kHontity, p.hontity_id)),
                          unsigned(p.Dato), int(p.Enheder));
            ud += linje;
            ++f.posteringer;
        }
    }
}
