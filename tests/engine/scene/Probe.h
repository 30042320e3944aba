#pragma once

#include <functional>
#include <string>

#include "engine/base/OrderedMap.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/FrameLoop.h"
#include "tests/engine/scene/support/FreshScene.h"

namespace test {

/// Notes each callback as "name.Callback ", and lets the test act from inside it.
class Probe : public engine::Behaviour {
    BRASK_CLASS(Probe, engine::Behaviour)

public:
    struct Link {
        BRASK_RECORD(Link)

        engine::Handle<engine::Object> target;
        std::vector<Link> more;
    };

    static engine::Handle<Probe> Create(std::string name, engine::Handle<Probe> parent = {});
    static std::string TakeCalls() { return std::exchange(s_calls, {}); }

    static inline std::function<void(Probe& probe, std::string_view callback)> s_during;

    void Note(std::string_view callback);

    std::vector<Link> links;
    engine::OrderedMap<std::string, engine::Handle<Probe>> byName;
    int unsaved = 0;

protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Tick() { Note("Tick"); }

    static inline std::string s_calls;
};

/// A fresh scene whose probes start without notes or a hook. The hook goes first when it ends, as what the hook
/// captured may be gone by then.
class FreshProbes : public FreshScene {
public:
    FreshProbes() { Reset(); }
    ~FreshProbes() { Reset(); }

private:
    static void Reset() {
        Probe::s_during = nullptr;
        Probe::TakeCalls();
    }
};

/// Runs frames that are too short for a fixed step to fall into the first nineteen.
inline void RunShortFrames(int count = 1) {
    for (int frame = 0; frame < count; ++frame) {
        engine::FrameLoop::RunFrame(0.001);
    }
}

}  // namespace test
