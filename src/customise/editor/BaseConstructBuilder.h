#pragma once

#include <memory>
#include <string>
#include <vector>

#include "customise/editor/CategoryParentUI.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/object/Owner.h"

namespace engine {
class Canvas;
class GameObject;
class RectTransform;
class Transform;
}  // namespace engine

namespace CharacterCustomize {

class CameraControl;
class CharacterData;
class CommandManager;
class ExitUI;
class IMorphItem;
class LoadPresetUI;
class MorphCategoryBuilder;

/// The frame of the face editor's three screens on its canvas: the character choice ("seleting"), the presets
/// ("preseting") and the shaping screen ("morphing") with its category tabs, undo and redo, the step buttons between
/// the screens, the tools and the save button. Everything is placed from the canvas's size, in canvas units from its
/// centre. The editor's start makes one, holds it for the editor's life and hands it the category builder before
/// `BuildAfterContent`. Main thread only.
class BaseConstructBuilder : public ICategoryParents, public engine::Lifetime {
    BRASK_CLASS(BaseConstructBuilder)

public:
    static constexpr engine::Vector2 kTabSize{100, 30};
    static constexpr engine::Vector2 kStepSize{100, 37};
    static constexpr engine::Vector2 kCommandSize{30, 30};
    static constexpr engine::Vector2 kToolSize{25, 25};
    /// Tabs stand this far apart; the step buttons this far in from the canvas's sides.
    static constexpr float kTabSpacing = 100;
    static constexpr float kStepInset = 61;
    static constexpr float kToolSpacing = 40;
    /// Environment buttons stand four to a row, each row this high.
    static constexpr int kEnvironmentColumns = 4;
    static constexpr float kEnvironmentRowHeight = 50;
    static constexpr float kEnvironmentListWidth = 200;

    /// Builds the three screens, the category frame with undo and redo, and the step buttons, and chooses the first
    /// character.
    BaseConstructBuilder(engine::Handle<engine::Canvas> canvas, engine::Handle<CameraControl> cameraControl);

    /// What depends on the chosen model: the picker, the model and camera, the categories, the tools, the presets, the
    /// save button and the tabs' scrolling. `builder` is set first.
    void BuildAfterContent();

    std::shared_ptr<CategoryParentUI> GetShapingParent() override { return ParentAt(0); }
    std::shared_ptr<CategoryParentUI> GetMakeupParent() override { return ParentAt(1); }
    std::shared_ptr<CategoryParentUI> GetHairParent() override { return ParentAt(2); }
    std::shared_ptr<CategoryParentUI> GetPreviewParent() override { return ParentAt(3); }

    engine::Handle<engine::GameObject> presetUI() const { return _presetUI; }
    static engine::Handle<engine::RectTransform> canvasRectTransform() { return _canvasRectTransform; }

    /// Shows a hidden object and hides a shown one; nothing without one.
    static void DisableHair(engine::Handle<engine::GameObject> hairObj);
    static void DisableMaskKeywords();
    static void DisableFaceMask();
    /// After a save there is neither a second save nor a way back to the presets.
    void DisableSaveBtn();
    /// Puts the category's field list at its place and clicks its first field.
    void SetScrollViewPos(engine::Handle<engine::RectTransform> rect, engine::Handle<engine::GameObject> firstBtn,
                          int index);
    /// Puts both lists of the category whose list was placed last back at their places.
    void AutoScroll();
    /// Opens the second category.
    void AutoSelectFirst();
    /// One drag event, as if the pointer moved over the object.
    static void Test(engine::Handle<engine::GameObject> scrollView);
    void LoadPresetData() {}

    engine::Handle<engine::Canvas> _canvas;
    static inline engine::Handle<engine::RectTransform> _canvasRectTransform;
    std::vector<engine::Handle<engine::GameObject>> _categoryTabs;
    engine::Handle<CommandManager> _commandManager;
    std::vector<std::shared_ptr<CategoryParentUI>> _categoryParents;
    std::shared_ptr<ExitUI> _exitUI;
    engine::Handle<engine::GameObject> _selectUI;
    engine::Handle<engine::GameObject> _presetUI;
    std::shared_ptr<LoadPresetUI> _loadPresetUI;
    engine::Handle<engine::GameObject> _morphingUI;
    engine::Handle<engine::GameObject> _nextStepBtnSToP;
    engine::Handle<engine::GameObject> _nextStepBtnPToM;
    engine::Handle<engine::GameObject> _preStepBtnPToS;
    engine::Handle<engine::GameObject> _preStepBtnMToP;
    engine::Handle<engine::GameObject> _saveBtn;
    engine::Handle<engine::GameObject> _undoBtn;
    engine::Handle<engine::GameObject> _redoBtn;
    engine::Handle<engine::GameObject> _categoryTabGroup;
    engine::Handle<engine::GameObject> _categoryContentGroup;
    engine::Vector2 _scale;
    engine::Handle<CameraControl> _cameraControl;
    std::shared_ptr<CharacterData> _characterData;
    int _index = 0;
    std::shared_ptr<MorphCategoryBuilder> builder;
    int _categoryCount = 0;

private:
    std::shared_ptr<CategoryParentUI> ParentAt(size_t index) const;
    engine::Vector2 CanvasSize() const;
    engine::Handle<engine::Transform> CanvasTransform() const;

    void BuildSelectUI();
    void BuildPresetUI();
    void BuildMorphingUI();
    void BuildCategoryFrame();
    void BuildCommandButtons(engine::Handle<engine::GameObject> content);
    void BuildStepButtons();
    engine::Handle<engine::GameObject> StepButton(engine::Handle<engine::GameObject> screen, const std::string& name,
                                                  const std::string& label, engine::Vector3 position,
                                                  engine::Handle<engine::GameObject> opens,
                                                  void (BaseConstructBuilder::*action)());
    void EventSToP();
    void EventPToS();
    void EventMToP();
    void InitAfterSelectChara();
    void BuildTools(std::shared_ptr<IMorphItem> hair, std::shared_ptr<IMorphItem> preview);
    void BuildEnvironmentPanel(engine::Handle<engine::GameObject> tool);
    void BuildSaveButton(std::shared_ptr<IMorphItem> hair, std::shared_ptr<IMorphItem> preview);
    void BuildCategoryTabs();
    /// The category's rectangle at a child path of its content object.
    engine::Handle<engine::RectTransform> ContentRect(int category, std::initializer_list<int> path) const;
};

}  // namespace CharacterCustomize
