#include "windows/ui/register.h"

#include "windows/ui/aspwnd.h"
#include "windows/ui/dvwnd.h"
#include "windows/ui/gantwnd.h"
#include "windows/ui/groupwnd.h"
#include "windows/ui/gruppewnd.h"
#include "windows/ui/kalwnd.h"
#include "windows/ui/medaskepriorwnd.h"
#include "windows/ui/relwnd.h"
#include "windows/ui/sletwnd.h"
#include "windows/ui/stamwnd.h"
#include "windows/ui/statuswnd.h"
#include "windows/ui/valgwnd.h"

void RegisterWindowsCommands()
{
    RegisterGroupCommands();
    RegisterStatusCommands();
    RegisterSletCommands();
    RegisterStamCommands();
    RegisterKalCommands();
    RegisterValgCommands();
    RegisterDvCommands();
    RegisterGantCommands();
    RegisterGruppeCommands();
    RegisterMedaSkePriorCommands();
    RegisterRelCommands();
    RegisterAspCommands();
}
