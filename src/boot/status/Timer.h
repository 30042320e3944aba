#pragma once

#include <string>

#include "core/lifetime/PlacedManager.h"
#include "engine/base/OrderedMap.h"

namespace engine {
class TextGraphic;
}

namespace BraskClient {

enum class TimerType { Count = 1, CountDown = 2 };
enum class ShowType { Seconds = 1, Minutes = 2, Hours = 3 };

/// A running clock in a text element. Scripts set it up and read it; the `TimerManager` steps it.
class Timer : public engine::Behaviour {
    BRASK_CLASS(Timer, engine::Behaviour)

public:
    /// "7", "02:07" or "01:02:07". Each form leaves out the larger units.
    static std::string Format(double seconds, ShowType showType);

    /// A total of 0 makes a clock that all but never ends.
    void InitData(engine::Handle<engine::TextGraphic> label, TimerType timerType, double totalTime, double delay,
                  ShowType showType);
    /// `pattern` has "{0}" for the time.
    void InitDataWithStr(engine::Handle<engine::TextGraphic> label, std::string pattern, TimerType timerType,
                         double totalTime, double delay, ShowType showType);

    double CurTime() const { return m_timerType == TimerType::Count ? TotalTime - LeftTime : LeftTime; }
    bool IsFinish() const { return m_IsFinish; }
    void SetStop(bool stop) { m_IsStop = stop; }
    void UpdateTimeCount(bool isBack);

    double LeftTime = 0;

protected:
    void OnDestroy() override;

private:
    std::string Key() const { return std::to_string(InstanceId()); }
    void FindText();
    std::string DisplayText() const;

    engine::Handle<engine::TextGraphic> text;
    std::string format;
    std::string exText;
    int exType = 0;  ///< With 2, `exText` follows the time.
    TimerType m_timerType = TimerType::Count;
    ShowType m_showType = ShowType::Seconds;
    double TotalTime = 0;
    double Delay = 0;
    double DisplayTimer = 0;
    bool m_IsFinish = false;
    bool m_IsStop = false;

    // Held for the scripts.
    float sweepTime = 0;
    double luaTime = 0;
    bool isNum = false;
};

/// Steps all timers, and makes up for the time that the application spent without the focus.
class TimerManager : public PlacedManager<TimerManager> {
    BRASK_CLASS(TimerManager, engine::Behaviour)

public:
    void InsertTimer(const std::string& key, engine::Handle<Timer> timer) { m_dicTimers[key] = timer; }
    void RemoveTimer(const std::string& key) { m_dicTimers.erase(key); }

protected:
    void Awake() override { RegisterInstance(); }
    void Update() override;
    void OnApplicationFocus(bool focused) override;

private:
    /// Drops the timers that have died, and those for which `step` returns false.
    template <class Step>
    void StepAll(Step step);

    engine::OrderedMap<std::string, engine::Handle<Timer>> m_dicTimers;
    std::vector<std::string> m_listKey;
    float StartBackgroundTime = 0;
};

}  // namespace BraskClient
