/*
 * Collects the window classes of this module, each with its procedure and, where it has them, the
 * rows of its opening commands, into one ModuleWindows for the shell.
 */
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

ModuleWindows WindowsWindows()
{
    ModuleWindows m;
    // The group names dialog.
    m.Kommandoer = RegisterGroupCommands;
    // No rows here: the command of this dialog comes through Kommandoer above.
    m.Add({"GroupWndClass", GroupWndProc});
    m.Add({"StatusWndClass", StatusWndProc}, StatusRows());
    m.Add({"SletWndClass", SletWndProc}, SletRows());
    m.Add({"StamWndClass", StamWndProc}, StamRows());
    m.Add({"KalWndClass", KalWndProc}, KalRows());
    m.Add({"ValgWndClass", ValgWndProc}, ValgRows());
    m.Add({"DVWndClass", DVWndProc}, DvRows());
    m.Add({"GantWndClass", GantWndProc}, GantRows());
    m.Add({"GruppeWndClass", GruppeWndProc}, GruppeRows());
    m.Add({"MedaSkePriorWndClass", MedaSkePriorWndProc}, MedaSkePriorRows());
    // The relation windows: one procedure under the three kinds' classes.
    m.Add({"ElvRelWndClass", RelWndProc}, RelRows());
    // This class and the next are added without rows, because RelRows already holds the commands
    // of all three kinds; passing it again would list them twice.
    m.Add({"AktiLokaRelWndClass", RelWndProc});
    m.Add({"SkfaLokaRelWndClass", RelWndProc});
    m.Add({"AktiSkePrioritetWndClass", AspWndProc}, AspRows());
    return m;
}
