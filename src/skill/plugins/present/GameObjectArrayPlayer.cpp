/*
 * Plays a list of effect objects one after another, moving on when the current one has gone quiet
 * or run too long. PlayNext takes the next usable path, gets its object from the cache manager and
 * attaches an activity watch. Update polls that watch and moves the phase from waiting through
 * active to done, then calls PlayNext again. The index into the path list is the shared progress
 * mark, and the player has stopped once it runs past the end.
 */
#include "skill/plugins/present/GameObjectArrayPlayer.h"

#include <filesystem>

#include "core/GameObjectActivityWatch.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "skill/runtime/GameObjectCacheManager.h"

using namespace engine;
using SkillsEditor::Framework::GameObjectCacheManager;

namespace {

/// An effect that has shown nothing for this long is over.
constexpr float kQuietSeconds = 0.5f;
/// An effect that never goes quiet is cut off after this long.
constexpr float kTimeoutSeconds = 10;

}  // namespace

void IGameObjectPlayer::Describe(ClassBuilder<IGameObjectPlayer>& type) {
    type.Property("Stopped", &IGameObjectPlayer::Stopped, Scripted)
        .Property("PlayingName", &IGameObjectPlayer::PlayingName, Scripted);
}

GameObjectArrayPlayer::GameObjectArrayPlayer() = default;
// Defined here because destroying the unique_ptr to the watch needs its complete type, which is
// included above.
GameObjectArrayPlayer::~GameObjectArrayPlayer() = default;

// The paths and the callback are set after the component is added, which relies on Start running
// later and not inside AddComponent.
Handle<GameObjectArrayPlayer> GameObjectArrayPlayer::Create(const std::vector<std::string>& paths, SpawnCb callback) {
    const Handle<GameObjectArrayPlayer> player =
        GameObject::Create("GAMEOBJECT_ARRAY_PLAYER")->AddComponent<GameObjectArrayPlayer>();
    player->_fabPathArray = paths;
    player->_spawnCb = std::move(callback);
    return player;
}

bool GameObjectArrayPlayer::Stopped() const {
    return _fabPathArray.empty() || _index >= static_cast<int>(_fabPathArray.size());
}

std::string GameObjectArrayPlayer::PlayingName() const {
    return _playingGo ? _playingGo->Name() : std::string();
}

void GameObjectArrayPlayer::Start() {
    _playingGo = {};
    PlayNext();
}

void GameObjectArrayPlayer::PlayNext() {
    // The watch was built on the current object, so it goes before that object is destroyed.
    _playingGoActWatch.reset();
    if (!_keepFinishedGoes && _playingGo) {
        DestroyImmediate(_playingGo);
    }
    _playingGo = {};
    GameObjectCacheManager& pool = GameObjectCacheManager::instance();
    std::string name;
    // Skips empty paths, paths the cache manager does not recognise and those that yield no
    // object. Running out of paths leaves the index at the list's size, which makes Stopped true.
    while (true) {
        ++_index;
        if (Stopped()) {
            return;
        }
        const std::string& path = _fabPathArray[_index];
        if (path.empty()) {
            continue;
        }
        // The file name without folder and extension: "fx/hit.prefab" gives "hit".
        name = std::filesystem::path(path).stem().string();
        if (pool.IsCacheUrl(path)) {
            _playingGo = pool.GetUrl(path, true);
        }
        if (_playingGo) {
            break;
        }
    }
    _startTime = Time::Now();
    _zeroDuration = 0;
    _phase = kWaitingForActivity;
    _playingGo->SetName(name);
    if (_spawnCb) {
        _spawnCb(_playingGo, true);
    }
    // The callback may have destroyed the object, so the handle is tested again before use.
    if (!_playingGo) {
        return;
    }
    _playingGoActWatch = std::make_unique<GameObjectActivityWatch>(*_playingGo);
    // Switching off and on makes the object's components go through enabling again, now with the
    // watch already in place.
    _playingGo->SetActive(false);
    _playingGo->SetActive(true);
}

void GameObjectArrayPlayer::Update() {
    if (Stopped()) {
        return;
    }
    // If the object vanished, or no watch was made, there is nothing to wait for and the next path
    // is played at once.
    if (_playingGo && _playingGoActWatch) {
        const int activity = _playingGoActWatch->Estimate();
        if (_phase == kActive) {
            if (activity > 0) {
                // Only unbroken silence counts: 0.3 s of quiet, a burst of activity and 0.4 s more
                // do not end the effect.
                _zeroDuration = 0;
            } else if ((_zeroDuration += Time::DeltaTime()) > kQuietSeconds) {
                _phase = kDone;
            }
        } else if (_phase == kWaitingForActivity && activity > 0) {
            _phase = kActive;
        }
        // Measured from the spawn and checked in every phase, so constant activity cannot hold up
        // the list.
        if (Time::Now() - _startTime >= kTimeoutSeconds) {
            _phase = kDone;
            Log::Info(Format("{0} TIMEOUT, READY TO SKIP", _fabPathArray[_index]));
        }
        if (_phase != kDone) {
            return;
        }
    }
    PlayNext();
}

void GameObjectArrayPlayer::Describe(ClassBuilder<GameObjectArrayPlayer>& type) {
    type.Field("_fabPathArray", &GameObjectArrayPlayer::_fabPathArray, Saved | Scripted)
        .Field("_keepFinishedGoes", &GameObjectArrayPlayer::_keepFinishedGoes, Saved | Scripted)
        .Field("_spawnCb", &GameObjectArrayPlayer::_spawnCb, Scripted)
        .Method("Create", &GameObjectArrayPlayer::Create, Scripted)
        .Method("PlayNext", &GameObjectArrayPlayer::PlayNext, Scripted);
}
