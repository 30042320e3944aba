#pragma once

#include <memory>
#include <string>

#include "engine/object/Delegate.h"
#include "engine/object/Handle.h"

namespace engine {
class Object;
class Shader;
}  // namespace engine

namespace BraskClient {

/// What the media components need of the folders above them, which the boot connects. Whatever is left unconnected
/// answers with a zero: no video may play, there is no small package and nothing loads. Main thread only.
struct MediaHooks {
    /// Keeps what a load has brought into memory until `Release`.
    class IAssetHold {
    public:
        virtual ~IAssetHold() = default;
        virtual void Release() = 0;
    };

    /// The game manager's permission by device model.
    static inline engine::Delegate<bool()> IsCanPlayVideo;

    /// The small-package download service. `SingleFileDownload` answers whether the service refused the request.
    static inline engine::Delegate<bool()> IsLebianSmallPackage;
    static inline engine::Delegate<bool(const std::string& path)> SingleFileDownload;
    /// The file's full path in the service's cache, or the empty text.
    static inline engine::Delegate<std::string(const std::string& path)> CheckLebianRootResExist;

    /// Loads an asset by its resource name and calls `loaded` in a later frame with it, or with null.
    static inline engine::Delegate<std::shared_ptr<IAssetHold>(const std::string& name,
                                                               engine::Action<engine::Handle<engine::Object>> loaded)>
        LoadAsset;
    /// The client's shader cache; unconnected, the engine's lookup by name.
    static inline engine::Delegate<engine::Handle<engine::Shader>(const std::string& name)> FindShader;
    /// Posts a sound event of the audio facade on the global emitter.
    static inline engine::Action<std::string> PlaySound;
};

}  // namespace BraskClient
