/*
 * Keeps an object's rooms sorted by falling priority, so that finding the top one is just a read
 * of the front. The order is set on insertion only: a room whose Priority changes must be removed
 * and added again.
 */
#include "audio/RoomPriorityList.h"

#include <algorithm>

#include "audio/SndEngineHelper.h"
#include "audio/components/SpatialAudio.h"

namespace GameAudio {

using Components::AudioRoom;

engine::Handle<AudioRoom> RoomPriorityList::GetHighestPriorityRoom() const {
    return Rooms.empty() ? engine::Handle<AudioRoom>() : Rooms.front();
}

Orvane::RoomID RoomPriorityList::GetHighestPriorityRoomId() const {
    const auto room = GetHighestPriorityRoom();
    // Covers both an empty list and a front handle that tests false.
    return room ? room->GetId() : Orvane::kInvalidRoom;
}

void RoomPriorityList::Add(engine::Handle<AudioRoom> room) {
    // Listed once, by identity; the search only finds the place, before the rooms of equal priority.
    if (!room || Contains(room)) {
        return;
    }
    // With priorities 5, 3 and 1 listed, a new 3 goes to index 1.
    const auto place = std::ranges::partition_point(Rooms, [&room](const engine::Handle<AudioRoom>& listed) {
        return listed && listed->Priority > room->Priority;
    });
    Rooms.insert(place, std::move(room));
}

void RoomPriorityList::Remove(const engine::Handle<AudioRoom>& room) {
    std::erase(Rooms, room);
}

bool RoomPriorityList::Contains(const engine::Handle<AudioRoom>& room) const {
    return std::ranges::count(Rooms, room) > 0;
}

}  // namespace GameAudio
