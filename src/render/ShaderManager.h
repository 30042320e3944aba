#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <map>
#include "assets/RefSet.h"
#include "engine/object/ClassBuilder.h"
#include "engine/object/Event.h"

namespace engine {
class Shader;
class ShaderVariantCollection;
}  // namespace engine

/// The game's shaders by name. They come from the asset "allShader", whose variant collections are compiled at
/// start-up, or when a feature asks for them, so that a material's first use does not stall a frame.
class ShaderManager {
    BRASK_CLASS(ShaderManager)

public:
    /// Starts the load. `onCompleted` runs when it has ended, even if it gave nothing.
    static void Init(engine::Action<> onCompleted);

    /// Warns of a shader that is not in the cache, and asks the engine for it.
    static engine::Handle<engine::Shader> Find(std::string_view shaderName);
    static engine::Handle<engine::Shader> ShaderFind(std::string_view shaderName) { return Find(shaderName); }

    /// Compiles a collection that the start-up left for later, once.
    static void ShaderVariantCollectionWarmUp(const std::string& name);
    static bool IsSpecialModelWarmUp() { return IsSpecialModel; }

    static bool IsNumberic(std::string_view text);

private:
    using Collections = std::vector<engine::Handle<engine::ShaderVariantCollection>>;

    static void OnLoaded(const std::vector<engine::Handle<engine::Object>>& assets, bool warmsUp);
    static void Add(engine::Handle<engine::Shader> shader);
    static void WarmUpOrDefer(const Collections& collections);

    static inline BraskEngine::RefSetPtr ShaderRefSet;  ///< Never released.
    static inline std::map<std::string, engine::Handle<engine::Shader>, std::less<>> AllShader;
    static inline Collections cacheShaderVariantCollections;
    static inline bool IsSpecialModel = false;
};
