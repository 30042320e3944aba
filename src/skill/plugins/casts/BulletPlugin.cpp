/*
 * Flies one pooled projectile in a straight line and reports how the flight ends. `BeginFlight`
 * sets origin and direction on plug-in frame 0; after that each `ControlTime` moves the projectile
 * by one step, casts a line over the way covered and ends with an event for a unit, another object
 * or nothing hit. `_prePosition` links the updates, as both the next step and the next cast start
 * from it. `OnDestroy` hands the projectile back under its template's name.
 */
#include "skill/plugins/casts/BulletPlugin.h"

#include <array>
#include <bit>
#include <cstdint>
#include <vector>

#include "character/Character.h"
#include "core/Debugger.h"
#include "engine/device/Application.h"
#include "engine/math/Lengths.h"
#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "skill/runtime/GameObjectCacheManager.h"
#include "skill/runtime/TimeGroup.h"

using namespace engine;
using SkillsEditor::Framework::Common;
using SkillsEditor::Framework::GameObjectCacheManager;
using SkillsEditor::Framework::TimeDataStr;

namespace SkillsEditor::Plugin {

namespace {

// Sent as the material when the tag of the object hit is not in `HitTagDictionary`.
constexpr int kUnlistedMaterial = -1;
constexpr int kDefaultBodyPart = 2;

// Stricter than comparing numbers: 0.0 and -0.0 count as different. A false mismatch only means
// that the move is worked out again from the transform.
bool SameBits(const Vector3& a, const Vector3& b) {
    return std::bit_cast<std::array<uint32_t, 3>>(a) == std::bit_cast<std::array<uint32_t, 3>>(b);
}

// Gives 1 for the head, 3 for limbs and 2 for any other tag, an untagged collider included.
int BodyPart(std::string_view tag) {
    if (tag == "Head") {
        return 1;
    }
    if (tag == "Limbs") {
        return 3;
    }
    return kDefaultBodyPart;
}

}  // namespace

BulletPlugin::BulletPlugin() {
    m_plauginName = "子弹插件";
    m_openControlTime = true;
    _layerMask = Layers::GetMask({"Terrain", "DynamicObj", "Floor", "LocalPlayer", "Player", "Monster", "NPC"});
}

Handle<GameObject> BulletPlugin::TakeBullet() {
    if (!BulletPrefab) {
        return {};
    }
    if (_bullet) {
        return _bullet;
    }
    _bullet = InstantiateGameObject(BulletPrefab, true);
    if (!_bullet) {
        return {};
    }
    // Kept apart from `BulletPrefab`, which `OnReset` clears, so `Recycle` can still name the
    // template that this instance came from.
    _bulletTemplate = BulletPrefab;
    _bulletTransform = _bullet->GetTransform();
    // Stays hidden until frame 0 has placed it at the origin.
    _bullet->SetActive(false);
    _bullet->SetName("Temp_SkillEditor_" + BulletPrefab->Name());
    if (const Framework::TimeGroup* group = GetTimeGroup()) {
        Common::SetLayerOnAll(_bullet, group->m_gameObjectLayer);
        Common::SetTagOnAll(_bullet, group->m_gameObjectTag);
    }
    return _bullet;
}

void BulletPlugin::BeginFlight() {
    _isOver = false;
    _isFlying = true;
    Vector3 direction;
    // While playing, the server supplies the line of flight. Otherwise it runs from the scene
    // target to the foe target, so a preview needs no server data.
    if (Application::IsPlaying()) {
        _origin = GetServerDataVector3(ServerDataKey::BULLET_ORIGIN);
        direction = GetServerDataVector3(ServerDataKey::BULLET_DIRECTION);
    } else {
        _origin = GetTargetPositon(Common::TARGET_SCENE);
        direction = GetTargetPositon(Common::TARGET_FOE) - _origin;
    }
    // Made unit length so that `Speed` alone sets the pace, however far away the foe is.
    _direction = direction.Normalized();
    _prePosition = _origin;
}

void BulletPlugin::ControlTime(const TimeDataStr& data, int worldFrame, float) {
    const int frame = Common::GetPluginFrame(data, worldFrame);
    if (frame == 0) {
        BeginFlight();
    } else if (_isOver || !_isFlying) {
        return;
    }
    const Handle<GameObject> bullet = GetBullet();
    if (!bullet) {
        Debugger::LogError(" BulletPlugin GetBullet() return null ");
        return;
    }
    // The transform's own handle, which spares each update a look at the projectile's object.
    Transform& transform = *_bulletTransform;
    // Placing the projectile before its position is read below makes it match `_prePosition`,
    // which `BeginFlight` has set to the same origin.
    if (frame == 0) {
        transform.SetLocalScale(Vector3::One());
        transform.SetPositionAndRotation(_origin, Quaternion::LookRotation(_direction));
        if (!bullet->ActiveSelf()) {
            bullet->SetActive(true);
        }
    }
    // As a rule nothing else moves the projectile, so that its move and its reach follow from where it was left
    // without waiting for its transform; they are worked out again here where something did move it.
    const Vector3 step = _direction * Speed * Time::DeltaTime();
    Vector3 position = _prePosition + step;
    Vector3 reach = ReachFrom(position);
    if (const Vector3 placed = transform.Position(); !SameBits(placed, _prePosition)) {
        position = placed + step;
        reach = ReachFrom(position);
    }
    transform.SetPosition(position);
    RaycastHit hit;
    // The cast starts where the last update ended, so a fast projectile cannot jump over a thin
    // collider. With a step of 1 and a `HalfLength` of 0.5, a projectile at 0 moves to 1 and the
    // cast covers 0 to 1.5, so its tip counts as well as its centre.
    if (Physics::Linecast(_prePosition, reach, hit, _layerMask)) {
        Hit(hit);
    } else if (IsOutOfRange(position)) {
        bullet->SetActive(false);
        _isOver = true;
        _isFlying = false;
        SendEvent(SkillConstEvent::BULLET_HIT_NULL, position);
    }
    _prePosition = position;
}

Vector3 BulletPlugin::ReachFrom(const Vector3& position) const {
    return position + (position - _prePosition).Normalized() * HalfLength;
}

bool BulletPlugin::IsOutOfRange(const Vector3& position) {
    // The same answer as comparing the distance itself, without a square root each update.
    if (std::bit_cast<uint32_t>(Distance) != std::bit_cast<uint32_t>(_rangeDistance)) {
        _rangeDistance = Distance;
        _rangeSquare = Mathf::SquareReaching(Distance);
    }
    // Measured in a straight line from the origin. Reaching the limit is enough: with a `Distance`
    // of 30, a projectile 30 units away is out of range.
    return (position - _origin).SqrMagnitude() >= _rangeSquare;
}

void BulletPlugin::Hit(const RaycastHit& hit) {
    _bullet->SetActive(false);
    const Handle<Collider> collider = hit.collider;
    if (!collider) {
        return;
    }
    // The tag is read from the collider's own object but the character from the root of its
    // hierarchy. A collider tagged "Head" deep inside a character therefore gives that character
    // and body part 1.
    const std::string& tag = collider->GetGameObject()->Tag();
    const Handle<::Character> character =
        collider->GetTransform()->Root()->GetGameObject()->GetComponent<::Character>();
    if (!character) {
        const auto found = HitTagDictionary.find(tag);
        const int material = found != HitTagDictionary.end() ? found->second : kUnlistedMaterial;
        _isOver = true;
        _isFlying = false;
        // Listeners get point, normal and material in this order.
        SendEvent(SkillConstEvent::BULLET_HIT_OTHER, std::vector<Value>{hit.point, hit.normal, material});
        return;
    }
    if (character->IsEnemy) {
        _isOver = true;
        _isFlying = false;
        // The unit's id comes first here, followed by point, normal and body part.
        SendEvent(SkillConstEvent::BULLET_HIT_UNIT,
                  std::vector<Value>{character->Uid, hit.point, hit.normal, BodyPart(tag)});
    }
}

void BulletPlugin::Recycle(Handle<GameObject> go) {
    if (!go) {
        return;
    }
    // The pool knows its instances by the template's id and name, not by the name they fly under.
    if (_bulletTemplate) {
        go->SetName(_bulletTemplate->Name());
        GameObjectCacheManager::instance().Free(go, _bulletTemplate->InstanceId());
    } else {
        GameObjectCacheManager::instance().Free(go);
    }
}

void BulletPlugin::OnDestroy() {
    if (_bullet) {
        Recycle(_bullet);
        _bullet = {};
        _bulletTransform = {};
    }
    // Cleared last, because `Recycle` reads it to restore the name and to find the right pool.
    _bulletTemplate = {};
}

void BulletPlugin::OnReset() {
    AssetRemoveNum(BulletPrefab);
    BulletPrefab = {};
    // Holds back further updates until the next frame 0. The projectile itself is left for
    // `OnDestroy` to return.
    _isFlying = false;
}

void BulletPlugin::Describe(ClassBuilder<BulletPlugin>& type) {
    type.Field("HitTagDictionary", &BulletPlugin::HitTagDictionary, Scripted)
        .Field("BulletPrefab", &BulletPlugin::BulletPrefab, Saved | Scripted)
        .Field("Speed", &BulletPlugin::Speed, Saved | Scripted)
        .Field("Distance", &BulletPlugin::Distance, Saved | Scripted)
        .Field("HalfLength", &BulletPlugin::HalfLength, Saved | Scripted)
        .Property("isOver", &BulletPlugin::isOver, Scripted)
        .Method("GetBullet", &BulletPlugin::GetBullet, Scripted)
        .Method("Recycle", &BulletPlugin::Recycle, Scripted)
        .Method("OnReset", &BulletPlugin::OnReset, Scripted);
}

}  // namespace SkillsEditor::Plugin
