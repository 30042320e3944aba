/*
 * Extrapolates the server's clock from one synchronisation: the server's time at that moment plus
 * the device time that has passed since. SetSyncServerTime stores this pair and thereby starts the
 * frame callbacks in Update. Publish puts a copy of the pair behind a mutex, and RegisteredTime
 * reads only that copy, so other threads never touch the members.
 */
#include "net/SceneServerTimesManager.h"

#include <algorithm>
#include <mutex>
#include <optional>

#include "engine/base/Error.h"

using namespace engine;

namespace {

/// Like the server's clock, it wraps at 32 bits.
uint32_t WholeMilliseconds(double seconds) {
    // The step through 64 bits matters: converting a double beyond the range of uint32_t directly
    // is undefined, while the second cast just keeps the low 32 bits.
    return static_cast<uint32_t>(static_cast<int64_t>((seconds + Time::kTolerance) * 1000));
}

}  // namespace

/// The registered clock's copy for other threads.
struct SceneServerTimesManager::Published {
    std::mutex mutex;
    std::optional<Synchronisation> sync;
};

uint32_t SceneServerTimesManager::Synchronisation::ServerTimeNow() const {
    return _SyncServerTime == 0 ? 0 : _SyncServerTime + WholeMilliseconds(Time::PreciseRealtime() - _SyncClientTime);
}

uint32_t SceneServerTimesManager::RegisteredTime() {
    Published& published = GetPublished();
    const std::lock_guard lock(published.mutex);
    if (!published.sync) {
        throw Error("There is no server clock. Place a SceneServerTimesManager in the scene.");
    }
    return published.sync->ServerTimeNow();
}

void SceneServerTimesManager::SetSyncServerTime(uint32_t time) {
    m_sync = {time, Time::PreciseRealtime()};
    _frameStart = true;
    // Rounds down to the start of a frame: 12345 with frames of 100 gives 12300.
    _frameTime = time - time % FrameLength();
    Publish(true);
}

uint32_t SceneServerTimesManager::ClientTime() const {
    return m_sync._SyncServerTime == 0 ? 0 : WholeMilliseconds(Time::PreciseRealtime());
}

uint32_t SceneServerTimesManager::GetNextFrameTime(int nextFrame) const {
    return _frameTime + static_cast<uint32_t>(nextFrame) * static_cast<uint32_t>(m_FrameTime);
}

uint32_t SceneServerTimesManager::GetNextFrameNextTime(int rearTime) const {
    const int64_t length = FrameLength();
    // With 12345 now, a rearTime of 100 and frames of 100, 12445 is rounded up to 12500. The sum
    // is signed and 64 bits wide, so that it cannot wrap and a large negative rearTime ends at 0.
    const int64_t moment = std::max<int64_t>(0, int64_t{CSTime()} + rearTime);
    return static_cast<uint32_t>((moment + length - 1) / length * length);
}

void SceneServerTimesManager::Awake() {
    RegisterInstance();
    Publish(true);
}

void SceneServerTimesManager::Update() {
    if (!_frameStart) {
        return;
    }
    const uint32_t now = CSTime();
    // Moves on by whole frames only: from 12300, with 12570 now, it adds 200 and gives 12500. The
    // callback runs once per update, so a slow update skips frame starts and a quick one repeats
    // the last.
    _frameTime += (now - _frameTime) / FrameLength() * FrameLength();
    m_OnFrameFunc.Call(_frameTime, now, m_LuaTable);
}

void SceneServerTimesManager::OnDestroy() {
    Publish(false);
}

SceneServerTimesManager::Published& SceneServerTimesManager::GetPublished() {
    static Published published;
    return published;
}

void SceneServerTimesManager::Publish(bool exists) const {
    // Without this test, the destruction of a duplicate would make RegisteredTime throw although a
    // clock exists.
    if (IsRegistered()) {
        const std::lock_guard lock(GetPublished().mutex);
        GetPublished().sync = exists ? std::optional(m_sync) : std::nullopt;
    }
}

uint32_t SceneServerTimesManager::FrameLength() const {
    // At least 1, because the callers divide by it.
    return static_cast<uint32_t>(std::max(m_FrameTime, 1));
}

void SceneServerTimesManager::Describe(ClassBuilder<SceneServerTimesManager>& type) {
    type.Property("Instance", &Instance, Scripted)
        .Property("CSTime", &SceneServerTimesManager::CSTime, Scripted)
        .Property("ClientTime", &SceneServerTimesManager::ClientTime, Scripted)
        .Field("m_FrameTime", &SceneServerTimesManager::m_FrameTime, Saved | Scripted)
        .Field("m_LuaTable", &SceneServerTimesManager::m_LuaTable, Scripted)
        .Field("m_OnFrameFunc", &SceneServerTimesManager::m_OnFrameFunc, Scripted)
        .Method("SetSyncServerTime", &SceneServerTimesManager::SetSyncServerTime, Scripted)
        .Method("GetNextFrameTime", &SceneServerTimesManager::GetNextFrameTime, Scripted)
        .Method("GetNextFrameNextTime", &SceneServerTimesManager::GetNextFrameNextTime, Scripted);
}
