/*
 * Works on scene objects and pictures: it queries animators, shows atlas sprites, finds where a
 * substring lies in a laid-out text, and turns a camera's target into a texture or a file.
 * SetImage is the part with delayed work: it ties the new atlas to an AssetNode, starts the load,
 * and sets the sprite in the load's callback. CameraRTToTex and SaveTex can follow each other, as
 * the texture from the first is what the second encodes and passes to WriteFile. DescribeScene
 * registers it all for scripts.
 */
#include <algorithm>
#include <cmath>

#include "assets/AssetNode.h"
#include "assets/AtlasCache.h"
#include "boot/util/BKUtil.h"
#include "camera/input/PlayerController.h"
#include "core/EngineExtends.h"
#include "engine/animation/Animator.h"
#include "engine/base/Error.h"
#include "engine/base/Text.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/graphics/Image.h"
#include "engine/canvas/graphics/TextGraphic.h"
#include "engine/canvas/sprites/Sprite.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/RenderTexture.h"
#include "engine/graphics/Texture2D.h"
#include "ui/graphics/PolyImage.h"

using namespace engine;
using namespace BraskEngine;

namespace BraskClient {
namespace {

constexpr int kFirstCorner = 1;
constexpr int kJpegQuality = 75;

// An empty name is never looked up; any other is hashed and searched for on all layers by
// IsHaveState.
bool HasNamedState(Handle<Animator> animator, std::string_view name) {
    return !name.empty() && BKUtil::IsHaveState(animator, Animator::StringToHash(name));
}

bool HasStateOnLayer(Handle<Animator> animator, int stateHash, int layer) {
    return animator && animator->HasState(layer, stateHash);
}

/// Emptied, which lets go of the atlas that the image showed before. An image with no node above it gets one of its
/// own, or nothing would hold its atlas and the sprite could be unloaded under it.
RefSetPtr AtlasSetOf(GameObject& object) {
    const Handle<AssetNode> above = object.GetComponentInParent<AssetNode>(true);
    // The set is asked for with the object itself, so the release below concerns this image's
    // atlas and not that of another image under the same node.
    const RefSetPtr refSet = (above ? above : object.AddComponent<AssetNode>())->GetNamedRefSet(&object);
    refSet->ReleaseRef();
    return refSet;
}

}  // namespace

// Counts the parents above: a root gives 0, its child 1, and a grandchild 1 + (1 + 0) = 2.
int BKUtil::TraceTopLevel(const Transform& transform) {
    return transform.Parent() ? 1 + TraceTopLevel(*transform.Parent()) : 0;
}

// Having no PlayerController and having a disabled one both give false.
bool BKUtil::IsSelfSlow(GameObject& object) {
    const Handle<BraskEngine::PlayerController> controller =
        object.GetComponentInChildren<BraskEngine::PlayerController>();
    return controller && controller->IsEnabled();
}

bool BKUtil::IsHaveState(Handle<Animator> animator, int stateHash) {
    // The animator is tested in the loop's condition, so a missing one skips the loop and gives
    // false.
    for (int layer = 0; animator && layer < animator->LayerCount(); ++layer) {
        if (animator->HasState(layer, stateHash)) {
            return true;
        }
    }
    return false;
}

bool BKUtil::IsHaveParam(Handle<Animator> animator, std::string_view name) {
    return animator && !name.empty() &&
           std::ranges::count(animator->Parameters(), name, &AnimatorControllerParameter::name) > 0;
}

// The comparison is strict. IsFloatEqual(1, 1.5, 0.5) is false, because 0.5 is not less than 0.5,
// and with a step of 0 a number does not even equal itself.
bool BKUtil::IsFloatEqual(float a, float b, float step) {
    return std::abs(a - b) < step;
}

void BKUtil::SetImage(const std::string& atlasName, const std::string& spriteName, Handle<Image> image,
                      const Action<Handle<Image>>& callback) {
    // An empty name or a missing image ends the call without the callback.
    if (atlasName.empty() || spriteName.empty() || !image) {
        return;
    }
    // Captures by value because it may run from the load's callback, after this function has
    // returned. The object is made active only here, so a hidden image stays hidden until its
    // sprite is in place.
    const auto show = [image, callback] {
        image->GetGameObject()->SetActive(true);
        callback(image);
    };
    // A sprite of this name is already shown, so nothing is loaded, the held atlas is kept, and
    // the callback runs before SetImage returns.
    if (image->GetSprite() && image->GetSprite()->Name() == spriteName) {
        show();
        return;
    }
    // AtlasSetOf runs while the arguments are being prepared, so the image's hold on its former
    // atlas ends before the new load starts.
    AtlasCache::LoadAtlas(atlasName, AtlasSetOf(*image->GetGameObject()),
                          Bind(image, [=](const std::shared_ptr<Atlas>&) {
                              // The atlas that is passed in is not used: the sprite is looked up
                              // in the cache by both names. Without a match the image keeps its
                              // sprite and its active state.
                              if (const Handle<Sprite> sprite = AtlasCache::GetSprite(atlasName, spriteName)) {
                                  image->SetSprite(sprite);
                                  // Comes after SetSprite, so that the pivot is adjusted with the
                                  // new sprite in place.
                                  if (const Handle<PolyImage> polygon = image.As<PolyImage>()) {
                                      polygon->AdjustPivot();
                                  }
                                  show();
                              }
                          }));
}

Vector3 BKUtil::GetTextPosition(TextGraphic& text, std::string_view substring, int type) {
    // A substring that does not occur gives the zero vector instead of an error.
    const int start = Text::IndexOf(text.GetText(), substring);
    if (start < 0) {
        return Vector3::Zero();
    }
    // Lays the text out again with the component's own settings and rectangle, so that lines break
    // as they do for the component.
    TextGenerator layout;
    layout.Populate(text.GetText(), text.GetGenerationSettings(text.GetComponent<RectTransform>()->GetRect().Size()));
    // Each character takes four vertices in a row. For "cd" in "abcdef" the start is 2, so its
    // first corner is vertex 4 * 2 + 0 = 8. The second test covers a layout that has fewer
    // vertices than the text needs.
    const auto corner = [&](int character, int which) {
        if (character >= Text::Length(text.GetText()) || 4 * character + which >= std::ssize(layout.Vertices())) {
            throw Error("The text of \"{}\" has no character {}.", text.Name(), character);
        }
        return layout.Vertices()[4 * character + which].position;
    };
    return type == kFirstCorner ? corner(start, 0)
                                : (corner(start, 0) + corner(start + Text::Length(substring), 2)) / 2;
}

// The camera must have a target texture. ReadPixels is given no source and reads from the active
// render texture, so the target has to be made active first.
Handle<Texture2D> BKUtil::CameraRTToTex(Camera& camera) {
    RenderTexture& target = *camera.TargetTexture();
    RenderTexture::SetActive(&target);
    const Handle<Texture2D> texture =
        CreateObject<Texture2D>(target.Width(), target.Height(), TextureFormat::RGBA32, false);
    texture->ReadPixels({0, 0, static_cast<float>(target.Width()), static_cast<float>(target.Height())}, 0, 0);
    texture->Apply();
    return texture;
}

// Appends the extension to the name: "shot" becomes "shot.Png" or "shot.jpg". The capital P counts
// when the file is read back on a file system that tells cases apart.
void BKUtil::SaveTex(const std::string& fileName, const Texture2D& texture, bool toPNG) {
    WriteFile(fileName + (toPNG ? ".Png" : ".jpg"), toPNG ? texture.EncodeToPNG() : texture.EncodeToJPG(kJpegQuality));
}

void BKUtil::DescribeScene(ClassBuilder<BKUtil>& type) {
    type.Method("SetImage", &SetImage, Scripted).Defaults({nullptr});
    type.Method("GetTextPosition", &GetTextPosition, Scripted).Defaults({kFirstCorner});
    type.Method("SaveTex", &SaveTex, Scripted).Defaults({true});
    // IsHaveState is registered three times, for a name, for a hash with a layer, and for a hash
    // alone, so the arguments decide which one runs. AddOcclusionCollider and SetImageByRawFile
    // accept their arguments and do nothing.
    type.Method(
            "GoPath", +[](const Transform& transform) { return "/" + EngineExtends::GetPath(transform); }, Scripted)
        .Method("FindInHierarchy", &EngineExtends::GetChildByName, Scripted)
        .Method(
            "TraceTop", +[](const Transform& transform) { return transform.Root(); }, Scripted)
        .Method("IsHaveState", &HasNamedState, Scripted)
        .Method("IsHaveState", &HasStateOnLayer, Scripted)
        .Method("IsHaveState", &IsHaveState, Scripted)
        .Method("IsHaveParam", &IsHaveParam, Scripted)
        .Method("TraceTopLevel", &TraceTopLevel, Scripted)
        .Method("IsSelfSlow", &IsSelfSlow, Scripted)
        .Method("CameraRTToTex", &CameraRTToTex, Scripted)
        .Method(
            "AddOcclusionCollider", +[](Handle<GameObject>, const Value&) {}, Scripted)
        .Method("SetImageByRawFile", +[](std::string_view) {}, Scripted);
}

}  // namespace BraskClient
