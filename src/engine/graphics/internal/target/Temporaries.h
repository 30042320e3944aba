#pragma once

#include "engine/graphics/RenderTexture.h"
#include "engine/graphics/ShaderName.h"

#include <vector>

namespace engine {

/// The pool of render textures, and those that command buffers have taken from it by name for one frame.
class Temporaries {
public:
    static Temporaries& Instance();

    RenderTexture& Take(const RenderTextureDescriptor& descriptor, FilterMode filter);
    void Return(Handle<RenderTexture> texture);

    /// Also makes it the global texture of that name.
    void TakeNamed(ShaderName name, const RenderTextureDescriptor& descriptor, FilterMode filter);
    /// The content stays, but the name may get the same texture again.
    void ReleaseNamed(ShaderName name);
    /// Null when the name has had none in this frame.
    RenderTexture* FindNamed(ShaderName name);

    /// Takes the named ones back, and destroys those that nobody has wanted for a while.
    void EndFrame();

private:
    struct Pooled {
        Handle<RenderTexture> texture;
        bool isTaken = false;
        int idleFrames = 0;
    };
    struct Named {
        ShaderName name;
        Handle<RenderTexture> texture;
        Handle<Texture> formerGlobal;
        bool isReleased = false;
    };

    Pooled& FindOrAddFree(const RenderTextureDescriptor& descriptor);
    Named* Newest(ShaderName name);

    std::vector<Pooled> m_pool;
    std::vector<Named> m_named;
};

}  // namespace engine
