#pragma once

#include <string>

#include "engine/math/Vector2.h"
#include "engine/object/ClassBuilder.h"
#include "engine/object/Handle.h"

namespace engine {
class Animator;
class GameObject;
class Transform;
}  // namespace engine

namespace CharacterCustomize {

class SwitchButton;

/// The screen that a save shows: a button that shows the editable high model, one that shows the low copy of the
/// result, and the exit button; it takes the preview's motion and action panels over, so that they play on the low
/// copy. Made once, hidden, when the editor's screens are built. Main thread only.
class SwitchHighAndLow {
    BRASK_CLASS(SwitchHighAndLow)

public:
    static constexpr engine::Vector2 kButtonSize{100, 37};
    /// The buttons' distance from the canvas's sides, and their heights above its bottom.
    static constexpr float kSideInset = 61;
    static constexpr float kLowerRow = 20;
    static constexpr float kUpperRow = 60;
    /// How far the action panel sits below its place on the preview.
    static constexpr float kActionDrop = 150;

    /// `canvasSize` is the canvas's width and height; `exitUI` is the exit dialog that the exit button shows.
    static void Create(engine::Handle<engine::Transform> parent, engine::Vector2 canvasSize,
                       engine::Handle<engine::GameObject> motion, engine::Handle<engine::GameObject> action,
                       engine::Handle<engine::GameObject> exitUI);
    /// Moves the two panels onto the switch screen and binds their buttons to the given animators as well.
    static void MoveMotionAndAction(engine::Handle<engine::Animator> headAnimator,
                                    engine::Handle<engine::Animator> clothAnimator);
    static void PlayMotion(engine::Handle<engine::Animator> headAnimator,
                           engine::Handle<engine::Animator> clothAnimator, const std::string& motionName);
    static void PlayAction(engine::Handle<engine::Animator> headAnimator,
                           engine::Handle<engine::Animator> clothAnimator, const std::string& actionName);

    static inline engine::Handle<engine::GameObject> switchHighAndLowUI;
    static inline engine::Handle<SwitchButton> switchToHigh;
    static inline engine::Handle<SwitchButton> switchToLow;
    static inline engine::Handle<engine::GameObject> _motion;
    static inline engine::Handle<engine::GameObject> _action;
    static inline engine::Handle<engine::GameObject> _exitObj;
    static inline bool _isPlaying = false;

private:
    static engine::Handle<engine::GameObject> MakeButton(const std::string& name, const std::string& label,
                                                         engine::Vector3 position);
};

}  // namespace CharacterCustomize
