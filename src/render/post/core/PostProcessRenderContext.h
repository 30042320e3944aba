#pragma once

#include "engine/base/OrderedMap.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/CommandBuffer.h"
#include "engine/object/Value.h"
#include "render/post/core/PostProcessResources.h"

#include <string>
#include <vector>

namespace Halvar::SRP {
struct CameraData;
}

namespace PostProcessing {

class PropertySheet;
class PropertySheetFactory;

enum class Antialiasing { None, FastApproximateAntialiasing, SubpixelMorphologicalAntialiasing, TemporalAntialiasing };

/// What one camera's post effects work with. The pipeline's renderer owns one and resets it for every camera.
class PostProcessRenderContext {
public:
    static constexpr int kNoBuffer = -1;

    void Reset();

    engine::Handle<engine::Camera> camera() const { return m_Camera; }
    /// Also takes the camera's size in pixels.
    void SetCamera(engine::Handle<engine::Camera> value);

    /// A temporary of the screen's size unless given another, recorded into `command`.
    void GetScreenSpaceTemporaryRT(engine::ShaderName name, int depthBufferBits = 0,
                                   engine::RenderTextureFormat format = engine::RenderTextureFormat::Default,
                                   engine::FilterMode filter = engine::FilterMode::Bilinear, int widthOverride = 0,
                                   int heightOverride = 0) const;
    /// The half-size copy when this frame has one, else the source itself.
    engine::RenderTarget OptimalSource() const { return hasOptimalSource ? optimalSource : source; }

    const Halvar::SRP::CameraData* cameraData = nullptr;
    engine::CommandBuffer* command = nullptr;
    engine::RenderTarget source;
    engine::RenderTarget depth;
    engine::RenderTarget optimalSource;
    bool hasOptimalSource = false;
    engine::RenderTarget destination;
    engine::RenderTextureFormat sourceFormat = engine::RenderTextureFormat::Default;
    bool flip = false;
    engine::RenderTextureDescriptor m_sourceDescriptor;

    int width = 0;
    int height = 0;
    int screenWidth = 0;
    int screenHeight = 0;

    engine::Handle<PostProcessResources> resources;
    PropertySheetFactory* propertySheets = nullptr;  ///< The layer's.
    engine::OrderedMap<std::string, engine::Value> userData;
    PropertySheet* uberSheet = nullptr;
    PropertySheet* uberSheetFilter = nullptr;
    engine::Handle<engine::Texture> autoExposureTexture;

    bool isSceneView = false;
    Antialiasing antialiasing = Antialiasing::None;
    bool stereoActive = false;
    int xrActiveEye = 0;
    bool physicalCamera = false;

    // Left by the effects for the uber pass, and released after it.
    std::vector<int> bloomBufferNameIDs;
    int radialBlurBufferNameID = kNoBuffer;
    int waterEffectBufferNameID = kNoBuffer;
    int heightFogBufferNameID = kNoBuffer;
    int freezeBufferNameID = kNoBuffer;
    int waterDropBufferNameID = kNoBuffer;
    int lightShaftBufferNameID = kNoBuffer;
    int depthOfFieldBufferNameID = kNoBuffer;
    std::vector<int> strokeBlurBufferNameIDs;

private:
    engine::Handle<engine::Camera> m_Camera;
};

}  // namespace PostProcessing
