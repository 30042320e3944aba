/*
 * Keeps the slots through which 3D sounds are heard. Init builds them and has to come first, since
 * until then lookups find no slot. Emitters are linked in the sound engine to a slot's own object,
 * not to a listener component; components join and leave the slot that their Index names, and
 * UpdateListenerPositions passes the effective one's place on to the slot's object. Listener
 * strings such as "0,2" are cut by Pieces and resolved by SlotAt, and pieces that name no slot are
 * dropped.
 */
#include "audio/ListenerManager.h"

#include <fmt/format.h>
#include <algorithm>
#include <charconv>

#include "audio/GlobalAudioEmitter.h"
#include "audio/SndEngineHelper.h"
#include "audio/components/AudioListener3D.h"
#include "audio/orvane/SoundEngine.h"
#include "engine/base/Log.h"
#include "engine/base/Text.h"

namespace GameAudio {
namespace {

using Components::AudioListener3D;
using Orvane::SoundEngine;
using Tools::SndEngineHelper;

// Keeps slot numbers within uint8_t, which SlotOf relies on when it casts.
constexpr int kMaxSlot = 255;

// Cuts at commas and keeps empty pieces: "0,2," gives "0", "2" and "", and an empty text gives one
// empty piece. The views point into the text, which must outlive them.
std::vector<std::string_view> Pieces(std::string_view text) {
    std::vector<std::string_view> pieces;
    size_t start = 0;
    while (true) {
        const size_t comma = text.find(',', start);
        pieces.push_back(text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
        if (comma == std::string_view::npos) {
            return pieces;
        }
        start = comma + 1;
    }
}

/// The last listener of the slot that still lives.
engine::Handle<AudioListener3D> EffectiveOf(const ListenerMapping& slot) {
    // Searches from the newest back and passes over dead handles: with A, B and a destroyed C, the
    // result is B.
    for (auto listener = slot.Listeners.rbegin(); listener != slot.Listeners.rend(); ++listener) {
        if (*listener) {
            return *listener;
        }
    }
    return {};
}

}  // namespace

std::optional<uint8_t> ListenerManager::SlotOf(std::string_view piece) {
    piece = engine::Text::Trim(piece);
    int value = 0;
    const auto [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
    // The whole piece must be a number: " 12 " gives 12 after trimming, while "", "2x", "-1" and
    // "256" give none.
    if (piece.empty() || error != std::errc() || end != piece.data() + piece.size() || value < 0 || value > kMaxSlot) {
        return std::nullopt;
    }
    return static_cast<uint8_t>(value);
}

// The pointer refers into the vector, so it must not be kept across Init, which rebuilds it. With
// three slots, "3" gives null.
ListenerMapping* ListenerManager::SlotAt(std::string_view piece) {
    const auto index = SlotOf(piece);
    return index && *index < _listenerMappings.size() ? &_listenerMappings[*index] : nullptr;
}

void ListenerManager::Init(int alternativeListenersCount) {
    ++s_listenersVersion;
    _listenerMappings.clear();
    // Slot 0 comes on top of the alternatives: 2 gives three slots, -1 gives one and 300 gives
    // 255, so the highest index is 254.
    const int count = std::clamp(alternativeListenersCount, 0, kMaxSlot - 1) + 1;
    for (int i = 0; i < count; ++i) {
        const auto object = engine::GameObject::Create(i == 0 ? std::string("Default 3D Listener")
                                                              : fmt::format("Alternative Listener #{}", i));
        // Slot objects hang below the global emitter if it already exists; otherwise they stay
        // without a parent.
        if (const auto global = GlobalAudioEmitter::GameObject) {
            object->GetTransform()->SetParent(global->GetTransform());
        }
        SoundEngine::RegisterGameObj(SndEngineHelper::IdOf(object), object->Name());
        _listenerMappings.push_back({object, SndEngineHelper::IdOf(object), {}, {}});
    }
}

engine::Handle<engine::GameObject> ListenerManager::GetDefaultListener() {
    return _listenerMappings.empty() ? GameObjectRef() : _listenerMappings.front().SlotObject;
}

// Reads one digit only, so "12" means slot 1 here, whereas GetListenersFromString takes it as slot
// 12.
ListenerManager::ListenerRef ListenerManager::GetListener(const std::string& listenerIndices) {
    // The slot is the string's first character.
    const ListenerMapping* slot = SlotAt(std::string_view(listenerIndices).substr(0, 1));
    return slot ? EffectiveOf(*slot) : ListenerRef();
}

// Without a living listener the result is a default Vector3, so callers who must tell the cases
// apart should ask GetListener.
engine::Vector3 ListenerManager::GetListenerPosition(const std::string& listenerIndices) {
    const ListenerRef listener = GetListener(listenerIndices);
    return listener ? listener->GetTransform()->Position() : engine::Vector3();
}

// Follows the string's order, leaves out slots without a living listener and repeats a listener
// whose slot is named twice.
std::vector<ListenerManager::ListenerRef> ListenerManager::GetListenersFromString(const std::string& listenerIndices) {
    std::vector<ListenerRef> listeners;
    for (const std::string_view piece : Pieces(listenerIndices)) {
        if (const ListenerMapping* slot = SlotAt(piece)) {
            if (const ListenerRef listener = EffectiveOf(*slot)) {
                listeners.push_back(listener);
            }
        }
    }
    return listeners;
}

void ListenerManager::AssignEmitterToListeners(const GameObjectRef& emitter, bool is3D,
                                               const std::string& listenerIndices) {
    const Orvane::GameObjectID id = SndEngineHelper::IdOf(emitter);
    // A 2D emitter is heard by the global emitter alone and is not entered in a slot, so later
    // listener changes do not touch it.
    if (!is3D) {
        SoundEngine::AddListener(id, SndEngineHelper::IdOf(GlobalAudioEmitter::GameObject));
        return;
    }
    std::vector<Orvane::GameObjectID> listeners;
    for (const std::string_view piece : Pieces(listenerIndices)) {
        if (ListenerMapping* slot = SlotAt(piece)) {
            // Remembered even if the slot has no listener yet, so that AssignAudioListener can
            // link the emitter later.
            slot->Emitters.push_back(emitter);
            listeners.push_back(slot->ID);
        }
    }
    SoundEngine::SetListeners(id, listeners);
}

// Clears the slots' own records only; the links in the sound engine are not changed here.
void ListenerManager::RemoveEmitterFromListeners(const GameObjectRef& emitter) {
    for (ListenerMapping& slot : _listenerMappings) {
        std::erase(slot.Emitters, emitter);
    }
}

void ListenerManager::AssignAudioListener(const ListenerRef& listener) {
    if (!listener || listener->Index >= _listenerMappings.size()) {
        return;
    }
    ListenerMapping& slot = _listenerMappings[listener->Index];
    // Tested before the new listener is added, because afterwards the slot would never look empty
    // and its waiting emitters would stay unlinked.
    if (!EffectiveOf(slot)) {
        for (const GameObjectRef& emitter : slot.Emitters) {
            SoundEngine::AddListener(SndEngineHelper::IdOf(emitter), slot.ID);
        }
    }
    slot.Listeners.push_back(listener);
    ++s_listenersVersion;
    engine::Log::Warning(
        fmt::format("listener index: {}  {}", listener->Index, SndEngineHelper::IdOf(listener->GetGameObject())));
}

void ListenerManager::RemoveAudioListener(const ListenerRef& listener) {
    if (!listener || listener->Index >= _listenerMappings.size()) {
        return;
    }
    ListenerMapping& slot = _listenerMappings[listener->Index];
    // A listener that was not in the slot changes nothing, so the version does not rise.
    if (std::erase(slot.Listeners, listener) == 0) {
        return;
    }
    ++s_listenersVersion;
    // When an alternative slot loses its last living listener, its emitters are unlinked from it.
    // Slot 0 keeps its links even then.
    if (listener->Index != 0 && !EffectiveOf(slot)) {
        for (const GameObjectRef& emitter : slot.Emitters) {
            SoundEngine::RemoveListener(SndEngineHelper::IdOf(emitter), slot.ID);
        }
    }
}

void ListenerManager::UpdateListenerPositions() {
    for (const ListenerMapping& slot : _listenerMappings) {
        // A slot without a living listener is skipped, so nothing new is sent for it.
        if (const ListenerRef listener = EffectiveOf(slot)) {
            SoundEngine::SetObjectPosition(slot.ID, {listener->Position(), listener->GetForward(), listener->GetUp()});
        }
    }
}

void ListenerManager::SetListenerVolume(const GameObjectRef& emitter, uint8_t listenerIndex, float volume) {
    if (listenerIndex < _listenerMappings.size()) {
        SoundEngine::SetGameObjectOutputBusVolume(SndEngineHelper::IdOf(emitter), _listenerMappings[listenerIndex].ID,
                                                  volume);
    }
}

void ListenerMapping::Describe(engine::ClassBuilder<ListenerMapping>& type) {
    using engine::Scripted;
    type.Field("SlotObject", &ListenerMapping::SlotObject, Scripted)
        .Field("ID", &ListenerMapping::ID, Scripted)
        .Field("Listeners", &ListenerMapping::Listeners, Scripted)
        .Field("Emitters", &ListenerMapping::Emitters, Scripted);
}

void ListenerManager::Describe(engine::ClassBuilder<ListenerManager>& type) {
    using engine::Scripted;
    type.Method("GetDefaultListener", &GetDefaultListener, Scripted)
        .Method("GetListener", &GetListener, Scripted)
        .Method("GetListenerPosition", &GetListenerPosition, Scripted)
        .Method("GetListenersFromString", &GetListenersFromString, Scripted)
        .Method("SetListenerVolume", &SetListenerVolume, Scripted);
}

}  // namespace GameAudio
