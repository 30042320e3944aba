#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "assets/AssetDepot.h"
#include "assets/ReferencedObject.h"
#include "engine/object/Event.h"

namespace engine {
class Sprite;
}

namespace BraskEngine {

/// The sprites of one resource by name. They are loaded for the first holder, and dropped with the last.
class Atlas : public ReferencedObject, public std::enable_shared_from_this<Atlas> {
    BRASK_CLASS(Atlas, ReferencedObject)

public:
    using Callback = engine::Action<std::shared_ptr<Atlas>>;

    explicit Atlas(std::string atlasName) : m_atlasName(std::move(atlasName)) {}

    /// Calls back when the load has ended, well or not: at once if it already has.
    void Load(RefSet& refSet, const Callback& callback);
    engine::Handle<engine::Sprite> GetSprite(std::string_view name) const;
    const std::string& AtlasName() const { return m_atlasName; }
    std::string Name() const override { return m_atlasName; }

protected:
    void OnFistReferenced() override;
    void OnLastDereferenced() override;

private:
    void OnLoaded(const AssetLoaderPtr& loader);

    std::string m_atlasName;
    RefSetPtr m_refset = RefSet::New();
    engine::OrderedMap<std::string, engine::Handle<engine::Sprite>> m_sprites;
    bool m_isLoaded = false;
    bool m_hasFailed = false;
    engine::Event<std::shared_ptr<Atlas>> OnPendingCB;
};

/// One `Atlas` for each name.
class AtlasCache {
    BRASK_CLASS(AtlasCache)

public:
    /// Throws without a set.
    static void LoadAtlas(const std::string& atlasName, const RefSetPtr& refSet, const Atlas::Callback& callback);
    /// Null also while the atlas is loading.
    static engine::Handle<engine::Sprite> GetSprite(std::string_view atlasName, std::string_view spriteName);
    /// Forgets all atlases. They keep working for those who hold them.
    static void Clean() { Atlases.clear(); }

private:
    static inline engine::OrderedMap<std::string, std::shared_ptr<Atlas>> Atlases;
};

}  // namespace BraskEngine
