#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/scene/Behaviour.h"
#include "net/logs/LogUpload.h"

namespace BraskClient {

/// What a send shows on the log viewer.
class ILogSendView {
public:
    /// Shows the slider, from 0 to 1, and its text.
    virtual void ShowSendProgress(float progress, std::string_view text) = 0;
    virtual void ShowSendTips(std::string_view text) = 0;
    /// Hides the slider and the tips.
    virtual void HideSendStatus() = 0;

protected:
    ~ILogSendView() = default;
};

/// Sends a log file from the log viewer, piece by piece. New log lines wait in memory meanwhile.
class LogSendHelper : public engine::Behaviour {
    BRASK_CLASS(LogSendHelper, engine::Behaviour)

public:
    /// `ui` implements `ILogSendView`. A call during a send is ignored.
    void SendLog(std::string path, engine::Handle<engine::Component> ui);

    std::string url = LogUpload::PrimaryUrl();
    std::string url2 = LogUpload::SecondUrl();

protected:
    void Update() override;

private:
    engine::Routine Send();
    engine::Routine DelayTimer();
    void ShowProgress() const;
    std::string ResultOf(const LogUpload& upload) const;
    ILogSendView* View() const;

    engine::Handle<engine::Component> m_ui;
    std::string m_path;
    std::string m_name;
    std::string showSize;
    int64_t length = 0;
    int64_t index = 0;  ///< The bytes sent so far.
    engine::RoutineHandle m_sending;
};

}  // namespace BraskClient
