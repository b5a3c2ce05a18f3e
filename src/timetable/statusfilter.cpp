#include "timetable/statusfilter.h"

#include "kit/wndlist.h"
#include "platform/messages.h"
#include "shell/maintitle.h"

uint8_t gBegFremmedFilter = 0;
uint8_t gBegFejlFilter = 0;
int32_t gBegStatusFilter = 0;
uint8_t gPostFremmedFilter = 0;
uint8_t gPostFejlFilter = 0;
uint8_t gPostStatusFilter = 0;
uint8_t gTaendtRaekkeS = 0;
uint8_t gTaendtRaekkeF = 0;
uint8_t gTaendtRaekkeB = 0;

bool BegFilterTaendt() { return gBegFremmedFilter || gBegFejlFilter || gBegStatusFilter; }
bool PostFilterTaendt() { return gPostFremmedFilter || gPostFejlFilter || gPostStatusFilter; }

int ResetStatusFilter()
{
    const bool post = PostFilterTaendt();
    const bool beg = BegFilterTaendt();
    if (post) {
        gPostFremmedFilter = gPostFejlFilter = gPostStatusFilter = 0;
        gTaendtRaekkeB = 0;
    }
    if (beg) {
        gBegFremmedFilter = gBegFejlFilter = 0;
        gBegStatusFilter = 0;
        gTaendtRaekkeS = gTaendtRaekkeF = 0;
    }
    if (!post && !beg) return 0;
    RestoreMainTitle();
    BroadcastWndMsg(UM_DATA_REBUILD, 0, 0, nullptr);
    return 1;
}
