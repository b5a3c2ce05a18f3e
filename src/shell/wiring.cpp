// The field tables of the portable service records.
#include "shell/wiring.h"

#include "exchange/skemaimport.h"
#include "exchange/webtransport.h"
#include "kit/layout.h"
#include "kit/services.h"
#include "planning/planview.h"
#include "planning/services.h"
#include "shell/screenlayout.h"
#include "store/services_shell.h"
#include "store/services.h"
#include "store/services_exchange.h"
#include "store/services_stafftime.h"
#include "store/services_students.h"
#include "store/services_timetable.h"
#include "store/services_windows.h"
#include "timetable/brikind.h"
#include "timetable/difvalg.h"
#include "timetable/rettid.h"
#include "timetable/skema.h"
#include "timetable/skemakeys.h"
#include "timetable/skemalaeg.h"
#include "timetable/sletret.h"
#include "timetable/storeevent.h"

namespace {

// The tables are constexpr because the static_assert under each one reads it while compiling. An
// entry gives the record type and one of its members, so a field that is renamed in its header
// must be renamed here in the same change. The tables hold no services themselves: they describe
// where a record keeps them, and whoever installs the services works on the record.
constexpr ServiceField kStoreServicesFields[] = {
    SERVICE_FIELD(StoreServices, RebuildTab),
    SERVICE_FIELD(StoreServices, CreatePlaceholderRecs),
    SERVICE_FIELD(StoreServices, RunVersionConverters),
    SERVICE_FIELD(StoreServices, UsendteAendringer),
    SERVICE_FIELD(StoreServices, InitSlsKoder),
    SERVICE_FIELD(StoreServices, StdErrLog),
    SERVICE_FIELD(StoreServices, BroadcastWndMsg),
    SERVICE_FIELD(StoreServices, FindWndById),
    SERVICE_FIELD(StoreServices, SwtFieldChars),
    SERVICE_FIELD(StoreServices, SwtActiveSwitch),
};
// The assertion holds the table against the record type at compile time, so a mismatch stops the
// build and does not wait for a run in which a service goes unnamed. When a field is added to
// StoreServices or taken out, change its line above together with the header. The same pairing of
// table and assertion is kept for each record below.
static_assert(ServiceFieldsComplete<StoreServices>(kStoreServicesFields));

// The array takes its length from the lines between the braces, so adding a field means adding a
// line and no count has to be kept in step. The entries stand in a plain array with static
// storage, which costs nothing at start-up.
constexpr ServiceField kTallyServicesFields[] = {
    SERVICE_FIELD(TallyServices, AnfoHarMedTal),
    SERVICE_FIELD(TallyServices, AllocMedTal),
    SERVICE_FIELD(TallyServices, MedTalNy),
    SERVICE_FIELD(TallyServices, AllocPlanTalTabs),
    SERVICE_FIELD(TallyServices, PlanTalMinutnorm),
    SERVICE_FIELD(TallyServices, AktiDag),
};
static_assert(ServiceFieldsComplete<TallyServices>(kTallyServicesFields));

// Each callback is an entry of its own, so a half-filled record can be told from a full one. If
// Caption, Width and Format are installed and FormatCell is not, then FormatCell alone is left to
// be named.
constexpr ServiceField kCalcFieldServicesFields[] = {
    SERVICE_FIELD(CalcFieldServices, Caption),
    SERVICE_FIELD(CalcFieldServices, Width),
    SERVICE_FIELD(CalcFieldServices, Format),
    SERVICE_FIELD(CalcFieldServices, FormatCell),
};
static_assert(ServiceFieldsComplete<CalcFieldServices>(kCalcFieldServicesFields));

// SletBegivenhed and SletAktiBegivenheder are separate services here, and SkemaTastServices has a
// SletBegivenheder besides. Check the record as well as the spelling before moving or copying a
// line, since the names differ by a few letters.
constexpr ServiceField kTimetableServicesFields[] = {
    SERVICE_FIELD(TimetableServices, SletBegivenhed),
    SERVICE_FIELD(TimetableServices, SletAktiBegivenheder),
    SERVICE_FIELD(TimetableServices, StartLektion),
    SERVICE_FIELD(TimetableServices, RingeGruppeTekst),
    SERVICE_FIELD(TimetableServices, AllokerRingeTab),
    SERVICE_FIELD(TimetableServices, FindMestBrugteRingetid),
    SERVICE_FIELD(TimetableServices, StatusText),
    SERVICE_FIELD(TimetableServices, SkemaVisBegivenhed),
};
static_assert(ServiceFieldsComplete<TimetableServices>(kTimetableServicesFields));

// This is the longest table, with 28 lines, and a lost line is hard to spot by eye; rely on the
// assertion below it when fields are moved about. The services that draw, measure, allocate and
// handle the status pane share one record, so installing one group of them says nothing about the
// others.
constexpr ServiceField kSkemaServicesFields[] = {
    SERVICE_FIELD(SkemaServices, AllokerUgeVisListe),
    SERVICE_FIELD(SkemaServices, AllokerObjektVisListe),
    SERVICE_FIELD(SkemaServices, AllokerSkphVisListe),
    SERVICE_FIELD(SkemaServices, FindBegivenheder),
    SERVICE_FIELD(SkemaServices, BeregnSkemaOptag),
    SERVICE_FIELD(SkemaServices, MarkerSammeFag),
    SERVICE_FIELD(SkemaServices, SaetAktuelleObjekter),
    SERVICE_FIELD(SkemaServices, HentAVSForIndex),
    SERVICE_FIELD(SkemaServices, SkemaLayoutMetrics),
    SERVICE_FIELD(SkemaServices, PrikSkemaMetrics),
    SERVICE_FIELD(SkemaServices, BrikLayoutWidth),
    SERVICE_FIELD(SkemaServices, AllokerUnitTab),
    SERVICE_FIELD(SkemaServices, OpdaterRingeTab),
    SERVICE_FIELD(SkemaServices, TegnHjoerne),
    SERVICE_FIELD(SkemaServices, TegnHoved),
    SERVICE_FIELD(SkemaServices, TegnRaekker),
    SERVICE_FIELD(SkemaServices, TegnOmraade),
    SERVICE_FIELD(SkemaServices, TegnCaption),
    SERVICE_FIELD(SkemaServices, SaetScrollBar),
    SERVICE_FIELD(SkemaServices, BegInfoVindue),
    SERVICE_FIELD(SkemaServices, BrikIndVindue),
    SERVICE_FIELD(SkemaServices, OpretStatusPane),
    SERVICE_FIELD(SkemaServices, LukStatusPane),
    SERVICE_FIELD(SkemaServices, StatusPaneTekst),
    SERVICE_FIELD(SkemaServices, VisElevSammenfald),
    SERVICE_FIELD(SkemaServices, DagsTidspost),
    SERVICE_FIELD(SkemaServices, HuskUge),
    SERVICE_FIELD(SkemaServices, IndsaetHuskede),
};
static_assert(ServiceFieldsComplete<SkemaServices>(kSkemaServicesFields));

// StoreEvent and RetTid are single fields of this record, although records named
// StoreEventServices and RetTidServices exist too. Those have their own tables further down, and
// filling the fields here does not fill those records.
constexpr ServiceField kBrikIndServicesFields[] = {
    SERVICE_FIELD(BrikIndServices, StoreEvent),
    SERVICE_FIELD(BrikIndServices, RetTid),
    SERVICE_FIELD(BrikIndServices, RedigerMinutter),
    SERVICE_FIELD(BrikIndServices, RedigerRolle),
    SERVICE_FIELD(BrikIndServices, RedigerPrioritet),
    SERVICE_FIELD(BrikIndServices, RedigerBem),
    SERVICE_FIELD(BrikIndServices, LukBem),
    SERVICE_FIELD(BrikIndServices, VaelgGruppe),
    SERVICE_FIELD(BrikIndServices, AabnGruppeVaelger),
    SERVICE_FIELD(BrikIndServices, ElevSammenfald),
};
static_assert(ServiceFieldsComplete<BrikIndServices>(kBrikIndServicesFields));

// The field names here are short and general, such as Byg and Tast, and tell little on their own.
// They become clear only together with the record name that PortableServiceRecords puts beside the
// table.
constexpr ServiceField kDifValgServicesFields[] = {
    SERVICE_FIELD(DifValgServices, Byg),
    SERVICE_FIELD(DifValgServices, VaelgAktuel),
    SERVICE_FIELD(DifValgServices, Tast),
    SERVICE_FIELD(DifValgServices, VaelgAlle),
    SERVICE_FIELD(DifValgServices, RaekkeObjekt),
    SERVICE_FIELD(DifValgServices, Genveje),
};
static_assert(ServiceFieldsComplete<DifValgServices>(kDifValgServicesFields));

// A record with one service still gets an array, because ServiceRecordOf is handed a table for
// each record. The list cannot be emptied either: an array that takes its length from its
// initializer needs at least one element, so a record that loses its last field must lose its
// table, its assertion and its row below.
constexpr ServiceField kOptagetServicesFields[] = {
    SERVICE_FIELD(OptagetServices, KalderLektion),
};
static_assert(ServiceFieldsComplete<OptagetServices>(kOptagetServicesFields));

constexpr ServiceField kSletRetServicesFields[] = {
    SERVICE_FIELD(SletRetServices, KriterieDialog),
    SERVICE_FIELD(SletRetServices, Blink),
};
static_assert(ServiceFieldsComplete<SletRetServices>(kSletRetServicesFields));

// HuskBrikPanel belongs to this record, HuskBrik to RetTidServices and HuskBegivenhedPanel to
// SkemalaegServices. They are three fields that are installed separately, so one of them being set
// is no sign that the others are.
constexpr ServiceField kStoreEventServicesFields[] = {
    SERVICE_FIELD(StoreEventServices, EventListe),
    SERVICE_FIELD(StoreEventServices, SammeDag),
    SERVICE_FIELD(StoreEventServices, SkemaSlut),
    SERVICE_FIELD(StoreEventServices, HuskBrikPanel),
};
static_assert(ServiceFieldsComplete<StoreEventServices>(kStoreEventServicesFields));

constexpr ServiceField kSkemalaegServicesFields[] = {
    SERVICE_FIELD(SkemalaegServices, AutoSkemaValg),
    SERVICE_FIELD(SkemalaegServices, HuskBegivenhedPanel),
};
static_assert(ServiceFieldsComplete<SkemalaegServices>(kSkemalaegServicesFields));

// Pane and KoerDialog are entries like the rest: a field counts as a service of the record
// whatever it opens, checks or marks. Leaving one out because it seems minor would break the
// agreement with the type that the assertion demands.
constexpr ServiceField kRetTidServicesFields[] = {
    SERVICE_FIELD(RetTidServices, KoerDialog),
    SERVICE_FIELD(RetTidServices, Pane),
    SERVICE_FIELD(RetTidServices, HuskBrik),
    SERVICE_FIELD(RetTidServices, MarkCursorEvent),
    SERVICE_FIELD(RetTidServices, CheckEvent),
};
static_assert(ServiceFieldsComplete<RetTidServices>(kRetTidServicesFields));

// Skemalaeg and SkemalaegAabn are fields of this record and not the record SkemalaegServices,
// which has its own table above. Opmaerk1 and Opmaerk are likewise two fields, as are ToggleMarks
// and ToggleListMarks, so each needs its own line.
constexpr ServiceField kSkemaTastServicesFields[] = {
    SERVICE_FIELD(SkemaTastServices, Skemalaeg),
    SERVICE_FIELD(SkemaTastServices, SkemalaegAabn),
    SERVICE_FIELD(SkemaTastServices, SletMarkerede),
    SERVICE_FIELD(SkemaTastServices, RetBegivenheder),
    SERVICE_FIELD(SkemaTastServices, SletBegivenheder),
    SERVICE_FIELD(SkemaTastServices, SletBrik),
    SERVICE_FIELD(SkemaTastServices, IndsaetCheck),
    SERVICE_FIELD(SkemaTastServices, Husk),
    SERVICE_FIELD(SkemaTastServices, OpretSkemaBegICelle),
    SERVICE_FIELD(SkemaTastServices, Opmaerk1),
    SERVICE_FIELD(SkemaTastServices, Opmaerk),
    SERVICE_FIELD(SkemaTastServices, UdvidBlok),
    SERVICE_FIELD(SkemaTastServices, ToggleMarks),
    SERVICE_FIELD(SkemaTastServices, ToggleListMarks),
    SERVICE_FIELD(SkemaTastServices, OpenElevPaaHold),
    SERVICE_FIELD(SkemaTastServices, SimulerTast),
};
static_assert(ServiceFieldsComplete<SkemaTastServices>(kSkemaTastServicesFields));

// A name such as IsOpen is unique only within its record. That is why a field is given together
// with its record type here, and why the record's name goes along with the table in the list at
// the end.
constexpr ServiceField kPlanViewServicesFields[] = {
    SERVICE_FIELD(PlanViewServices, OpenPlanGroup),
    SERVICE_FIELD(PlanViewServices, FindPlanRowAkti),
    SERVICE_FIELD(PlanViewServices, IsOpen),
};
static_assert(ServiceFieldsComplete<PlanViewServices>(kPlanViewServicesFields));

// The first two entries differ only in the middle of their names. When a line is copied to make
// the next one, change the member as well, since a repeated line would describe one field twice
// and leave its neighbour out.
constexpr ServiceField kPlanningServicesFields[] = {
    SERVICE_FIELD(PlanningServices, RemoveDuplicatesFfpertab),
    SERVICE_FIELD(PlanningServices, RemoveDuplicatesFftaltab),
    SERVICE_FIELD(PlanningServices, ClosePlanWindows),
    SERVICE_FIELD(PlanningServices, RecalcFagelv),
};
static_assert(ServiceFieldsComplete<PlanningServices>(kPlanningServicesFields));

// DestroyWnd, PlaceWnd and RepaintWnd occur in this record and again in KitWindowServices. They
// are different fields of different records, so both records have to be filled even where one
// function could serve both.
constexpr ServiceField kLayoutWindowServicesFields[] = {
    SERVICE_FIELD(LayoutWindowServices, CreateElementWnd),
    SERVICE_FIELD(LayoutWindowServices, SetElementData),
    SERVICE_FIELD(LayoutWindowServices, CreateDivider),
    SERVICE_FIELD(LayoutWindowServices, CreateCaptionButtons),
    SERVICE_FIELD(LayoutWindowServices, DestroyWnd),
    SERVICE_FIELD(LayoutWindowServices, PlaceWnd),
    SERVICE_FIELD(LayoutWindowServices, RepaintWnd),
    SERVICE_FIELD(LayoutWindowServices, SetGlyph),
    SERVICE_FIELD(LayoutWindowServices, MoveCursorBy),
};
static_assert(ServiceFieldsComplete<LayoutWindowServices>(kLayoutWindowServicesFields));

// The window commands in shell/wndcmd.cpp test the fields they use from this record before calling
// them, so an empty field shows as a missing effect and not as a crash. Without PlaceWnd the
// windows stay where they were opened, and without LayoutAddElement each docked window counts as
// not connected. That makes a complete table here valuable for finding the cause.
constexpr ServiceField kKitWindowServicesFields[] = {
    SERVICE_FIELD(KitWindowServices, WndCtrlId),
    SERVICE_FIELD(KitWindowServices, DestroyWnd),
    SERVICE_FIELD(KitWindowServices, RepaintWnd),
    SERVICE_FIELD(KitWindowServices, BringWndToTop),
    SERVICE_FIELD(KitWindowServices, PlaceWnd),
    SERVICE_FIELD(KitWindowServices, WndScreenRect),
    SERVICE_FIELD(KitWindowServices, LayoutBroadcast),
    SERVICE_FIELD(KitWindowServices, LayoutBroadcastRefresh),
    SERVICE_FIELD(KitWindowServices, ResetRestoredLayouts),
    SERVICE_FIELD(KitWindowServices, RestoredWndCount),
    SERVICE_FIELD(KitWindowServices, ShowNewWnd),
    SERVICE_FIELD(KitWindowServices, FitWndToClient),
    SERVICE_FIELD(KitWindowServices, LayoutAddElement),
    SERVICE_FIELD(KitWindowServices, LayoutActivateSection),
    SERVICE_FIELD(KitWindowServices, LayoutActivateNext),
    SERVICE_FIELD(KitWindowServices, LayoutActivatePrev),
    SERVICE_FIELD(KitWindowServices, RestoreScreenLayout),
    SERVICE_FIELD(KitWindowServices, ScreenLayoutDialog),
};
static_assert(ServiceFieldsComplete<KitWindowServices>(kKitWindowServicesFields));

constexpr ServiceField kStaffTimeServicesFields[] = {
    SERVICE_FIELD(StaffTimeServices, SumStaffAccount),
};
static_assert(ServiceFieldsComplete<StaffTimeServices>(kStaffTimeServicesFields));

// EnableMenuCommand and RemoveMenuCommand are fields of this record, while BuildMenu and
// RemoveMenu belong to ScreenLayoutServices below. A menu that is only partly maintained can
// therefore come from either record.
constexpr ServiceField kShellServicesFields[] = {
    SERVICE_FIELD(ShellServices, ShowLogFile),
    SERVICE_FIELD(ShellServices, CheckNightJobData),
    SERVICE_FIELD(ShellServices, EnableMenuCommand),
    SERVICE_FIELD(ShellServices, AddExtPostImportMenu),
    SERVICE_FIELD(ShellServices, AddExtSkemaImportMenu),
    SERVICE_FIELD(ShellServices, RemoveMenuCommand),
    SERVICE_FIELD(ShellServices, RepaintInstallPanes),
    SERVICE_FIELD(ShellServices, LayoutStatusBar),
    SERVICE_FIELD(ShellServices, StopProgram),
};
static_assert(ServiceFieldsComplete<ShellServices>(kShellServicesFields));

constexpr ServiceField kScreenLayoutServicesFields[] = {
    SERVICE_FIELD(ScreenLayoutServices, ScreenSize),
    SERVICE_FIELD(ScreenLayoutServices, MainWndRect),
    SERVICE_FIELD(ScreenLayoutServices, PlaceMainWnd),
    SERVICE_FIELD(ScreenLayoutServices, BuildMenu),
    SERVICE_FIELD(ScreenLayoutServices, RemoveMenu),
};
static_assert(ServiceFieldsComplete<ScreenLayoutServices>(kScreenLayoutServicesFields));

// HentSlsKoder stands here and InitSlsKoder in StoreServices, and ExtImportDialog stands here
// while ExtImport is a field of SkemaImportDialoger. An import may thus depend on several records,
// and the table of one does not cover the others. The undo of an import is likewise spread over
// separate fields, each with its own line.
constexpr ServiceField kExchangeServicesFields[] = {
    SERVICE_FIELD(ExchangeServices, IndlaesImport),
    SERVICE_FIELD(ExchangeServices, AendringerVist),
    SERVICE_FIELD(ExchangeServices, NewsIsNewer),
    SERVICE_FIELD(ExchangeServices, HentSlsKoder),
    SERVICE_FIELD(ExchangeServices, TidspostCheck),
    SERVICE_FIELD(ExchangeServices, WebLookupCheck),
    SERVICE_FIELD(ExchangeServices, ResetExportMarks),
    SERVICE_FIELD(ExchangeServices, DoExport),
    SERVICE_FIELD(ExchangeServices, GunzipFile),
    SERVICE_FIELD(ExchangeServices, ServerStripText),
    SERVICE_FIELD(ExchangeServices, StartSkemaImport),
    SERVICE_FIELD(ExchangeServices, UndoExtImport),
    SERVICE_FIELD(ExchangeServices, SkrivImportFortryd),
    SERVICE_FIELD(ExchangeServices, ImportFortrydGemt),
    SERVICE_FIELD(ExchangeServices, GlemImportFortryd),
    SERVICE_FIELD(ExchangeServices, SaveNewsDate),
    SERVICE_FIELD(ExchangeServices, ExportDialog),
    SERVICE_FIELD(ExchangeServices, ExportSkemaDialog),
    SERVICE_FIELD(ExchangeServices, ExtImportDialog),
    SERVICE_FIELD(ExchangeServices, AndrePlanGrupperDialog),
};
static_assert(ServiceFieldsComplete<ExchangeServices>(kExchangeServicesFields));

// The members use both the prefix Mv and the word Morvika, and the entries repeat them exactly as
// the type spells them. Do not even them out here alone, as the entry has to name an existing
// member.
constexpr ServiceField kStudentPlanServicesFields[] = {
    SERVICE_FIELD(StudentPlanServices, MvImport),
    SERVICE_FIELD(StudentPlanServices, MorvikaExportDialog),
    SERVICE_FIELD(StudentPlanServices, StartMorvikaExport),
    SERVICE_FIELD(StudentPlanServices, ResetMorvikaExport),
    SERVICE_FIELD(StudentPlanServices, MvContactText),
    SERVICE_FIELD(StudentPlanServices, MvStatusRepaint),
    SERVICE_FIELD(StudentPlanServices, MorvikaDatesDialog),
    SERVICE_FIELD(StudentPlanServices, MorvikaRelayoutCmd),
};
static_assert(ServiceFieldsComplete<StudentPlanServices>(kStudentPlanServicesFields));

// Reading and writing are separate services: HentGrupper and GemGrupper, LoadLocalElvRel and
// SaveLocalElvRel. With only the reading half installed the data would appear and the saving half
// would still be open, which is why both halves have a line.
constexpr ServiceField kObjectWindowServicesFields[] = {
    SERVICE_FIELD(ObjectWindowServices, HentGrupper),
    SERVICE_FIELD(ObjectWindowServices, GemGrupper),
    SERVICE_FIELD(ObjectWindowServices, LoadLocalElvRel),
    SERVICE_FIELD(ObjectWindowServices, SaveLocalElvRel),
    SERVICE_FIELD(ObjectWindowServices, AgeSkphIni),
    SERVICE_FIELD(ObjectWindowServices, SaveSkphIni),
    SERVICE_FIELD(ObjectWindowServices, GroupKeyEntry),
    SERVICE_FIELD(ObjectWindowServices, CountOldObjects),
    SERVICE_FIELD(ObjectWindowServices, DeleteOldObjects),
    SERVICE_FIELD(ObjectWindowServices, GroupNames),
    SERVICE_FIELD(ObjectWindowServices, GroupingChanged),
};
static_assert(ServiceFieldsComplete<ObjectWindowServices>(kObjectWindowServicesFields));

// The record type has no Services in its name but is treated like the others. ReadFile and
// CloseHandle are members of WebTransport here and not the Windows functions of the same names, so
// the entries keep the record type in front of them.
constexpr ServiceField kWebTransportFields[] = {
    SERVICE_FIELD(WebTransport, AttemptConnect),
    SERVICE_FIELD(WebTransport, CheckConnection),
    SERVICE_FIELD(WebTransport, Open),
    SERVICE_FIELD(WebTransport, OpenUrl),
    SERVICE_FIELD(WebTransport, Connect),
    SERVICE_FIELD(WebTransport, OpenRequest),
    SERVICE_FIELD(WebTransport, SendRequest),
    SERVICE_FIELD(WebTransport, QueryStatus),
    SERVICE_FIELD(WebTransport, QueryDataAvailable),
    SERVICE_FIELD(WebTransport, ReadFile),
    SERVICE_FIELD(WebTransport, CloseHandle),
    SERVICE_FIELD(WebTransport, LastError),
};
static_assert(ServiceFieldsComplete<WebTransport>(kWebTransportFields));

// This record holds five entries and, like WebTransport, is listed although its type name does not
// end in Services. What decides whether a record belongs here is that its fields are filled from
// elsewhere, not what it is called.
constexpr ServiceField kSkemaImportDialogerFields[] = {
    SERVICE_FIELD(SkemaImportDialoger, UntisUge),
    SERVICE_FIELD(SkemaImportDialoger, ExtImport),
    SERVICE_FIELD(SkemaImportDialoger, TabulexImport),
    SERVICE_FIELD(SkemaImportDialoger, ExtSkema),
    SERVICE_FIELD(SkemaImportDialoger, Metode),
};
static_assert(ServiceFieldsComplete<SkemaImportDialoger>(kSkemaImportDialogerFields));

}  // namespace

// A new record needs three things: its table, the assertion under it and a row in this list. The
// assertion looks only at the table, so a forgotten row still compiles and the record is simply
// absent from what the caller walks through. The table arrays all have the element type
// ServiceField, which does not tell whose fields they hold, so check that type, text and table in
// a row belong together.
const std::vector<ServiceRecordFields>& PortableServiceRecords()
{
    // The list is built on the first call and kept until the program ends, so later calls cost no
    // new allocation. Being local to the function, it also exists in time for a caller that runs
    // while other files' globals are still being set up. The text in a row is typed by hand, and
    // renaming a type does not change it.
    static const std::vector<ServiceRecordFields> records = {
        ServiceRecordOf<StoreServices>("StoreServices", kStoreServicesFields),
        ServiceRecordOf<TallyServices>("TallyServices", kTallyServicesFields),
        ServiceRecordOf<CalcFieldServices>("CalcFieldServices", kCalcFieldServicesFields),
        ServiceRecordOf<TimetableServices>("TimetableServices", kTimetableServicesFields),
        ServiceRecordOf<SkemaServices>("SkemaServices", kSkemaServicesFields),
        ServiceRecordOf<BrikIndServices>("BrikIndServices", kBrikIndServicesFields),
        ServiceRecordOf<DifValgServices>("DifValgServices", kDifValgServicesFields),
        ServiceRecordOf<OptagetServices>("OptagetServices", kOptagetServicesFields),
        ServiceRecordOf<SletRetServices>("SletRetServices", kSletRetServicesFields),
        ServiceRecordOf<StoreEventServices>("StoreEventServices", kStoreEventServicesFields),
        ServiceRecordOf<SkemalaegServices>("SkemalaegServices", kSkemalaegServicesFields),
        ServiceRecordOf<RetTidServices>("RetTidServices", kRetTidServicesFields),
        ServiceRecordOf<SkemaTastServices>("SkemaTastServices", kSkemaTastServicesFields),
        ServiceRecordOf<PlanViewServices>("PlanViewServices", kPlanViewServicesFields),
        ServiceRecordOf<PlanningServices>("PlanningServices", kPlanningServicesFields),
        ServiceRecordOf<LayoutWindowServices>("LayoutWindowServices", kLayoutWindowServicesFields),
        ServiceRecordOf<KitWindowServices>("KitWindowServices", kKitWindowServicesFields),
        ServiceRecordOf<StaffTimeServices>("StaffTimeServices", kStaffTimeServicesFields),
        ServiceRecordOf<ShellServices>("ShellServices", kShellServicesFields),
        ServiceRecordOf<ScreenLayoutServices>("ScreenLayoutServices", kScreenLayoutServicesFields),
        ServiceRecordOf<ExchangeServices>("ExchangeServices", kExchangeServicesFields),
        ServiceRecordOf<StudentPlanServices>("StudentPlanServices", kStudentPlanServicesFields),
        ServiceRecordOf<ObjectWindowServices>("ObjectWindowServices", kObjectWindowServicesFields),
        ServiceRecordOf<WebTransport>("WebTransport", kWebTransportFields),
        ServiceRecordOf<SkemaImportDialoger>("SkemaImportDialoger", kSkemaImportDialogerFields),
    };
    // The caller gets a reference to the one shared list and may keep it while the program runs.
    // It is const, so records from other tables have to be gathered in a list of the caller's own.
    return records;
}
