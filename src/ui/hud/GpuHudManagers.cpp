/*
 * Implements the manager that groups one kind of HUD record by texture and draws each group as
 * instances of one mesh. OnGenerate prepares the draw arguments and Init the buffer;
 * GetDataCollection gives out the collections, and LateDraw copies their records into one shared
 * buffer, with a draw for each collection that has something to show. Once a texture's collection
 * has been asked for, LateDraw uses the map and no longer the default collection.
 */
#include "ui/hud/GpuHudManagers.h"

#include <algorithm>
#include <span>

#include "engine/base/Error.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/GraphicsBuffer.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/Texture.h"
#include "ui/hud/GpuHudSettings.h"
#include "ui/hud/GpuHudShaderData.h"
#include "ui/hud/GpuHudStyleDataCollection.h"

namespace GpuHud {

using namespace engine;

namespace {

constexpr int kFirstRecordCount = 4;
constexpr float kBoundsExtent = 100000;

}  // namespace

template <class T>
const ShaderName GpuHudDisplayManager<T>::Data("_data");
template <class T>
const ShaderName GpuHudDisplayManager<T>::MainTex("_MainTex");
template <class T>
const ShaderName GpuHudDisplayManager<T>::DataOffset("_DataOffset");

template <class T>
Handle<Mesh> GpuHudDisplayManager<T>::m_Mesh() const {
    const Handle<GpuHudSettings> settings = GpuHudSettings::Instance();
    return settings ? settings->mesh : Handle<Mesh>();
}

template <class T>
void GpuHudDisplayManager<T>::OnGenerate() {
    const Handle<Mesh> mesh = m_Mesh();
    if (!mesh) {
        throw Error("The HUD needs the resource \"GpuHudSettings\" with a mesh.");
    }
    const SubMesh& first = mesh->GetSubMesh(0);
    // Laid out as indirect draw arguments: index count, instance count, first index, base vertex,
    // first instance. The instance count stays 0 until Draw fills it in.
    m_Args = {static_cast<uint32_t>(first.indexCount), 0, static_cast<uint32_t>(first.firstIndex), 0, 0};
    // The extent is a half size, so the box around the origin is 200000 wide on each axis.
    m_Bounds = Bounds({}, Vector3(kBoundsExtent, kBoundsExtent, kBoundsExtent) * 2);
}

template <class T>
void GpuHudDisplayManager<T>::Init(int blockCount, int stride) {
    m_BlockCount = blockCount;
    m_stride = stride;
    m_DefaultDataCollection = std::make_shared<Collection>(blockCount);
    m_CBuffer = std::make_shared<GraphicsBuffer>(kFirstRecordCount, stride);
    m_PropertyBlock.Clear();
}

template <class T>
std::shared_ptr<GpuHudStyleDataCollection<T>> GpuHudDisplayManager<T>::GetDataCollection(Handle<Texture> texture) {
    if (!m_DataCollectionMap) {
        m_DataCollectionMap = std::make_unique<OrderedMap<Handle<Texture>, std::shared_ptr<Collection>>>();
    }
    if (const auto found = m_DataCollectionMap->find(texture); found != m_DataCollectionMap->end()) {
        return found->second;
    }
    // Only a miss sweeps out collections without records, so those of unused textures do not pile
    // up. One whose records are all off screen stays, as the test is on ShaderData and not on the
    // on-screen length.
    for (auto entry = m_DataCollectionMap->begin(); entry != m_DataCollectionMap->end();) {
        if (entry->second->ShaderData().empty()) {
            entry->second->OnRelease();
            entry = m_DataCollectionMap->erase(entry);
        } else {
            ++entry;
        }
    }
    auto collection = std::make_shared<Collection>(m_BlockCount);
    m_DataCollectionMap->emplace(texture, collection);
    return collection;
}

template <class T>
void GpuHudDisplayManager<T>::LateDraw(Handle<Material> material) {
    if (!m_CBuffer || !m_CBuffer->IsValid() || !material || !m_Mesh()) {
        return;
    }
    if (m_DataCollectionMap) {
        int total = 0;
        for (const auto& [texture, collection] : *m_DataCollectionMap) {
            total += collection->OnScreenArrayLength();
        }
        // Room for all collections is made before the first draw, because growing releases the
        // buffer that earlier draws would refer to. Counts of 3, 0 and 2 reserve 5 and draw at
        // offsets 0 and 3, with no draw for the empty one.
        Reserve(total);
        int offset = 0;
        for (const auto& [texture, collection] : *m_DataCollectionMap) {
            const int count = collection->OnScreenArrayLength();
            if (count > 0) {
                Draw(*collection, count, offset, texture, *material);
                offset += count;
            }
        }
        return;
    }
    const int count = static_cast<int>(m_DefaultDataCollection->ShaderData().size());
    if (count > 0) {
        Reserve(count);
        Draw(*m_DefaultDataCollection, count, 0, {}, *material);
    }
}

template <class T>
void GpuHudDisplayManager<T>::Reserve(int count) {
    if (m_CBuffer->Count() < count) {
        // Doubling keeps growth rare: 4 records with 6 wanted become 8, with 20 wanted 20. The old
        // contents need no copy, since Draw writes its records again.
        const int grown = std::max(2 * m_CBuffer->Count(), count);
        m_CBuffer->Release();
        m_CBuffer = std::make_shared<GraphicsBuffer>(grown, m_stride);
    }
}

template <class T>
void GpuHudDisplayManager<T>::Draw(const Collection& collection, int count, int offset, Handle<Texture> texture,
                                   const Material& material) {
    // Records on screen have to lie at the front of ShaderData, as just the first count are sent.
    m_CBuffer->SetData(std::span(collection.ShaderData()).first(static_cast<size_t>(count)), offset);
    m_PropertyBlock.Clear();
    m_PropertyBlock.SetBuffer(Data, m_CBuffer);
    m_PropertyBlock.SetInt(DataOffset, offset);
    if (texture) {
        m_PropertyBlock.SetTexture(MainTex, texture);
    }
    // The arguments go to the collection's own buffer, so the next collection's count does not
    // overwrite this one's.
    m_Args[1] = static_cast<uint32_t>(count);
    collection.ArgsBuffers()->SetData(m_Args);
    Graphics::DrawMeshInstancedIndirect(*m_Mesh(), material, m_Bounds, collection.ArgsBuffers(), 0,
                                        {.properties = &m_PropertyBlock});
}

template <class T>
void GpuHudDisplayManager<T>::OnRelease() {
    if (m_DataCollectionMap) {
        for (const auto& [texture, collection] : *m_DataCollectionMap) {
            collection->OnRelease();
        }
    }
    if (m_DefaultDataCollection) {
        m_DefaultDataCollection->OnRelease();
    }
    if (m_CBuffer) {
        m_CBuffer->Release();
    }
}

// The member functions are defined in this source file, so a new shader data type needs its own
// instantiation here to link elsewhere.
template class GpuHudDisplayManager<ImageStyleShaderData>;
template class GpuHudDisplayManager<TextStyleShaderData>;
template class GpuHudDisplayManager<HealthBarStyleShaderData>;
template class GpuHudDisplayManager<CustomStyleShaderData>;

}  // namespace GpuHud
