#pragma once

#include <vector>

#include "world/features/gears/GearModel.h"

class GearMoveModelMgr;

/// A block that the player slides over the surface `m_areaColliderObj`, within per-axis limits of its local position.
/// Released near its target, it glides onto it along the capture curve. Its manager drives it.
class GearMoveModel : public GearModel {
    BRASK_CLASS(GearMoveModel, GearModel)

public:
    /// The success distance, squared.
    static constexpr float kSuccessDistanceSquared = 0.01f;

    /// {X, Y, Z limits as {enabled, min, max}, target {x, y, z}, capture distance}, all in hundredths.
    void InitGearModel(const engine::LuaTable& t) override;
    /// Without a surface to slide on, the gear switches itself off.
    void StartOperate() override;

    void SetSuccess();
    /// Puts the target at the point, then holds each limited local coordinate within its limits.
    void SetValue(const engine::Vector3& hitPoint);
    /// On release: starts the capture when near enough, or ends the move. Whether a capture started.
    bool CalculateAdjustValue();
    /// One frame of the capture.
    void AdjustValue();

    engine::Handle<GearMoveModelMgr> m_modelMgr;
    float m_limitMinX = engine::Mathf::kNaN;
    float m_limitMaxX = engine::Mathf::kNaN;
    float m_limitMinY = engine::Mathf::kNaN;
    float m_limitMaxY = engine::Mathf::kNaN;
    float m_limitMinZ = engine::Mathf::kNaN;
    float m_limitMaxZ = engine::Mathf::kNaN;
    engine::Vector3 m_targetPos;
    engine::Handle<engine::GameObject> m_areaColliderObj;

protected:
    void Awake() override;

private:
    engine::Vector3 m_adjustStartPos;
    engine::Vector3 m_adjustDirection;
    float m_adjustDistacne = 0;
};

/// Hands the blocks below it to the player's pointer: a press picks the block under it, a drag slides it, a release
/// either ends the move or starts its capture, which then runs alone until the block sits on its target.
class GearMoveModelMgr : public engine::Behaviour {
    BRASK_CLASS(GearMoveModelMgr, engine::Behaviour)

public:
    static constexpr float kRayLength = 100;

    engine::Handle<engine::Camera> m_camera;
    bool m_bAdjusting = false;
    engine::Handle<GearMoveModel> m_curModel;
    std::vector<engine::Handle<GearMoveModel>> m_models;
    bool m_bCanOperate = true;

protected:
    void Start() override;
    void Update() override;
    void OnDisable() override { m_curModel = {}; }

private:
    void Pick();
    void Release();
    void Drag();
};
