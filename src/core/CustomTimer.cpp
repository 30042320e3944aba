/*
 * Measures time against a limit in milliseconds, so that a loop can stop when its share is spent.
 * Reset starts the clock and drops any remainder set by SetOtherTime, which therefore has to come
 * after it; TimeOut then compares. Three shared timers serve C++ through references and scripts
 * through replaceable properties.
 */
#include "core/CustomTimer.h"

#include <algorithm>

#include "engine/base/Error.h"

using namespace engine;

namespace BraskEngine {
namespace {

auto s_sharedTimer = std::make_shared<CustomTimer>(10);
auto s_netTimer = std::make_shared<CustomTimer>(1000, 10);
auto s_maxTimer = std::make_shared<CustomTimer>(2000);

// The timer is a template argument, so the lambdas capture nothing and the plus sign can turn them
// into plain function pointers.
template <std::shared_ptr<CustomTimer>& timer>
void DescribeShared(ClassBuilder<CustomTimer>& type, const char* name) {
    const auto replace = +[](std::shared_ptr<CustomTimer> replacement) {
        if (!replacement) {
            throw Error("A shared timer cannot be nil.");
        }
        timer = std::move(replacement);
    };
    type.Property(name, +[] { return timer; }, replace, Scripted);
}

}  // namespace

// Fetch it anew rather than keep the reference: a script may replace the timer, and the old one
// goes with its last owner.
CustomTimer& CustomTimer::SharedTimer() {
    return *s_sharedTimer;
}

CustomTimer& CustomTimer::NetTimer() {
    return *s_netTimer;
}

CustomTimer& CustomTimer::MaxTimer() {
    return *s_maxTimer;
}

void CustomTimer::Reset() {
    m_caculeSeconds = 0;
    m_hasStarted = true;
    m_sw.Restart();
}

// Dispatch asks after every batch of messages. Far from the limit, the coarse clock answers for a fraction of the
// precise one's cost; the precise one still has its say now and then, should the coarse one ever fall behind.
bool CustomTimer::TimeOut() const {
    const uint32_t limit = m_caculeSeconds != 0 ? m_caculeSeconds : m_milliSeconds;
    // The coarse clock can only answer no; a yes is left to the precise one, and exactly at the
    // limit is not yet out.
    if (m_hasStarted && ++m_coarseAnswers < kMostCoarseAnswers && m_sw.SecondsAtMost() * 1000 < limit) {
        return false;
    }
    m_coarseAnswers = 0;
    return GetTime() > limit;
}

void CustomTimer::SetLimitTwoTime(uint32_t limit, uint32_t minimum) {
    m_milliSeconds = limit;
    m_minSeconds = minimum;
}

void CustomTimer::SetOtherTime(uint32_t used) {
    // The signed cast turns an overrun into a negative number instead of a huge one. After
    // SetLimitTwoTime(1000, 10), 400 used leaves 600, while 1200 used gives -200 and so the
    // minimum, 10.
    const auto left = static_cast<int32_t>(m_milliSeconds - used);
    m_caculeSeconds = static_cast<uint32_t>(std::max<int64_t>(left, m_minSeconds));
}

void CustomTimer::Describe(ClassBuilder<CustomTimer>& type) {
    DescribeShared<s_sharedTimer>(type, "SharedTimer");
    DescribeShared<s_netTimer>(type, "NetTimer");
    DescribeShared<s_maxTimer>(type, "MaxTimer");
    type.Constructor<uint32_t>()
        .Method("Reset", &CustomTimer::Reset, Scripted)
        .Method("SetLimitTime", &CustomTimer::SetLimitTime, Scripted)
        .Method("SetLimitTwoTime", &CustomTimer::SetLimitTwoTime, Scripted)
        .Method("GetTime", &CustomTimer::GetTime, Scripted)
        .Method("TimeOut", &CustomTimer::TimeOut, Scripted);
}

}  // namespace BraskEngine
