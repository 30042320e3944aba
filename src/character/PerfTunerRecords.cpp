/*
 * Builds the records that the ground and selection code passes around, restores objects to their
 * former parent, and registers the types for scripting. A RaycastGameObject's constructor decides
 * its type and position, while a TransformSnapShot copies a local pose at construction and writes
 * it back in ReParent. The Describe methods tie member names, as strings, to the C++ members.
 */
#include "character/PerfTunerRecords.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

using namespace engine;

// The type stays kRegistered. A null object gives a record at the origin, which can be filled
// later.
RaycastGameObject::RaycastGameObject(Handle<GameObject> go)
    : m_go(go), m_lastPosition(go ? go->GetTransform()->Position() : Vector3::Zero()) {}

RaycastGameObject::RaycastGameObject(float x, float y, float z, int type) : m_lastPosition(x, y, z), m_type(type) {}

// The position is the point that was hit, which generally differs from the object's own position.
RaycastGameObject::RaycastGameObject(Handle<GameObject> go, float x, float y, float z)
    : m_go(go), m_lastPosition(x, y, z), m_type(kTarget) {}

// Build this before moving the object, since the pose is read here and not again. With a null
// origin the pose fields keep their defaults.
TransformSnapShot::TransformSnapShot(Handle<Transform> origin, Handle<Transform> originParent, std::string tag)
    : m_origin(origin), m_originParent(originParent), m_tag(std::move(tag)) {
    if (origin) {
        m_localPos = origin->LocalPosition();
        m_localScale = origin->LocalScale();
        m_localEuler = origin->LocalEulerAngles();
    }
}

void TransformSnapShot::ReParent() const {
    if (!m_origin || !m_originParent) {
        return;
    }
    // The parent comes first because the local values are relative to it; the three setters then
    // overwrite whatever pose the change of parent left.
    m_origin->SetParent(m_originParent, false);
    m_origin->SetLocalPosition(m_localPos);
    m_origin->SetLocalScale(m_localScale);
    m_origin->SetLocalEulerAngles(m_localEuler);
}

// The three-number constructor is registered separately from the four-number one, as a C++ default
// argument is not part of a constructor's signature.
void RaycastGameObject::Describe(ClassBuilder<RaycastGameObject>& type) {
    type.Constructor<>()
        .Constructor<Handle<GameObject>>()
        .Constructor<float, float, float>()
        .Constructor<float, float, float, int>()
        .Constructor<Handle<GameObject>, float, float, float>()
        .Field("m_go", &RaycastGameObject::m_go, Scripted)
        .Field("m_lastPosition", &RaycastGameObject::m_lastPosition, Scripted)
        .Field("m_type", &RaycastGameObject::m_type, Scripted)
        .Method("IsTargetObj", &RaycastGameObject::IsTargetObj, Scripted);
}

void RaycastDebug::Describe(ClassBuilder<RaycastDebug>& type) {
    type.Constructor<>()
        .Field("m_startV3", &RaycastDebug::m_startV3, Scripted)
        .Field("m_endV3", &RaycastDebug::m_endV3, Scripted);
}

void TransformSnapShot::Describe(ClassBuilder<TransformSnapShot>& type) {
    type.Constructor<Handle<Transform>, Handle<Transform>, std::string>()
        .Field("m_origin", &TransformSnapShot::m_origin, Scripted)
        .Field("m_originParent", &TransformSnapShot::m_originParent, Scripted)
        .Field("m_tag", &TransformSnapShot::m_tag, Scripted)
        .Field("m_localPos", &TransformSnapShot::m_localPos, Scripted)
        .Field("m_localScale", &TransformSnapShot::m_localScale, Scripted)
        .Field("m_localEuler", &TransformSnapShot::m_localEuler, Scripted)
        .Method("ReParent", &TransformSnapShot::ReParent, Scripted);
}
