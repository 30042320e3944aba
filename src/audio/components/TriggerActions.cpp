/*
 * Turns a trigger's activation and deactivation into changes of banks, auxiliary sends, music,
 * states and switches. Most handlers walk lists of references, pass over null entries and give
 * each reference the source object with a tag for the kind of handler; auxiliary sends go to the
 * emitter manager as a whole list. What was applied is not recorded here, so `Deactivate` works
 * from the fields as they stand at that moment: an entry taken out of a list since `Activate` is
 * not undone.
 */
#include "audio/components/TriggerActions.h"

#include <algorithm>

#include "audio/AudioManager.h"
#include "audio/EmitterManager.h"
#include "audio/OrvaneRefs.h"
#include "audio/SndEngineHelper.h"

namespace GameAudio::Components {

using engine::Handle;
using Tools::AudioTriggerSource;

void LoadBank::Activate(Handle<engine::GameObject> source) {
    for (const auto& bank : Banks) {
        if (bank) {
            bank->Load(source, AudioTriggerSource::LoadBank);
        }
    }
}

void LoadBank::Deactivate(Handle<engine::GameObject> source) {
    for (const auto& bank : Banks) {
        // A bank without `UnloadOnDisable` gets no `Unload` here, so a second activation calls
        // `Load` on it again. With the flag, one `Unload` answers one `Load`, which the counting
        // relies on.
        if (bank && bank->UnloadOnDisable) {
            bank->Unload(source, AudioTriggerSource::LoadBank);
        }
    }
}

bool LoadBank::IsValid() const {
    return AnyValid(Banks);
}

void GlobalAuxSend::Activate(Handle<engine::GameObject> source) {
    EmitterManager::AddAuxBuses(AuxBuses);
    Log(Tools::AudioAction::Activate, source);
}

void GlobalAuxSend::Deactivate(Handle<engine::GameObject> source) {
    EmitterManager::RemoveAuxBuses(AuxBuses);
    Log(Tools::AudioAction::Deactivate, source);
}

// Writes one profiler line for each entry. A null bus is still reported, with an empty name, so
// three entries of which one is null give three lines.
void GlobalAuxSend::Log(Tools::AudioAction action, const Handle<engine::GameObject>& source) const {
    for (const auto& bus : AuxBuses) {
        Tools::SndEngineHelper::DebugToProfiler(Tools::Severity::Notification, Tools::AudioObjectType::AuxBus,
                                                AudioTriggerSource::GlobalAuxSend, action, bus ? bus->Name() : "",
                                                source, "");
    }
}

bool GlobalAuxSend::IsValid() const {
    return AnyValid(AuxBuses);
}

// The four references start as empty objects, not null. The methods test for null all the same,
// because saved data and scripts can replace the fields.
MusicSwitch::MusicSwitch()
    : OnMusic(std::make_shared<Orvane::Refs::AudioEventExt>()),
      OffMusic(std::make_shared<Orvane::Refs::AudioEventExt>()),
      OnTrigger(std::make_shared<Orvane::Refs::Trigger>()),
      OffTrigger(std::make_shared<Orvane::Refs::Trigger>()) {}

void MusicSwitch::Activate(Handle<engine::GameObject> source) {
    if (OnMusic) {
        OnMusic->Post(source, AudioTriggerSource::MusicSwitch, false);
    }
    if (OnTrigger) {
        OnTrigger->Post(source, AudioTriggerSource::MusicSwitch);
    }
}

void MusicSwitch::Deactivate(Handle<engine::GameObject> source) {
    // Returning to the last music takes precedence: with `PlayLastMusic` set, `OffMusic` is not
    // posted even if it is filled in. `OffTrigger` stands outside this choice and is posted in
    // both cases.
    if (PlayLastMusic) {
        AudioManager::PlayLastMusic(source, AudioTriggerSource::MusicSwitch);
    } else if (OffMusic) {
        OffMusic->Post(source, AudioTriggerSource::MusicSwitch, false);
    }
    if (OffTrigger) {
        OffTrigger->Post(source, AudioTriggerSource::MusicSwitch);
    }
}

bool MusicSwitch::IsValid() const {
    return (OnMusic && OnMusic->IsValid()) || (OffMusic && OffMusic->IsValid()) || PlayLastMusic;
}

void SetState::Activate(Handle<engine::GameObject> source) {
    for (const auto& state : OnStates) {
        if (state) {
            state->SetValue(source, AudioTriggerSource::SetState);
        }
    }
}

// Resets come before the off states, so where both concern the same state group, the off value is
// applied last. With the loops swapped, the reset would come after it.
void SetState::Deactivate(Handle<engine::GameObject> source) {
    for (const auto& state : OnStates) {
        if (state && state->ResetOnDisable) {
            state->Reset(source, AudioTriggerSource::SetState);
        }
    }
    for (const auto& state : OffStates) {
        if (state) {
            state->SetValue(source, AudioTriggerSource::SetState);
        }
    }
}

bool SetState::IsValid() const {
    return AnyValid(OnStates) || AnyValid(OffStates);
}

void SetSwitch::Activate(Handle<engine::GameObject> source) {
    SetSwitches(OnSwitches, std::move(source));
}

void SetSwitch::Deactivate(Handle<engine::GameObject> source) {
    SetSwitches(OffSwitches, std::move(source));
}

// Shared by both sides, and open to scripts with a list of their own; neither `OnSwitches` nor
// `OffSwitches` is read here.
void SetSwitch::SetSwitches(const std::vector<std::shared_ptr<Orvane::Refs::Switch>>& switches,
                            Handle<engine::GameObject> object) {
    for (const auto& entry : switches) {
        if (entry) {
            entry->SetValue(object, AudioTriggerSource::SetSwitch);
        }
    }
}

bool SetSwitch::IsValid() const {
    return AnyValid(OnSwitches) || AnyValid(OffSwitches);
}

void LoadBank::Describe(engine::ClassBuilder<LoadBank>& type) {
    type.Field("Banks", &LoadBank::Banks, engine::Saved | engine::Scripted)
        .Method("Activate", &LoadBank::Activate, engine::Scripted)
        .Method("Deactivate", &LoadBank::Deactivate, engine::Scripted);
}

void GlobalAuxSend::Describe(engine::ClassBuilder<GlobalAuxSend>& type) {
    type.Field("AuxBuses", &GlobalAuxSend::AuxBuses, engine::Saved | engine::Scripted)
        .Method("Activate", &GlobalAuxSend::Activate, engine::Scripted)
        .Method("Deactivate", &GlobalAuxSend::Deactivate, engine::Scripted);
}

void MusicSwitch::Describe(engine::ClassBuilder<MusicSwitch>& type) {
    using engine::Saved;
    using engine::Scripted;
    // The strings are the registered names, separate from the C++ members: renaming a member
    // leaves them as they are, while changing a string changes the name that users of the
    // registration see.
    type.Field("PlayLastMusic", &MusicSwitch::PlayLastMusic, Saved | Scripted)
        .Field("OnMusic", &MusicSwitch::OnMusic, Saved | Scripted)
        .Field("OffMusic", &MusicSwitch::OffMusic, Saved | Scripted)
        .Field("OnTrigger", &MusicSwitch::OnTrigger, Saved | Scripted)
        .Field("OffTrigger", &MusicSwitch::OffTrigger, Saved | Scripted)
        .Method("Activate", &MusicSwitch::Activate, Scripted)
        .Method("Deactivate", &MusicSwitch::Deactivate, Scripted);
}

void SetState::Describe(engine::ClassBuilder<SetState>& type) {
    type.Field("OnStates", &SetState::OnStates, engine::Saved | engine::Scripted)
        .Field("OffStates", &SetState::OffStates, engine::Saved | engine::Scripted)
        .Method("Activate", &SetState::Activate, engine::Scripted)
        .Method("Deactivate", &SetState::Deactivate, engine::Scripted);
}

void SetSwitch::Describe(engine::ClassBuilder<SetSwitch>& type) {
    type.Field("OnSwitches", &SetSwitch::OnSwitches, engine::Saved | engine::Scripted)
        .Field("OffSwitches", &SetSwitch::OffSwitches, engine::Saved | engine::Scripted)
        .Method("Activate", &SetSwitch::Activate, engine::Scripted)
        .Method("Deactivate", &SetSwitch::Deactivate, engine::Scripted)
        .Method("SetSwitches", &SetSwitch::SetSwitches, engine::Scripted);
}

}  // namespace GameAudio::Components
