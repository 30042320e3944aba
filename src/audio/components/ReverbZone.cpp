/*
 * Reports emitters entering and leaving reverb zones to `EmitterManager`, computes how strongly a
 * point feeds the reverbs, and orders competing zones. A zone gives one constant send; a connector
 * blends two sends by how far the point lies along its axis, from a placing it caches. The compare
 * functions put zones in order, the selection order falling back on the priority order.
 */
#include "audio/components/ReverbZone.h"

#include <algorithm>
#include <cmath>

#include "audio/EmitterManager.h"
#include "audio/OrvaneRefs.h"
#include "audio/SndEngineHelper.h"
#include "engine/math/Matrix4x4.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"

namespace GameAudio::Components {

using engine::Vector3;
using Tools::SndEngineHelper;

// `AuxBus` starts as an object of its own, but it is a public shared pointer that may be emptied
// later, so its uses here still test it.
ReverbZone::ReverbZone() : AuxBus(std::make_shared<Orvane::Refs::AuxBusExt>()) {}

void ReverbZone::Awake() {
    SndComponent::Awake();
    m_collider = GetGameObject()->GetComponent<engine::Collider>();
}

bool ReverbZone::IsValid() const {
    return AuxBus && AuxBus->IsValid();
}

// The position is ignored: a plain zone sends the same amount throughout its volume.
float ReverbZone::GetAuxSendValueForPosition(const Vector3&) const {
    return AuxBus ? AuxBus->SendAmount : 0.0f;
}

void ReverbZone::OnTriggerEnter(engine::Collider& other) {
    const auto object = other.GetGameObject();
    // Enter and exit apply the same two tests, so an object that is not environment aware is
    // passed over both ways.
    if (!m_collider || !EmitterManager::IsEnvironmentAware(object)) {
        return;
    }
    EmitterManager::EnterReverbZone(*m_collider, other);
    SndEngineHelper::DebugToProfiler(Tools::Severity::Notification, Tools::AudioObjectType::AuxBus,
                                     Tools::AudioTriggerSource::ReverbZone, Tools::AudioAction::Activate,
                                     AuxBus ? AuxBus->Name() : "", GetGameObject(), object->Name() + " Enters");
}

void ReverbZone::OnTriggerExit(engine::Collider& other) {
    const auto object = other.GetGameObject();
    if (!m_collider || !EmitterManager::IsEnvironmentAware(object)) {
        return;
    }
    EmitterManager::ExitReverbZone(*m_collider, other);
    SndEngineHelper::DebugToProfiler(Tools::Severity::Notification, Tools::AudioObjectType::AuxBus,
                                     Tools::AudioTriggerSource::ReverbZone, Tools::AudioAction::Deactivate,
                                     AuxBus ? AuxBus->Name() : "", GetGameObject(), object->Name() + " Exits");
}

void ReverbZoneConnector::Awake() {
    SndComponent::Awake();
    m_box = GetGameObject()->GetComponent<engine::BoxCollider>();
}

float ReverbZoneConnector::GetAuxSendValueForPosition(const Vector3& position, int index) const {
    const auto [first, second] = GetAuxSendValuesForPosition(position);
    // Index 0 picks the first environment; any other index gives the second.
    return index == 0 ? first : second;
}

// Returns the cached placing, or works it out again when anything it depends on has changed. The
// world matrix stands for position, rotation and scale in one comparison. The reference is to the
// cache, so a later call may overwrite what it shows.
const ReverbZoneConnector::Placing& ReverbZoneConnector::PlacingNow() const {
    // Falls back to a lookup for calls that come before `Awake` or when no box was found then.
    const auto box = m_box ? m_box : GetGameObject()->GetComponent<engine::BoxCollider>();
    const engine::Transform& transform = *GetTransform();
    const engine::Matrix4x4& world = transform.LocalToWorldMatrix();
    const Vector3 size = box ? box->Size() : Vector3();
    const bool same = m_placing.isSet && std::equal(std::begin(world.m), std::end(world.m), m_placing.world.begin()) &&
                      size.x == m_placing.size.x && size.y == m_placing.size.y && size.z == m_placing.size.z &&
                      Axis.x == m_placing.axis.x && Axis.y == m_placing.axis.y && Axis.z == m_placing.axis.z;
    if (same) {
        return m_placing;
    }
    const Vector3 scale = transform.LossyScale();
    m_placing.isSet = true;
    std::copy(std::begin(world.m), std::end(world.m), m_placing.world.begin());
    m_placing.size = size;
    m_placing.axis = Axis;
    // The box's world size measured along the axis: a size of 4 and a scale of 2 along x give a
    // depth of 8 for the axis (1, 0, 0).
    m_placing.depth = Vector3::Dot({size.x * scale.x, size.y * scale.y, size.z * scale.z}, Axis);
    const Vector3 direction = (transform.Rotation() * Axis).Normalized();
    // The position is taken as the middle of the volume, so half the depth back along the axis is
    // where the fade begins.
    m_placing.entry = transform.Position() - direction * (m_placing.depth / 2);
    m_placing.direction = direction;
    return m_placing;
}

std::pair<float, float> ReverbZoneConnector::GetAuxSendValuesForPosition(const Vector3& position) const {
    const Placing& placing = PlacingNow();
    const float depth = placing.depth;
    // No box, a flat box or a zero axis gives a depth of 0; the first environment then gets
    // everything, and the division below is avoided.
    if (depth == 0 || !std::isfinite(depth)) {
        return {1.0f, 0.0f};
    }
    const float s = Vector3::Dot(position - placing.entry, placing.direction);
    const float square = depth * depth;
    // The fade is quadratic, so the two sends need not add up to 1. With a depth of 8, a point 2
    // in gets 36/64 = 0.5625 and 4/64 = 0.0625; halfway, both get 0.25.
    return {(depth - s) * (depth - s) / square, s * s / square};
}

int ReverbZonePriorityCompare(const ReverbZone* a, const ReverbZone* b) {
    if (a->Priority != b->Priority) {
        return a->Priority < b->Priority ? -1 : 1;
    }
    // Gives 0 for one and the same zone only, so distinct zones of equal priority are not taken
    // for duplicates.
    return a == b ? 0 : 1;
}

int ReverbZoneCompareAlgorithm(const ReverbZone* a, const ReverbZone* b) {
    if (a->IsDefault != b->IsDefault) {
        return a->IsDefault ? 1 : -1;
    }
    // Both flags are equal by now, so this concerns two ordinary zones. An excluding zone of
    // priority 5 comes before a sharing one of priority 1; between default zones `ExcludeOthers`
    // is ignored.
    if (!a->IsDefault && a->ExcludeOthers != b->ExcludeOthers) {
        return a->ExcludeOthers ? -1 : 1;
    }
    return ReverbZonePriorityCompare(a, b);
}

void ReverbZone::Describe(engine::ClassBuilder<ReverbZone>& type) {
    using engine::Saved;
    using engine::Scripted;
    // The collider is offered as a property and not saved, because `Awake` finds it anew.
    type.Field("ExcludeOthers", &ReverbZone::ExcludeOthers, Saved | Scripted)
        .Field("IsDefault", &ReverbZone::IsDefault, Saved | Scripted)
        .Field("AuxBus", &ReverbZone::AuxBus, Saved | Scripted)
        .Field("Priority", &ReverbZone::Priority, Saved | Scripted)
        .Property("Collider", &ReverbZone::GetCollider, Scripted)
        .Method("GetAuxSendValueForPosition", &ReverbZone::GetAuxSendValueForPosition, Scripted);
}

void ReverbZoneConnector::Describe(engine::ClassBuilder<ReverbZoneConnector>& type) {
    using engine::Saved;
    using engine::Scripted;
    type.Field("Axis", &ReverbZoneConnector::Axis, Saved | Scripted)
        .Field("Environments", &ReverbZoneConnector::Environments, Saved | Scripted)
        .Method("GetAuxSendValueForPosition", &ReverbZoneConnector::GetAuxSendValueForPosition, Scripted);
}

}  // namespace GameAudio::Components
