#pragma once

#include <vector>

#include "audio/orvane/OrvaneTypes.h"
#include "engine/math/Vector3.h"
#include "engine/object/Handle.h"

namespace engine {
class Collider;
class GameObject;
}  // namespace engine

namespace GameAudio::Components {
class ReverbZone;
class ReverbZoneConnector;
}  // namespace GameAudio::Components

namespace GameAudio {

/// The reverb zones and connectors that one environment-aware emitter is in, and the sends worked out from them.
/// Owned by the emitter manager.
class AudioObjectEnvironmentData {
public:
    using ZoneRef = engine::Handle<Components::ReverbZone>;
    using ConnectorRef = engine::Handle<Components::ReverbZoneConnector>;

    void AddReverbZone(engine::Collider& zoneCollider, engine::Collider& objectCollider);
    void RemoveReverbZone(engine::Collider& zoneCollider, engine::Collider& objectCollider);
    /// Sends the object's auxiliary sends when its zones or its position have changed.
    void UpdateAuxSend(const engine::Handle<engine::GameObject>& object, const engine::Vector3& position);

    const std::vector<ZoneRef>& ActiveEnvironments() const { return _activeEnvironments; }
    const std::vector<ZoneRef>& ActiveEnvironmentsFromPortals() const { return _activeEnvironmentsFromPortals; }
    const std::vector<Orvane::AuxSendValue>& AuxSendValues() const { return _auxSendValues; }

private:
    void TryAddEnvironment(const ZoneRef& zone);
    void RemoveEnvironment(const ZoneRef& zone);
    bool IsInActivePortal(const ZoneRef& zone) const;

    std::vector<ZoneRef> _activeEnvironments;             ///< In selection order.
    std::vector<ZoneRef> _activeEnvironmentsFromPortals;  ///< In priority order.
    std::vector<ConnectorRef> _activePortals;             ///< In entry order.
    std::vector<Orvane::AuxSendValue> _auxSendValues;
    engine::Vector3 _lastPosition;
    bool _hasEnvironmentListChanged = true;
    bool _hasActivePortalListChanged = true;
    bool _hasSentZero = false;
};

}  // namespace GameAudio
