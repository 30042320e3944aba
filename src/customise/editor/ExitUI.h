#pragma once

#include "engine/object/ClassBuilder.h"
#include "engine/object/Handle.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace CharacterCustomize {

class TextureButton;

/// The face editor's exit dialog: made hidden under the canvas, shown by the high and low switch screen. OK quits
/// the application; Cancel hides the dialog.
class ExitUI {
    BRASK_CLASS(ExitUI)

public:
    explicit ExitUI(engine::Handle<engine::Transform> parent);

    engine::Handle<engine::GameObject> exitObj() const { return _exitObj; }
    static void ExitGame();
    void CancelExit();

    engine::Handle<engine::GameObject> _exitObj;
    engine::Handle<TextureButton> _okBtn;
    engine::Handle<TextureButton> _cancelBtn;
};

}  // namespace CharacterCustomize
