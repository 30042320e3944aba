#pragma once

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/graphics/Mesh.h"
#include "engine/graphics/texture/LayeredTextures.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"

namespace Halvar::LOD {

/// A pooled combined mesh, and how many hold it.
struct MeshInfo {
    engine::Handle<engine::Mesh> mesh;
    int refCount = 1;

    void AddRef() { ++refCount; }
    void ReleaseRef() { --refCount; }
    bool NoRef() const { return refCount < 1; }
};

/// A pooled texture array, and how many hold it.
struct TAInfo {
    engine::Handle<engine::Texture2DArray> ta;
    int refCount = 1;

    void AddRef() { ++refCount; }
    void ReleaseRef() { --refCount; }
    bool NoRef() const { return refCount < 1; }
};

namespace detail {

/// Shares baked assets by name, counting their holders; every 5 s it destroys those that nobody holds. The name is the
/// key: a bake names what it makes after what it was made from.
template <class Self, class Asset, class Info, engine::Handle<Asset> Info::* kAsset>
class NamedAssetPool : public engine::Behaviour {
public:
    static constexpr float kSweepSeconds = 5;

    /// Made, or found, on first use, on an object that outlasts scene loads.
    static engine::Handle<Self> instance() {
        if (!s_instance) {
            s_instance = engine::FindObjectOfType<Self>();
            if (!s_instance) {
                s_instance = engine::GameObject::Create(std::string(engine::ClassOf<Self>().Name()))
                                 ->template AddComponent<Self>();
            }
            engine::DontDestroyOnLoad(s_instance->GetGameObject());
        }
        return s_instance;
    }

    /// Counts one more holder; none when the name is not pooled.
    engine::Handle<Asset> Get(const std::string& name) {
        const auto found = Pool().find(name);
        if (found == Pool().end()) {
            return nullptr;
        }
        found->second.AddRef();
        return found->second.*kAsset;
    }
    /// Pools the asset under its name with one holder, unless the name is pooled already.
    void Add(engine::Handle<Asset> asset) {
        if (asset) {
            Info info;
            info.*kAsset = asset;
            Pool().try_emplace(std::string(asset->Name()), info);
        }
    }
    void Release(const std::string& name) {
        if (const auto found = Pool().find(name); found != Pool().end()) {
            found->second.ReleaseRef();
        }
    }
    /// Nothing when the name is not pooled.
    std::optional<int> RefCountOf(const std::string& name) const {
        const auto found = Pool().find(name);
        return found == Pool().end() ? std::nullopt : std::optional<int>(found->second.refCount);
    }

protected:
    using Map = std::unordered_map<std::string, Info>;
    /// The derived pool's own dictionary.
    virtual Map& Pool() = 0;
    const Map& Pool() const { return const_cast<NamedAssetPool*>(this)->Pool(); }

    void Update() override {
        _time += engine::Time::DeltaTime();
        if (_time > kSweepSeconds) {
            Sweep();
            _time = 0;
        }
    }

private:
    void Sweep() {
        std::vector<std::string> unheld;
        for (const auto& [name, info] : Pool()) {
            if (info.NoRef()) {
                unheld.push_back(name);
            }
        }
        for (const std::string& name : unheld) {
            if (const engine::Handle<Asset> asset = Pool()[name].*kAsset) {
                engine::Destroy(asset);
            }
            Pool().erase(name);
        }
    }

    static inline engine::Handle<Self> s_instance;
    float _time = 0;
};

}  // namespace detail

class CombineMeshManager : public detail::NamedAssetPool<CombineMeshManager, engine::Mesh, MeshInfo, &MeshInfo::mesh> {
    BRASK_CLASS(CombineMeshManager, engine::Behaviour)

protected:
    Map& Pool() override { return _meshPool; }

private:
    Map _meshPool;
};

class TextureArrayManager
    : public detail::NamedAssetPool<TextureArrayManager, engine::Texture2DArray, TAInfo, &TAInfo::ta> {
    BRASK_CLASS(TextureArrayManager, engine::Behaviour)

protected:
    Map& Pool() override { return _taPool; }

private:
    Map _taPool;
};

}  // namespace Halvar::LOD
