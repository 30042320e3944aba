/*
 * Loads the sprites of an atlas once and shares them among its holders. `LoadAtlas` finds or makes
 * the `Atlas` and adds it to the caller's set; the first reference starts the load, and `OnLoaded`
 * fills the sprite table and answers the waiting callbacks. The last release empties the atlas but
 * leaves it in the table, so that a later reference loads it again.
 */
#include "assets/AtlasCache.h"

#include <utility>

#include "assets/tasks/AsyncAssetloader.h"
#include "engine/base/Error.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/canvas/sprites/Sprite.h"

using namespace engine;

namespace BraskEngine {

void Atlas::Load(RefSet& refSet, const Callback& callback) {
    // The reference comes before the check, since it may start the load. Were the load to end
    // within this call, the flags would be set already and the callback would not wait for an
    // event that has passed.
    refSet.AddRefObject(shared_from_this());
    if (m_isLoaded || m_hasFailed) {
        callback(shared_from_this());
    } else {
        OnPendingCB += callback;
    }
}

Handle<Sprite> Atlas::GetSprite(std::string_view name) const {
    return m_sprites.GetOr(name);
}

void Atlas::OnFistReferenced() {
    AssetDepot::LoadAssetAsync(m_atlasName, m_refset, Bind(this, &Atlas::OnLoaded), true);
}

void Atlas::OnLoaded(const AssetLoaderPtr& loader) {
    if (ReferenceCount() == 0) {
        // A load that had to download takes its reference late, perhaps after the last holder has gone.
        m_refset->ReleaseRef();
        return;
    }
    // Two loads can be under way if the atlas was released and referenced again before the first
    // ended. The later one has nothing to add once the first has succeeded.
    if (m_isLoaded) {
        return;
    }
    const std::vector<Handle<Object>> assets = loader->AllAsset();
    for (const Handle<Object> asset : assets) {
        const Handle<Sprite> sprite = asset.As<Sprite>();
        // Assets that are not sprites are skipped. Of two sprites with one name the first stays.
        if (sprite && !m_sprites.emplace(sprite->Name(), sprite).second) {
            Log::Error(Format("sprite name '{0}' duplication", sprite->Name()));
        }
    }
    // Only a load without any assets counts as failed; one that has assets but no sprites is
    // loaded.
    m_hasFailed = assets.empty();
    m_isLoaded = !m_hasFailed;
    if (m_hasFailed) {
        Log::Error(Format("Atlas '{0}' load failed", m_atlasName));
    }
    // The flags are set and the event is emptied before the callbacks run, so a callback that
    // calls `Load` again is answered at once. Failure is reported this way too.
    std::exchange(OnPendingCB, {})(shared_from_this());
}

void Atlas::OnLastDereferenced() {
    m_sprites.clear();
    m_refset->ReleaseRef();
    // Callbacks still waiting are dropped without a call. With both flags reset, the next first
    // reference tries again even after a failure.
    OnPendingCB.Clear();
    m_isLoaded = false;
    m_hasFailed = false;
}

void AtlasCache::LoadAtlas(const std::string& atlasName, const RefSetPtr& refSet, const Atlas::Callback& callback) {
    if (!refSet) {
        throw Error("The atlas '{}' needs a RefSet to hold it.", atlasName);
    }
    std::shared_ptr<Atlas>& atlas = Atlases[atlasName];
    if (!atlas) {
        atlas = std::make_shared<Atlas>(atlasName);
    }
    atlas->Load(*refSet, callback);
}

Handle<Sprite> AtlasCache::GetSprite(std::string_view atlasName, std::string_view spriteName) {
    const std::shared_ptr<Atlas>* atlas = Atlases.TryGet(atlasName);
    return atlas ? (*atlas)->GetSprite(spriteName) : nullptr;
}

void Atlas::Describe(ClassBuilder<Atlas>& type) {
    type.Method("GetSprite", &Atlas::GetSprite, Scripted);
}

void AtlasCache::Describe(ClassBuilder<AtlasCache>& type) {
    type.Method("LoadAtlas", &AtlasCache::LoadAtlas, Scripted)
        .Method("GetSprite", &AtlasCache::GetSprite, Scripted)
        .Method("Clean", &AtlasCache::Clean, Scripted);
}

}  // namespace BraskEngine
