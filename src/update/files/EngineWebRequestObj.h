#pragma once

#include <memory>

#include "engine/scene/Routine.h"
#include "update/files/UpdateRequest.h"

namespace engine {
class WebRequest;
}

/// A download through the engine's web request. The more often its file has failed, the longer it waits for an answer;
/// from the sixth attempt on it goes through memory. It is held by `std::shared_ptr`, and once begun it runs to its end
/// even if nobody holds it. Main thread only.
class EngineWebRequestObj : public UpdateRequest, public std::enable_shared_from_this<EngineWebRequestObj> {
public:
    /// The slowest speed that later requests put up with, in bytes a second.
    static inline float netSpeed = 100;

    /// `tryCount` is the number of failures so far.
    EngineWebRequestObj(std::string path, std::string url, int preSize, int totleSize, std::string data, int tryCount);

    void BeginRequest(ProgressHandler cb, FinishHandler cb_finish);
    /// Ends it and reports. With `checkState`, one that is complete is left alone.
    void ToFinishSate(bool checkState);
    /// Ends it without a report.
    void AbortThread();

    bool HasResponse() const;
    /// Seconds for the whole request; 0 means no limit.
    int Timeout() const;

private:
    engine::Routine BeginToLoad();
    engine::Routine BeginToLoad2();
    std::shared_ptr<engine::WebRequest> NewRequest();
    void RunLocalDownLoad(std::string_view body);
    void FailWith(const engine::WebRequest& request);
    void LogEnd(std::string_view step) const;
    void DisposeSelf();

    const int m_tryCount;
    std::shared_ptr<engine::WebRequest> m_request;
    BraskClient::ExceptionType m_eException = BraskClient::ExceptionType::None;
    engine::RoutineHandle currentRoutine;
};
