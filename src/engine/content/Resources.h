#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/content/AssetRequest.h"

namespace engine {

/// The assets that are built into the package. One is named by its path below the source folder "Resources", without
/// the extension and in any case: "Audio/AudioMixer". An unknown name gives null, and no error.
class Resources {
    BRASK_CLASS(Resources)

public:
    static constexpr std::string_view kFolder = "Resources/";

    static Handle<Object> Load(std::string_view name, const Class* type = nullptr);
    template <class T>
    static Handle<T> Load(std::string_view name) {
        return Handle<T>(Load(name, &ClassOf<T>()).Id());
    }
    static std::shared_ptr<AssetRequest> LoadAsync(std::string_view name, const Class* type = nullptr);
    /// The assets and sub-assets of a file, or of all files below a folder.
    static std::vector<Handle<Object>> LoadAll(std::string_view name, const Class* type = nullptr);

    /// Destroys an asset from any bundle. Asking for it again makes it anew.
    static void UnloadAsset(Handle<Object> asset);
    /// From the next frame on, destroys the assets that came along with a scene or another asset and that no living
    /// object's described members lead to any more. One that was asked for by name stays until it is unloaded, since a
    /// handle may be kept anywhere. Requests made before a sweep has begun are all done by one sweep, after the last of
    /// them. Among many objects the sweep reads a share of them a frame, and destroys in its last frame what is unused
    /// then; an asset that only a change during the sweep left unused may stay until the next one. Main thread only.
    static std::shared_ptr<AsyncOperation> UnloadUnusedAssets();
    /// Lets that also destroy an object that was made at run time.
    static void UnloadWhenUnused(Handle<Object> object);
};

}  // namespace engine
