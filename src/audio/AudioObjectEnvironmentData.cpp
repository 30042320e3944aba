/*
 * Turns the reverb zones and connectors an emitter overlaps into the list of auxiliary sends that
 * the sound engine gets for it. Entering and leaving a collider only edits lists and raises change
 * flags; the sends go out in UpdateAuxSend, which works them out anew if a flag is up or the
 * position has changed, then lowers the flags. A zone sits in two lists at once, in different
 * orders: one ranks it for the connectors' sends, the other picks zones for the places that are
 * left.
 */
#include "audio/AudioObjectEnvironmentData.h"

#include <algorithm>

#include "audio/OrvaneRefs.h"
#include "audio/SndEngineHelper.h"
#include "audio/components/ReverbZone.h"
#include "audio/orvane/SoundEngine.h"
#include "engine/physics/Collider.h"

namespace GameAudio {
namespace {

using Components::ReverbZone;
using ZoneRef = AudioObjectEnvironmentData::ZoneRef;
using Compare = int (*)(const ReverbZone*, const ReverbZone*);

/// Where a bisection search with `compare` puts `zone`: before the first listed zone that compares above it. As
/// equal priorities compare above unless they are the same zone, a zone goes before those of its priority.
size_t InsertionPoint(const std::vector<ZoneRef>& zones, const ZoneRef& zone, Compare compare) {
    size_t low = 0;
    size_t high = zones.size();
    // Everything before low compares below the zone, and nothing from high on does. With three
    // entries the first middle is 1; if that one compares below, only entry 2 is left to test,
    // otherwise only entry 0. The list must already be in the order of the same comparison.
    while (low < high) {
        const size_t middle = low + (high - low) / 2;
        if (compare(zones[middle].Get(), zone.Get()) < 0) {
            low = middle + 1;
        } else {
            high = middle;
        }
    }
    return low;
}

bool Lists(const std::vector<ZoneRef>& zones, const ZoneRef& zone) {
    return std::ranges::count(zones, zone) > 0;
}

// Zones without a bus share the id 0, so the duplicate check in UpdateAuxSend treats them as one
// bus.
uint32_t BusOf(const ReverbZone& zone) {
    return zone.AuxBus ? zone.AuxBus->Id() : 0;
}

}  // namespace

// Puts the zone into both lists, each by its own comparison. An empty handle is passed over, which
// covers a connector with an unset side and a collider whose object has no zone.
void AudioObjectEnvironmentData::TryAddEnvironment(const ZoneRef& zone) {
    if (!zone) {
        return;
    }
    // Membership by identity: the search alone can miss a zone among others of its priority.
    if (Lists(_activeEnvironmentsFromPortals, zone)) {
        return;
    }
    _activeEnvironmentsFromPortals.insert(
        _activeEnvironmentsFromPortals.begin() +
            static_cast<ptrdiff_t>(
                InsertionPoint(_activeEnvironmentsFromPortals, zone, &Components::ReverbZonePriorityCompare)),
        zone);
    if (!Lists(_activeEnvironments, zone)) {
        _activeEnvironments.insert(
            _activeEnvironments.begin() + static_cast<ptrdiff_t>(InsertionPoint(
                                              _activeEnvironments, zone, &Components::ReverbZoneCompareAlgorithm)),
            zone);
    }
    _hasEnvironmentListChanged = true;
}

// Keeps the two lists in step. The flag goes up even if the zone was not listed, at the cost of
// one recalculation.
void AudioObjectEnvironmentData::RemoveEnvironment(const ZoneRef& zone) {
    std::erase(_activeEnvironmentsFromPortals, zone);
    std::erase(_activeEnvironments, zone);
    _hasEnvironmentListChanged = true;
}

// Tells RemoveReverbZone that a zone must stay after its own collider is left: UpdateAuxSend gives
// a connector's side no send unless its zone is still listed.
bool AudioObjectEnvironmentData::IsInActivePortal(const ZoneRef& zone) const {
    for (const ConnectorRef& connector : _activePortals) {
        if (connector && (connector->Environment(0) == zone || connector->Environment(1) == zone)) {
            return true;
        }
    }
    return false;
}

void AudioObjectEnvironmentData::AddReverbZone(engine::Collider& zoneCollider, engine::Collider&) {
    const auto zoneObject = zoneCollider.GetGameObject();
    // The connector is looked up first, so an object that carries both a connector and a zone
    // counts as a connector.
    if (const auto connector = zoneObject->GetComponent<Components::ReverbZoneConnector>()) {
        _activePortals.push_back(connector);
        _hasActivePortalListChanged = true;
        for (size_t index = 0; index < 2; ++index) {
            TryAddEnvironment(connector->Environment(index));
        }
        return;
    }
    TryAddEnvironment(zoneObject->GetComponent<ReverbZone>());
}

void AudioObjectEnvironmentData::RemoveReverbZone(engine::Collider& zoneCollider, engine::Collider& objectCollider) {
    const auto zoneObject = zoneCollider.GetGameObject();
    if (const auto connector = zoneObject->GetComponent<Components::ReverbZoneConnector>()) {
        // Leaving a connector drops the zones behind it that the object's bounds no longer touch.
        // Going from zone A through the connector into B thus keeps B and drops A. A zone without
        // a collider cannot be tested and is dropped.
        for (size_t index = 0; index < 2; ++index) {
            const ZoneRef environment = connector->Environment(index);
            if (!environment) {
                continue;
            }
            const auto collider = environment->GetCollider();
            if (!collider || !objectCollider.GetBounds().Intersects(collider->GetBounds())) {
                RemoveEnvironment(environment);
            }
        }
        std::erase(_activePortals, ConnectorRef(connector));
        _hasActivePortalListChanged = true;
        return;
    }
    const ZoneRef zone = zoneObject->GetComponent<ReverbZone>();
    if (zone && !IsInActivePortal(zone)) {
        RemoveEnvironment(zone);
    }
}

void AudioObjectEnvironmentData::UpdateAuxSend(const engine::Handle<engine::GameObject>& object,
                                               const engine::Vector3& position) {
    // Compared exactly, so the smallest step counts as a move. Levels depend on the position, so
    // they must be worked out again even if the lists are unchanged.
    const bool moved = position.x != _lastPosition.x || position.y != _lastPosition.y || position.z != _lastPosition.z;
    if (!_hasEnvironmentListChanged && !_hasActivePortalListChanged && !moved) {
        return;
    }
    _auxSendValues.clear();
    const auto full = [this] { return _auxSendValues.size() >= Orvane::kMaxAuxSends; };
    // Connectors are served before plain zones, so their position-based levels get the limited
    // places first.
    for (const ConnectorRef& connector : _activePortals) {
        if (!connector) {
            continue;
        }
        const auto [first, second] = connector->GetAuxSendValuesForPosition(position);
        for (int index = 0; index < 2 && !full(); ++index) {
            const ZoneRef environment = connector->Environment(static_cast<size_t>(index));
            if (!environment) {
                continue;
            }
            const auto place = std::ranges::find(_activeEnvironmentsFromPortals, environment);
            const auto rank = place - _activeEnvironmentsFromPortals.begin();
            // Only zones that rank high enough by priority may send through a connector. If the
            // limit were 4, rank 3 would get a send and rank 4 none.
            if (place != _activeEnvironmentsFromPortals.end() && rank < Orvane::kMaxAuxSends) {
                _auxSendValues.push_back(
                    {Orvane::kInvalidGameObject, BusOf(*environment), index == 0 ? first : second});
            }
        }
        if (full()) {
            break;
        }
    }
    if (!full() && _auxSendValues.size() < _activeEnvironments.size()) {
        for (size_t i = 0; i < _activeEnvironments.size() && !full(); ++i) {
            const ZoneRef& zone = _activeEnvironments[i];
            // A default zone counts only at the head of the selection order. With Hall before
            // Default only Hall sends; with Default alone, Default does.
            if (!zone || (zone->IsDefault && i != 0)) {
                continue;
            }
            const uint32_t bus = BusOf(*zone);
            // A bus that already has a send, for instance from a connector, keeps that level.
            if (std::ranges::count(_auxSendValues, bus, &Orvane::AuxSendValue::auxBus) > 0) {
                continue;
            }
            _auxSendValues.push_back({Orvane::kInvalidGameObject, bus, zone->GetAuxSendValueForPosition(position)});
            if (zone->ExcludeOthers) {
                break;
            }
        }
    }
    // An empty list is sent once, to replace the earlier sends, and then held back until there is
    // a send again. An object that moves about outside all zones therefore costs one call, not one
    // for each move.
    if (!_auxSendValues.empty() || !_hasSentZero) {
        Orvane::SoundEngine::SetGameObjectAuxSendValues(Tools::SndEngineHelper::IdOf(object), _auxSendValues);
    }
    _lastPosition = position;
    _hasSentZero = _auxSendValues.empty();
    _hasEnvironmentListChanged = false;
    _hasActivePortalListChanged = false;
}

}  // namespace GameAudio
