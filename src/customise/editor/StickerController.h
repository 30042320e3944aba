#pragma once

#include "engine/canvas/events/EventHandlers.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class GameObject;
class RectTransform;
}  // namespace engine

namespace CharacterCustomize {

/// A sticker that the user drags about, turns by its rotate handle and resizes by its scale handle. What a drag does is
/// decided by where it began.
class StickerController : public engine::Behaviour,
                          public engine::IBeginDragHandler,
                          public engine::IDragHandler,
                          public engine::IEndDragHandler {
    BRASK_CLASS(StickerController, engine::Behaviour)

public:
    void OnBeginDrag(engine::PointerEventData& event) override;
    void OnDrag(engine::PointerEventData& event) override;
    void OnEndDrag(engine::PointerEventData& event) override;

    engine::Handle<engine::GameObject> RotateBtn;
    engine::Handle<engine::GameObject> ScaleBtn;
    engine::Handle<engine::RectTransform> Img;
    engine::Handle<engine::GameObject> beginDragEnterObj;
    engine::Handle<engine::RectTransform> rt;

protected:
    void Start() override;

private:
    void Follow(const engine::PointerEventData& event);
    /// The pointer in the sticker's own space, taking the screen's middle as its parent's origin.
    engine::Vector3 PointerInSticker(const engine::PointerEventData& event) const;
};

}  // namespace CharacterCustomize
