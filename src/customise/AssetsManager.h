/*
 * Declares a class of static members only: fixed resource paths, enums that stand for some of
 * them, and getters that turn either into a new copy. A caller names an enumerator or a path, the
 * getter finds or joins the full path, and the resource behind it is loaded and instantiated. The
 * paths are constants, so the getters need no set-up call and can be used in any order.
 */
#pragma once

#include <string>

#include "engine/object/ClassBuilder.h"

namespace engine {
// Names are enough here, as the class only passes handles to these types. The source file includes
// their full definitions.
class GameObject;
class Sprite;
class Texture2D;
class Transform;
}  // namespace engine

namespace CharacterCustomize {

/// The face editor's resource paths, and the copies it makes of what lies behind them: UI templates, the high and low
/// head models, makeup textures and sprites. Everything comes from the package's built-in resources, loaded at once.
/// A missing (empty) path gives nothing. Main thread only.
class AssetsManager {
    BRASK_CLASS(AssetsManager)

public:
    // PathOf maps each of these to one of the UI paths below. A new one needs a path, a case there
    // and an entry in Describe.
    enum class AssetsType {
        BUTTON,
        PANEL,
        EMPTY,
        TEXBTN,
        CIRCLEBTN,
        CMDBTN,
        PRESETPANEL,
        SELECTPANEL,
        COLORPICKER,
        EXIT
    };
    // These smaller enums are resolved inside their own getters and not by PathOf.
    enum class ShapeAssetsType { MORPHBONE, EARSHAPE };
    enum class MakeupAssetsType { COMMON, APPLIQUE, LIP, IRIS };
    enum class HairAssetsType { MORPHHAIR };
    enum class PreviewAssetsType { MORPHCLOTH };

    // Paths are relative to the built-in resources and carry no file extension. Being inline, each
    // string is a single object in the whole program, so PathOf can hand out its address.
    static inline const std::string _btnAssetPath = "UI/tab";
    static inline const std::string _circlebtnAssetPath = "UI/circleTab";
    static inline const std::string _panelAssetPath = "UI/Panel";
    static inline const std::string _emptyAssetPath = "UI/empty";
    static inline const std::string _boneAssetPath = "UI/morphBone";
    static inline const std::string _earShapeAssetPath = "UI/earShape";
    static inline const std::string _makeupAssetPath = "UI/MakeupCommon";
    static inline const std::string _appliqueAssetPath = "UI/MakeupApplique";
    static inline const std::string _lipAssetPath = "UI/MakeupLip";
    static inline const std::string _irisAssetPath = "UI/MakeupIris";
    static inline const std::string _texBtnAssetPath = "UI/texTab";
    static inline const std::string _presetPanelAssetPath = "UI/presetPanel";
    static inline const std::string _selectPanelAssetPath = "UI/selectCharaPanel";
    static inline const std::string _colorPickerAssetPath = "UI/colorPickerObj";
    static inline const std::string _exitAssetPath = "UI/Exit";
    static inline const std::string _hairAssetPath = "UI/morphHair";
    static inline const std::string _cmdBtnAssetPath = "UI/cmdBtn";
    static inline const std::string _pewviewAssetPath = "UI/morphCloth";
    // A folder and not a full path: GetModel adds "/CCHead" to it, and GetLowModel adds
    // "/CCHeadLow" to the next one.
    static inline const std::string _headModelAssetPath = "Model";
    static inline const std::string _lowHeadModelAssetPath = "LowModel";
    static inline const std::string hairModelPath = "Hair/HairModel";
    static inline const std::string hairTexPath = "Hair/HairTexture";
    // The root that GetMakeupTex puts in front of category, field and name.
    static inline const std::string texAssetPath = "MakeupTex";
    static inline const std::string _modelAssetPath;
    static inline const std::string _morphDataPath;
    static inline const std::string _tabHover;
    static constexpr int firstWidth = 100;
    static constexpr int firstHeight = 50;
    static constexpr int secondWidth = 50;
    static constexpr int secondHeight = 50;
    static inline const std::string headMeshName = "Geo_Head";

    // The common last step of the game object getters. The copy is made under the given parent,
    // and the handle is empty when the path is empty or nothing loads.
    static engine::Handle<engine::GameObject> LoadAsset(const std::string& path,
                                                        engine::Handle<engine::Transform> parent);
    // Looks the path up by type, while the overload further down joins a folder and a file name.
    static engine::Handle<engine::GameObject> GetAsset(AssetsType type, engine::Handle<engine::Transform> parent = {});
    static engine::Handle<engine::GameObject> GetShapeAssets(ShapeAssetsType type,
                                                             engine::Handle<engine::Transform> parent = {});
    static engine::Handle<engine::GameObject> GetMakeupAssets(MakeupAssetsType type,
                                                              engine::Handle<engine::Transform> parent = {});
    static engine::Handle<engine::GameObject> GetHairAssets(HairAssetsType type,
                                                            engine::Handle<engine::Transform> parent = {});
    static engine::Handle<engine::GameObject> GetPreviewAssets(PreviewAssetsType type,
                                                               engine::Handle<engine::Transform> parent = {});
    static engine::Handle<engine::GameObject> GetModel(engine::Handle<engine::Transform> parent);
    static engine::Handle<engine::GameObject> GetLowModel();
    // Joins the two with "/", so hairModelPath and "01" load "Hair/HairModel/01". The copy gets no
    // parent.
    static engine::Handle<engine::GameObject> GetAsset(const std::string& path, const std::string& fileName);
    // The path is the folder and the name the file in it. The result is a copy of the loaded
    // texture.
    static engine::Handle<engine::Texture2D> GetTexture2D(const std::string& path, const std::string& name);
    static engine::Handle<engine::Texture2D> GetMakeupTex(const std::string& category, const std::string& field,
                                                          const std::string& name);
    static engine::Handle<engine::Sprite> LoadSprite(const std::string& path);

private:
    // Null for a value that is not an enumerator.
    static const std::string* PathOf(AssetsType type);
};

}  // namespace CharacterCustomize
