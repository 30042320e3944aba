/*
 * Hands the face-customisation types to `engine::Register`, in one function that runs straight
 * through a fixed list. The types are template arguments, so the list is settled at compile time,
 * and a name that no included header declares stops the build. Nested types are listed in their
 * own right next to the classes that hold them. The function keeps no state and has no branches,
 * so a second call would go through the whole list again.
 */
#include "customise/RegisterTypes.h"

#include "customise/AssetsManager.h"
#include "customise/BoneControlTool.h"
#include "customise/BoneKeyFrames.h"
#include "customise/FaceMakeup.h"
#include "customise/FaceModelDataHigh.h"
#include "customise/FaceModelDataLow.h"
#include "customise/KneadFaceConfigLoader.h"
#include "customise/KneadFaceConfigManager.h"
#include "customise/KneadFaceQualityController.h"
#include "customise/LookAtCtrl.h"
#include "customise/LookAtForBody.h"
#include "customise/LookAtForHead.h"
#include "customise/MaterialPropertySetter.h"
#include "customise/aoi/AOIManager.h"
#include "customise/bake/FaceBakeHelp.h"
#include "customise/bake/KneadFaceTextureBakeUtil.h"
#include "customise/bake/KneadFaceTextureBaker.h"
#include "customise/bake/LowModelData.h"
#include "customise/editor/BaseConstructBuilder.h"
#include "customise/editor/BonesBinder.h"
#include "customise/editor/CCManager.h"
#include "customise/editor/CSV.h"
#include "customise/editor/CameraControl.h"
#include "customise/editor/CategoryParentUI.h"
#include "customise/editor/CharacterData.h"
#include "customise/editor/CircleScrollGroup.h"
#include "customise/editor/ClickSliderDisableAnimator.h"
#include "customise/editor/ColorPicker.h"
#include "customise/editor/ColorPickerTool.h"
#include "customise/editor/CommandManager.h"
#include "customise/editor/Environment.h"
#include "customise/editor/ErrorManager.h"
#include "customise/editor/ExitUI.h"
#include "customise/editor/HairStyleData.h"
#include "customise/editor/IMorphItem.h"
#include "customise/editor/LoadPreset.h"
#include "customise/editor/LoadPresetUI.h"
#include "customise/editor/MorphBone.h"
#include "customise/editor/MorphCategory.h"
#include "customise/editor/MorphCategoryBuilder.h"
#include "customise/editor/MorphData.h"
#include "customise/editor/MorphField.h"
#include "customise/editor/MorphFieldBuilder.h"
#include "customise/editor/MorphHair.h"
#include "customise/editor/MorphMakeup.h"
#include "customise/editor/MorphPreview.h"
#include "customise/editor/OriginModelData.h"
#include "customise/editor/PanelButton.h"
#include "customise/editor/ParseString.h"
#include "customise/editor/PlayAnimation.h"
#include "customise/editor/PreviewData.h"
#include "customise/editor/RectControllor.h"
#include "customise/editor/ResultData.h"
#include "customise/editor/SaveMorphedModel.h"
#include "customise/editor/SetupTab.h"
#include "customise/editor/SliderCurveController.h"
#include "customise/editor/SliderUndo.h"
#include "customise/editor/StickerController.h"
#include "customise/editor/SwitchButton.h"
#include "customise/editor/SwitchHighAndLow.h"
#include "customise/editor/SwitchScene.h"
#include "customise/editor/TabGroup.h"
#include "customise/editor/TextureButton.h"
#include "customise/editor/UIControllor.h"
#include "customise/editor/UITransformData.h"
#include "customise/editor/ViewDirection.h"

// The calls below pass no function arguments, so argument-dependent lookup cannot find `Register`,
// and the using-declaration has to name it. The using-directive makes names from
// `CharacterCustomize` visible as if they were global; a type of the same name in `brask` or
// `brask::customise` would therefore be found first.
void brask::customise::RegisterTypes() {
    using namespace CharacterCustomize;
    using engine::Register;
    Register<AssetsManager, BoneControlTool, DataStruct, KneadFaceConfigManager, KneadFaceConfigLoader>();
    Register<KeyFrameData, BoneKeyFrame, BoneCtrlParentTool, LoadBoneKeyFrames>();
    // `ViewDirection` holds the `enableViewDir` switch that `LookAtForBody` and `LookAtForHead`
    // test each frame; `LookAtCtrl` goes by its own `enableLookat` instead.
    Register<LookAtCtrl, LookAtForBody, LookAtForHead, ViewDirection>();
    Register<FaceModelDataLow, FaceModelDataHigh>();
    Register<FaceBakeHelp, TA::KneadFaceTextureBakeUtil, KneadFaceTextureBaker, LowModelData>();
    // The controller is declared outside any namespace. Its `Info` is the element type of the
    // `infos` list and is registered as a type of its own.
    Register<KneadFaceQualityController, KneadFaceQualityController::Info>();
    using namespace BraskClient;
    // From here on the names of `BraskClient` are visible as well as those of
    // `CharacterCustomize`.
    Register<AOI_Handler, AOI_Handler::ActorInfo, AOI_Handler::DistanceInfo, KneadFace::AOI_KneadFaceBaker>();
    Register<KneadFace::AOI_KneadFaceBaker::Info, AOIManager>();
    // `TA` has no using-directive in this function, so its types need the prefix.
    // `MaterialPropertySetter::Describe` covers only the enum, which leaves `Info` to be listed
    // here.
    Register<FaceMakeup, MakeupData, TA::MaterialPropertySetter, TA::MaterialPropertySetter::Info>();
    // With both directives in force, a plain name declared in both namespaces would be ambiguous
    // and fail to compile; the full name settles which one is meant. `ActionStack` is registered
    // ahead of `CommandManager`, the class it is nested in, so these lists do not keep to an
    // outer-first order.
    Register<CharacterCustomize::IAction, CharacterCustomize::CommandManager::ActionStack,
             CharacterCustomize::SliderUndo, CharacterCustomize::RectControllorUndo>();
    Register<CharacterCustomize::CommandManager, CharacterCustomize::DetecUp, CharacterCustomize::RectControllor>();
    Register<CharacterCustomize::DetecRectUp, CharacterCustomize::SliderCurveController>();
    Register<CharacterCustomize::StickerController, CharacterCustomize::CircleScrollGroup>();
    Register<CharacterCustomize::CircleScrollTab, CharacterCustomize::ErrorManager>();
    Register<CharacterCustomize::CSV, CharacterCustomize::ParseString, CharacterCustomize::ResultData>();
    Register<CharacterCustomize::SaveMorphedModel, CharacterCustomize::OriginModelData>();
    Register<CharacterCustomize::TabButton, CharacterCustomize::TabGroup, CharacterCustomize::TextureButton>();
    Register<CharacterCustomize::PanelButton, CharacterCustomize::SetupTab, CharacterCustomize::UIControllor>();
    Register<CharacterCustomize::UITransformData, CharacterCustomize::PlayAnimation, CharacterCustomize::BonesBinder>();
    // `CameraStateData` has no header of its own name among the includes, and neither has
    // `TabButton` or `CircleScrollTab`. Dropping an include can thus take away more types than the
    // one it is named after.
    Register<CharacterCustomize::CameraStateData, CharacterCustomize::CameraControl, CharacterCustomize::MorphData>();
    Register<CharacterCustomize::CCManager, CharacterCustomize::BaseConstructBuilder>();
    Register<CharacterCustomize::IMorphItem, CharacterCustomize::HairStyleData, CharacterCustomize::CategoryParentUI>();
    Register<CharacterCustomize::MorphCategory, CharacterCustomize::MorphField>();
    Register<CharacterCustomize::MorphHair, CharacterCustomize::MorphMakeup>();
    Register<CharacterCustomize::ColorPicker, CharacterCustomize::ColorPickerTool, CharacterCustomize::CharacterData>();
    Register<CharacterCustomize::Environment, CharacterCustomize::ExitUI,
             CharacterCustomize::ClickSliderDisableAnimator>();
    // `SwitchScene` stands without a prefix, unlike its neighbours, so lookup through the
    // directives and the enclosing namespaces must lead to a single type.
    Register<SwitchScene, CharacterCustomize::PreviewData, CharacterCustomize::MorphPreview>();
    Register<CharacterCustomize::MorphBone, CharacterCustomize::MorphFieldBuilder,
             CharacterCustomize::MorphCategoryBuilder>();
    Register<CharacterCustomize::SwitchButton, CharacterCustomize::SwitchHighAndLow>();
    // A type added to this module needs its header included above and its name in one of these
    // lists to be registered here.
    Register<CharacterCustomize::LoadPreset, CharacterCustomize::LoadPresetUI>();
}
