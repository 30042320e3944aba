#pragma once

#include "render/post/core/PostProcessLayer.h"
#include "render/post/core/PostProcessVolume.h"
#include "tests/render/support/PipelineStage.h"

namespace test {

/// A `PipelineStage` whose camera has a post layer with the game's post shaders, and a global volume to put effects
/// in. Post-processing and the depth texture are on.
class PostStage : public PipelineStage {
public:
    explicit PostStage(int width = 64, int height = 64);

    /// A colour given in sRGB, scaled in linear light.
    static engine::Color Scaled(const engine::Color& color, float factor);
    /// The grey of that linear value, in sRGB.
    static engine::Color GreyOf(float linear);

    PostProcessing::PostProcessLayer& Layer() const { return *m_layer; }
    PostProcessing::PostProcessVolume& Volume() const { return *m_volume; }

    /// The volume's settings of that effect, switched on.
    template <class T>
    T& Effect() {
        PostProcessing::PostProcessProfile& profile = *m_volume->profile();
        T* settings = profile.GetSetting<T>();
        if (!settings) {
            settings = &profile.AddSettings<T>();
        }
        settings->enabled.Override(true);
        return *settings;
    }
    /// What the layer blended for the last frame.
    template <class T>
    T& Blended() const {
        return m_layer->GetBundle<T>().template CastSettings<T>();
    }

private:
    engine::Handle<PostProcessing::PostProcessLayer> m_layer;
    engine::Handle<PostProcessing::PostProcessVolume> m_volume;
};

}  // namespace test
