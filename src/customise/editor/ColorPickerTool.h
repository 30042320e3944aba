#pragma once

#include <memory>
#include <string>

#include "engine/math/Vector2.h"
#include "engine/object/ClassBuilder.h"
#include "engine/object/Handle.h"

namespace engine {
class Canvas;
class GameObject;
}  // namespace engine

namespace CharacterCustomize {

class ColorPicker;
class ResultData;
class TextureButton;

/// The face editor's one colour picker, held class-wide: made once at the editor's start, pointed at a colour by the
/// makeup and hair items, shown over the morphing screen and closed back to it. Main thread only.
class ColorPickerTool {
    BRASK_CLASS(ColorPickerTool)

public:
    /// The picker's start point: a mid grey whatever the hue.
    static constexpr engine::Vector2 kOriginPos{-0.5f, -0.1f};

    /// Makes the hidden picker screen under the canvas; its close button goes back to `morphUI`.
    static void LoadColorPickerObj(engine::Handle<engine::Canvas> canvas, engine::Handle<engine::GameObject> morphUI);
    /// Points the picker at a colour, which it sets at once, with the record's slot.
    static void Refresh(const std::string& colorName, std::shared_ptr<ResultData> resultData, float hue,
                        engine::Vector2 sv, int colorIndex);
    static void EnableColorPicker();
    static void DisableColorPicker();
    /// Back to the morphing screen.
    static void Close();

    static inline engine::Handle<engine::GameObject> cpObj;
    static inline engine::Handle<ColorPicker> colorPicker;
    static inline engine::Handle<TextureButton> closeBtn;
    static inline engine::Handle<engine::GameObject> _morphUI;
};

}  // namespace CharacterCustomize
