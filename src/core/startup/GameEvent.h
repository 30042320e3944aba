#pragma once

#include <string>
#include <string_view>

#include "engine/base/OrderedMap.h"
#include "engine/scene/Routine.h"

/// Records the start-up's progress as a report of fixed fields, and posts single steps to the event receiver.
/// It reads the settings "gameEvent.url", "gameEvent.gameId" and "gameEvent.md5Key". Main thread only.
class GameEvent {
    BRASK_CLASS(GameEvent)

public:
    using Fields = engine::OrderedMap<std::string, std::string>;

    /// Log types: a step of the start-up, and an error whose message is the step's text.
    static constexpr int kProgress = 1;
    static constexpr int kError = 8;

    static GameEvent& Instance();

    /// The event record, and the report of the last step.
    static inline Fields GameLog;
    static inline Fields GameLog1;

    void InitLogDic();
    void SetKey(const std::string& key, std::string_view value);
    void SetStep(std::string_view step, int logType);
    /// `SetStep`, with failures logged.
    void SendGameEvent(std::string_view step, int logType = kProgress);
    void SendGENexoraStep(std::string_view step) { SetKey("step", step); }
    /// Each value, followed by "|".
    std::string LogString(const Fields& log) const;

    /// Posts one signed step, in up to three attempts.
    static engine::Routine SendGE(std::string step);

    const std::string& DeviceModel();
    const std::string& DeviceID();

private:
    std::string m_DeviceModel;
    std::string m_DeviceID;
};
