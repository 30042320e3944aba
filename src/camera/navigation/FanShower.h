#pragma once

#include "engine/scene/Behaviour.h"

namespace engine {
class Mesh;
}

namespace BraskClient {

/// What the two range fans share: the ring's size, and a mesh of their own in the object's mesh filter.
class FanBehaviour : public engine::Behaviour {
    BRASK_CLASS(FanBehaviour, engine::Behaviour)

public:
    float fanDirection = 0;  ///< Of the fan's middle, from x towards z.
    float insideRadius = 0;
    float outsideRadius = 1;
    int fanSegments = 10;

protected:
    FanBehaviour() = default;
    void OnDestroy() override;

    /// Puts an empty mesh into the filter on or below `holder`. It is destroyed with this component.
    engine::Mesh& NewMeshFor(const engine::Component& holder);

private:
    std::vector<engine::Handle<engine::Mesh>> m_meshes;
};

/// Shows a range as a flat fan, built once at the start. Angles are radians.
class FanShower : public FanBehaviour {
    BRASK_CLASS(FanShower, FanBehaviour)

public:
    enum class ImageType { Simple, Sliced };

    float fanRadian = 1.7f;
    /// When sliced, the inner and outer bands of the texture keep their width.
    ImageType imageType = ImageType::Simple;
    engine::Vector3 paddingPixel;  ///< y is the inner band, and z the outer.
    float referncePixelPerUnit = 100;

protected:
    void Start() override;

private:
    void CreateFanMeshSliced(engine::Mesh& mesh) const;
    float TextureWidth() const;
};

}  // namespace BraskClient
