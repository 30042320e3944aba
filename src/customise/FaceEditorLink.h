#pragma once

#include <memory>
#include <string_view>

#include "customise/KneadFaceConfigManager.h"
#include "engine/object/Handle.h"

namespace engine {
class SkinnedMeshRenderer;
class Transform;
}  // namespace engine

namespace CharacterCustomize {

/// What the run-time face needs of the face editor: its key-frame tables, its model's rig and renderer, and its error
/// dialog. The editor fills it in when it starts; until then nothing is linked, and a control point that is initialised
/// for the editor finds no key frames, as if there were no table.
class IFaceEditorLink {
public:
    virtual ~IFaceEditorLink() = default;

    /// The key frames of a control point from the editor's text resources at `path`, in the file named after it, in
    /// the face bone control table's record format. Both lists are null when there is no such resource.
    virtual BoneKeyFrameRow ReadBoneKeyFrames(std::string_view path, std::string_view controlPointName) = 0;
    /// The pivot of the editor model's rig group of that name, or null.
    virtual engine::Handle<engine::Transform> FindBcpParent(std::string_view groupName) = 0;
    /// The editor model's face renderer, or null.
    virtual engine::Handle<engine::SkinnedMeshRenderer> HighFaceRenderer() = 0;
    virtual void ShowErrorDialog(std::string_view text) = 0;
};

class FaceEditorLink {
public:
    /// Null until the editor links itself.
    static IFaceEditorLink* Get() { return s_link.get(); }
    static void Set(std::shared_ptr<IFaceEditorLink> link) { s_link = std::move(link); }

private:
    static inline std::shared_ptr<IFaceEditorLink> s_link;
};

}  // namespace CharacterCustomize
