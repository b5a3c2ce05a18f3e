// Opening the five student-planning windows, without the windows, on a generated enrolment group
// (bench/generated_studentgroup.h: 40 weekly slots, 40 activities, 300 students) whose
// activities and students were placed by one simulation run and saved, and on the same group
// with twice the students. The column layouts are the installation's (KarvSwt.ini). Measured,
// each stage on its own (the least of five timings): the planning window's state
// (AabnTgPlanWS: the group list, the model and its grids, the rows sorted by name), a sort by
// "Max_elevantal", the activity-students window's rows (sorted by status), the student-wishes
// window's rows (sorted by status), the overview's rows and slots, and the status window's
// lines. The goal: the doubled group takes at most 2.2x as long in all. Argument 1: the source
// folder (for the layouts).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "generated_studentgroup.h"
#include "kit/switchfield.h"
#include "store/period.h"
#include "students/elevhold.h"
#include "students/elevonsk.h"
#include "students/elevstat.h"
#include "students/elevvin.h"
#include "students/simulering.h"
#include "students/tgplan.h"
#include "students/tgplanws.h"

namespace {

constexpr int kMaalinger = 5;

// The installation's layouts, src/resources/ini/KarvSwt.ini of the source tree: from the
// source folder given (argument or KARV_SOURCE_DIR), else looked for from this file's name and
// upwards from the working folder.
bool LaesLayouts(const char* kilde)
{
    const std::string fil = __FILE__, ini = "src/resources/ini/KarvSwt.ini";
    std::vector<std::string> steder;
    if (kilde) steder.push_back(std::string(kilde) + "/" + ini);
    if (const char* k = std::getenv("KARV_SOURCE_DIR")) steder.push_back(std::string(k) + "/" + ini);
    steder.push_back(fil.substr(0, fil.rfind("bench/")) + ini);
    for (std::string op; op.size() < 12; op += "../") steder.push_back(op + ini);
    for (const std::string& sti : steder) {
        int sektion = 0;
        if (SwtReadLayoutFile(sti, &sektion) >= 0) return true;
    }
    return false;
}

struct Trin {
    const char* navn;
    double sekunder;
};

std::vector<Trin> Aabn()
{
    using Ur = std::chrono::steady_clock;
    std::vector<Trin> t;
    auto t0 = Ur::now();
    const auto maal = [&](const char* navn) {
        const auto nu = Ur::now();
        t.push_back({navn, std::chrono::duration<double>(nu - t0).count()});
        t0 = nu;
    };
    AktuelTgRec() = AktuelLaRec() = AktuelPpRec() = AktuelElevRec() = 0;
    std::unique_ptr<TgPlanWS> plan = AabnTgPlanWS();
    if (!plan) return {};
    maal("planning window (AabnTgPlanWS)");
    SwtSetSortField(kTgPlanSwtSlot, 'K', 9);
    plan->SortRetning = kTgSortFaldende;
    SortLaRaekker(*plan);
    maal("sort by Max_elevantal");
    ElevHoldWS hold;
    hold.Plan = plan.get();
    ElevHoldLaAkse(hold);
    ElevHoldRaekker(hold);
    maal("activity-students rows");
    ElevOnskWS onsk;
    onsk.Plan = plan.get();
    ElevOnskStart(onsk);
    maal("student-wishes rows");
    ElevVinWS vin;
    vin.Plan = plan.get();
    ElevVinBogstaver(vin);
    ElevVinRaekker(vin);
    ElevVinSlots(vin);
    maal("overview rows and slots");
    const std::vector<std::string> linjer = ElevStatText(plan->Model, plan->StyrY.count);
    maal("status lines");
    FreeTgPlanModel(plan->Model);
    return linjer.empty() ? std::vector<Trin>{} : t;
}

// The least time of each stage over the measurements.
std::vector<Trin> Bedste()
{
    std::vector<Trin> bedst = Aabn();
    for (int i = 1; i < kMaalinger; ++i) {
        const std::vector<Trin> t = Aabn();
        for (size_t k = 0; k < t.size() && k < bedst.size(); ++k) bedst[k].sekunder = std::min(bedst[k].sekunder, t[k].sekunder);
    }
    return bedst;
}

}  // namespace

int main(int argc, char** argv)
{
    if (SetPlanningPeriod(20240801, 20250731, 20240801) != 0) return 2;
    if (!LaesLayouts(argc > 1 ? argv[1] : nullptr)) std::printf("KarvSwt.ini not found: the default columns\n");
    double ialt[2] = {};
    for (int i = 0; i < 2; ++i) {
        const int elever = kBaseElever << i;
        const Gruppe g = Lav(elever);
        Placer(g);
        const std::vector<Trin> t = Bedste();
        if (t.empty()) return 3;
        std::printf("%dx %4d students:\n", 1 << i, elever);
        for (const Trin& s : t) {
            std::printf("  %-32s %8.3f ms\n", s.navn, 1000 * s.sekunder);
            ialt[i] += s.sekunder;
        }
        std::printf("  %-32s %8.3f ms\n", "all five windows", 1000 * ialt[i]);
    }
    std::printf("doubling ratio: %.2f (goal at most 2.2)\n", ialt[1] / ialt[0]);
    return 0;
}
