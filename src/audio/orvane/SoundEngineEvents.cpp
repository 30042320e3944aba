/*
 * Turns posts, triggers, MIDI notes and actions on events into playings and changes to voices. The
 * public calls check their arguments at once and queue the work, so voices start, stop, pause or
 * seek only when the queue runs. A post enters `S().playing` immediately under its id, and
 * `StartPlaying` later runs the event's actions on it. Queued work holds ids rather than pointers
 * and looks everything up again, because a bank or a playing can go in between.
 */
#include "audio/orvane/SoundEngine.h"

#include <algorithm>
#include <functional>

#include "audio/orvane/internal/SoundEngineState.h"

namespace Orvane {

using namespace internal;

namespace {

// An empty target means every voice visited. Otherwise a voice matches by its own sound's name, or
// by the name of the sound that the target resolves to for this object at this moment, so a target
// that stands for a choice also reaches the chosen sound.
void ForTargetVoices(const Playing& playing, std::string_view target, const std::function<void(Voice&)>& function) {
    ForVoicesOf(playing.object, [&](Voice& voice) {
        if (target.empty() || voice.sound.name == target) {
            function(voice);
        } else if (const BankSound* sound = ResolveSound(target, SoundEngine::FindObject(playing.object));
                   sound && sound->name == voice.sound.name) {
            function(voice);
        }
    });
}

// Runs the actions in their listed order. One that finds no sound, voice or bus does nothing, and
// the rest still run.
void RunActions(Playing& playing, const std::vector<BankAction>& actions) {
    const ObjectInfo* object = SoundEngine::FindObject(playing.object);
    for (const BankAction& action : actions) {
        switch (action.type) {
            case ActionType::Play:
                if (const BankSound* sound = ResolveSound(action.target, object)) {
                    StartVoice(playing, *sound);
                }
                break;
            case ActionType::Stop:
                ForTargetVoices(playing, action.target, [&](Voice& voice) { StopVoice(voice, action.fade); });
                break;
            case ActionType::Pause:
                ForTargetVoices(playing, action.target, [&](Voice& voice) { PauseVoice(voice, true, action.fade); });
                break;
            case ActionType::Resume:
                ForTargetVoices(playing, action.target, [&](Voice& voice) { PauseVoice(voice, false, action.fade); });
                break;
            case ActionType::Seek:
                ForTargetVoices(playing, action.target,
                                [&](Voice& voice) { SoundMixer::Seek(voice.id, std::max(0.0f, action.amount)); });
                break;
            case ActionType::Mute:
            case ActionType::Unmute:
                // `mute` is the level left to the bus, with 1 for unmuted. A Mute with an amount
                // of 0.25 stores 0.25, one of 1.5 is held to 1, and Unmute stores 1 whatever its
                // amount.
                if (const auto bus = S().buses.find(action.target); bus != S().buses.end()) {
                    bus->second.mute = action.type == ActionType::Mute ? std::clamp(action.amount, 0.0f, 1.0f) : 1.0f;
                    bus->second.muteFade = action.fade;
                }
                break;
            case ActionType::SetState:
                SoundEngine::SetState(action.target, action.value);
                break;
            case ActionType::StopBus:
                // Reaches the voices of all objects but spares those of this playing, so an event
                // can clear a bus and play on it, whichever action comes first.
                for (auto& [id, voice] : S().voices) {
                    if (voice.sound.bus == action.target && voice.playing != playing.id) {
                        StopVoice(voice, action.fade);
                    }
                }
                break;
            case ActionType::Count:
                break;
        }
    }
}

void StartPlaying(PlayingID id) {
    // The playing may have been erased since it was queued, as when `PostAudioInputEvent` fails
    // after posting.
    const auto found = S().playing.find(id);
    if (found == S().playing.end()) {
        return;
    }
    Playing& playing = found->second;
    playing.started = true;
    // If the event's bank has gone since the post, no action runs, but the playing still counts as
    // started and reaches `EndIfSilent`.
    if (const BankEvent* event = FindEvent(playing.event)) {
        RunActions(playing, event->actions);
    }
    // Looked up again because the actions may have removed the playing, which would leave the
    // reference dangling.
    if (const auto still = S().playing.find(id); still != S().playing.end()) {
        EndIfSilent(still->second);
    }
}

/// Gives the post its playing id and starts it at the next render. An unregistered object is heard in 2D.
PlayingID Begin(Playing playing) {
    // Ids skip 0 when the counter wraps, since 0 is the answer for a failed post.
    const PlayingID id = S().nextPlaying++;
    if (S().nextPlaying == 0) {
        S().nextPlaying = 1;
    }
    playing.id = id;
    // Settled at the post: registering the object before the render does not attach this playing
    // to it.
    if (!S().objects.contains(playing.object)) {
        playing.object = kInvalidGameObject;
    }
    S().playing.emplace(id, std::move(playing));
    Queue([id] { StartPlaying(id); });
    return id;
}

/// Ends the voices of MIDI notes that match: an event of 0, an invalid object or a note of -1 match any.
void StopMidiNotes(UniqueID eventID, GameObjectID object, int note) {
    for (auto& [id, voice] : S().voices) {
        const auto owner = S().playing.find(voice.playing);
        // A negative `midiNote` marks a playing that is not a MIDI note, so ordinary posts of the
        // same event keep sounding.
        if (owner == S().playing.end() || owner->second.midiNote < 0) {
            continue;
        }
        const Playing& playing = owner->second;
        if ((eventID == 0 || playing.event == eventID) && (object == kInvalidGameObject || playing.object == object) &&
            (note < 0 || playing.midiNote == note)) {
            StopVoice(voice, 0);
        }
    }
}

}  // namespace

namespace internal {

// Null when no loaded bank holds the id, which is also how the unloading of a bank tells whether
// another one still has the event.
const BankEvent* FindEvent(UniqueID id) {
    return FindIdInBanks<BankEvent>(&BankData::events, id);
}

}  // namespace internal

PlayingID SoundEngine::PostEvent(std::string_view eventName, GameObjectID object, uint32_t flags,
                                 EventCallback callback, std::any cookie) {
    return PostEvent(GetIDFromString(eventName), object, flags, callback, std::move(cookie));
}

PlayingID SoundEngine::PostEvent(UniqueID eventID, GameObjectID object, uint32_t flags, EventCallback callback,
                                 std::any cookie) {
    if (!S().initialized || !FindEvent(eventID)) {
        return 0;
    }
    Playing playing;
    playing.event = eventID;
    playing.object = object;
    playing.flags = flags;
    playing.callback = callback;
    playing.cookie = std::move(cookie);
    return Begin(std::move(playing));
}

PlayingID SoundEngine::PostAudioInputEvent(std::string_view eventName, GameObjectID object,
                                           AudioInputSampleCallback samples, const AudioInputFormatCallback& format) {
    const PlayingID id = PostEvent(eventName, object);
    if (id == 0) {
        return 0;
    }
    // The post starts at the next render, so the source is in place before any voice is made.
    auto input = AudioInputSource::Create(id, std::move(samples), format);
    // Erasing the playing is enough to cancel the post: the start already queued finds no such id
    // and returns.
    if (!input) {
        S().playing.erase(id);
        return 0;
    }
    S().playing.at(id).input = std::move(input);
    return id;
}

Result SoundEngine::ExecuteActionOnEvent(std::string_view eventName, ActionOnEvent action, GameObjectID object,
                                         int transitionMs, CurveInterpolation curve) {
    return ExecuteActionOnEvent(GetIDFromString(eventName), action, object, transitionMs, curve);
}

Result SoundEngine::ExecuteActionOnEvent(UniqueID eventID, ActionOnEvent action, GameObjectID object, int transitionMs,
                                         CurveInterpolation) {
    if (Gate() != Result::Success) {
        return Gate();
    }
    if (!FindEvent(eventID)) {
        return Result::IDNotFound;
    }
    // Unlike `SeekOnEvent`, this refuses an unregistered object instead of treating it as
    // `kInvalidGameObject`.
    if (object != kInvalidGameObject && !S().objects.contains(object)) {
        return Result::IDNotFound;
    }
    // Milliseconds become seconds, 250 giving 0.25; a negative time counts as 0.
    const float fade = static_cast<float>(std::max(0, transitionMs)) / 1000;
    Queue([eventID, action, object, fade] {
        ForVoicesOf(object, [&](Voice& voice) {
            const auto owner = S().playing.find(voice.playing);
            if (owner == S().playing.end() || owner->second.event != eventID) {
                return;
            }
            if (action == ActionOnEvent::Stop) {
                StopVoice(voice, fade);
            } else {
                // Pause pauses, and an action other than Stop or Pause resumes.
                PauseVoice(voice, action == ActionOnEvent::Pause, fade);
            }
        });
    });
    return Result::Success;
}

Result SoundEngine::SeekOnEvent(std::string_view eventName, GameObjectID object, int positionMs) {
    if (Gate() != Result::Success) {
        return Gate();
    }
    const UniqueID eventID = GetIDFromString(eventName);
    if (!FindEvent(eventID)) {
        return Result::IDNotFound;
    }
    // 1500 ms becomes 1.5 s, and a negative position seeks to the start.
    const double seconds = std::max(0, positionMs) / 1000.0;
    const GameObjectID target = S().objects.contains(object) ? object : kInvalidGameObject;
    Queue([eventID, target, seconds] {
        ForVoicesOf(target, [&](Voice& voice) {
            const auto owner = S().playing.find(voice.playing);
            if (owner != S().playing.end() && owner->second.event == eventID) {
                SoundMixer::Seek(voice.id, seconds);
            }
        });
    });
    return Result::Success;
}

Result SoundEngine::PostMIDIOnEvent(UniqueID eventID, GameObjectID object, std::span<const MIDIPost> posts) {
    if (Gate() != Result::Success) {
        return Gate();
    }
    if (!FindEvent(eventID)) {
        return Result::IDNotFound;
    }
    // The whole span is checked before any note begins, so one unsupported type means that none of
    // the posts is played.
    for (const MIDIPost& post : posts) {
        if (post.byType != MIDIEventType::NoteOn && post.byType != MIDIEventType::NoteOff) {
            return Result::InvalidParameter;
        }
    }
    const GameObjectID target = S().objects.contains(object) ? object : kInvalidGameObject;
    for (const MIDIPost& post : posts) {
        const int note = std::min<int>(post.byNote, 127);
        // A note on with velocity 0 ends the note, as is usual in MIDI. Otherwise the velocity is
        // scaled to at most 1: 64 gives 64 / 127, about 0.5.
        if (post.byType == MIDIEventType::NoteOn && post.byVelocity > 0) {
            Playing playing;
            playing.event = eventID;
            playing.object = target;
            playing.midiNote = note;
            playing.velocity = static_cast<float>(std::min<int>(post.byVelocity, 127)) / 127;
            Begin(std::move(playing));
        } else {
            // Queued like the start that `Begin` makes, because `StopMidiNotes` works on voices
            // and a note posted this frame has none yet.
            Queue([eventID, target, note] { StopMidiNotes(eventID, target, note); });
        }
    }
    return Result::Success;
}

Result SoundEngine::StopMIDIOnEvent(UniqueID eventID, GameObjectID object) {
    if (Gate() != Result::Success) {
        return Gate();
    }
    if (object != kInvalidGameObject && !S().objects.contains(object)) {
        return Result::IDNotFound;
    }
    // The note of -1 matches every note, so the event and the object alone decide what ends.
    Queue([eventID, object] { StopMidiNotes(eventID, object, -1); });
    return Result::Success;
}

void SoundEngine::StopPlayingID(PlayingID playing, int transitionMs) {
    if (!S().initialized) {
        return;
    }
    const float fade = static_cast<float>(std::max(0, transitionMs)) / 1000;
    // An id that is unknown or already over matches no voice, so the call then has no effect.
    Queue([playing, fade] {
        for (auto& [id, voice] : S().voices) {
            if (voice.playing == playing) {
                StopVoice(voice, fade);
            }
        }
    });
}

void SoundEngine::StopAll(GameObjectID object) {
    if (!S().initialized) {
        return;
    }
    // Covers the voices that exist when the queue runs, not those at the time of the call.
    Queue([object] { ForVoicesOf(object, [](Voice& voice) { StopVoice(voice, 0); }); });
}

Result SoundEngine::PostTrigger(std::string_view trigger, GameObjectID object) {
    if (Gate() != Result::Success) {
        return Gate();
    }
    const BankEvent* found = FindInBanks<BankEvent>(&BankData::triggers, trigger);
    if (!found) {
        return Result::IDNotFound;
    }
    // Makes its own playing instead of using `Begin`, since `StartPlaying` searches the banks'
    // events and triggers are a separate list. The id is not returned, so the caller cannot stop
    // the trigger by it.
    const PlayingID id = S().nextPlaying++;
    Playing playing;
    playing.id = id;
    playing.event = IdOf(trigger);
    playing.object = S().objects.contains(object) ? object : kInvalidGameObject;
    S().playing.emplace(id, std::move(playing));
    const std::string name(trigger);
    // Keeps the trigger's name, not `found`, as its bank may be unloaded before the render. In
    // that case nothing is played, but the playing is still marked as started and passed to
    // `EndIfSilent`.
    Queue([id, name] {
        const auto playing = S().playing.find(id);
        const BankEvent* trigger = FindInBanks<BankEvent>(&BankData::triggers, name);
        if (playing == S().playing.end()) {
            return;
        }
        playing->second.started = true;
        if (trigger) {
            RunActions(playing->second, trigger->actions);
        }
        if (const auto still = S().playing.find(id); still != S().playing.end()) {
            EndIfSilent(still->second);
        }
    });
    return Result::Success;
}

// Includes posts that wait for the render, with `started` false.
std::vector<PlayingInfo> SoundEngine::PlayingEvents() {
    std::vector<PlayingInfo> events;
    for (const auto& [id, playing] : S().playing) {
        events.push_back({id, playing.event, playing.object, playing.voices, playing.started});
    }
    return events;
}

}  // namespace Orvane
