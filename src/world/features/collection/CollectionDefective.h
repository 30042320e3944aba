#pragma once

#include <vector>

#include "engine/graphics/Texture.h"
#include "engine/math/Color.h"
#include "engine/math/Vector4.h"
#include "world/features/collection/BaseCollectionFeature.h"

namespace BraskClient::Collection {

/// Switches the defect look and the dirt of the relic on the stage, on its private materials (`CollectionData`).
class CollectionDefective : public BaseCollectionFeature {
    BRASK_CLASS(CollectionDefective, BaseCollectionFeature)

public:
    /// One look: albedo, normal, packed roughness-metal-occlusion, and the mask where it shows.
    struct Info {
        BRASK_RECORD(Info)

        engine::Handle<engine::Texture> albedoTex;
        engine::Handle<engine::Texture> normalTex;
        engine::Handle<engine::Texture> rmaTex;
        engine::Handle<engine::Texture> maskTex;
    };

    std::vector<Info> Infos;  ///< Indexed by a model's defect type.
    Info dirtyInfo;
    engine::Color _DirtColor;
    engine::Color _ThinDirtColor;
    float _DirtPercent = 0;
    float _ThinDirtPercent = 0;

    /// Shows the defect set `type` (or none), and the dirt textures. A defect type that no set has changes nothing.
    void DoInit(bool isOn, int type, engine::Vector4 tileOffset);
    /// The dirt colours and amounts; the stage calls it every frame.
    void UpdateProperty() override;
};

}  // namespace BraskClient::Collection
