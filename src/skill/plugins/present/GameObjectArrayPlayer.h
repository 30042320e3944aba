#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/object/Delegate.h"
#include "engine/scene/Behaviour.h"

class GameObjectActivityWatch;

/// Something that plays effect objects one after the other.
class IGameObjectPlayer : public engine::Behaviour {
    BRASK_CLASS(IGameObjectPlayer, engine::Behaviour)

public:
    virtual bool Stopped() const { return true; }
    virtual std::string PlayingName() const { return {}; }
};

/// Plays the effect objects of a list of template paths in turn, each until it has gone quiet for half a second or
/// 10 s have passed. Each entry's instance comes from the object template pool under the entry's path; an entry
/// whose template the pool does not hold is skipped. A finished instance is destroyed, or kept with
/// `_keepFinishedGoes`.
class GameObjectArrayPlayer : public IGameObjectPlayer {
    BRASK_CLASS(GameObjectArrayPlayer, IGameObjectPlayer)

public:
    /// Told of each instance as it starts, with true: the owner may place it and restart its clocks.
    using SpawnCb = engine::Action<engine::Handle<engine::GameObject>, bool>;

    GameObjectArrayPlayer();
    ~GameObjectArrayPlayer() override;

    /// A new object "GAMEOBJECT_ARRAY_PLAYER" that plays the paths from its first frame on.
    static engine::Handle<GameObjectArrayPlayer> Create(const std::vector<std::string>& paths, SpawnCb callback);

    std::vector<std::string> _fabPathArray;
    bool _keepFinishedGoes = false;
    SpawnCb _spawnCb;

    bool Stopped() const override;
    std::string PlayingName() const override;
    void PlayNext();

protected:
    void Start() override;
    void Update() override;

private:
    enum Phase { kWaitingForActivity = 0, kActive = 1, kDone = 2 };

    int _index = -1;
    std::unique_ptr<GameObjectActivityWatch> _playingGoActWatch;
    engine::Handle<engine::GameObject> _playingGo;
    float _startTime = 0;
    float _zeroDuration = 0;
    int _phase = kWaitingForActivity;
};
