/*
 * Fetches baked animation data and textures by resource name, and caches both by that name.
 * Requests for the same data that overlap join one load, and all who wait are called when it
 * succeeds. Textures arrive as raw bytes, are built into a `Texture2D` here and are then set on
 * the materials given. Every load goes through `RequestResouces`, which may call back before it
 * returns.
 */
#include "character/baked/TAInstancedAnimationManager.h"

#include "character/baked/GPUSkinningAllBoneAnimation.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/content/Resources.h"
#include "engine/content/TextAsset.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Texture2D.h"

using namespace engine;
using namespace BraskEngine;

void TAInstancedAnimationManager::Renew() {
    // A load still under way may hold the old manager beyond this point, so it is emptied here and
    // not left to its destructor. What such a load brings goes to the old manager and not to the
    // new one.
    if (Current) {
        Current->ClearInstanceData();
    }
    Current = std::make_shared<TAInstancedAnimationManager>();
}

void TAInstancedAnimationManager::StartSetAnimationInfoRequest(const std::string& animInfoFileName,
                                                               const Action<Info>& callback) {
    if (const auto loaded = m_LoadedAllBoneAnimationFileDic.find(animInfoFileName);
        loaded != m_LoadedAllBoneAnimationFileDic.end()) {
        // Here the callback runs inside the call, while for a new load it may run later, so a
        // caller must be ready for both.
        callback(loaded->second);
        return;
    }
    // One step both looks for a running load and reserves the name. The reserved entry is null
    // until the request is stored in it below.
    const auto [entry, isNew] = m_LoadingAllBoneAnimationFileDic.try_emplace(animInfoFileName);
    if (!isNew) {
        entry->second->callback.Add(callback);
        return;
    }
    const auto request = std::make_shared<LoadRequest>(animInfoFileName, Event<Info>(), shared_from_this());
    request->callback.Add(callback);
    // Must come before the load is started: the callback can run inside `RequestResouces`, and it
    // erases this entry.
    entry->second = request;
    RequestResouces(animInfoFileName, RefSet::New(), [request](Handle<Object> asset, const DataArray&) {
        // The request, which stays pending after a failure, holds its manager only while it loads.
        const std::shared_ptr<TAInstancedAnimationManager> manager = std::exchange(request->insAnimManager, nullptr);
        if (!asset || !manager) {
            return;
        }
        const Info info = asset.As<GPUSkinningAllBoneAnimation>();
        // The name moves from loading to loaded before the waiters are called, so one that asks
        // for it again from its callback is served from the cache.
        manager->m_LoadingAllBoneAnimationFileDic.erase(request->path);
        manager->m_LoadedAllBoneAnimationFileDic[request->path] = info;
        request->callback(info);
    });
}

void TAInstancedAnimationManager::SetAnimationTex(const std::string& animTexPath, const Materials& materials, int width,
                                                  int height, const Action<bool>& callback, bool) {
    // A cached texture keeps the size it was built with; the width and height given now only go to
    // the materials.
    if (HasTexture(animTexPath)) {
        SetAnimationTexInternal(animTexPath, materials, width, height, callback);
        return;
    }
    // The path, the materials and the callback are captured as copies, since the caller's own may
    // be gone when the load ends. `self` keeps the manager alive until then.
    RequestResouces(animTexPath, RefSet::New(), [=, self = shared_from_this()](Handle<Object> asset, const DataArray&) {
        // Two loads of one path can run side by side. The one that ends second finds the texture
        // of the first and uses that.
        if (asset && !self->HasTexture(animTexPath)) {
            self->CacheTexture(animTexPath, asset, width, height);
        }
        // Also reached when the load failed: no texture is cached then, and the callback is told
        // false.
        self->SetAnimationTexInternal(animTexPath, materials, width, height, callback);
    });
}

bool TAInstancedAnimationManager::HasTexture(const std::string& animTexPath) const {
    const auto cached = m_AnimTexAlreadySetDic.find(animTexPath);
    // The handle is tested as well as the key, because `SetAnimationTexInternal` leaves a null
    // entry for a path without a texture. Such a path is loaded again when next asked for.
    return cached != m_AnimTexAlreadySetDic.end() && cached->second;
}

void TAInstancedAnimationManager::CacheTexture(const std::string& animTexPath, Handle<Object> bytes, int width,
                                               int height) {
    const Handle<TextAsset> raw = bytes.As<TextAsset>();
    // Worked out in floating point, as the product of three ints could overflow. A texture of 300
    // by 200 takes 480000 bytes. Fewer are refused, and any beyond that are cut off below.
    const double size = 1.0 * width * height * BytesPerPixel(TextureFormat::RGBAHalf);
    if (!raw || width <= 0 || height <= 0 || static_cast<double>(raw->Bytes().size()) < size) {
        Log::Error(Concat("'", animTexPath, "' is no baked texture of ", width, " by ", height, "."));
        return;
    }
    const auto texture = CreateObject<Texture2D>(width, height, TextureFormat::RGBAHalf, false, true);
    texture->LoadRawTextureData(std::string_view(raw->Bytes()).substr(0, static_cast<size_t>(size)));
    texture->Apply();
    m_AnimTexAlreadySetDic[animTexPath] = texture;
}

void TAInstancedAnimationManager::SetAnimationTexInternal(const std::string& animTexPath, const Materials& materials,
                                                          int width, int height, const Action<bool>& callback) {
    // A path that is not cached gets a null entry here, which the next function reports as false.
    SetAnimationTexWithExr(m_AnimTexAlreadySetDic[animTexPath], materials, width, height, callback, false);
}

void TAInstancedAnimationManager::SetAnimationTexWithExr(Handle<Texture> tex, const Materials& materials, int width,
                                                         int height, const Action<bool>& callback, bool) {
    if (!tex) {
        callback(false);
        return;
    }
    for (Material* material : materials) {
        SetAnimationTexture(material, tex, {static_cast<float>(width), static_cast<float>(height), 0, 0});
    }
    // Tells that there was a texture to set: missing materials are passed over, and an empty list
    // gives true as well.
    callback(true);
}

// Running loads are not cancelled. Each load of baked data holds its request through its own
// callback, so those who wait are still called when it succeeds.
void TAInstancedAnimationManager::ClearInstanceData() {
    m_LoadingAnimTexList.clear();
    m_AnimTexAlreadySetDic.clear();
    m_LoadingAllBoneAnimationFileDic.clear();
    m_LoadedAllBoneAnimationFileDic.clear();
}

void TAInstancedAnimationManager::RequestResouces(const std::string& resourceName, const RefSetPtr& refSet,
                                                  const ResourceCallback& callback, DataArray data) const {
    if (DEBUG_LOAD_RES) {
        callback(Resources::Load(resourceName), data);
        return;
    }
    const Handle<ResourcesManager> resources = ResourcesManager::Instance();
    // Without a manager the callback gets null at once, so callers go through the same path as for
    // a failed load.
    if (!resources) {
        callback(nullptr, data);
        return;
    }
    resources->StartLoadResource(
        resourceName, refSet,
        [callback](const AssetLoaderPtr& loader, const DataArray& data) { callback(loader->Asset(), data); },
        std::move(data));
}

void TAInstancedAnimationManager::Describe(ClassBuilder<TAInstancedAnimationManager>&) {}
