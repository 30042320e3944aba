#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/object/ClassBuilder.h"
#include "engine/object/Handle.h"

namespace engine {
class Animator;
class GameObject;
class Slider;
class Transform;
}  // namespace engine

namespace CharacterCustomize {

class ResultData;

/// One item of the face editor's morphing screen: a morph bone, a makeup element, the hair style or the preview. Each
/// has a button in its field's section and a control panel. An item that has nothing to offer for an operation returns
/// an empty value or does nothing. Items are held by their field for the life of the editor. Main thread only.
class IMorphItem {
    BRASK_CLASS(IMorphItem)

public:
    virtual ~IMorphItem() = default;

    /// Applies one preset entry. `resultData` is reused by the caller for the next item: keep copies, not the record.
    virtual void Preset(int texOrHairIndex, float hue, engine::Vector2 sv, std::shared_ptr<ResultData> resultData) = 0;
    /// Finds the item's parts of the model again after the character changed.
    virtual void Refresh() = 0;
    virtual std::vector<engine::Handle<engine::Animator>> GetAnimators() = 0;
    virtual std::string GetName() = 0;
    /// The selected texture, hair style or cloth.
    virtual int GetIndex() = 0;
    virtual engine::Color GetColor() = 0;
    /// The motion panel and the action panel of the preview, or nothing.
    virtual std::vector<engine::Handle<engine::GameObject>> GetMotionAndAction() = 0;
    virtual std::vector<float> GetResult() = 0;
    /// In their fixed order; for a bone item, channel order.
    virtual std::vector<engine::Handle<engine::Slider>> GetSliders() = 0;
    virtual engine::Handle<engine::Transform> GetSelectHairMesh() = 0;
    virtual engine::Handle<engine::Transform> GetSelectHairBone() = 0;
    /// Detaches the selected hair's bones before the model is saved.
    virtual void RemoveHairBone() = 0;
    /// Removes the preview clothing before the model is saved.
    virtual void RemoveCloth() = 0;
};

}  // namespace CharacterCustomize
