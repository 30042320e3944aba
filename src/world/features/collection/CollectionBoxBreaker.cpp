/*
 * Fits a relic into a breakable box, turns touches into flying debris, then moves the relic to a
 * stand where strokes are passed to a brush. DoInit must come first, and TryBreakCollection must
 * precede ShowColliderAnimation and the spade dip, because it stores the break position, ray and
 * radius they read. Knocked-off pieces wait in m_destroyQueue, which Update moves forward and
 * empties as deadlines pass. The stand move and the spade dip are routines spread over frames, and
 * both end when StopAllRoutines is called. Clear undoes a game and runs before each new set-up and
 * on destruction.
 */
#include "world/features/collection/CollectionBoxBreaker.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/device/Application.h"
#include "engine/graphics/Renderer.h"
#include "engine/math/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Time.h"
#include "world/features/collection/CollectionData.h"

using namespace engine;

namespace BraskClient::Collection {
namespace {

/// The break radius of a break-all touch.
constexpr float kBreakAllRadius = 10;

// Strips every "(Clone)" so that a relic made from a copy still finds its record by name:
// "Vase(Clone)(Clone)" gives "Vase". Each search starts again at the front, so a marker that forms
// when an inner one is cut out goes too. The loop ends because each pass shortens the name.
std::string WithoutClone(std::string name) {
    constexpr std::string_view kClone = "(Clone)";
    for (size_t at = name.find(kClone); at != std::string::npos; at = name.find(kClone)) {
        name.erase(at, kClone.size());
    }
    return name;
}

}  // namespace

void CollectionBoxBreaker::Awake() {
    // A stage that awakes later replaces the former one here, and calls made through `instance` go
    // to the newcomer.
    instance = Handle<CollectionBoxBreaker>(this);
}

void CollectionBoxBreaker::OnDestroy() {
    // Only the registered stage withdraws itself. Without the test, an old stage destroyed after
    // its successor awoke would unregister the successor.
    if (instance.Get() == this) {
        instance = {};
    }
    Clear();
}

void CollectionBoxBreaker::DoInit(Handle<GameObject> collection, int gradeType, Handle<Camera> cam) {
    // This test stands before Clear, so a null template leaves the running game untouched.
    if (!collection) {
        Log::Error("Null Collection Prefab ");
        return;
    }
    Clear();
    if (!cam) {
        cam = Camera::Main();
    }
    if (tranSpade) {
        // The height stored here is the level at which MoveSpade carries the spade across before
        // and after a dip.
        m_initSpadePos = tranSpade->Position();
    }
    // Starts the turntable again, since a break-all touch in the game before may have stopped it.
    isNeedRotate = true;
    m_hasDefective = gradeType > 0;

    const Vector3 anchorPosition = collectionParentPoint ? collectionParentPoint->Position() : Vector3::Zero();
    const Quaternion anchorRotation =
        collectionParentPoint ? collectionParentPoint->Rotation() : Quaternion::Identity();
    model = Instantiate(collection, anchorPosition, anchorRotation, collectionParentPoint);
    model->SetActive(true);
    model->GetTransform()->SetPositionAndRotation(anchorPosition, anchorRotation);

    if (modelInfos) {
        // The record gives the relic's size, offsets, stand adjustments and defect type; the name
        // is the only key.
        m_curModelInfo = modelInfos->GetInfo(WithoutClone(collection->Name()));
    } else {
        m_curModelInfo = {};
    }
    float scale = 1;
    if (m_curModelInfo.radius > 0) {
        // Fits the relic's radius to a share of the box radius. With boxRadius 4, radiusFactor
        // 0.8, a recorded radius of 1.6 and a record factor of 1, the scale is 4 * 0.8 / 1.6 * 1 =
        // 2. The test above also keeps a zero radius out of the division.
        scale = boxRadius * radiusFactor / m_curModelInfo.radius * m_curModelInfo.radiusFactor;
    } else {
        Log::Error("[CollectionBoxBreaker] the record of " + m_curModelInfo.name +
                   " has no radius: the relic keeps its size");
    }
    model->GetTransform()->SetLocalScale({scale, scale, scale});
    // Replaces the anchor position set above. The relic is lowered by half its scaled height,
    // which centres a model whose origin is at its foot: scale 2 and ySize 3 lower it by 3, before
    // ySizeOffset is added.
    model->GetTransform()->SetLocalPosition({0, m_curModelInfo.ySizeOffset - scale * m_curModelInfo.ySize * 0.5f, 0});
    modelDefectiveType = m_curModelInfo.defectiveType;

    // A preview in the content tools keeps the shared materials and has nothing to paint.
    const bool isPlaying = Application::IsPlaying();
    if (isPlaying) {
        CollectionData::DoInit(model, cam);
    }

    m_brokenBox = brokenBox;
    if (m_brokenBox) {
        m_brokenBox->GetGameObject()->SetActive(true);
    }
    if (rawModel) {
        if (const Handle<Renderer> renderer = rawModel->GetComponent<Renderer>()) {
            // The world centre of the raw model's bounds is the point that debris flies away from
            // in DestroyCollder. Without a renderer m_center keeps its former value.
            m_center = renderer->GetBounds().center;
        }
    }
    if (collectionParentPoint) {
        // The relic is already a child of this point, so it moves along and keeps the local offset
        // set above.
        collectionParentPoint->SetPosition(m_center);
    }

    if (isPlaying && maskPainter) {
        maskPainter->DoInit(model);
    }
    if (isPlaying && collectionDefective) {
        collectionDefective->DoInit(m_hasDefective, modelDefectiveType, defectiveTilingOffset);
    }
    // A new game starts in the breaking phase, with the brush off until ToggleEraseMode turns it
    // on.
    isEraseMode = false;
    if (maskPainter) {
        maskPainter->Toggle(false);
    }
}

void CollectionBoxBreaker::TryBreakCollection(Handle<Camera> camera, Vector3 mousePos, bool isBreakAll) {
    // Reset first, so that each early return below leaves the no-position value and not the place
    // of an earlier touch.
    m_curBreakWorldPos = CollectionData::INVALID_TOUCH_POS;
    if (!camera) {
        camera = CollectionData::camera ? CollectionData::camera : Camera::Main();
    }
    if (!camera) {
        Log::Error("[CollectionBoxBreaker] a touch needs a camera, and there is none");
        return;
    }
    // Kept in a member because DestroyCollder later throws pieces back against this ray.
    m_curRay = camera->ScreenPointToRay(mousePos);
    const std::optional<Vector3> point = TouchPoint(m_curRay, detectedRadial, layerMask);
    if (!point) {
        return;
    }
    if (isBreakAll) {
        // The cast above still used the former radius. The wider one takes effect in the next
        // ShowColliderAnimation and stays for later touches.
        detectedRadial = kBreakAllRadius;
        isNeedRotate = false;
    }
    m_curBreakWorldPos = *point;
}

std::optional<Vector3> CollectionBoxBreaker::TouchPoint(const Ray& ray, float radius, int layerMask) {
    RaycastHit hit;
    // The wide cast decides whether the touch counts, which lets a finger slightly beside a piece
    // still hit. The thin ray below only refines the position.
    if (!Physics::SphereCast(ray.origin, radius, ray.direction, hit, kCastDistance, layerMask)) {
        return std::nullopt;
    }
    if (RaycastHit centre; Physics::Raycast(ray, centre, kCastDistance, layerMask)) {
        return centre.GetTransform()->Position();
    }
    return hit.point;
}

void CollectionBoxBreaker::ShowColliderAnimation(float delay) {
    const std::vector<Handle<Collider>> touched = Physics::OverlapSphere(m_curBreakWorldPos, detectedRadial, layerMask);
    // The delay is added so that a piece has its full liveTime in flight: at level time 20, with
    // liveTime 4 and delay 0.5, it is destroyed after 24.5.
    const float deadTime = Time::TimeSinceLevelLoad() + liveTime + delay;
    for (const Handle<Collider> collider : touched) {
        // The sphere can also reach other colliders on the layer, and the name prefix keeps those
        // from being thrown.
        if (!collider || !collider->GetGameObject()->Name().starts_with(kPiecePrefix)) {
            continue;
        }
        const Handle<CollectionDebrisRuntimeInfo> piece =
            collider->GetGameObject()->GetComponent<CollectionDebrisRuntimeInfo>();
        if (piece && connectionDetecter) {
            // Touched pieces are reported before CheckConnection below, so that the search for
            // unsupported pieces no longer counts them as support.
            connectionDetecter->OnBreakDestroy(piece->id);
        }
        DestroyCollder(collider->GetTransform(), delay, deadTime);
    }
    // Without a detecter only the pieces inside the sphere fall.
    if (!connectionDetecter) {
        return;
    }
    connectionDetecter->CheckConnection();
    // A copy: launching a piece may run code that searches again.
    const std::vector<Handle<CollectionDebrisRuntimeInfo>> floating = connectionDetecter->CurFloatingDebris();
    for (const Handle<CollectionDebrisRuntimeInfo> piece : floating) {
        if (!piece) {
            continue;
        }
        DestroyCollder(piece->GetTransform(), delay, deadTime);
        connectionDetecter->OnBreakDestroy(piece->id);
    }
}

// Launches one piece, either by handing it to the physics engine or by queueing it for
// UpdateColPos. The direction blends "away from the centre" with "back towards the viewer and
// down", and the strength is partly random.
void CollectionBoxBreaker::DestroyCollder(Handle<Transform> tran, float delay, float deadTime) {
    if (!tran) {
        return;
    }
    const Vector3 offset = tran->Position() - m_center;
    // Within `minDist` of the centre a piece is launched more gently; without a distance, all at full strength.
    const float k = minDist > 0 ? Mathf::Clamp01(offset.Magnitude() / minDist) : 1;
    const float r = Random::Range(0.5f, 1.0f);
    const Vector3 outward = offset.Normalized();
    // Reversing the touch ray points back to the viewer. For a ray along (0, 0, 1) and downFactor
    // 2 the sum is (0, -2, -1), about (0, -0.89, -0.45) once normalized.
    const Vector3 backDown = (-m_curRay.direction + Vector3(0, -1, 0) * downFactor).Normalized();
    // The blend of two unit vectors is not normalized again, so a piece whose two directions
    // disagree starts slower: at right angles and a factor of 0.5 the length is about 0.71.
    const Vector3 dir = Vector3::Lerp(outward, backDown, downLerpFactor);
    // Ranges from about a quarter to full strength. A piece 1 away from the centre with minDist 2
    // has k = 0.5, so r = 0.8 gives 0.8 * 0.75 = 0.6.
    const float strength = r * (k * 0.5f + 0.5f);

    GameObject& piece = *tran->GetGameObject();
    // Here the engine moves the piece from now on: nothing enters m_destroyQueue, and `delay` and
    // `deadTime` play no part.
    if (useEngineCollisionSystem) {
        const Handle<Rigidbody> body = piece.GetOrAddComponent<Rigidbody>();
        body->SetUseGravity(true);
        body->SetKinematic(false);
        body->AddForce(dir * force * strength);
        return;
    }
    // With its collider gone, a flying piece no longer answers touch casts or the overlap search.
    if (const Handle<Collider> collider = piece.GetComponent<Collider>()) {
        Destroy(collider.Get());
    }
    // Here the product of direction, force and strength is a starting velocity, not a force. The
    // spin varies from 20% to 100% of rotateSpeed, so that pieces do not tumble alike.
    m_destroyQueue.push_back({.trans = tran,
                              .vel = dir * force * strength,
                              .deadTimestamp = deadTime,
                              .rotateAxis = Random::InsideUnitSphere().Normalized(),
                              .rotateSpeed = rotateSpeed * (Random::Value() * 0.8f + 0.2f),
                              .delay = delay});
}

void CollectionBoxBreaker::Info::DoUpdate(float dt, float gravityValue, Transform& owner) {
    elapse += dt;
    // Until the delay is over the piece stays under its old parent and keeps turning with the box.
    if (elapse < delay) {
        return;
    }
    if (trans && trans->Parent().Get() != &owner) {
        // Leaves the turntable, whose rotation would otherwise bend the flight; `true` keeps the
        // world pose, so the piece does not jump.
        trans->SetParent(Handle<Transform>(&owner), true);
    }
    // Velocity changes before position, so gravity already acts in the first moving frame: with
    // gravity 15 and dt 0.02, vel.y drops by 0.3 and the piece by 0.006 from that.
    vel += Vector3(0, -gravityValue, 0) * dt;
    if (s_useEngineCollisionSystem || !trans) {
        return;
    }
    const Vector3 position = trans->Position() + vel * dt;
    trans->SetPosition(position);
    // The pivot is the piece's own new position, so this spins it in place without shifting it.
    trans->RotateAround(position, rotateAxis, rotateSpeed * dt);
}

void CollectionBoxBreaker::Update() {
    UpdateColPos();
    RotateBoxs();
    // Copied for Info::DoUpdate, which has no access to the stage's fields. UpdateColPos has
    // already run, so pieces notice a switch in the next frame.
    s_useEngineCollisionSystem = useEngineCollisionSystem;
    if (collectionDefective) {
        collectionDefective->UpdateProperty();
    }
    if (maskPainter) {
        maskPainter->UpdateProperty();
    }
    if (connectionDetecter) {
        connectionDetecter->CheckConnection();
    }
}

void CollectionBoxBreaker::UpdateColPos() {
    const float dt = Time::DeltaTime();
    for (Info& piece : m_destroyQueue) {
        piece.DoUpdate(dt, gravity, *GetTransform());
    }
    const float now = Time::TimeSinceLevelLoad();
    size_t expired = 0;
    // Pieces are queued in launch order and the scan stops at the first one still alive. A piece
    // with an earlier deadline behind a later one therefore waits for it.
    while (expired < m_destroyQueue.size() && now > m_destroyQueue[expired].deadTimestamp) {
        if (const Handle<Transform> piece = m_destroyQueue[expired].trans) {
            Destroy(piece->GetGameObject());
        }
        ++expired;
    }
    m_destroyQueue.erase(m_destroyQueue.begin(), m_destroyQueue.begin() + static_cast<ptrdiff_t>(expired));
}

void CollectionBoxBreaker::RotateBoxs() {
    if (!isNeedRotate) {
        return;
    }
    const float step = (isEraseMode ? eraseRotateSpeed : boxRotateSpeed) * Time::DeltaTime();
    // Box and relic get the same step, so they stay aligned; a missing one is skipped.
    for (const Handle<Transform> turned :
         {m_brokenBox, model ? Handle<Transform>(model->GetTransform()) : Handle<Transform>()}) {
        if (turned) {
            Vector3 angles = turned->LocalEulerAngles();
            angles.y += step;
            turned->SetLocalEulerAngles(angles);
        }
    }
}

void CollectionBoxBreaker::ShowScaleAnimation() {
    StartRoutine(MoveToStand());
}

// Waits, then blends scale, angles and position from the relic's pose at that moment to the
// stand's pose.
Routine CollectionBoxBreaker::MoveToStand() {
    co_await Seconds(scaleDealy);
    // Checked after the wait, because the relic or the stand may have gone in the meantime.
    if (!model || !targetEraseTran) {
        co_return;
    }
    const Transform& start = *model->GetTransform();
    const float sourceScale = start.LocalScale().x;
    // The record's moveScale adjusts the common factor for this relic: a scale of 2,
    // targetEraseScale 2 and moveScale 0.5 end at 2.
    const float targetScale = sourceScale * targetEraseScale * m_curModelInfo.moveScale;
    const Vector3 sourcePosition = start.Position();
    const Vector3 targetPosition = targetEraseTran->Position() + m_curModelInfo.moveOffset;
    const Vector3 sourceAngles = start.EulerAngles();
    Vector3 targetAngles = targetEraseTran->EulerAngles();
    // Lerp works on plain numbers and knows nothing of wrapping at 360, so the target angle is
    // first shifted to make the relic turn upwards.
    targetAngles.y = EnsureRotateDir(sourceAngles.y, targetAngles.y, true);
    float timer = 0;
    // A move of no duration arrives at once.
    bool arrived = false;
    while (!arrived && model) {
        Transform& relic = *model->GetTransform();
        timer += Time::DeltaTime();
        const float t = scaleDuration > 0 ? Mathf::Clamp01(timer / scaleDuration) : 1;
        // The frame that reaches the duration still writes the pose with t = 1, so the relic ends
        // exactly on the target. With duration 1 and frames of 0.4, t runs 0.4, 0.8, 1.
        arrived = timer >= scaleDuration;
        const float scale = Mathf::Lerp(sourceScale, targetScale, t);
        relic.SetLocalScale({scale, scale, scale});
        // Written from the fixed start angles, so turntable steps made during the move do not add
        // up.
        relic.SetEulerAngles(Vector3::Lerp(sourceAngles, targetAngles, t));
        relic.SetPosition(Vector3::Lerp(sourcePosition, targetPosition, t));
        co_await NextFrame();
    }
    // The turntable takes over again from the stand pose, even if a break-all touch had stopped
    // it.
    isNeedRotate = true;
}

float CollectionBoxBreaker::EnsureRotateDir(float srcDeg, float dstDeg, bool isIncDeg) {
    const float first = dstDeg - srcDeg;
    // Takes off one surplus turn: from -10 to 355 is 365, so the target becomes -5, only 5 away.
    if (first > 360) {
        dstDeg -= 360;
    }
    if (first < -360) {
        dstDeg += 360;
    }
    // The half-turn is 180 here, not 360: a target more than half a turn away is reached half a turn short.
    constexpr float kHalfTurn = 180;
    if (isIncDeg) {
        // A target below the start is raised by a turn, so that the way there counts up: from 350
        // to 10 becomes 350 to 370, a turn of 20.
        if (dstDeg - srcDeg < 0) {
            dstDeg += 360;
        }
        return dstDeg - srcDeg > kHalfTurn ? dstDeg - kHalfTurn : dstDeg;
    }
    // The mirror case counts down: from 10 to 350 becomes 10 to -10, a turn of -20.
    if (dstDeg - srcDeg > 0) {
        dstDeg -= 360;
    }
    return dstDeg - srcDeg < -kHalfTurn ? dstDeg + kHalfTurn : dstDeg;
}

float CollectionBoxBreaker::ShowSpadeAnimation() {
    return ShowSpadeAnimation(m_curBreakWorldPos);
}

float CollectionBoxBreaker::ShowSpadeAnimation(Vector3 targetPos) {
    // Returns before StopAllRoutines, so a call with the spade switched off disturbs no running
    // routine.
    if (!isShowSpadeAnim) {
        return 0;
    }
    // Ends a dip still under way, so that two routines never pull at the spade. A stand move of
    // this stage, waiting or running, ends as well.
    StopAllRoutines();
    if (!tranSpade) {
        return 0;
    }
    // Adds the straight distance to the target and the drop from the stored height. A spade at
    // that height, 3 aside and 4 above, gives 5 + 4 = 9, which is 0.3 seconds at speed 30.
    const float path = (tranSpade->Position() - targetPos).Magnitude() + std::abs(m_initSpadePos.y - targetPos.y);
    const float time = spadeMoveSpeed > 0 ? path / spadeMoveSpeed : 0;
    StartRoutine(MoveSpade(targetPos));
    return time;
}

// Crosses at the stored height, goes straight down, and rises again. The spade rests above the
// target afterwards, and the next dip starts from there.
Routine CollectionBoxBreaker::MoveSpade(Vector3 targetPos) {
    const Vector3 above = {targetPos.x, m_initSpadePos.y, targetPos.z};
    co_await SpadeLeg(above);
    co_await SpadeLeg(targetPos);
    co_await SpadeLeg(above);
}

Routine CollectionBoxBreaker::SpadeLeg(Vector3 target) {
    if (!tranSpade) {
        co_return;
    }
    const Vector3 start = tranSpade->Position();
    // A spade without a speed is placed at once.
    const float legTime = spadeMoveSpeed > 0 ? (start - target).Magnitude() / spadeMoveSpeed : 0;
    // Also catches a spade already at the target, where the division by legTime below would be by
    // zero.
    if (legTime <= 0) {
        tranSpade->SetPosition(target);
        co_return;
    }
    float elapsed = 0;
    while (elapsed < legTime && tranSpade) {
        elapsed += Time::DeltaTime();
        // The clamp makes the last frame land exactly on the target, however long that frame was.
        tranSpade->SetPosition(Vector3::Lerp(start, target, Mathf::Clamp01(elapsed / legTime)));
        co_await NextFrame();
    }
}

void CollectionBoxBreaker::ToggleEraseMode(bool isOn) {
    // RotateBoxs reads this to choose between eraseRotateSpeed and boxRotateSpeed.
    isEraseMode = isOn;
    if (maskPainter) {
        maskPainter->Toggle(isOn);
    }
}

float CollectionBoxBreaker::TryEraseDirty(Vector3 pos, bool isForceFinish) {
    if (!maskPainter) {
        // Counts as finished, so a caller waiting for full progress is not held up by a stage
        // without a brush.
        return 1;
    }
    m_curEraseWorldPos = maskPainter->Draw(pos, isForceFinish);
    // Read after Draw, so that the answer includes this stroke.
    return maskPainter->progress;
}

void CollectionBoxBreaker::Clear() {
    // Stopped first, since the routines move the relic that is destroyed below.
    StopAllRoutines();
    if (model) {
        // The copies serve the relic alone, and go with it.
        for (const Handle<Material> copy : CollectionData::allMats) {
            if (copy) {
                Destroy(copy.Get());
            }
        }
        Destroy(model.Get());
    }
    model = {};
    // Pieces still in flight have left the box for the stage, so they are destroyed one by one.
    for (const Info& piece : m_destroyQueue) {
        if (piece.trans) {
            Destroy(piece.trans->GetGameObject());
        }
    }
    m_destroyQueue.clear();
    if (maskPainter) {
        maskPainter->Clear();
    }
    if (collectionDefective) {
        collectionDefective->Clear();
    }
    // Comes after the loop over CollectionData::allMats, which still needs the list.
    CollectionData::Clear();
}

void CollectionBoxBreaker::Info::Describe(ClassBuilder<Info>& type) {
    type.Field("trans", &Info::trans, Scripted)
        .Field("vel", &Info::vel, Scripted)
        .Field("deadTimestamp", &Info::deadTimestamp, Scripted)
        .Field("rotateAxis", &Info::rotateAxis, Scripted)
        .Field("rotateSpeed", &Info::rotateSpeed, Scripted)
        .Field("delay", &Info::delay, Scripted)
        .Field("elapse", &Info::elapse, Scripted);
}

void CollectionBoxBreaker::Describe(ClassBuilder<CollectionBoxBreaker>& type) {
    // Marks the settings that are stored with the stage; state that a game works out for itself is
    // mostly Scripted without Saved.
    constexpr MemberFlags kAuthored = Saved | Scripted;
    using B = CollectionBoxBreaker;
    // The strings are the names under which members are registered, separate from the C++ names.
    // The two ShowSpadeAnimation overloads need a cast to tell the compiler which one is meant.
    type.Method("GetBrokenBox", &B::GetBrokenBox, Scripted)
        .Method("Clear", &B::Clear, Scripted)
        .Method("TryEraseDirty", &B::TryEraseDirty, Scripted)
        .Method("DoInit", &B::DoInit, Scripted)
        .Method("GetBreakWorldPos", &B::GetBreakWorldPos, Scripted)
        .Method("GetEraseWorldPos", &B::GetEraseWorldPos, Scripted)
        .Method("TryBreakCollection", &B::TryBreakCollection, Scripted)
        .Method("ShowColliderAnimation", &B::ShowColliderAnimation, Scripted)
        .Method("ShowScaleAnimation", &B::ShowScaleAnimation, Scripted)
        .Method("ToggleEraseMode", &B::ToggleEraseMode, Scripted)
        .Method("ShowSpadeAnimation", static_cast<float (B::*)()>(&B::ShowSpadeAnimation), Scripted)
        .Method("ShowSpadeAnimation", static_cast<float (B::*)(Vector3)>(&B::ShowSpadeAnimation), Scripted)
        .Method("EnsureRotateDir", &B::EnsureRotateDir, ByName)
        .Field("instance", &instance, Scripted | ReadOnly)
        .Field("s_useEngineCollisionSystem", &s_useEngineCollisionSystem, Scripted)
        .Field("modelInfos", &B::modelInfos, kAuthored)
        .Field("m_curModelInfo", &B::m_curModelInfo, Scripted)
        .Field("rawModel", &B::rawModel, kAuthored)
        .Field("brokenBox", &B::brokenBox, kAuthored)
        .Field("breakAllCount", &B::breakAllCount, kAuthored)
        .Field("layerMask", &B::layerMask, kAuthored)
        .Field("isDebugMode", &B::isDebugMode, kAuthored)
        .Field("debugCollectionName", &B::debugCollectionName, kAuthored)
        .Field("detectedRadial", &B::detectedRadial, kAuthored)
        .Field("force", &B::force, kAuthored)
        .Field("liveTime", &B::liveTime, kAuthored)
        .Field("minDist", &B::minDist, kAuthored)
        .Field("gravity", &B::gravity, kAuthored)
        .Field("rotateSpeed", &B::rotateSpeed, kAuthored)
        .Field("useEngineCollisionSystem", &B::useEngineCollisionSystem, kAuthored)
        .Field("downFactor", &B::downFactor, kAuthored)
        .Field("downLerpFactor", &B::downLerpFactor, kAuthored)
        .Field("isNeedRotate", &B::isNeedRotate, kAuthored)
        .Field("eraseRotateSpeed", &B::eraseRotateSpeed, kAuthored)
        .Field("boxRotateSpeed", &B::boxRotateSpeed, kAuthored)
        .Field("scaleDealy", &B::scaleDealy, kAuthored)
        .Field("scaleDuration", &B::scaleDuration, kAuthored)
        .Field("targetEraseScale", &B::targetEraseScale, kAuthored)
        .Field("targetEraseTran", &B::targetEraseTran, kAuthored)
        .Field("isEraseMode", &B::isEraseMode, Scripted)
        .Field("cameraPoint", &B::cameraPoint, kAuthored)
        .Field("radiusFactor", &B::radiusFactor, kAuthored)
        .Field("boxRadius", &B::boxRadius, kAuthored)
        .Field("collectionParentPoint", &B::collectionParentPoint, kAuthored)
        .Field("model", &B::model, ByName)
        .Field("tranSpade", &B::tranSpade, kAuthored)
        .Field("spadeMoveSpeed", &B::spadeMoveSpeed, kAuthored)
        .Field("isShowSpadeAnim", &B::isShowSpadeAnim, kAuthored)
        .Field("m_center", &B::m_center, Scripted)
        .Field("modelDefectiveType", &B::modelDefectiveType, Scripted)
        .Field("defectiveTilingOffset", &B::defectiveTilingOffset, kAuthored)
        .Field("maskPainter", &B::maskPainter, kAuthored)
        .Field("collectionDefective", &B::collectionDefective, kAuthored)
        .Field("connectionDetecter", &B::connectionDetecter, kAuthored);
}

}  // namespace BraskClient::Collection
