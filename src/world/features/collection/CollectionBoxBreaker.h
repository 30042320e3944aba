#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/graphics/Camera.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector4.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Transform.h"
#include "world/features/collection/BaseCollectionDrawer.h"
#include "world/features/collection/CollectionConnectionDetect.h"
#include "world/features/collection/CollectionDefective.h"
#include "world/features/collection/CollectionModelInfos.h"

namespace BraskClient::Collection {

/// The stage of the relic game: a relic inside a box cut into pieces, on a turntable. Touches become break positions,
/// breaks knock pieces off together with every piece that lost its support, a spade dips to the break, and the freed
/// relic is carried to the cleaning stand, where strokes go to the brush. One stage is live at a time, `instance`.
class CollectionBoxBreaker : public engine::Behaviour {
    BRASK_CLASS(CollectionBoxBreaker, engine::Behaviour)

public:
    /// Box pieces are children of the broken box whose names begin so.
    static constexpr std::string_view kPiecePrefix = "mesh_item_cangpincho";
    /// How far every cast of a touch reaches.
    static constexpr float kCastDistance = 30;

    /// Where a touch along the ray lands on the box: the centre of the piece that the ray hits, else the point that a
    /// sphere of `radius` cast along it touches; none when that sphere touches nothing on `layerMask`.
    static std::optional<engine::Vector3> TouchPoint(const engine::Ray& ray, float radius, int layerMask);

    /// A knocked-off piece in flight.
    struct Info {
        BRASK_RECORD(Info)

        engine::Handle<engine::Transform> trans;
        engine::Vector3 vel;
        float deadTimestamp = 0;  ///< Level time at which the piece is destroyed.
        engine::Vector3 rotateAxis = {0, 1, 0};
        float rotateSpeed = 0;  ///< Degrees a second.
        float delay = 0;        ///< Seconds before it moves.
        float elapse = 0;

        /// One frame of flight; `owner` is the stage, which the piece leaves the turntable for.
        void DoUpdate(float dt, float gravity, engine::Transform& owner);
    };

    static inline engine::Handle<CollectionBoxBreaker> instance;
    /// Follows `useEngineCollisionSystem` every frame; the flying pieces read it.
    static inline bool s_useEngineCollisionSystem = false;

    engine::Handle<CollectionModelInfos> modelInfos;
    CollectionModelInfos::Info m_curModelInfo;
    engine::Handle<engine::GameObject> rawModel;
    engine::Handle<engine::Transform> brokenBox;
    int breakAllCount = 5;
    int layerMask = 0;
    bool isDebugMode = false;
    std::string debugCollectionName;
    float detectedRadial = 0;
    float force = 0.1f;
    float liveTime = 4;
    float minDist = 2;
    float gravity = 15;
    float rotateSpeed = 0;
    bool useEngineCollisionSystem = false;
    float downFactor = 2;
    float downLerpFactor = 0.5f;
    bool isNeedRotate = false;
    float eraseRotateSpeed = 0;
    float boxRotateSpeed = 0;
    float scaleDealy = 0.5f;
    float scaleDuration = 1;
    float targetEraseScale = 2;
    engine::Handle<engine::Transform> targetEraseTran;
    bool isEraseMode = false;
    engine::Handle<engine::Transform> cameraPoint;
    float radiusFactor = 0.8f;
    float boxRadius = 4;
    engine::Handle<engine::Transform> collectionParentPoint;
    engine::Handle<engine::GameObject> model;
    engine::Handle<engine::Transform> tranSpade;
    float spadeMoveSpeed = 30;
    bool isShowSpadeAnim = true;
    engine::Vector3 m_center;
    int modelDefectiveType = 0;
    engine::Vector4 defectiveTilingOffset = {1, 1, 0, 0};
    engine::Handle<BaseCollectionDrawer> maskPainter;
    engine::Handle<CollectionDefective> collectionDefective;
    engine::Handle<CollectionConnectionDetect> connectionDetecter;

    /// Puts a copy of the relic template `collection` in the box, ending the game before. A grade above 0 shows the
    /// relic's defect look. Without a camera the main one serves.
    void DoInit(engine::Handle<engine::GameObject> collection, int gradeType, engine::Handle<engine::Camera> cam);
    /// Turns a screen position into the break position, `INVALID_TOUCH_POS` when the box is not there. A break-all
    /// touch that finds the box stops the turntable and widens the break to radius 10.
    void TryBreakCollection(engine::Handle<engine::Camera> camera, engine::Vector3 mousePos, bool isBreakAll);
    /// Knocks off the pieces around the break position and every piece left without support, after `delay` seconds.
    void ShowColliderAnimation(float delay);
    /// Carries the relic to the cleaning stand after `scaleDealy` seconds.
    void ShowScaleAnimation();
    /// Dips the spade to the break position; answers the seconds it takes, 0 with the spade switched off.
    float ShowSpadeAnimation();
    float ShowSpadeAnimation(engine::Vector3 targetPos);
    void ToggleEraseMode(bool isOn);
    /// One cleaning stroke; answers the brush's progress, 1 without a brush.
    float TryEraseDirty(engine::Vector3 pos, bool isForceFinish);
    engine::Vector3 GetBreakWorldPos() const { return m_curBreakWorldPos; }
    engine::Vector3 GetEraseWorldPos() const { return m_curEraseWorldPos; }
    engine::Handle<engine::Transform> GetBrokenBox() const { return m_brokenBox; }
    /// Ends the game: the relic, the flying pieces, the brush's masks and the material copies go.
    void Clear();

    /// The angle to turn to from `srcDeg` towards `dstDeg`, going up or down, as the stand move uses it.
    static float EnsureRotateDir(float srcDeg, float dstDeg, bool isIncDeg);

    const std::vector<Info>& FlyingPieces() const { return m_destroyQueue; }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void DestroyCollder(engine::Handle<engine::Transform> tran, float delay, float deadTime);
    void UpdateColPos();
    void RotateBoxs();
    engine::Routine MoveToStand();
    engine::Routine MoveSpade(engine::Vector3 targetPos);
    engine::Routine SpadeLeg(engine::Vector3 target);

    engine::Vector3 m_initSpadePos;
    std::vector<Info> m_destroyQueue;
    engine::Handle<engine::Transform> m_brokenBox;
    bool m_hasDefective = false;
    engine::Vector3 m_curBreakWorldPos = {-1000, -1000, -1000};
    engine::Vector3 m_curEraseWorldPos = {-1000, -1000, -1000};
    engine::Ray m_curRay;
};

}  // namespace BraskClient::Collection
