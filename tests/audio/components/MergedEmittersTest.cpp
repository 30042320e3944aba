/*
 * Checks that emitters posting one shared event are played through a single merged sound-engine
 * object holding one position for each of them. Place builds an emitter on an object of its own
 * and hands it the fixture's event, and the tests then register and unregister it with
 * EmitterManager by hand. The first test follows the merged object from two positions down to
 * none, and the second destroys an emitter that is still registered. Both read the manager's
 * static lists directly, so what an emitter leaves behind there shows up.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "audio/EmitterManager.h"
#include "audio/OrvaneRefs.h"
#include "audio/SndEngineHelper.h"
#include "audio/components/AudioEmitter3D.h"
#include "audio/components/AudioListener3D.h"
#include "audio/orvane/SoundEngine.h"
#include "engine/scene/Destroy.h"
#include "tests/audio/support/AudioFixture.h"

namespace {

using namespace GameAudio;
using engine::GameObject;
using engine::Handle;
using Orvane::SoundEngine;
using Tools::SndEngineHelper;

/// An emitter of one event that plays from many places, as the ambient emitters do.
class Ambient : public Components::AudioEmitter3D {
    BRASK_CLASS(Ambient, Components::AudioEmitter3D)

public:
    Components::EventList GetEvents() const override { return {event}; }

    std::shared_ptr<Orvane::Refs::AudioEventExt> event;
};

void Ambient::Describe(engine::ClassBuilder<Ambient>&) {}

class MergedEmittersTest : public test::AudioFixture {
protected:
    static void SetUpTestSuite() { engine::Register<Ambient>(); }

    Handle<Ambient> Place(const char* name, float x) {
        const Handle<GameObject> object = GameObject::Create(name);
        object->GetTransform()->SetPosition({x, 0, 0});
        // The object stays inactive until its event is set, so the component finds the event in
        // place when it is activated.
        object->SetActive(false);
        const auto ambient = object->AddComponent<Ambient>();
        ambient->event = m_event;
        object->SetActive(true);
        return ambient;
    }

    MergedEmittersTest() {
        auto reference = engine::CreateObject<OrvaneEventReference>();
        reference->objectName = "Play_Tone3D";
        m_event->SetObjectReference(reference);
    }

    // Created by its initializer, before the constructor's body attaches the reference to it. The
    // emitters from Place all hold this same pointer, which makes them candidates for merging.
    std::shared_ptr<Orvane::Refs::AudioEventExt> m_event = std::make_shared<Orvane::Refs::AudioEventExt>();
};

TEST_F(MergedEmittersTest, EmittersOfOneEventShareOneObjectUntilTheLastLeaves) {
    const auto first = Place("First", -3);
    const auto second = Place("Second", 5);
    EmitterManager::RegisterMultiPositionEmitter(first);
    EmitterManager::RegisterMultiPositionEmitter(second);
    const Handle<GameObject> merged = EmitterManager::GetActualMultiPosEmitter(m_event);
    ASSERT_TRUE(merged);
    EXPECT_EQ(merged->Name(), "Play_Tone3D(MultiPos Emitter)");
    EXPECT_TRUE(EmitterManager::IsFirstMultiPosEmitter(m_event, first->GetGameObject()));
    EXPECT_FALSE(EmitterManager::IsFirstMultiPosEmitter(m_event, second->GetGameObject()));
    EXPECT_EQ(SoundEngine::FindObject(SndEngineHelper::IdOf(merged))->positions.size(), 2u);
    EXPECT_FALSE(SoundEngine::FindObject(SndEngineHelper::IdOf(first->GetGameObject())))
        << "the component's own object plays only through the merged one";
    EmitterManager::UnregisterMultiPositionEmitter(first);
    EXPECT_EQ(SoundEngine::FindObject(SndEngineHelper::IdOf(merged))->positions.size(), 1u);
    EmitterManager::UnregisterMultiPositionEmitter(second);
    EXPECT_FALSE(merged) << "the last to leave takes it away";
    EXPECT_TRUE(EmitterManager::_multiPositionEvents.empty());
}

TEST_F(MergedEmittersTest, AMergedComponentIsForgottenWhenDestroyedThoughItsObjectWasUnregistered) {
    const auto ambient = Place("Gone", 1);
    // Taken while the component still exists, since the object can't be reached through it after
    // the destruction below.
    const Handle<GameObject> object = ambient->GetGameObject();
    EmitterManager::RegisterMultiPositionEmitter(ambient);
    // No unregistering comes first: the destruction itself has to clear the manager's lists.
    engine::DestroyImmediate(object.Get());
    EXPECT_TRUE(m_log.Contains("Emitter_Unregister")) << "the failed unregistering is logged";
    EXPECT_EQ(std::ranges::count(EmitterManager::_registeredObjects, object), 0);
    EXPECT_TRUE(std::ranges::none_of(EmitterManager::_positionObjects, [](const auto& emitter) { return !emitter; }))
        << "and its entries are gone";
}

}  // namespace
