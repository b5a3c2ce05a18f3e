// The shares of the activities of one event: an event can name several activities at once
// (a lesson taught to two teams together). Each activity's share of the event's hours is its
// number of students on the event's day over the total, and the activity with the most
// students (the later one on a tie) takes the rounding remainder, so that the shares add up
// to one. An activity whose name begins with '+' takes no part: it counts in no total and
// gets no share while the total is above 0.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

struct AVS;

// The number of activity rows of the event that row `row` of the week column's table
// belongs to (counted from its head); 0 when there is no such row.
int EventGroupSize(uint32_t row, int ugeKol);
// Students of an activity on a weekday (1-7) of the week column; 0 outside the table, the
// planning period or the week.
uint32_t AktiDayValue(uint32_t akti, int ugeKol, int ugedag);
// The sum of AktiDayValue over the event's (the AVS's) activities that are not '+'
// activities, on the event's weekday.
uint32_t EventGroupDayValue(uint32_t row, int ugeKol);
uint32_t AVSDayValue(int ugeKol, const AVS& avs);
// The main activity of the event (0 when the total is 0, and the remainder is then left as
// it was): the one with the most students, the later on a tie; the remainder is what the
// shares miss of 1, to two decimals.
uint32_t MainActivityOfGroup(uint32_t row, int ugeKol, double* rest);
uint32_t MainActivityOfAVS(int ugeKol, const AVS& avs, double* rest);
// The share of one activity: 1 / n (n 0 taken as 1) when the total is 0, else its students
// over the total, plus the remainder for the main activity.
double EventShare(int n, int ugeKol, uint32_t akti, uint32_t total, uint32_t mainAkti,
                  double rest, int ugedag);
// Every activity row of the event of `row` (from its head, in row order) with its share, as
// EventShare gives it with the group's size, total and main activity on the head's weekday;
// reads the rows and the students once. Empty when there is no such event.
std::vector<std::pair<uint32_t, double>> EventActivityShares(uint32_t row, int ugeKol);
// The activity rows of one event read once (from its head, in row order) with their students on
// the head's weekday: what EventGroupSize, EventGroupDayValue and MainActivityOfGroup answer,
// and each activity's EventShare, without reading the rows or the students again. The first
// kVaerdier activities keep their values; one beyond them is asked again when its share is.
struct EventGroup {
    static constexpr int kVaerdier = 16;
    int Antal = 0;          // EventGroupSize
    uint8_t Dag = 0;        // the head's weekday
    int UgeKol = 0;
    uint32_t Total = 0;     // EventGroupDayValue
    uint32_t Main = 0;      // MainActivityOfGroup
    double Rest = 0.0;      // its remainder (0 when the total is 0)
    uint32_t Akti[kVaerdier] = {};
    uint32_t Vaerdi[kVaerdier] = {};   // students; 0 for a '+' activity
    bool Plus[kVaerdier] = {};
    // EventShare(Antal, UgeKol, akti, Total, Main, Rest, ugedag).
    double Share(uint32_t akti, int ugedag) const;
};
// Reads the event of `row` into *g; false (and *g empty) when there is no such event.
bool LaesEventGroup(uint32_t row, int ugeKol, EventGroup* g);
// Sets *g from the event's n activities at hand (in row order), the students of each (vaerdi)
// and whether it is a '+' activity (plus[i] 1), on the head's weekday dag of week column ugeKol.
void FyldEventGroup(EventGroup* g, int ugeKol, uint8_t dag, int n, const uint32_t* akti, const uint32_t* vaerdi,
                    const uint8_t* plus);
// Whether the activity's name begins with '+'.
bool AktiErPlus(uint32_t akti);
// AktiDayValue of the activities of one week column and weekday, with the day and the activity
// count looked up once for all of them.
class AktiDagVaerdier {
public:
    AktiDagVaerdier(int ugeKol, int ugedag);
    uint32_t operator()(uint32_t akti) const
    {
        if (akti == 0 || !aktiDag_ || dag_ < 0 || akti >= aktiAntal_) return 0;
        return aktiDag_(akti, uint32_t(dag_));
    }

private:
    uint32_t (*aktiDag_)(uint32_t, uint32_t);
    int32_t dag_;
    uint32_t aktiAntal_;
};
// a / b (0 for b = 0).
double ShareOf(uint32_t a, uint32_t b);
// The remainder: 0 when the sum is exactly 1, else 1 - sum to two decimals (halves away from
// zero).
void RemainingShare(double* rest, double sum);
