#pragma once

#include "engine/scene/Behaviour.h"

/// A channel's watchdog: it asks the scripts to reconnect whenever nothing has arrived for `ReceiveTimeout` seconds.
/// Time in the background does not count.
class HeartTickCheck : public engine::Behaviour {
    BRASK_CLASS(HeartTickCheck, engine::Behaviour)

public:
    static float ReceiveTimeout();

    /// Also starts the wait anew.
    void SetEnable(bool flag);
    void StopCheck() { _isEnable = false; }
    /// A message has arrived.
    void ResetTime();

protected:
    void Update() override;
    void OnApplicationPause(bool paused) override;

private:
    double _lastReceiveTime = 0;
    double _receiveDelta = 0;  ///< How long the wait had lasted when the application paused.
    bool _isEnable = false;
    bool _isPause = false;
};
