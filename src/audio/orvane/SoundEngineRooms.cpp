/*
 * Holds the rooms, portals, geometry and the spatial listener that decide how sound travels
 * between spaces. The setters only check and store; HearFrom reads rooms and portals while mixing
 * and compares the emitter's room with that of the spatial listener. Until a room exists and a
 * spatial listener is registered, rooms and portals have no effect on the direct sound. Objects
 * refer to rooms by id, so rooms and objects may be set up in any order.
 */
#include "audio/orvane/SoundEngine.h"

#include <algorithm>

#include "audio/orvane/internal/SoundEngineState.h"

namespace Orvane {

using namespace internal;

namespace internal {

// Null for an id without a room, which includes kInvalidRoom because SetRoom refuses it. Callers
// rely on that to treat "in no room" as having no walls and no reverb.
const Room* RoomOf(RoomID id) {
    const auto found = S().rooms.find(id);
    return found == S().rooms.end() ? nullptr : &found->second;
}

}  // namespace internal

// Needs no setup of its own; it only reports whether the engine can be used.
Result SoundEngine::InitSpatialAudio() {
    return Gate();
}

Result SoundEngine::SetRoom(RoomID room, const RoomParams& params, std::string_view name) {
    if (Gate() != Result::Success) {
        return Gate();
    }
    if (room == kInvalidRoom) {
        return Result::InvalidParameter;
    }
    // Replaces the parameters and name together, so a repeated call is an update.
    S().rooms[room] = {params, std::string(name)};
    return Result::Success;
}

Result SoundEngine::RemoveRoom(RoomID room) {
    if (Gate() != Result::Success) {
        return Gate();
    }
    // Objects keep the id of a removed room. RoomOf then gives null for them, so its wall
    // occlusion and reverb fall away, but the id still counts as different from the listener's
    // room.
    return S().rooms.erase(room) ? Result::Success : Result::IDNotFound;
}

Result SoundEngine::SetRoomPortal(PortalID portal, const PortalParams& params) {
    if (Gate() != Result::Success) {
        return Gate();
    }
    // A portal must join two different rooms. One side may be kInvalidRoom, which makes it an
    // opening to the space outside all rooms.
    if (params.frontRoom == params.backRoom) {
        return Result::InvalidParameter;
    }
    // Only the parameters are assigned, so opening, closing or moving a portal keeps the
    // obstruction set earlier.
    S().portals[portal].params = params;
    return Result::Success;
}

Result SoundEngine::RemovePortal(PortalID portal) {
    if (Gate() != Result::Success) {
        return Gate();
    }
    return S().portals.erase(portal) ? Result::Success : Result::IDNotFound;
}

// The last value is ignored. The obstruction stored here is what HearFrom uses as occlusion for
// sound passing through the portal, so it also darkens the sound.
Result SoundEngine::SetPortalObstructionAndOcclusion(PortalID portal, float obstruction, float) {
    if (Gate() != Result::Success) {
        return Gate();
    }
    const auto found = S().portals.find(portal);
    if (found == S().portals.end()) {
        return Result::IDNotFound;
    }
    found->second.obstruction = std::clamp(obstruction, 0.0f, 1.0f);
    return Result::Success;
}

Result SoundEngine::SetGeometry(GeometryID geometry, const GeometryParams& params) {
    if (Gate() != Result::Success) {
        return Gate();
    }
    for (const Triangle& triangle : params.triangles) {
        const size_t vertices = params.vertices.size();
        // Indices are checked before storing, so the stored triangles stay within their own
        // arrays. With no surfaces listed, index 0 is still allowed: the limit is then max(1, 0) =
        // 1.
        if (triangle.point0 >= vertices || triangle.point1 >= vertices || triangle.point2 >= vertices ||
            triangle.surface >= std::max<size_t>(1, params.surfaces.size())) {
            return Result::InvalidParameter;
        }
    }
    S().geometry[geometry] = params;
    return Result::Success;
}

Result SoundEngine::RemoveGeometry(GeometryID geometry) {
    if (Gate() != Result::Success) {
        return Gate();
    }
    return S().geometry.erase(geometry) ? Result::Success : Result::IDNotFound;
}

Result SoundEngine::RegisterSpatialAudioListener(GameObjectID listener) {
    if (Gate() != Result::Success) {
        return Gate();
    }
    if (listener == 0 || listener == kInvalidGameObject) {
        return Result::InvalidParameter;
    }
    // The listener's own object need not be an emitter: registering it as the spatial listener makes it known.
    S().objects.try_emplace(listener);
    S().spatialListener = listener;
    return Result::Success;
}

Result SoundEngine::UnregisterSpatialAudioListener(GameObjectID listener) {
    if (Gate() != Result::Success) {
        return Gate();
    }
    // Only the current listener can be unregistered, so a late call for a replaced one cannot
    // clear its successor. The object itself stays registered.
    if (S().spatialListener != listener) {
        return Result::IDNotFound;
    }
    S().spatialListener = kInvalidGameObject;
    return Result::Success;
}

Result SoundEngine::RegisterEmitter(GameObjectID emitter, const EmitterSettings&) {
    if (Gate() != Result::Success) {
        return Gate();
    }
    const auto found = S().objects.find(emitter);
    if (found == S().objects.end()) {
        return Result::IDNotFound;
    }
    // Only the flag is kept; the settings are not used.
    found->second.spatialEmitter = true;
    return Result::Success;
}

Result SoundEngine::UnregisterEmitter(GameObjectID emitter) {
    if (Gate() != Result::Success) {
        return Gate();
    }
    const auto found = S().objects.find(emitter);
    // Unregistering twice gives IDNotFound the second time.
    if (found == S().objects.end() || !found->second.spatialEmitter) {
        return Result::IDNotFound;
    }
    found->second.spatialEmitter = false;
    return Result::Success;
}

Result SoundEngine::SetGameObjectInRoom(GameObjectID object, RoomID room) {
    if (Gate() != Result::Success) {
        return Gate();
    }
    const auto found = S().objects.find(object);
    if (found == S().objects.end()) {
        return Result::IDNotFound;
    }
    // The room need not exist yet; it is looked up by id at each mix.
    found->second.room = room;
    return Result::Success;
}

Result SoundEngine::SetEmitterObstructionAndOcclusion(GameObjectID emitter, float obstruction, float occlusion) {
    if (Gate() != Result::Success) {
        return Gate();
    }
    const auto found = S().objects.find(emitter);
    if (found == S().objects.end()) {
        return Result::IDNotFound;
    }
    // Applies to all listeners that hear the emitter in 3D, next to the values set per listener.
    found->second.emitterObstructionOcclusion = {std::clamp(obstruction, 0.0f, 1.0f),
                                                 std::clamp(occlusion, 0.0f, 1.0f)};
    return Result::Success;
}

// Returns a copy, which stays valid after the room is changed or removed.
std::optional<RoomParams> SoundEngine::FindRoom(RoomID room) {
    const Room* found = RoomOf(room);
    return found ? std::optional(found->params) : std::nullopt;
}

std::optional<PortalParams> SoundEngine::FindPortal(PortalID portal) {
    const auto found = S().portals.find(portal);
    return found == S().portals.end() ? std::nullopt : std::optional(found->second.params);
}

// Unlike the room and portal lookups this gives a pointer into the stored geometry, which avoids
// copying the mesh but is valid only until that geometry is removed.
const GeometryParams* SoundEngine::FindGeometry(GeometryID geometry) {
    const auto found = S().geometry.find(geometry);
    return found == S().geometry.end() ? nullptr : &found->second;
}

GameObjectID SoundEngine::SpatialAudioListener() {
    return S().spatialListener;
}

}  // namespace Orvane
