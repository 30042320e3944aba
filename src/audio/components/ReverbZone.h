#pragma once

#include <array>
#include <memory>
#include <utility>
#include <vector>

#include "audio/components/SndComponent.h"
#include "engine/math/Vector3.h"

namespace Orvane::Refs {
class AuxBusExt;
}

namespace engine {
class BoxCollider;
}

namespace GameAudio::Components {

/// A trigger volume that sends the emitters inside it to an auxiliary bus, a reverb.
class ReverbZone : public SndComponent, public engine::ITriggerListener {
    BRASK_CLASS(ReverbZone, SndComponent)

public:
    ReverbZone();

    bool IsValid() const override;
    engine::Handle<engine::Collider> GetCollider() const { return m_collider; }
    float GetAuxSendValueForPosition(const engine::Vector3& position) const;

    bool ExcludeOthers = false;
    bool IsDefault = false;
    std::shared_ptr<Orvane::Refs::AuxBusExt> AuxBus;
    uint8_t Priority = 0;

protected:
    void Awake() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    engine::Handle<engine::Collider> m_collider;
};

/// A volume between two zones, across which their sends cross-fade. Its object also carries a box collider and a
/// `ReverbZone`, whose trigger reports the connector.
class ReverbZoneConnector : public SndComponent {
    BRASK_CLASS(ReverbZoneConnector, SndComponent)

public:
    /// The send of environment `index` (0 or 1) at a point: falls from 1 to 0 across the connector for the first,
    /// rises for the second.
    float GetAuxSendValueForPosition(const engine::Vector3& position, int index) const;
    /// Both at once: the sends of environments 0 and 1.
    std::pair<float, float> GetAuxSendValuesForPosition(const engine::Vector3& position) const;

    /// Environment 0 or 1; none for an index that is not set.
    engine::Handle<ReverbZone> Environment(size_t index) const {
        return index < Environments.size() ? Environments[index] : engine::Handle<ReverbZone>();
    }

    engine::Vector3 Axis = {1, 0, 0};
    std::vector<engine::Handle<ReverbZone>> Environments = {{}, {}};

protected:
    void Awake() override;

private:
    /// What the cross-fade needs of the connector's placing, kept while its world matrix and box stay the same.
    struct Placing {
        std::array<float, 16> world{};
        engine::Vector3 size;
        engine::Vector3 axis;       ///< `Axis` as it was.
        engine::Vector3 direction;  ///< `Axis` in the world, of unit length.
        float depth = 0;
        engine::Vector3 entry;  ///< The middle of the face that the axis enters by.
        bool isSet = false;
    };

    const Placing& PlacingNow() const;

    engine::Handle<engine::BoxCollider> m_box;
    mutable Placing m_placing;
};

/// Priority order: lower numbers first; equal priorities compare equal only for the same zone.
int ReverbZonePriorityCompare(const ReverbZone* a, const ReverbZone* b);
/// Selection order: a default zone after others, one that excludes others before one that does not, then priority.
int ReverbZoneCompareAlgorithm(const ReverbZone* a, const ReverbZone* b);

}  // namespace GameAudio::Components
