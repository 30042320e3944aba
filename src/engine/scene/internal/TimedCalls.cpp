/*
 * Keeps one list of pending calls for all behaviours and runs those whose time has come. A request
 * resolves its method name at once, so a wrong name fails there and not when the call is due.
 * Cancelling leaves the entry in place with an empty target; `RunDue` erases such entries after
 * its loop, so indices hold while the called methods add or cancel.
 */
#include "engine/scene/internal/TimedCalls.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Error.h"
#include "engine/scene/FrameLoop.h"

namespace engine {
namespace {

struct TimedCall {
    Handle<Behaviour> target;  ///< Emptied to cancel, since that may happen during a run.
    const Member* method;
    double due;
    double period;

    bool Matches(const Behaviour& behaviour, std::string_view name) const {
        return target == &behaviour && (name.empty() || name == method->name);
    }
};

std::vector<TimedCall> s_calls;

}  // namespace

void TimedCalls::Add(Behaviour& target, std::string_view method, float delay, float period) {
    const Member* member = target.GetClass().FindMethod(method, 0);
    if (!member) {
        throw Error("{} has no described method {} without parameters.", target.GetClass().FullName(), method);
    }
    s_calls.push_back({&target, member, Time::PreciseNow() + delay, period});
}

void TimedCalls::Cancel(const Behaviour& target, std::string_view method) {
    for (TimedCall& call : s_calls) {
        if (call.Matches(target, method)) {
            call.target = nullptr;
        }
    }
}

bool TimedCalls::Has(const Behaviour& target, std::string_view method) {
    return std::ranges::any_of(s_calls, [&](const TimedCall& call) { return call.Matches(target, method); });
}

void TimedCalls::RunDue() {
    const double now = Time::PreciseNow() + Time::kTolerance;
    // The end is fixed beforehand, so calls added by a called method wait for the next run, even
    // with no delay.
    for (size_t index = 0, end = s_calls.size(); index < end; ++index) {
        TimedCall& call = s_calls[index];
        Behaviour* target = call.target;
        if (!target || call.due > now) {
            continue;
        }
        if (call.period > 0) {
            // Moves on to the first due time after `now`: due 1.0, period 0.5 and now 2.2 give 1.0
            // + 0.5 * (2 + 1) = 2.5.
            call.due += call.period * (std::floor((now - call.due) / call.period) + 1);
        } else {
            // Emptied before the call, so that the method can ask for itself again without this
            // entry still counting in `Has`.
            call.target = nullptr;
        }
        // Fetched before the call, as the method may add calls and so move the list from under
        // `call`.
        const Member& method = *call.method;
        Guarded(method.name, [&] { method.Invoke(target); });
    }
    std::erase_if(s_calls, [](const TimedCall& call) { return !call.target; });
}

}  // namespace engine
