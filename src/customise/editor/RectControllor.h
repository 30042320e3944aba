#pragma once

#include "customise/editor/IAction.h"
#include "engine/canvas/events/EventHandlers.h"
#include "engine/math/Vector2.h"
#include "engine/object/Event.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Image;
}

namespace CharacterCustomize {

/// The face editor's two-axis pad: while pressed, its knob follows the pointer within the pad, and `x` and `y` run from
/// -10 to 10 across it. Raises `OnDrag` whenever the knob is placed by the pointer or by `SetRectValue`. The component
/// sits on the knob, under the pad's image.
class RectControllor : public engine::Behaviour, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
    BRASK_CLASS(RectControllor, engine::Behaviour)

public:
    static constexpr float kRange = 10;
    /// How far the knob's centre stays inside the pad's edge.
    static constexpr float kEdge = 10;
    /// The half travel of a pad too small to leave any, so that the values stay finite.
    static constexpr float kLeastHalf = 1;

    void SetRectValue(float x, float y, engine::Vector2 position);
    /// Knob to the middle and both values to 0, without an event.
    void Reset();
    engine::Vector2 touchPos() const { return _touchPos; }
    void OnPointerDown(engine::PointerEventData& event) override;
    void OnPointerUp(engine::PointerEventData& event) override;

    engine::Handle<engine::Image> image;
    float x = 0;
    float y = 0;
    bool isPress = false;
    engine::Vector2 _touchPos;
    engine::Event<> OnDrag;

protected:
    void Update() override;
};

/// Sits on the pad's knob and records an undoable step each time the pointer lets go of it.
class DetecRectUp : public engine::Behaviour, public engine::IPointerUpHandler {
    BRASK_CLASS(DetecRectUp, engine::Behaviour)

public:
    void Init(engine::Handle<RectControllor> controllor);
    void SetCurrent(float x, float y, engine::Vector2 position);
    void SetLast(float x, float y, engine::Vector2 position);
    void OnPointerUp(engine::PointerEventData& event) override;

    float _lastX = 0;
    float _lastY = 0;
    engine::Vector2 _lastPos;
    float _currentX = 0;
    float _currentY = 0;
    engine::Vector2 _currentPos;
    engine::Handle<RectControllor> _rectControllor;
};

/// A pad edit; applying it places the knob and raises the pad's `OnDrag`.
class RectControllorUndo : public IAction {
    BRASK_CLASS(RectControllorUndo, IAction)

public:
    RectControllorUndo(engine::Handle<RectControllor> controllor, float lastX, float lastY, engine::Vector2 lastPos,
                       float currentX, float currentY, engine::Vector2 currentPos);

    void Execute() override;
    void Undo() override;

    float _lastX = 0;
    float _lastY = 0;
    engine::Vector2 _lastPos;
    float _currentX = 0;
    float _currentY = 0;
    engine::Vector2 _currentPos;
    engine::Handle<RectControllor> _rectControllor;
    engine::Handle<DetecRectUp> _detecRectUp;

private:
    void Apply(float x, float y, engine::Vector2 position);
};

}  // namespace CharacterCustomize
