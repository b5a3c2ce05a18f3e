// The field tables of the Windows side's service records and the wiring report.
#include "shell/ui/wiring_ui.h"

#include "kit/ui/workwnd.h"
#include "timetable/ui/brikdele.h"

#include "platform/files.h"
#include "shell/wiring.h"

namespace {

// One row per service of the record; a row's name becomes the part after the dot in the report.
constexpr ServiceField kKitControlServicesFields[] = {
    SERVICE_FIELD(KitControlServices, CreateDummyButton),
    SERVICE_FIELD(KitControlServices, CreateNyButton),
    SERVICE_FIELD(KitControlServices, CreateKarvTB),
    SERVICE_FIELD(KitControlServices, KarvTBResize),
    SERVICE_FIELD(KitControlServices, CreateStatusStrip),
    SERVICE_FIELD(KitControlServices, CreateGroup),
    SERVICE_FIELD(KitControlServices, GroupNameWidth),
    SERVICE_FIELD(KitControlServices, CreateRing),
    SERVICE_FIELD(KitControlServices, RingeTabWidth),
    SERVICE_FIELD(KitControlServices, DesktopArea),
};
// The build stops here when ServiceFieldsComplete rejects the table, so a change to the record
// type has to be followed in the rows above.
static_assert(ServiceFieldsComplete<KitControlServices>(kKitControlServicesFields));

constexpr ServiceField kBrikIndDeleFields[] = {
    SERVICE_FIELD(BrikIndDele, OpretSkema),
    SERVICE_FIELD(BrikIndDele, SkemaBredde),
    SERVICE_FIELD(BrikIndDele, SkemaCursorMinut),
    SERVICE_FIELD(BrikIndDele, OpretPanel),
    SERVICE_FIELD(BrikIndDele, OpretListe),
};
static_assert(ServiceFieldsComplete<BrikIndDele>(kBrikIndDeleFields));

}  // namespace

// Starts from the portable records and appends those of the Windows side. A new Windows record
// needs its own field table above and an entry in this list, or the report leaves it out.
std::vector<ServiceRecordFields> AllServiceRecords()
{
    std::vector<ServiceRecordFields> records = PortableServiceRecords();
    for (const ServiceRecordFields& r : {
        ServiceRecordOf<KitControlServices>("KitControlServices", kKitControlServicesFields),
        ServiceRecordOf<BrikIndDele>("BrikIndDele", kBrikIndDeleFields),
         })
        records.push_back(r);
    return records;
}

bool SkrivWiringReport(const std::string& path)
{
    // The whole text is built in memory and written in one call, so the result of that call is the
    // result of the report.
    std::string text;
    for (const ServiceRecordFields& r : AllServiceRecords()) {
        // Fetched once per record, so its fields are all tested on the same installed record. A
        // set CreateRing gives the line "KitControlServices.CreateRing 1".
        const void* rec = r.current();
        for (size_t i = 0; i < r.count; ++i)
            text += std::string(r.record) + "." + r.fields[i].name + (ServiceFieldSet(rec, r.fields[i]) ? " 1\n" : " 0\n");
    }
    return SkrivWholeFile(path, text.data(), text.size());
}
