/*
 * Keeps the two axes of a twin window and reads the current activity and student off them. Records
 * sit from index 1, with 0 meaning none, and both axes point straight into their vectors, so they
 * must be set up again whenever a vector is refilled. The fixed axis comes before a status sort of
 * the rows, since the status depends on its object.
 */
#include "students/elevliste.h"

#include "students/tgplanws.h"

uint32_t ElevParWS::AktuelLa() const
{
    if (LaRaekker) return AktuelRaekke();
    return Plan && StyrFast.current && StyrFast.current < Plan->LaRaekker.size() ? Plan->LaRaekker[StyrFast.current]
                                                                                 : 0;
}

uint32_t ElevParWS::AktuelElev() const
{
    if (!LaRaekker) return AktuelRaekke();
    return Plan && StyrFast.current && StyrFast.current < Plan->ElevKopi.size() ? Plan->ElevKopi[StyrFast.current] : 0;
}

void ElevParFastAkse(ElevParWS& w, uint32_t* objekter, uint32_t n, uint32_t aktuel)
{
    w.StyrFast.count = n;
    w.StyrFast.visible = n;
    w.StyrFast.current = 0;
    for (uint32_t i = 1; i <= n; ++i)
        if (objekter[i] == aktuel) w.StyrFast.current = i;
    if (w.StyrFast.current == 0 && n > 0) w.StyrFast.current = 1;
    w.StyrFast.ObjTab = w.Plan ? objekter : nullptr;
    w.VistTg = AktuelTgRec();
}

void ElevParRaekkeAkse(ElevParWS& w, uint32_t aktuel)
{
    const uint32_t n = uint32_t(w.Raekker.size() - 1);
    w.StyrY.count = n;
    w.StyrY.current = 0;
    // A status sort leaves current at 0 here, so the first row becomes current whatever record was
    // asked for.
    if (!w.StatusSort)
        for (uint32_t i = 1; i <= n; ++i)
            if (w.Raekker[i] == aktuel) w.StyrY.current = i;
    if (w.StyrY.current == 0 && n > 0) w.StyrY.current = 1;
    w.StyrY.ObjTab = w.Raekker.data();
    if (w.StyrY.visible == 0) w.StyrY.visible = n;
}

void ElevParPubliser(const ElevParWS& w)
{
    if (w.StyrFast.count == 0) return;
    if (const uint32_t la = w.AktuelLa()) AktuelLaRec() = la;
    if (const uint32_t e = w.AktuelElev()) AktuelElevRec() = e;
}
