#pragma once

#include <vector>

#include "audio/orvane/OrvaneTypes.h"
#include "engine/object/Handle.h"

namespace GameAudio::Components {
class AudioRoom;
}

namespace GameAudio {

/// The rooms that an object is in, the highest priority first; a room added with the priority of listed ones goes
/// before them. Each room is listed once.
class RoomPriorityList {
public:
    engine::Handle<Components::AudioRoom> GetHighestPriorityRoom() const;
    Orvane::RoomID GetHighestPriorityRoomId() const;
    void Add(engine::Handle<Components::AudioRoom> room);
    void Remove(const engine::Handle<Components::AudioRoom>& room);
    bool Contains(const engine::Handle<Components::AudioRoom>& room) const;

    std::vector<engine::Handle<Components::AudioRoom>> Rooms;
};

}  // namespace GameAudio
