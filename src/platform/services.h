// Services between subsystems.
//
// A subsystem that calls another one without being built on it calls through that
// subsystem's service record: a plain struct of function pointers, one per service, declared
// in the lowest layer that calls it (the records the store calls are the store's:
// store/services.h, store/services_timetable.h ...), defined by the subsystem that gives it. A
// null field means the service is not there; the caller then does without it, as its comment
// says. Each record type has one current record, read with Services<Rec>(). It starts as the
// record's standard (Rec::kStandard: what the declaring layer's portable code gives by itself)
// and is replaced for a while by a ServiceScope, which puts the previous record back when it
// ends, just as SetFrontEnd returns the front end it replaced. A record declared below the
// subsystem that serves it has an empty standard: that subsystem's portable code installs its
// own standard record in a scope (timetable/services.h: TimetableStandardServices ...), which
// every program does at its start (shell/standardservices.h), so that no layer links one above
// it. The Windows program installs the
// services of its windows in scopes that last the run; a test installs what it needs in a
// scope of the test, so nothing it installs outlives it.
#pragma once

#include <atomic>
#include <cstdlib>
#include <type_traits>
#include <utility>

namespace services_detail {
template <class Rec>
inline std::atomic<const Rec*> gCurrent{&Rec::kStandard};
}  // namespace services_detail

// The current record of a kind.
template <class Rec>
inline const Rec& Services()
{
    return *services_detail::gCurrent<Rec>.load(std::memory_order_acquire);
}

// Installs a record for the scope's lifetime: a copy of the one given, or the current record
// changed by a function (ServiceScope<X> s([](X& x) { x.Field = Fake; });). Scopes end in the
// reverse order of their start.
template <class Rec>
class ServiceScope {
public:
    explicit ServiceScope(const Rec& rec) : rec_(rec), prev_(Install(&rec_)) {}
    template <class Change, class = std::enable_if_t<std::is_invocable_v<Change, Rec&>>>
    explicit ServiceScope(Change&& change) : rec_(Changed(std::forward<Change>(change))), prev_(Install(&rec_))
    {
    }
    // A scope that ends while a later one is still installed would leave a record installed
    // that no longer exists: the program stops there instead.
    ~ServiceScope()
    {
        const Rec* self = &rec_;
        if (!services_detail::gCurrent<Rec>.compare_exchange_strong(self, prev_, std::memory_order_acq_rel))
            std::abort();
    }
    ServiceScope(const ServiceScope&) = delete;
    ServiceScope& operator=(const ServiceScope&) = delete;

private:
    template <class Change>
    static Rec Changed(Change&& change)
    {
        Rec rec = Services<Rec>();
        change(rec);
        return rec;
    }
    static const Rec* Install(const Rec* rec)
    {
        return services_detail::gCurrent<Rec>.exchange(rec, std::memory_order_acq_rel);
    }

    const Rec rec_;
    const Rec* prev_;
};
