#pragma once

#include <memory>
#include <string>
#include <vector>

#include "customise/editor/ResultData.h"
#include "engine/object/Handle.h"

namespace engine {
class Animator;
class GameObject;
class Slider;
class Transform;
}  // namespace engine

namespace CharacterCustomize {

class CameraControl;
class IMorphItem;

/// Saves the face editor's result: it shows the result on a low-poly copy of the edited character beside the high
/// model, and appends one line to each of the four result files in the persistent folder
/// ("boneResult", "makeupResult", "hairResult" and "clothResult", each with ".csv"), so that line n of every file
/// belongs to the n-th save. Numbers are written as the text formatter gives them: seven significant digits at most.
class SaveMorphedModel {
    BRASK_CLASS(SaveMorphedModel)

public:
    using SliderGroups = std::vector<std::vector<engine::Handle<engine::Slider>>>;
    using Results = std::vector<std::shared_ptr<ResultData>>;

    /// The save button's action: hides the category tabs and their contents, keeps only the chosen outfit and hair,
    /// takes the saved view, builds the low copy with the high/low switch, and appends the four result lines.
    static void Save(std::shared_ptr<IMorphItem> morphHair, std::shared_ptr<IMorphItem> morphPreview,
                     engine::Handle<engine::GameObject> tabGroup, engine::Handle<engine::GameObject> contentGroup,
                     const SliderGroups& morphBoneSliders, const SliderGroups& morphMakeupSliders,
                     const Results& makeupResult, const Results& hairResult,
                     engine::Handle<CameraControl> cameraControl);
    /// Builds the low copy of the edited character, with its baked face, the chosen hair (given by its bone root and
    /// mesh) and the chosen outfit, shows it in place of the high model, and arms the high/low switch.
    static void SavemMorphedModel(engine::Handle<engine::Transform> hairBone,
                                  engine::Handle<engine::Transform> hairMesh);
    /// Both animators back to idle, and the editor camera's pivot on `head`.
    static void SetCameraPivot(engine::Handle<engine::Transform> head, engine::Handle<engine::Animator> headAnimator,
                               engine::Handle<engine::Animator> clothAnimator);
    /// Every slider's value, group by group.
    static void SaveBoneResultValue(const SliderGroups& morphBoneSliders);
    /// Every slider's value, then each record's index, hue and saturation and value point.
    static void SaveMakeupResultValue(const SliderGroups& morphMakeupSliders, const Results& makeupResult);
    /// Each record's index and its three colours.
    static void SaveHairResultValue(const Results& hairResult);
    static void SaveClothResultValue(int clothIndex);
    /// Appends `text` and a line end to `path`.csv.
    static void WriteFile(const std::string& path, const std::string& text);

    static inline std::string _boneValueSavePath;
    static inline std::string _makeupValueSavePath;
    static inline std::string _hairValueSavePath;
    static inline std::string _clothValueSavePath;
    static inline engine::Handle<CameraControl> _cameraControl;

private:
    /// The four paths in the persistent folder.
    static void SetSavePaths();
};

}  // namespace CharacterCustomize
