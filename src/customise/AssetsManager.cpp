/*
 * Turns a kind of asset or a path into a fresh copy of a built-in resource. The getters for game
 * objects pick or join a path and pass it to LoadAsset, which turns away an empty one and lets
 * InstantiateAt load and copy the rest. Textures and sprites take the same two steps in their own
 * methods. No state is kept between calls, so each call makes another copy, and the caller has to
 * check the handle, which is empty on failure.
 */
#include "customise/AssetsManager.h"

#include "customise/FaceEditorLink.h"
#include "engine/canvas/sprites/Sprite.h"
#include "engine/content/Resources.h"
#include "engine/graphics/Texture2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Transform.h"

namespace CharacterCustomize {

using namespace engine;

namespace {

// A path the editor asks for that is empty: its error dialog hears of it, and nothing is made.
bool IsMissing(const std::string& path) {
    if (!path.empty()) {
        return false;
    }
    // The editor link can be null, and then the empty path is still refused, just without a
    // dialog.
    if (IFaceEditorLink* editor = FaceEditorLink::Get()) {
        editor->ShowErrorDialog("");
    }
    return true;
}

// A path that leads to no resource gives an empty handle without a dialog; the dialog is for empty
// paths only.
Handle<GameObject> InstantiateAt(const std::string& path, Handle<Transform> parent) {
    const Handle<GameObject> original = Resources::Load<GameObject>(path);
    if (!original) {
        return {};
    }
    return Instantiate(original, parent);
}

}  // namespace

// Returns a pointer so that a value outside the enum (null) differs from a known type whose path
// is empty. The pointer leads to a static string of the class, so it stays valid and must not be
// freed.
const std::string* AssetsManager::PathOf(AssetsType type) {
    switch (type) {
        case AssetsType::BUTTON:
            return &_btnAssetPath;
        case AssetsType::PANEL:
            return &_panelAssetPath;
        case AssetsType::EMPTY:
            return &_emptyAssetPath;
        case AssetsType::TEXBTN:
            return &_texBtnAssetPath;
        case AssetsType::CIRCLEBTN:
            return &_circlebtnAssetPath;
        case AssetsType::CMDBTN:
            return &_cmdBtnAssetPath;
        case AssetsType::PRESETPANEL:
            return &_presetPanelAssetPath;
        case AssetsType::SELECTPANEL:
            return &_selectPanelAssetPath;
        case AssetsType::COLORPICKER:
            return &_colorPickerAssetPath;
        case AssetsType::EXIT:
            return &_exitAssetPath;
    }
    // The switch has no default, so a number that matches no enumerator ends up here.
    return nullptr;
}

Handle<GameObject> AssetsManager::LoadAsset(const std::string& path, Handle<Transform> parent) {
    if (IsMissing(path)) {
        return {};
    }
    return InstantiateAt(path, parent);
}

// An unknown type gives an empty handle and never reaches LoadAsset, so the editor shows no dialog
// for it.
Handle<GameObject> AssetsManager::GetAsset(AssetsType type, Handle<Transform> parent) {
    const std::string* path = PathOf(type);
    return path ? LoadAsset(*path, parent) : Handle<GameObject>();
}

// Follows the pattern of GetAsset, with the paths chosen in place. A new enumerator needs a case
// here, or it falls through to the empty handle.
Handle<GameObject> AssetsManager::GetShapeAssets(ShapeAssetsType type, Handle<Transform> parent) {
    switch (type) {
        case ShapeAssetsType::MORPHBONE:
            return LoadAsset(_boneAssetPath, parent);
        case ShapeAssetsType::EARSHAPE:
            return LoadAsset(_earShapeAssetPath, parent);
    }
    return {};
}

Handle<GameObject> AssetsManager::GetMakeupAssets(MakeupAssetsType type, Handle<Transform> parent) {
    switch (type) {
        case MakeupAssetsType::COMMON:
            return LoadAsset(_makeupAssetPath, parent);
        case MakeupAssetsType::APPLIQUE:
            return LoadAsset(_appliqueAssetPath, parent);
        case MakeupAssetsType::LIP:
            return LoadAsset(_lipAssetPath, parent);
        case MakeupAssetsType::IRIS:
            return LoadAsset(_irisAssetPath, parent);
    }
    return {};
}

Handle<GameObject> AssetsManager::GetHairAssets(HairAssetsType type, Handle<Transform> parent) {
    return type == HairAssetsType::MORPHHAIR ? LoadAsset(_hairAssetPath, parent) : Handle<GameObject>();
}

Handle<GameObject> AssetsManager::GetPreviewAssets(PreviewAssetsType type, Handle<Transform> parent) {
    return type == PreviewAssetsType::MORPHCLOTH ? LoadAsset(_pewviewAssetPath, parent) : Handle<GameObject>();
}

// The folder comes from the constant and the file name is fixed here, which gives "Model/CCHead".
// GetLowModel does the same with "LowModel/CCHeadLow", but has no parent to offer.
Handle<GameObject> AssetsManager::GetModel(Handle<Transform> parent) {
    return LoadAsset(_headModelAssetPath + "/CCHead", parent);
}

Handle<GameObject> AssetsManager::GetLowModel() {
    return LoadAsset(_lowHeadModelAssetPath + "/CCHeadLow", {});
}

Handle<GameObject> AssetsManager::GetAsset(const std::string& path, const std::string& fileName) {
    return LoadAsset(path + "/" + fileName, {});
}

Handle<Texture2D> AssetsManager::GetTexture2D(const std::string& path, const std::string& name) {
    // The folder is checked before the join, because the joined path holds at least the "/" and
    // would never count as empty.
    if (IsMissing(path)) {
        return {};
    }
    const Handle<Texture2D> texture = Resources::Load<Texture2D>(path + "/" + name);
    // The caller gets a copy, so what it paints or changes does not touch the loaded resource.
    // Without the test, a failed load would go on to Instantiate.
    return texture ? Instantiate(texture) : Handle<Texture2D>();
}

Handle<Texture2D> AssetsManager::GetMakeupTex(const std::string& category, const std::string& field,
                                              const std::string& name) {
    // Builds the folder from three parts: category "Lip", field "Color" and name "01" load
    // "MakeupTex/Lip/Color/01".
    return GetTexture2D(texAssetPath + "/" + category + "/" + field, name);
}

// Takes the whole path, unlike GetTexture2D, which adds the name itself.
Handle<Sprite> AssetsManager::LoadSprite(const std::string& path) {
    if (IsMissing(path)) {
        return {};
    }
    const Handle<Sprite> sprite = Resources::Load<Sprite>(path);
    return sprite ? Instantiate(sprite) : Handle<Sprite>();
}

void AssetsManager::Describe(ClassBuilder<AssetsManager>& type) {
    // The enumerators are written out by hand, so one added in the header has to be added here as
    // well.
    BRASK_ENUM(AssetsType, BUTTON, PANEL, EMPTY, TEXBTN, CIRCLEBTN, CMDBTN, PRESETPANEL, SELECTPANEL, COLORPICKER,
               EXIT);
    BRASK_ENUM(ShapeAssetsType, MORPHBONE, EARSHAPE);
    BRASK_ENUM(MakeupAssetsType, COMMON, APPLIQUE, LIP, IRIS);
    BRASK_ENUM(HairAssetsType, MORPHHAIR);
    BRASK_ENUM(PreviewAssetsType, MORPHCLOTH);
    // Scripts find a member by the text given here, so that text, odd spellings included, must
    // stay the same even if the C++ member is renamed. Both forms of GetAsset share one script
    // name, and Overload picks which function each entry binds. A function pointer carries no
    // default arguments, so Defaults gives the optional parent again for the methods that declare
    // one; GetModel and LoadAsset have none and need it passed.
    type.Field("_btnAssetPath", &_btnAssetPath, Scripted)
        .Field("_circlebtnAssetPath", &_circlebtnAssetPath, Scripted)
        .Field("_panelAssetPath", &_panelAssetPath, Scripted)
        .Field("_emptyAssetPath", &_emptyAssetPath, Scripted)
        .Field("_boneAssetPath", &_boneAssetPath, Scripted)
        .Field("_earShapeAssetPath", &_earShapeAssetPath, Scripted)
        .Field("_makeupAssetPath", &_makeupAssetPath, Scripted)
        .Field("_appliqueAssetPath", &_appliqueAssetPath, Scripted)
        .Field("_lipAssetPath", &_lipAssetPath, Scripted)
        .Field("_irisAssetPath", &_irisAssetPath, Scripted)
        .Field("_texBtnAssetPath", &_texBtnAssetPath, Scripted)
        .Field("_presetPanelAssetPath", &_presetPanelAssetPath, Scripted)
        .Field("_selectPanelAssetPath", &_selectPanelAssetPath, Scripted)
        .Field("_colorPickerAssetPath", &_colorPickerAssetPath, Scripted)
        .Field("_exitAssetPath", &_exitAssetPath, Scripted)
        .Field("_hairAssetPath", &_hairAssetPath, Scripted)
        .Field("_cmdBtnAssetPath", &_cmdBtnAssetPath, Scripted)
        .Field("_pewviewAssetPath", &_pewviewAssetPath, Scripted)
        .Field("_headModelAssetPath", &_headModelAssetPath, Scripted)
        .Field("_lowHeadModelAssetPath", &_lowHeadModelAssetPath, Scripted)
        .Field("hairModelPath", &hairModelPath, Scripted)
        .Field("hairTexPath", &hairTexPath, Scripted)
        .Field("texAssetPath", &texAssetPath, Scripted)
        .Field("_modelAssetPath", &_modelAssetPath, Scripted)
        .Field("_morphDataPath", &_morphDataPath, Scripted)
        .Field("_tabHover", &_tabHover, Scripted)
        .Field("firstWidth", &firstWidth, Scripted)
        .Field("firstHeight", &firstHeight, Scripted)
        .Field("secondWidth", &secondWidth, Scripted)
        .Field("secondHeight", &secondHeight, Scripted)
        .Field("headMeshName", &headMeshName, Scripted)
        .Method("LoadAsset", &LoadAsset, Scripted)
        .Method("GetAsset", Overload<AssetsType, Handle<Transform>>(&GetAsset), Scripted)
        .Defaults({nullptr})
        .Method("GetAsset", Overload<const std::string&, const std::string&>(&GetAsset), Scripted)
        .Method("GetShapeAssets", &GetShapeAssets, Scripted)
        .Defaults({nullptr})
        .Method("GetMakeupAssets", &GetMakeupAssets, Scripted)
        .Defaults({nullptr})
        .Method("GetHairAssets", &GetHairAssets, Scripted)
        .Defaults({nullptr})
        .Method("GetPreviewAssets", &GetPreviewAssets, Scripted)
        .Defaults({nullptr})
        .Method("GetModel", &GetModel, Scripted)
        .Method("GetLowModel", &GetLowModel, Scripted)
        .Method("GetTexture2D", &GetTexture2D, Scripted)
        .Method("GetMakeupTex", &GetMakeupTex, Scripted)
        .Method("LoadSprite", &LoadSprite, Scripted);
}

}  // namespace CharacterCustomize
