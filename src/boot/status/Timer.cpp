/*
 * Runs clocks that write themselves into text elements. InitData fills a timer and enters it in
 * the TimerManager under its instance id; from then on each Update of the manager calls
 * UpdateTimeCount, which spends the delay, then lowers LeftTime and writes the text. LeftTime
 * falls for both timer types, and CurTime turns it into elapsed time where a clock counts up. A
 * timer leaves the manager when it is destroyed or when a return to focus finds its time used up.
 */
#include "boot/status/Timer.h"

#include <cmath>

#include "engine/canvas/graphics/TextGraphic.h"
#include "engine/script/LuaFunction.h"
#include "platform/Global.h"

using namespace engine;

namespace BraskClient {
namespace {

constexpr double kEndless = 100'000;
constexpr int kTextAfterTime = 2;

// The property reads as an empty function and ignores what is written, so scripts may set it, but
// nothing is called when a timer ends.
void DescribeInertCallback(ClassBuilder<Timer>& type, const char* name) {
    type.ExtensionProperty(name, +[](Timer&) { return LuaFunction(); }, +[](Timer&, const LuaFunction&) {}, Scripted);
}

}  // namespace

std::string Timer::Format(double seconds, ShowType showType) {
    seconds = seconds > 0 ? seconds : 0;
    double hours = std::floor(seconds / 3600);
    double minutes = std::floor(std::fmod(seconds, 3600) / 60);
    // Rounding can give 60, which must carry: 119.7 becomes 1 minute and 60 seconds, then "02:00".
    // The seconds form returns before the carry, so 59.7 gives "60".
    double rest = std::nearbyint(std::fmod(seconds, 60));
    if (showType == ShowType::Seconds) {
        return ToText(rest);
    }
    if (rest == 60) {
        rest = 0;
        ++minutes;
    }
    if (showType == ShowType::Minutes) {
        return engine::Format("{0:00}:{1:00}", minutes, rest);
    }
    if (showType != ShowType::Hours) {
        Debugger::Log(Concat("The showtype not define", showType));
        return "";
    }
    // The carry can run on: 3599.7 becomes 59 minutes and 60 seconds, then 60 minutes, then
    // "01:00:00".
    if (minutes == 60) {
        minutes = 0;
        ++hours;
    }
    return engine::Format("{0:00}:{1:00}:{2:00}", hours, minutes, rest);
}

void Timer::InitData(Handle<TextGraphic> label, TimerType timerType, double totalTime, double delay,
                     ShowType showType) {
    text = label;
    m_timerType = timerType;
    LeftTime = TotalTime = totalTime != 0 ? totalTime : kEndless;
    Delay = delay;
    m_showType = showType;
    m_IsFinish = false;
    // A second call for the same timer replaces its entry, as the key is the same. A timer that
    // was dropped when its time ran out is stepped again this way.
    if (TimerManager* manager = TimerManager::Instance()) {
        manager->InsertTimer(Key(), this);
    }
}

void Timer::InitDataWithStr(Handle<TextGraphic> label, std::string pattern, TimerType timerType, double totalTime,
                            double delay, ShowType showType) {
    format = std::move(pattern);
    InitData(label, timerType, totalTime, delay, showType);
}

void Timer::UpdateTimeCount(bool) {
    if (m_IsStop) {
        return;
    }
    // The step that uses up the delay still returns, so counting starts with the next one.
    if (Delay > 0) {
        Delay -= Time::DeltaTime();
        return;
    }
    FindText();
    // Without a text the clock stands still, since LeftTime is lowered only below.
    if (!text || m_IsFinish) {
        return;
    }
    LeftTime -= Time::DeltaTime();
    m_IsFinish = LeftTime <= 0;
    DisplayTimer = CurTime();
    text->SetText(DisplayText());
}

void Timer::FindText() {
    if (const Handle<GameObject> holder = text ? nullptr : BraskEngine::Global::Control("GoTimeCD", GetGameObject())) {
        holder->SetActive(true);
        text = holder->GetComponentInChildren<TextGraphic>();
    }
}

std::string Timer::DisplayText() const {
    if (exText.empty()) {
        const std::string time = Format(DisplayTimer, m_showType);
        return format.empty() ? time : engine::Format(format, time);
    }
    // Fractions are cut here before Format can round them: 9.7 shows 9 with an extra text and 10
    // without.
    const std::string time = Format(std::trunc(DisplayTimer), m_showType);
    return exType == kTextAfterTime ? time + exText : exText + time;
}

void Timer::OnDestroy() {
    if (TimerManager* manager = TimerManager::Instance()) {
        manager->RemoveTimer(Key());
    }
}

template <class Step>
void TimerManager::StepAll(Step step) {
    // A step may wake objects that start timers of their own, so the keys are noted first.
    m_listKey.clear();
    for (const auto& [key, timer] : m_dicTimers) {
        m_listKey.push_back(key);
    }
    for (const std::string& key : m_listKey) {
        const Handle<Timer> timer = m_dicTimers.GetOr(key);
        // A timer removed by an earlier step of this pass is no longer found, and removing its key
        // again does no harm.
        if (!timer || !step(*timer)) {
            RemoveTimer(key);
        }
    }
}

void TimerManager::Update() {
    StepAll([](Timer& timer) {
        timer.UpdateTimeCount(false);
        return true;
    });
}

void TimerManager::OnApplicationFocus(bool focused) {
    if (!focused) {
        StartBackgroundTime = Time::RealtimeSinceStartup();
        return;
    }
    // The time away comes off in one go: 30 seconds away with 20 left gives -10. UpdateTimeCount
    // runs before the false result drops the timer, so a running clock with a text still shows its
    // end.
    StepAll([away = Time::RealtimeSinceStartup() - StartBackgroundTime](Timer& timer) {
        timer.LeftTime -= away;
        timer.UpdateTimeCount(true);
        return timer.LeftTime > 0;
    });
}

void Timer::Describe(ClassBuilder<Timer>& type) {
    BRASK_ENUM(TimerType, Count, CountDown);
    BRASK_ENUM(ShowType, Seconds, Minutes, Hours);
    DescribeInertCallback(type, "callBack");
    DescribeInertCallback(type, "callBack2");
    type.Field("TimerType", &Timer::m_timerType, Saved | Scripted)
        .Field("ShowType", &Timer::m_showType, Saved | Scripted)
        .Field("text", &Timer::text, Saved | Scripted)
        .Field("format", &Timer::format, Saved | Scripted)
        .Field("exText", &Timer::exText, Saved | Scripted)
        .Field("exType", &Timer::exType, Saved | Scripted)
        .Field("TotalTime", &Timer::TotalTime, Scripted)
        .Field("LeftTime", &Timer::LeftTime, Scripted)
        .Field("Delay", &Timer::Delay, Scripted)
        .Field("DisplayTimer", &Timer::DisplayTimer, Scripted)
        .Field("m_IsFinish", &Timer::m_IsFinish, Scripted)
        .Field("sweepTime", &Timer::sweepTime, Scripted)
        .Field("luaTime", &Timer::luaTime, Scripted)
        .Field("isNum", &Timer::isNum, Scripted)
        .Method("Format", &Timer::Format, Scripted)
        .Method("InitData", &Timer::InitData, Scripted)
        .Method("InitDataWithStr", &Timer::InitDataWithStr, Scripted)
        .Method("CurTime", &Timer::CurTime, Scripted)
        .Method("IsFinish", &Timer::IsFinish, Scripted)
        .Method("SetStop", &Timer::SetStop, Scripted)
        .Method("UpdateTimeCount", &Timer::UpdateTimeCount, Scripted)
        // Scripts still call these two, which have no effect.
        .Extension(
            "Update", +[](Timer&) {}, Scripted)
        .Extension("SetCheckTime", +[](Timer&, float, const LuaFunction&) {}, Scripted);
}

void TimerManager::Describe(ClassBuilder<TimerManager>& type) {
    type.Property("Instance", &Instance, Scripted)
        .Method("InsertTimer", &TimerManager::InsertTimer, Scripted)
        .Method("RemoveTimer", &TimerManager::RemoveTimer, Scripted);
}

}  // namespace BraskClient
