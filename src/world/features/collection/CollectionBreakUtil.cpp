/*
 * Forwards static calls to the registered stage and supplies a neutral answer when there is none.
 * A break normally runs TryBreakCollection, a check of GetBreakWorldPos with IsValidPos, then the
 * spade and collider animations. The class holds no state of its own; what carries over between
 * calls lives in the stage.
 */
#include "world/features/collection/CollectionBreakUtil.h"

#include "world/features/collection/CollectionBoxBreaker.h"
#include "world/features/collection/CollectionData.h"

using namespace engine;

namespace BraskClient::Collection {
namespace {

/// The delay before the relic moves to the cleaning stand, whatever the script asks.
constexpr float kStandDelay = 0.5f;

// Looked up anew for each call, because a stage may be replaced or destroyed between two calls;
// null means that none is live.
CollectionBoxBreaker* Stage() {
    return CollectionBoxBreaker::instance.Get();
}

bool Finishes(float progress) {
    return progress >= 1;
}

}  // namespace

void CollectionBreakUtil::SetCollection(Handle<GameObject> collection, int collectionGrade, Handle<Camera> camera) {
    // An empty template is dropped here, before the stage would log it as an error.
    if (CollectionBoxBreaker* stage = Stage(); stage && collection) {
        stage->DoInit(collection, collectionGrade, camera);
    }
}

bool CollectionBreakUtil::TryBreakCollection(Handle<Camera> camera, Vector3 touchPos, float progress) {
    CollectionBoxBreaker* stage = Stage();
    if (!stage) {
        // Reports the phase as finished, so a script does not wait for a stage that is not there.
        return true;
    }
    stage->TryBreakCollection(camera, touchPos, Finishes(progress));
    // Depends on `progress` alone and does not tell whether the touch hit the box.
    return Finishes(progress);
}

bool CollectionBreakUtil::IsValidPos(Vector3 pos) {
    // Compares the squared distance, which saves a root and tolerates rounding: 0.5 away gives
    // 0.25 and is invalid, 2 away gives 4 and is valid.
    return (pos - CollectionData::INVALID_TOUCH_POS).SqrMagnitude() > 1;
}

Vector3 CollectionBreakUtil::GetBreakWorldPos() {
    CollectionBoxBreaker* stage = Stage();
    return stage ? stage->GetBreakWorldPos() : CollectionData::INVALID_TOUCH_POS;
}

float CollectionBreakUtil::ShowSpadeAnimation(bool isOn) {
    CollectionBoxBreaker* stage = Stage();
    if (!stage) {
        return 0;
    }
    // Set before the call, since the stage tests it first and answers 0 when it is off. It stays
    // set for later dips.
    stage->isShowSpadeAnim = isOn;
    return stage->ShowSpadeAnimation();
}

void CollectionBreakUtil::ShowColliderAnimation(float delay) {
    if (CollectionBoxBreaker* stage = Stage()) {
        stage->ShowColliderAnimation(delay);
    }
}

void CollectionBreakUtil::ShowScaleAnimation(float) {
    if (CollectionBoxBreaker* stage = Stage()) {
        // Set before the routine starts, because MoveToStand reads it for its wait. This replaces
        // the stage's own value for later moves too.
        stage->scaleDealy = kStandDelay;
        stage->ShowScaleAnimation();
    }
}

void CollectionBreakUtil::ToggleEraseMode(bool isOn) {
    if (CollectionBoxBreaker* stage = Stage()) {
        stage->ToggleEraseMode(isOn);
    }
}

float CollectionBreakUtil::TryEraseDirty(Handle<Camera>, Vector3 touchPos, float progress) {
    CollectionBoxBreaker* stage = Stage();
    // Progress of 1 or more is passed on as a forced finish; without a stage the answer 1 means
    // fully cleaned.
    return stage ? stage->TryEraseDirty(touchPos, Finishes(progress)) : 1;
}

Vector3 CollectionBreakUtil::GetEraseWorldPos() {
    CollectionBoxBreaker* stage = Stage();
    return stage ? stage->GetEraseWorldPos() : CollectionData::INVALID_TOUCH_POS;
}

void CollectionBreakUtil::Clear() {
    if (CollectionBoxBreaker* stage = Stage()) {
        stage->Clear();
    }
}

Handle<Transform> CollectionBreakUtil::GetCameraPoint() {
    CollectionBoxBreaker* stage = Stage();
    return stage ? stage->cameraPoint : Handle<Transform>();
}

std::string CollectionBreakUtil::GetDebugCollectionName() {
    CollectionBoxBreaker* stage = Stage();
    return stage ? stage->debugCollectionName : std::string();
}

bool CollectionBreakUtil::IsDebugMode() {
    CollectionBoxBreaker* stage = Stage();
    // False without a stage, so debug behaviour needs a live stage that asks for it.
    return stage && stage->isDebugMode;
}

void CollectionBreakUtil::Describe(ClassBuilder<CollectionBreakUtil>& type) {
    // IsDebugMode is registered as a property, so scripts read it like a value, while the other
    // entries are called as methods.
    type.Constructor<>()
        .Method("SetCollection", &CollectionBreakUtil::SetCollection, Scripted)
        .Method("TryBreakCollection", &CollectionBreakUtil::TryBreakCollection, Scripted)
        .Method("IsValidPos", &CollectionBreakUtil::IsValidPos, Scripted)
        .Method("GetBreakWorldPos", &CollectionBreakUtil::GetBreakWorldPos, Scripted)
        .Method("ShowSpadeAnimation", &CollectionBreakUtil::ShowSpadeAnimation, Scripted)
        .Method("ShowColliderAnimation", &CollectionBreakUtil::ShowColliderAnimation, Scripted)
        .Method("ShowScaleAnimation", &CollectionBreakUtil::ShowScaleAnimation, Scripted)
        .Method("ToggleEraseMode", &CollectionBreakUtil::ToggleEraseMode, Scripted)
        .Method("TryEraseDirty", &CollectionBreakUtil::TryEraseDirty, Scripted)
        .Method("GetEraseWorldPos", &CollectionBreakUtil::GetEraseWorldPos, Scripted)
        .Method("Clear", &CollectionBreakUtil::Clear, Scripted)
        .Method("GetCameraPoint", &CollectionBreakUtil::GetCameraPoint, Scripted)
        .Method("GetDebugCollectionName", &CollectionBreakUtil::GetDebugCollectionName, Scripted)
        .Property("IsDebugMode", &CollectionBreakUtil::IsDebugMode, Scripted);
}

}  // namespace BraskClient::Collection
