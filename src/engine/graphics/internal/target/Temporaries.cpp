/*
 * Lends out render textures from a pool and takes them back, so that equal descriptors share
 * storage over time. Take and Return handle single loans; the named calls add a list, m_named,
 * whose textures are also set as shader globals. EndFrame has to run once a frame: it undoes those
 * globals, returns the named textures and drops what has lain idle.
 */
#include "engine/graphics/internal/target/Temporaries.h"

#include "engine/graphics/Shader.h"

namespace engine {
namespace {

constexpr int kIdleFramesKept = 15;

}  // namespace

Temporaries& Temporaries::Instance() {
    static Temporaries instance;
    return instance;
}

Temporaries::Pooled& Temporaries::FindOrAddFree(const RenderTextureDescriptor& descriptor) {
    for (Pooled& pooled : m_pool) {
        if (!pooled.isTaken && pooled.texture && pooled.texture->Descriptor() == descriptor) {
            return pooled;
        }
    }
    const Handle<RenderTexture> texture = CreateObject<RenderTexture>(descriptor);
    texture->SetName("Temporary");
    return m_pool.emplace_back(texture);
}

RenderTexture& Temporaries::Take(const RenderTextureDescriptor& descriptor, FilterMode filter) {
    Pooled& pooled = FindOrAddFree(descriptor);
    pooled.isTaken = true;
    pooled.idleFrames = 0;
    pooled.texture->SetFilterMode(filter);
    pooled.texture->SetWrapMode(TextureWrapMode::Clamp);
    return *pooled.texture;
}

void Temporaries::Return(Handle<RenderTexture> texture) {
    for (Pooled& pooled : m_pool) {
        if (pooled.texture == texture) {
            pooled.isTaken = false;
        }
    }
}

Temporaries::Named* Temporaries::Newest(ShaderName name) {
    for (auto named = m_named.rbegin(); named != m_named.rend(); ++named) {
        if (named->name == name) {
            return &*named;
        }
    }
    return nullptr;
}

void Temporaries::TakeNamed(ShaderName name, const RenderTextureDescriptor& descriptor, FilterMode filter) {
    Named* named = Newest(name);
    // Only a released texture of the same shape is used again, and it keeps the formerGlobal of
    // its first taking. Otherwise a new entry hides the older one, which keeps its texture until
    // the frame ends.
    if (named && named->isReleased && named->texture && named->texture->Descriptor() == descriptor) {
        named->isReleased = false;
        named->texture->SetFilterMode(filter);
    } else {
        named = &m_named.emplace_back(name, &Take(descriptor, filter), Shader::Globals().GetTexture(name));
    }
    Shader::Globals().SetTexture(name, named->texture);
}

void Temporaries::ReleaseNamed(ShaderName name) {
    if (Named* named = Newest(name)) {
        // Only marks the entry: the global and FindNamed still give the texture until the name is
        // taken again or the frame ends.
        named->isReleased = true;
    }
}

RenderTexture* Temporaries::FindNamed(ShaderName name) {
    const Named* named = Newest(name);
    return named ? named->texture.Get() : nullptr;
}

void Temporaries::EndFrame() {
    // Goes from newest to oldest so that the globals unwind: if T1 replaced A and T2 replaced T1,
    // the steps restore T1 and then A. A global that someone else has set since is left alone.
    for (; !m_named.empty(); m_named.pop_back()) {
        const Named& named = m_named.back();
        if (Shader::Globals().GetTexture(named.name) == named.texture) {
            Shader::Globals().SetTexture(named.name, named.formerGlobal);
        }
        Return(named.texture);
    }
    for (Pooled& pooled : m_pool) {
        // Counts the frame in which a texture came back as its first, so it survives 15 calls and
        // goes at the 16th. Take starts the count again.
        if (!pooled.isTaken && ++pooled.idleFrames > kIdleFramesKept) {
            DestroyImmediate(pooled.texture);
        }
    }
    std::erase_if(m_pool, [](const Pooled& pooled) { return !pooled.texture; });
}

}  // namespace engine
