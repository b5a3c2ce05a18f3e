#include "stafftime/ui/register.h"

#include "stafftime/ui/bogwnd.h"
#include "stafftime/ui/medopgwnd.h"
#include "stafftime/ui/medtimewnd.h"

void RegisterStafftimeCommands()
{
    RegisterBogCommands();
    RegisterMedOpgCommands();
    RegisterMedTimeCommands();
}
