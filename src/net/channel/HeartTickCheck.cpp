/*
 * Measures the time since the last message in each frame and calls the reconnect script once it
 * exceeds the limit. It starts switched off; the channel manager enables it and resets it when
 * messages arrive.
 */
#include "net/channel/HeartTickCheck.h"

#include "lua/LuaScriptMgr.h"
#include "net/NetworkManager.h"

using namespace BraskClient;
using namespace engine;

namespace {

constexpr float kGraceSeconds = 5;

}  // namespace

float HeartTickCheck::ReceiveTimeout() {
    // A rate of 40 gives 45 seconds. The game server's rate applies to the watchdogs of both
    // channels.
    return static_cast<float>(Net::NetworkManager::HeartPongRate) + kGraceSeconds;
}

void HeartTickCheck::SetEnable(bool flag) {
    _isEnable = flag;
    ResetTime();
}

void HeartTickCheck::ResetTime() {
    _lastReceiveTime = Time::PreciseRealtime();
    _receiveDelta = 0;
}

void HeartTickCheck::Update() {
    const LuaScriptMgr* host = LuaScriptMgr::Instance();
    if (!_isEnable || _isPause || !host || Time::PreciseRealtime() - _lastReceiveTime <= ReceiveTimeout()) {
        return;
    }
    // First, so that a failing script is not called again in every frame.
    ResetTime();
    Debugger::LogError("Heart Tick Check Net ,do reconnect ");
    host->CallLuaFunction("ReconnectManager", "startStatic");
}

void HeartTickCheck::OnApplicationPause(bool paused) {
    _isPause = paused;
    if (paused) {
        _receiveDelta = Time::PreciseRealtime() - _lastReceiveTime;
    } else {
        // Restores the wait: after 30 of 45 seconds before the pause, 15 remain on resuming.
        _lastReceiveTime = Time::PreciseRealtime() - _receiveDelta;
    }
}

void HeartTickCheck::Describe(ClassBuilder<HeartTickCheck>&) {}
