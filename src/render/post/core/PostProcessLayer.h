#pragma once

#include "engine/base/OrderedMap.h"
#include "engine/scene/Behaviour.h"
#include "render/post/core/PostProcessEffectSettings.h"
#include "render/post/core/PostProcessRenderContext.h"
#include "render/post/core/PropertySheet.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Transform;
}

namespace PostProcessing {

class PostProcessManager;

/// An effect that the scene names for one of the injection points, by its class name.
struct SerializedBundleRef {
    BRASK_RECORD(SerializedBundleRef)

    std::string assemblyQualifiedName;
    PostProcessBundle* bundle = nullptr;  ///< The layer's, found when the bundles are made.
};

/// The post effects of the camera on its object. The pipeline calls it once per frame from its transparent post pass;
/// it blends the volumes into its own bundles at the first call of a frame, and draws the effects in a fixed order.
class PostProcessLayer : public engine::Behaviour {
    BRASK_CLASS(PostProcessLayer, engine::Behaviour)

public:
    static inline const engine::ShaderName LINEAR_TO_GAMMA = "_Linear2Gamma";

    void Render(PostProcessRenderContext& context);
    void RenderOpaqueOnly(PostProcessRenderContext& context);
    /// Blends the volumes now, if this frame has not done that yet.
    void UpdateSettings(PostProcessRenderContext& context);

    template <class T>
    PostProcessBundle& GetBundle() {
        return GetBundle(engine::ClassOf<T>());
    }
    /// Throws for a class that is no effect.
    PostProcessBundle& GetBundle(const engine::Class& settingsType);
    /// A second bundle of the kind, whose settings start with every override off.
    PostProcessBundle& GetOverrideBundle(const engine::Class& settingsType);
    void ResetOverrideBundle();

    bool HasOpaqueOnlyEffects(PostProcessRenderContext& context);
    bool HasActiveEffects(PostProcessEvent evt, PostProcessRenderContext& context);
    void ResetHistory();

    /// The point at which volumes are blended. Without one only the global volumes count.
    engine::Handle<engine::Transform> volumeTrigger;
    int volumeLayer = ~0;              ///< The layers whose volumes count.
    bool stopNaNPropagation = true;    ///< Turns pixels that are not numbers black, so that no blur spreads them.
    bool isPPExcludeRequired = false;  ///< Whether excluded objects keep their colour; the world sets it each frame.
    Antialiasing antialiasingMode = Antialiasing::None;
    engine::Handle<PostProcessResources> m_Resources;
    bool breakBeforeColorGrading = false;
    std::vector<SerializedBundleRef> m_BeforeTransparentBundles;
    std::vector<SerializedBundleRef> m_BeforeStackBundles;
    std::vector<SerializedBundleRef> m_AfterStackBundles;
    bool InitBundleOnce = false;  ///< Keeps the bundles from one enable to the next.

    bool haveBundlesBeenInited = false;
    /// Builds the effect bundles now rather than at the first render.
    void PrepareBundles() {
        if (!haveBundlesBeenInited) {
            InitBundles();
        }
    }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class PostProcessManager;

    void InitBundles();
    void ReleaseBundles();
    void SetupContext(PostProcessRenderContext& context);
    void UpdateSettingsIfNeeded(PostProcessRenderContext& context);
    void OverrideSettings(const std::vector<engine::Handle<PostProcessEffectSettings>>& baseSettings,
                          float interpFactor);
    std::vector<SerializedBundleRef>& sortedBundles(PostProcessEvent evt);

    engine::ShaderName RenderInjectionPoint(PostProcessEvent evt, PostProcessRenderContext& context,
                                            std::string_view marker, engine::ShaderName releaseTargetAfterUse = {});
    void RenderList(std::vector<SerializedBundleRef>& list, PostProcessRenderContext& context, std::string_view marker);
    template <class T>
    int RenderEffect(PostProcessRenderContext& context, bool useTempTarget = false);
    int RenderBuiltins(PostProcessRenderContext& context, engine::ShaderName releaseTargetAfterUse = {});
    void ComposeUber(PostProcessRenderContext& context, engine::ShaderName fullSize, engine::RenderTarget cameraColor);

    engine::OrderedMap<PostProcessEvent, std::vector<SerializedBundleRef>> m_SortedBundles;
    engine::OrderedMap<const engine::Class*, std::unique_ptr<PostProcessBundle>> m_Bundles;
    engine::OrderedMap<const engine::Class*, std::unique_ptr<PostProcessBundle>> m_OverrideBundles;
    std::unique_ptr<PropertySheetFactory> m_PropertySheetFactory;
    std::unique_ptr<TargetPool> m_TargetPool;
    PostProcessRenderContext* m_CurrentContext = nullptr;
    bool m_SettingsUpdateNeeded = true;
    bool m_IsRenderingInSceneView = false;
    bool m_HasFilter = false;
};

}  // namespace PostProcessing
