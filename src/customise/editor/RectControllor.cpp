/*
 * Turns pointer movement over a pad into two values and makes each finished drag undoable. While
 * pressed, the pad's Update places the knob, works out the values and raises OnDrag every frame.
 * On release, DetecRectUp takes its stored values as the old state and the pad's as the new one,
 * and hands both to CommandManager as a step. Running or undoing that step goes back through
 * SetRectValue and also rewrites DetecRectUp's stored state, so that the next step starts from
 * what is on screen.
 */
#include "customise/editor/RectControllor.h"

#include <algorithm>
#include <memory>

#include "customise/editor/CommandManager.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/RectTransformUtility.h"
#include "engine/canvas/graphics/Image.h"
#include "engine/device/Input.h"
#include "engine/scene/GameObject.h"

namespace CharacterCustomize {

using namespace engine;

// The values are taken as given and not worked out from the position, so a caller must pass a pair
// that belongs together. The fields are set before OnDrag, because listeners may read them.
void RectControllor::SetRectValue(float valueX, float valueY, Vector2 position) {
    GetTransform()->SetLocalPosition(Vector3(position.x, position.y, 0));
    _touchPos = position;
    x = valueX;
    y = valueY;
    OnDrag();
}

void RectControllor::Reset() {
    GetTransform()->SetLocalPosition(Vector3::Zero());
    x = 0;
    y = 0;
}

void RectControllor::OnPointerDown(PointerEventData& /*event*/) {
    isPress = true;
}

void RectControllor::OnPointerUp(PointerEventData& /*event*/) {
    isPress = false;
}

void RectControllor::Update() {
    if (!image || !isPress) {
        return;
    }
    const Handle<RectTransform> pad = image->GetGameObject()->GetComponent<RectTransform>();
    if (!pad) {
        return;
    }
    // The width sets the travel on both axes. A pad 220 wide gives 110 - 10 = 100. A pad 10 wide
    // would give -5, and the floor of 1 prevents both a division by zero and a clamp whose limits
    // are reversed.
    const float half = std::max(pad->SizeDelta().x / 2 - kEdge, kLeastHalf);
    const Vector3 pointer = Input::MousePosition();
    Vector2 local;
    RectTransformUtility::ScreenPointToLocalPointInRectangle(*pad, Vector2(pointer.x, pointer.y), nullptr, local);
    _touchPos = Vector2(std::clamp(local.x, -half, half), std::clamp(local.y, -half, half));
    GetTransform()->SetLocalPosition(Vector3(_touchPos.x, _touchPos.y, 0));
    // With half = 100, a pointer at (150, -50) is clamped to (100, -50) and gives x = 10 and y =
    // -5.
    x = _touchPos.x / half * kRange;
    y = _touchPos.y / half * kRange;
    OnDrag();
}

void DetecRectUp::Init(Handle<RectControllor> controllor) {
    _rectControllor = controllor;
    if (!controllor) {
        return;
    }
    // Both states start from the pad's present values, so the first release has a true starting
    // point to return to.
    SetLast(controllor->x, controllor->y, controllor->touchPos());
    SetCurrent(controllor->x, controllor->y, controllor->touchPos());
}

void DetecRectUp::SetCurrent(float x, float y, Vector2 position) {
    _currentX = x;
    _currentY = y;
    _currentPos = position;
}

void DetecRectUp::SetLast(float x, float y, Vector2 position) {
    _lastX = x;
    _lastY = y;
    _lastPos = position;
}

void DetecRectUp::OnPointerUp(PointerEventData& /*event*/) {
    if (!_rectControllor) {
        return;
    }
    // The order matters: the old current state must move to last before it is overwritten. After
    // releases at x = 4 and then x = 7, last is 4 and current is 7. The pad's own release handler
    // changes only isPress, so it does not matter which of the two runs first.
    SetLast(_currentX, _currentY, _currentPos);
    SetCurrent(_rectControllor->x, _rectControllor->y, _rectControllor->touchPos());
    CommandManager::Execute(std::make_shared<RectControllorUndo>(_rectControllor, _lastX, _lastY, _lastPos, _currentX,
                                                                 _currentY, _currentPos));
}

RectControllorUndo::RectControllorUndo(Handle<RectControllor> controllor, float lastX, float lastY, Vector2 lastPos,
                                       float currentX, float currentY, Vector2 currentPos)
    : _lastX(lastX),
      _lastY(lastY),
      _lastPos(lastPos),
      _currentX(currentX),
      _currentY(currentY),
      _currentPos(currentPos),
      _rectControllor(controllor) {
    if (controllor) {
        // The recorder is looked up on the pad's own object and may be absent; Apply then moves
        // the knob only.
        _detecRectUp = controllor->GetGameObject()->GetComponent<DetecRectUp>();
    }
}

void RectControllorUndo::Execute() {
    Apply(_currentX, _currentY, _currentPos);
}

void RectControllorUndo::Undo() {
    Apply(_lastX, _lastY, _lastPos);
}

void RectControllorUndo::Apply(float x, float y, Vector2 position) {
    if (!_rectControllor) {
        return;
    }
    _rectControllor->SetRectValue(x, y, position);
    if (_detecRectUp) {
        // Keeps the recorder in step. After undoing from 7 to 4, the next drag must record 4 as
        // its starting value, not 7.
        _detecRectUp->SetCurrent(x, y, position);
    }
}

void RectControllor::Describe(ClassBuilder<RectControllor>& type) {
    type.Field("image", &RectControllor::image, Saved)
        .Field("x", &RectControllor::x, Saved | Scripted)
        .Field("y", &RectControllor::y, Saved | Scripted)
        .Field("isPress", &RectControllor::isPress, Saved)
        .Field("_touchPos", &RectControllor::_touchPos, Saved);
}

void DetecRectUp::Describe(ClassBuilder<DetecRectUp>& type) {
    type.Field("_lastX", &DetecRectUp::_lastX, Saved)
        .Field("_lastY", &DetecRectUp::_lastY, Saved)
        .Field("_lastPos", &DetecRectUp::_lastPos, Saved)
        .Field("_currentX", &DetecRectUp::_currentX, Saved)
        .Field("_currentY", &DetecRectUp::_currentY, Saved)
        .Field("_currentPos", &DetecRectUp::_currentPos, Saved)
        .Field("_rectControllor", &DetecRectUp::_rectControllor, Saved);
}

void RectControllorUndo::Describe(ClassBuilder<RectControllorUndo>& type) {
    // The type list has to match the declared constructor in number and order: pad, last values
    // and position, then current ones.
    type.Constructor<Handle<RectControllor>, float, float, Vector2, float, float, Vector2>()
        .Field("_lastX", &RectControllorUndo::_lastX, Scripted)
        .Field("_lastY", &RectControllorUndo::_lastY, Scripted)
        .Field("_lastPos", &RectControllorUndo::_lastPos, Scripted)
        .Field("_currentX", &RectControllorUndo::_currentX, Scripted)
        .Field("_currentY", &RectControllorUndo::_currentY, Scripted)
        .Field("_currentPos", &RectControllorUndo::_currentPos, Scripted)
        .Field("_rectControllor", &RectControllorUndo::_rectControllor, Scripted);
}

}  // namespace CharacterCustomize
