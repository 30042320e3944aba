#pragma once

#include "engine/content/DataAsset.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/ShaderName.h"
#include "render/post/core/ParameterOverride.h"

#include <memory>
#include <string>
#include <vector>

namespace PostProcessing {

template <class T = void>
class PostProcessEffectRenderer;
class PostProcessRenderContext;

enum class PostProcessEvent { BeforeTransparent, BeforeStack, AfterStack };

/// The values of one effect. A volume's profile holds them; each layer has its own, into which the volumes blend.
class PostProcessEffectSettings : public engine::DataAsset {
    BRASK_CLASS(PostProcessEffectSettings, engine::DataAsset)

public:
    /// Builds `parameters` where that has not happened yet.
    virtual void OnEnable();
    virtual bool IsEnabled() const { return enabled.value; }
    virtual bool IsEnabledAndSupported(PostProcessRenderContext& context);
    /// A global effect takes a volume's values outright instead of blending toward them.
    virtual bool IsGlobal() const { return false; }

    /// A new object of that class, named after it. Throws for a class that is no effect.
    static engine::Handle<PostProcessEffectSettings> Create(const engine::Class& type);

    void SetAllOverridesTo(bool state, bool excludeEnabled = true);
    /// Every parameter field of the concrete class, in declaration order, the bases' first.
    const std::vector<ParameterOverride*>& parameters();

    bool active = true;
    BoolParameter enabled{false};

protected:
    void OnLoaded() override { OnEnable(); }
    void OnCopied(const engine::Object& source) override;

private:
    std::vector<ParameterOverride*> m_parameters;
};

/// The base of the photo filters, which snap to a volume's values.
class PhotoFilterSettings : public PostProcessEffectSettings {
    BRASK_CLASS(PhotoFilterSettings, PostProcessEffectSettings)

public:
    bool IsGlobal() const override { return true; }
};

/// Draws one effect for a layer. It lives as long as its bundle.
template <>
class PostProcessEffectRenderer<void> {
public:
    virtual ~PostProcessEffectRenderer() = default;

    virtual void Init() {}
    virtual engine::DepthTextureMode GetCameraFlags() const { return engine::DepthTextureMode::None; }
    virtual void ResetHistory() { m_ResetHistory = true; }
    virtual void Release() { ResetHistory(); }
    virtual void Render(PostProcessRenderContext& context) = 0;

    /// For the bundle.
    virtual void SetSettings(engine::Handle<PostProcessEffectSettings> settings) = 0;

protected:
    bool m_ResetHistory = true;
};

template <class T>
class PostProcessEffectRenderer : public PostProcessEffectRenderer<> {
public:
    void SetSettings(engine::Handle<PostProcessEffectSettings> value) final {
        settings = value ? value->template As<T>() : nullptr;
    }

    engine::Handle<T> settings;
};

/// How the stack knows an effect: its renderer, and where and whether it runs.
struct PostProcessAttribute {
    std::unique_ptr<PostProcessEffectRenderer<>> (*renderer)() = nullptr;
    PostProcessEvent eventType = PostProcessEvent::AfterStack;
    std::string menuItem;
    bool allowInSceneView = true;
    bool builtinEffect = true;

    /// The effects that `RegisterTypes` declared, by settings class.
    static std::vector<std::pair<const engine::Class*, PostProcessAttribute>>& Declared();

    template <class Settings, class Renderer>
    static void Declare(PostProcessEvent eventType, std::string menuItem, bool allowInSceneView = true,
                        bool builtinEffect = true) {
        engine::Register<Settings>();
        Declared().emplace_back(&engine::ClassOf<Settings>(),
                                PostProcessAttribute{[]() -> std::unique_ptr<PostProcessEffectRenderer<>> {
                                                         return std::make_unique<Renderer>();
                                                     },
                                                     eventType, std::move(menuItem), allowInSceneView, builtinEffect});
    }
};

/// One effect of a layer: its blended settings and its renderer, which is made on first use.
class PostProcessBundle {
public:
    PostProcessBundle(engine::Handle<PostProcessEffectSettings> settings, const PostProcessAttribute& attribute)
        : attribute(attribute), settings(settings) {}
    ~PostProcessBundle() { Release(); }
    PostProcessBundle(const PostProcessBundle&) = delete;
    PostProcessBundle& operator=(const PostProcessBundle&) = delete;

    PostProcessEffectRenderer<>& renderer();
    bool HasRenderer() const { return m_Renderer != nullptr; }
    template <class T>
    T& CastSettings() const {
        return *settings->template As<T>();
    }
    void Release();
    void ResetHistory();

    const PostProcessAttribute& attribute;
    engine::Handle<PostProcessEffectSettings> settings;

private:
    std::unique_ptr<PostProcessEffectRenderer<>> m_Renderer;
};

}  // namespace PostProcessing
