#include "timetable/skemaopdater.h"

#include "platform/messages.h"
#include "store/period.h"
#include "timetable/avs.h"
#include "timetable/skemalister.h"

namespace {

// The entry at a 1-based position of a list of count entries, 0 outside it.
uint32_t Entry(const uint32_t* liste, uint32_t count, uint32_t pos)
{
    return liste && pos >= 1 && pos <= count ? liste[pos] : 0;
}

// The layer of the expanded entry at a position, 1 without one.
int LagVed(const SkeStruct* s, uint32_t pos)
{
    return pos >= 1 && pos < s->LagTabNo.size() && s->LagTabNo[pos] >= 1 ? s->LagTabNo[pos] : 1;
}

uint32_t AktuelObjekt(const SkeStruct* s)
{
    return Entry(s->Ens.ObjTab, s->ObjektAkse.count, s->ObjektAkse.current);
}

}  // namespace

void OpdaterSkemaLister(SkeStruct* s)
{
    const SkemaServices& svc = Services<SkemaServices>();
    Ens& e = s->Ens;
    uint32_t refKolonne = Entry(e.UgeTab, s->UgeAkse.count, s->UgeAkse.current);
    if (refKolonne == 0) refKolonne = uint32_t(gAktuelUgeKolonne);
    const uint32_t refUge = ColumnToWeek(int(refKolonne));
    uint32_t refRec = AktuelObjekt(s);
    if (!e.ObjTab && e.pTabData) refRec = e.pTabData->AktuelRec;

    if (s->AlleObjekter) {
        const int lag = LagVed(s, s->ObjektAkse.current);
        if (!e.UgeTab) ByggUgeTab(0, s);
        if (svc.AllokerUgeVisListe) svc.AllokerUgeVisListe(s, refUge);
        if (!s->ForloebVisning || !ByggForloebObjTab(s)) ByggObjTab(s, refUge);
        if (svc.BeregnSkemaOptag) svc.BeregnSkemaOptag(s);
        UdvidObjTabLag(s, refRec, lag);
    } else {
        if (s->PaneMode == 'A' && svc.AllokerUgeVisListe) svc.AllokerUgeVisListe(s, refUge);
        const int lag = LagVed(s, s->UgeAkse.current);
        if (!e.ObjTab) ByggObjTab(s, refUge);
        if (s->PaneMode == 'B' && e.TabType == 'U' && !AktuelAVS.aktiTab.empty()) {
            const uint32_t akti = AktuelAVS.aktiTab.size() == 1 ? AktuelAVS.aktiTab[0] : 0;
            if (svc.AllokerSkphVisListe) svc.AllokerSkphVisListe(s, akti, AktuelAVS.skfaNr);
        } else {
            const uint32_t objekt = AktuelObjekt(s);
            if (svc.AllokerObjektVisListe) svc.AllokerObjektVisListe(s, objekt);
            if (s->PaneMode == 'N' || s->Tilstand != 'R') {
                ByggUgeTab(objekt, s);
                if (svc.BeregnSkemaOptag) svc.BeregnSkemaOptag(s);
                UdvidUgeTabLag(s, int(refKolonne), lag);
            }
        }
    }

    if (e.TabType == 'K' && s->PaneMode == 'N' && s->TidsMode != 'T') {
        s->AktuelRingetid = AktiRisy(AktuelObjekt(s));
        if (e.hwndTitle) SendUiMessage(e.hwndTitle, UM_RING_SHOW, s->AktuelRingetid, 0);
        if (svc.OpdaterRingeTab) svc.OpdaterRingeTab(s);
    }
}
