/*
 * Checks components that set states, switches, music and banks when a trigger condition begins and
 * undo or replace them when it ends. Each test fills a component on an inactive object, activates
 * the object, and then causes the two edges itself: through Activate and Deactivate, through the
 * trigger listener, or by switching the object on and off. Results are read from the log, from the
 * current state or from the list of loaded banks.
 */
#include <gtest/gtest.h>

#include "audio/AudioManager.h"
#include "audio/BankManager.h"
#include "audio/components/TriggerActions.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/FrameLoop.h"
#include "tests/audio/support/AudioFixture.h"
#include "tests/audio/support/Refs.h"

namespace {

using namespace GameAudio;
using namespace GameAudio::Components;
using engine::GameObject;
using engine::Handle;
using Strings = std::vector<std::string>;

class TriggerActionsTest : public test::AudioFixture {};

TEST_F(TriggerActionsTest, TheOffStateWinsOverTheResetOfTheOnState) {
    const Handle<GameObject> object = GameObject::Create("Gate");
    object->SetActive(false);
    const auto states = object->AddComponent<SetState>();
    states->SetOn = TriggerCondition::ManuallyControl;
    states->OnStates = {test::StateRef("Area", "Field", true)};
    states->OffStates = {test::StateRef("Area", "Town")};
    object->SetActive(true);
    // Town must be in force before Activate, because the on state is marked for reset and goes
    // back to the value it replaced.
    AudioManager::SetState("Area", "Town");
    states->Activate(object);
    EXPECT_EQ(AudioManager::GetState("Area"), "Field");
    // Empties the log of the changes to Town and Field, leaving just the two writes of Deactivate
    // for the check.
    Logged("State_SetValue");
    states->Deactivate(object);
    EXPECT_EQ(Logged("State_SetValue"), (Strings{"Area / Town", "Area / Town"})) << "the reset, then the off state";
}

TEST_F(TriggerActionsTest, ASwitchFromOtherActsOnTheObjectThatEnteredTheVolume) {
    const Handle<GameObject> volume = GameObject::Create("Volume");
    volume->SetActive(false);
    volume->AddComponent<engine::BoxCollider>()->SetTrigger(true);
    const auto switches = volume->AddComponent<SetSwitch>();
    switches->SetOn = TriggerCondition::TriggerEnterExit;
    switches->m_postFrom = PostFrom::Other;
    switches->OnSwitches = {test::SwitchRef("Surface", "Stone")};
    switches->OffSwitches = {test::SwitchRef("Surface", "Grass")};
    volume->SetActive(true);
    const Handle<GameObject> walker = GameObject::Create("Walker");
    const auto feet = walker->AddComponent<engine::BoxCollider>();
    // The listener is called directly, so no physics step or real overlap is needed. The collider
    // passed in leads to Walker, and the log is filtered by that name: a switch set on Volume
    // would not be found.
    auto& listener = static_cast<engine::ITriggerListener&>(*switches);
    listener.OnTriggerEnter(*feet);
    listener.OnTriggerExit(*feet);
    EXPECT_EQ(Logged("Switch_SetValue", "Walker"), (Strings{"Surface / Stone", "Surface / Grass"}));
}

TEST_F(TriggerActionsTest, AMusicSwitchReturnsToTheMusicBeforeAndPostsItsTriggers) {
    AudioManager::LoadBank("Tones");
    const Handle<GameObject> object = GameObject::Create("Square");
    object->SetActive(false);
    const auto music = object->AddComponent<MusicSwitch>();
    music->SetOn = TriggerCondition::ManuallyControl;
    music->PlayLastMusic = true;
    music->OnMusic = test::EventRef("Music_Loop");
    object->SetActive(true);
    // Stands in for music that was already playing. It is set before Activate, which has to
    // remember it for Deactivate to post it again.
    AudioManager::_currentPlayingMusic = "Music_Town";
    music->Activate(object);
    music->Deactivate(object);
    EXPECT_EQ(Logged("Music_PostEvent"), (Strings{"Music_Loop", "Music_Town"}));
}

TEST_F(TriggerActionsTest, ABankWithoutUnloadOnDisableStaysLoaded) {
    const Handle<GameObject> object = GameObject::Create("Loader");
    object->SetActive(false);
    const auto loader = object->AddComponent<LoadBank>();
    auto kept = std::make_shared<Orvane::Refs::BankExt>();
    auto reference = engine::CreateObject<OrvaneBankReference>();
    reference->objectName = "Tones";
    kept->SetObjectReference(reference);
    loader->Banks = {kept};
    object->SetActive(true);
    // The bank is looked for only after some frames have run, so loading on enable has time to
    // finish. The same wait follows each disable below.
    engine::FrameLoop::RunFrame(0.02);
    Frames(2);
    EXPECT_TRUE(BankManager::LoadedBankList.contains("Tones"));
    object->SetActive(false);
    Frames(2);
    EXPECT_TRUE(BankManager::LoadedBankList.contains("Tones"));
    kept->UnloadOnDisable = true;
    // This is the second activation with the same bank, yet the one disable that follows is enough
    // to unload it: activations are not counted against each other.
    object->SetActive(true);
    object->SetActive(false);
    Frames(2);
    EXPECT_FALSE(BankManager::LoadedBankList.contains("Tones")) << "an uncounted unload";
}

}  // namespace
