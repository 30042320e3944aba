#pragma once

#include <cstdint>

#include "core/lifetime/PlacedManager.h"
#include "engine/script/LuaTable.h"

/// The client's view of the game server's clock, in milliseconds, cut into logic frames. Lua gives it the server's time
/// once, and is then called in every frame.
class SceneServerTimesManager : public PlacedManager<SceneServerTimesManager> {
    BRASK_CLASS(SceneServerTimesManager, engine::Behaviour)

public:
    /// The registered clock's `CSTime`, for any thread. Throws while there is no clock.
    static uint32_t RegisteredTime();

    void SetSyncServerTime(uint32_t time);

    /// The server's time, and this device's since start-up. Both are 0 before the first synchronisation.
    uint32_t CSTime() const { return m_sync.ServerTimeNow(); }
    uint32_t ClientTime() const;

    /// The start of the logic frame that lies this many ahead.
    uint32_t GetNextFrameTime(int nextFrame) const;
    /// The first start of a logic frame at or after this many milliseconds from now.
    uint32_t GetNextFrameNextTime(int rearTime) const;

    int m_FrameTime = 100;
    engine::LuaTable m_LuaTable;
    /// Gets the start of the current logic frame, the server's time and `m_LuaTable`.
    engine::LuaFunction m_OnFrameFunc;

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    struct Synchronisation {
        uint32_t _SyncServerTime = 0;  ///< 0 for none.
        double _SyncClientTime = 0;    ///< Seconds since start-up.

        uint32_t ServerTimeNow() const;
    };
    struct Published;

    static Published& GetPublished();
    void Publish(bool exists) const;
    uint32_t FrameLength() const;

    Synchronisation m_sync;
    bool _frameStart = false;
    uint32_t _frameTime = 0;
};
