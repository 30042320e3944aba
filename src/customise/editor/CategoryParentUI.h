#pragma once

#include <memory>
#include <string>

#include "engine/math/Vector2.h"
#include "engine/object/ClassBuilder.h"
#include "engine/object/Handle.h"

namespace engine {
class GameObject;
}

namespace CharacterCustomize {

/// The screen areas of one category of the morphing screen, made under the category's content object when it is
/// constructed: a select area on the left, holding the first and the second select area side by side, and a control
/// area on the right. The objects belong to the screen; this only finds them.
class CategoryParentUI {
    BRASK_CLASS(CategoryParentUI)

public:
    /// The select and control areas stand this far in from the canvas's edges.
    static constexpr float kEdgeInset = 110;
    /// The control area sits this much above the middle.
    static constexpr float kControlRise = 50;

    CategoryParentUI(const std::string& name, engine::Handle<engine::GameObject> parent);

    engine::Handle<engine::GameObject> GetFirstSelectArea() const;
    engine::Handle<engine::GameObject> GetSecondSelectArea() const;
    engine::Handle<engine::GameObject> GetControlArea() const { return _controlField; }

    /// The size of the canvas that holds `inside`, in canvas units; zero outside a canvas.
    static engine::Vector2 CanvasSize(engine::Handle<engine::GameObject> inside);
    /// The x scale of the root canvas that holds `inside`; 1 outside a canvas.
    static float CanvasScaleX(engine::Handle<engine::GameObject> inside);

    std::string _name;
    engine::Handle<engine::GameObject> _parent;
    engine::Handle<engine::GameObject> _selectField;
    engine::Handle<engine::GameObject> _controlField;
};

/// What the category builder needs of the screen that holds the categories: the areas of each.
class ICategoryParents {
public:
    virtual ~ICategoryParents() = default;
    virtual std::shared_ptr<CategoryParentUI> GetShapingParent() = 0;
    virtual std::shared_ptr<CategoryParentUI> GetMakeupParent() = 0;
    virtual std::shared_ptr<CategoryParentUI> GetHairParent() = 0;
    virtual std::shared_ptr<CategoryParentUI> GetPreviewParent() = 0;
};

}  // namespace CharacterCustomize
