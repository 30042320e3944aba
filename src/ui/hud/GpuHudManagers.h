#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "engine/base/OrderedMap.h"
#include "engine/graphics/MaterialPropertyBlock.h"
#include "engine/math/Bounds.h"
#include "engine/object/Handle.h"

namespace engine {
class GraphicsBuffer;
class Material;
class Mesh;
class Texture;
}  // namespace engine

namespace GpuHud {

template <class T>
class GpuHudStyleDataCollection;

class IGpuHudManager {
public:
    virtual ~IGpuHudManager() = default;
    /// The pool is going: let go of every buffer.
    virtual void OnRelease() = 0;
};

/// `Self` is the concrete manager.
template <class Self>
class GpuHudManager : public IGpuHudManager {
public:
    static std::unique_ptr<Self> Generate() {
        auto manager = std::make_unique<Self>();
        manager->OnGenerate();
        return manager;
    }

    virtual void OnGenerate() {}
    void OnRelease() override {}
};

/// Made by no one.
class GpuHudAssetManager : public GpuHudManager<GpuHudAssetManager> {};

/// The elements of one record kind: a collection for each texture, or the default one for those without, and one
/// instanced indirect draw for each collection that shows something. Each frame every drawn collection's records take
/// their own range of the one record buffer, so that no queued draw sees another's.
template <class T>
class GpuHudDisplayManager : public GpuHudManager<GpuHudDisplayManager<T>> {
public:
    using Collection = GpuHudStyleDataCollection<T>;

    /// Reads the mesh's first sub-mesh from the settings; throws without them.
    void OnGenerate() override;
    void Init(int blockCount, int stride);

    std::shared_ptr<Collection> GetDataCollection() const { return m_DefaultDataCollection; }
    /// Made on first use. Making one first drops and releases the empty ones.
    std::shared_ptr<Collection> GetDataCollection(engine::Handle<engine::Texture> texture);

    /// Uploads and queues this frame's draws. With a texture map only its collections are drawn, each its on-screen
    /// part; without one the default collection is drawn whole.
    void LateDraw(engine::Handle<engine::Material> material);
    void OnRelease() override;

    const std::shared_ptr<engine::GraphicsBuffer>& RecordBuffer() const { return m_CBuffer; }
    int BlockCount() const { return m_BlockCount; }

    static const engine::ShaderName Data;
    static const engine::ShaderName MainTex;
    /// Where a draw's records start in the record buffer.
    static const engine::ShaderName DataOffset;

private:
    engine::Handle<engine::Mesh> m_Mesh() const;
    /// Grows the buffer to hold `count` records: doubling, or straight to the count.
    void Reserve(int count);
    void Draw(const Collection& collection, int count, int offset, engine::Handle<engine::Texture> texture,
              const engine::Material& material);

    std::array<std::uint32_t, 5> m_Args = {};
    engine::Bounds m_Bounds;
    int m_BlockCount = 1;
    std::unique_ptr<engine::OrderedMap<engine::Handle<engine::Texture>, std::shared_ptr<Collection>>>
        m_DataCollectionMap;
    std::shared_ptr<Collection> m_DefaultDataCollection;
    std::shared_ptr<engine::GraphicsBuffer> m_CBuffer;
    engine::MaterialPropertyBlock m_PropertyBlock;
    int m_stride = 0;
};

}  // namespace GpuHud
