#pragma once

#include <memory>
#include <vector>

#include "audio/components/SndComponent.h"

namespace Orvane::Refs {
class AudioEventExt;
class AuxBusExt;
class BankExt;
class State;
class StateExt;
class Switch;
class Trigger;
}  // namespace Orvane::Refs

// Trigger handlers that change the mix rather than play a positioned sound. `Activate` applies the "on" side and
// `Deactivate` the "off" side, on the object that the trigger dispatch chose.
namespace GameAudio::Components {

/// Loads its banks, counted, and unloads those marked for it.
class LoadBank : public SndTriggerHandler {
    BRASK_CLASS(LoadBank, SndTriggerHandler)

public:
    void Activate(engine::Handle<engine::GameObject> source) override;
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Woverloaded-virtual"
    void Deactivate(engine::Handle<engine::GameObject> source) override;
#pragma clang diagnostic pop
    bool IsValid() const override;

    std::vector<std::shared_ptr<Orvane::Refs::BankExt>> Banks;
};

/// Adds its auxiliary sends to every environment-aware emitter.
class GlobalAuxSend : public SndTriggerHandler {
    BRASK_CLASS(GlobalAuxSend, SndTriggerHandler)

public:
    void Activate(engine::Handle<engine::GameObject> source) override;
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Woverloaded-virtual"
    void Deactivate(engine::Handle<engine::GameObject> source) override;
#pragma clang diagnostic pop
    bool IsValid() const override;

    std::vector<std::shared_ptr<Orvane::Refs::AuxBusExt>> AuxBuses;

private:
    void Log(Tools::AudioAction action, const engine::Handle<engine::GameObject>& source) const;
};

/// Switches the music on and off, with a trigger each way; off may return to the music that played before.
class MusicSwitch : public SndTriggerHandler {
    BRASK_CLASS(MusicSwitch, SndTriggerHandler)

public:
    MusicSwitch();

    void Activate(engine::Handle<engine::GameObject> source) override;
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Woverloaded-virtual"
    void Deactivate(engine::Handle<engine::GameObject> source) override;
#pragma clang diagnostic pop
    bool IsValid() const override;

    bool PlayLastMusic = false;
    std::shared_ptr<Orvane::Refs::AudioEventExt> OnMusic;
    std::shared_ptr<Orvane::Refs::AudioEventExt> OffMusic;
    std::shared_ptr<Orvane::Refs::Trigger> OnTrigger;
    std::shared_ptr<Orvane::Refs::Trigger> OffTrigger;
};

/// Sets states on, resets those marked for it and sets others off.
class SetState : public SndTriggerHandler {
    BRASK_CLASS(SetState, SndTriggerHandler)

public:
    void Activate(engine::Handle<engine::GameObject> source) override;
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Woverloaded-virtual"
    void Deactivate(engine::Handle<engine::GameObject> source) override;
#pragma clang diagnostic pop
    bool IsValid() const override;

    std::vector<std::shared_ptr<Orvane::Refs::StateExt>> OnStates;
    std::vector<std::shared_ptr<Orvane::Refs::State>> OffStates;
};

/// Sets switches on the chosen object, on and off.
class SetSwitch : public SndTriggerHandler {
    BRASK_CLASS(SetSwitch, SndTriggerHandler)

public:
    void Activate(engine::Handle<engine::GameObject> source) override;
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Woverloaded-virtual"
    void Deactivate(engine::Handle<engine::GameObject> source) override;
#pragma clang diagnostic pop
    bool IsValid() const override;
    void SetSwitches(const std::vector<std::shared_ptr<Orvane::Refs::Switch>>& switches,
                     engine::Handle<engine::GameObject> object);

    std::vector<std::shared_ptr<Orvane::Refs::Switch>> OnSwitches;
    std::vector<std::shared_ptr<Orvane::Refs::Switch>> OffSwitches;
};

}  // namespace GameAudio::Components
