#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/script/LuaFunction.h"
#include "engine/script/LuaTable.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace engine {
class Camera;
class Light;
}  // namespace engine

class FlareBatch;

namespace BraskEngine {
class PostProcessForPlotCamera;
}

namespace PlotEditor {

/// A listener of the plot camera: its function is called with its table and the event's type.
struct PlotCameraEvent {
    BRASK_RECORD(PlotCameraEvent)

    static constexpr std::string_view MoveEnd = "move_end";
    static constexpr std::string_view LookEnd = "look_end";
    static constexpr std::string_view AngleEnd = "angle_end";
    static constexpr std::string_view MoveFollowing = "move_following";
    static constexpr std::string_view LookFollowing = "look_following";
    static constexpr std::string_view MoveRotateing = "move_rotateing";

    std::string type;
    engine::LuaFunction fun;
    engine::LuaTable self;
};

/// The camera that films story plots. Lua takes over from the game camera with `Play`, then moves and turns it by
/// commands, and hears arrivals and follow steps by event type; `Close` hands back. A move and a look run at once and
/// end apart; each new command of a kind replaces the last. Main thread only.
class PlotCamera : public engine::Behaviour {
    BRASK_CLASS(PlotCamera, engine::Behaviour)

public:
    void Play(engine::Handle<engine::Camera> gameCamera);
    void Close();
    void AddEvent(const std::string& type, const engine::LuaFunction& fun, const engine::LuaTable& self);
    void RemoveEvent(const std::string& type, const engine::LuaFunction& fun, const engine::LuaTable& self);
    /// From the last listener added to the first.
    void SendEvent(std::string_view type);
    void OpenLight(bool open);
    void SetLight(float range, float intensity);
    void Move(const engine::Vector3& point, bool motion);
    void StopMove();
    void MoveTarget(engine::Handle<engine::GameObject> target, const engine::Vector3& offset, bool follow, bool motion);
    void MoveRotate(engine::Handle<engine::GameObject> target, float radius, float height, int startAngle, float speed,
                    bool direction, bool motion);
    /// Through a middle point raised `height` off the straight way, at `cPos` of it.
    void CureMove(const engine::Vector3& point, float time, float angle, float cPos, float height, engine::Ease ease,
                  float targetAngleY);
    void CureMove(std::vector<engine::Vector3> wayPoints, float duration, engine::Ease ease);
    void eulerAngles(const engine::Vector3& angles, bool motion, float time, engine::Ease ease);
    void LookAt(engine::Handle<engine::GameObject> target, const engine::Vector3& offset, bool follow, bool motion);
    void LookAtPos(const engine::Vector3& point, bool follow, bool motion);
    void LookClose();

    engine::Handle<BraskEngine::PostProcessForPlotCamera> PostProcess;
    engine::Handle<engine::Camera> m_camera;
    engine::Handle<engine::Light> m_light;
    engine::Handle<FlareBatch> m_lensFlare;
    float m_MoveSpeed = 30;  ///< Units a second.
    float m_LookSpeed = 10;  ///< Degrees a second.
    engine::AnimationCurve SpeedAnimationCurve;
    engine::AnimationCurve LookAnimationCurve;
    engine::Vector3 TargetLookOffset;

protected:
    void Update() override;

private:
    void StopMoves();
    void StopLooks();
    bool TurnTowards(const engine::Vector3& point);
    bool MoveTowards(const engine::Vector3& point);
    engine::Vector3 OrbitPoint() const;
    void StepLook();
    void StepMove();

    std::vector<PlotCameraEvent> _LuaEvents;
    std::optional<engine::Vector3> _targetPos;
    engine::Handle<engine::Camera> _oldCamera;
    bool _isPlay = false;
    bool _isLookAt = false;
    bool _isLookFollow = false;
    engine::Handle<engine::Transform> _lookTarget;
    engine::Vector3 _lookStartPos;
    bool _isLookMotion = false;
    std::optional<engine::Vector3> _targetLookPos;
    float _targetLookAngle = 0;
    bool _isMoveAt = false;
    bool _isMoveFollow = false;
    engine::Handle<engine::Transform> _moveTarget;
    engine::Vector3 TargetMoveOffset;
    std::optional<engine::Vector3> _targetMovePos;
    engine::Vector3 _startMovePos;
    bool _isMoveRotate = false;
    bool _isMoveRotateDirection = false;
    float _RotateHeight = 0;
    float _RotateRadius = 0;
    float _RotateAngle = 0;
    float _RotateSpeed = 0;
    bool _isMoveRotateStart = false;
    engine::TweenPtr _targetAnglesTween;
    engine::TweenPtr _cureMoveTween;
};

}  // namespace PlotEditor
