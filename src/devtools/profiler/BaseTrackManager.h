#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/object/ClassBuilder.h"

namespace MorwenKit::Profiler {

/// Drives one kind of profiling data through the profiler's phases. The queries with an error text answer true when the
/// step is complete, false with a text when it failed, and false with an empty text while it is under way. The static
/// operations work on the managers that take part in the current mode, in the registry's order. Main thread only.
class BaseTrackManager {
    BRASK_CLASS(BaseTrackManager)

public:
    virtual ~BaseTrackManager() = default;

    virtual bool IsEnabled() = 0;
    virtual void Init() = 0;
    virtual bool IsInitialized(std::string& error) = 0;
    virtual void Prepare() = 0;
    virtual bool IsPrepared(std::string& error) = 0;
    virtual void Destroy() = 0;
    virtual bool IsDestroyed(std::string& error) = 0;
    virtual bool IsRecording() = 0;

    /// One of every kind of track manager, made on first use.
    static const std::vector<std::shared_ptr<BaseTrackManager>>& All();

    static void InitAll();
    static void PrepareAll();
    static void DestroyAll();
    /// Each stops at the first manager that says false; `error` is what the last one asked wrote.
    static bool IsAllInitialized(std::string& error);
    static bool IsAllPrepared(std::string& error);
    static bool IsAllDestroyed(std::string& error);
    /// True also when none takes part.
    static bool IsAllRecording();
};

/// Profiles the game's Lua through the native plug-in's Lua and picture channels, in mode `Lua` only. It keeps no
/// state: each phase is read back from the plug-in.
class LuaTrackManager : public BaseTrackManager {
    BRASK_CLASS(LuaTrackManager, BaseTrackManager)

public:
    static constexpr std::string_view kInitFailed = "lua framework init failed!";

    bool IsEnabled() override;
    void Init() override;
    bool IsInitialized(std::string& error) override;
    void Prepare() override;
    bool IsPrepared(std::string& error) override;
    void Destroy() override;
    bool IsDestroyed(std::string& error) override;
    bool IsRecording() override;
};

}  // namespace MorwenKit::Profiler
