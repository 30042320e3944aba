#pragma once

#include <string>

#include "engine/base/OrderedMap.h"
#include "engine/math/Vector3.h"
#include "skill/plugins/trajectory/ITrajectory.h"
#include "skill/runtime/IEditorClass.h"
#include "skill/runtime/PluginBase.h"

namespace engine {
struct RaycastHit;
}

namespace SkillsEditor::Plugin {

/// Fires one fast projectile in a straight line from the server's origin along its direction, tests each update's
/// travel against the scene's colliders and reports an enemy's body part (800), a surface's material (801) or the end
/// of the range (802). The projectile is an instance of `BulletPrefab` from the pool, held for the skill; a flight
/// begins on the track's first frame and goes on after the track until it ends.
class BulletPlugin : public Framework::PluginBase, public ITrajectory, public Framework::IEditorClass {
    BRASK_CLASS(BulletPlugin, Framework::PluginBase)

public:
    BulletPlugin();

    /// Surface material numbers by collider tag.
    static inline engine::OrderedMap<std::string, int> HitTagDictionary = {
        {"Metal", 1}, {"Soil", 2}, {"Stone", 3}, {"Water", 4}, {"Wood", 5}};

    engine::Handle<engine::GameObject> BulletPrefab;
    float Speed = 0;
    float Distance = 0;
    float HalfLength = 0;

    void ControlTime(const Framework::TimeDataStr& data, int worldFrame, float time) override;
    bool isOver() const override { return _isOver; }
    /// Inline where the projectile is held, as it is on every update of a flight.
    engine::Handle<engine::GameObject> GetBullet() { return BulletPrefab && _bullet ? _bullet : TakeBullet(); }
    void Recycle(engine::Handle<engine::GameObject> go);
    void OnDestroy() override;
    void OnReset() override;

private:
    /// `GetBullet`, taking an instance from the pool where none is held.
    engine::Handle<engine::GameObject> TakeBullet();
    void BeginFlight();
    void Hit(const engine::RaycastHit& hit);
    /// Where the hit test of a move from `_prePosition` to `position` ends: `HalfLength` beyond, along the move.
    engine::Vector3 ReachFrom(const engine::Vector3& position) const;
    /// Whether a projectile at `position` has come `Distance` from the origin.
    bool IsOutOfRange(const engine::Vector3& position);

    engine::Vector3 _origin;
    engine::Vector3 _direction;
    engine::Vector3 _prePosition;
    engine::Handle<engine::GameObject> _bullet;
    /// That of `_bullet`, which it keeps for life.
    engine::Handle<engine::Transform> _bulletTransform;
    bool _isOver = false;
    int _layerMask = 0;
    /// A flight has begun in this use; before it the plug-in does nothing.
    bool _isFlying = false;
    /// The template the held projectile came from, whose pool takes it back.
    engine::Handle<engine::GameObject> _bulletTemplate;
    /// The `Distance` that `_rangeSquare` was worked out for, and the least squared distance that reaches it.
    float _rangeDistance = 0;
    float _rangeSquare = 0;
};

}  // namespace SkillsEditor::Plugin
