/*
 * Checks how emitters, listeners, reverb zones, rooms and global sends are tracked and what the
 * sound engine is told about them. Components register themselves when their objects become
 * active, the managers keep the lists, and explicit refresh calls pass positions and sends on to
 * the engine. The tests therefore set the fields while an object is inactive, activate it, call
 * the refresh they need and then read the engine's own record of the object. The zone cases enter
 * and leave zones by direct calls, with no physics step.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "audio/AudioManager.h"
#include "audio/EmitterManager.h"
#include "audio/ListenerManager.h"
#include "audio/OrvaneRefs.h"
#include "audio/SndEngineHelper.h"
#include "audio/SpatialAudioManager.h"
#include "audio/components/AudioEmitter3D.h"
#include "audio/components/AudioListener3D.h"
#include "audio/components/ReverbZone.h"
#include "audio/components/SpatialAudio.h"
#include "audio/orvane/SoundEngine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/FrameLoop.h"
#include "tests/audio/support/AudioFixture.h"

namespace {

using namespace GameAudio;
using namespace GameAudio::Components;
using engine::GameObject;
using engine::Handle;
using engine::Vector3;
using Orvane::SoundEngine;
using Tools::SndEngineHelper;

class EmittersAndListenersTest : public test::AudioFixture {
protected:
    // The listener string is set while the object is inactive, so the registration on activation
    // already uses it.
    static Handle<AudioEmitter3D> Emitter(const char* name, const char* listeners = "0", bool active = true) {
        const Handle<GameObject> object = GameObject::Create(name);
        object->SetActive(false);
        const auto emitter = object->AddComponent<AudioEmitter3D>();
        emitter->SetListeners(listeners);
        object->SetActive(active);
        return emitter;
    }

    // This reads what the engine holds, not what the component asked for. An unknown object and
    // one without a listener list of its own both give an empty result.
    static std::vector<Orvane::GameObjectID> ListenersOf(const Handle<GameObject>& object) {
        const Orvane::ObjectInfo* info = SoundEngine::FindObject(SndEngineHelper::IdOf(object));
        return info && info->listeners ? *info->listeners : std::vector<Orvane::GameObjectID>();
    }
};

TEST_F(EmittersAndListenersTest, AListenerStringNamesOnlyTheSlotsThatExist) {
    ListenerManager::Init(2);
    // The argument counts the alternative slots only: slot 0 for the default listener comes on
    // top, so 2 makes 3.
    ASSERT_EQ(ListenerManager::_listenerMappings.size(), 3u);
    EXPECT_EQ(ListenerManager::_listenerMappings[0].SlotObject->Name(), "Default 3D Listener");
    EXPECT_EQ(ListenerManager::_listenerMappings[2].SlotObject->Name(), "Alternative Listener #2");
    struct Row {
        const char* piece;
        std::optional<uint8_t> slot;
    };
    // Blanks around a number are ignored, but the rest of the piece must be a number that fits in
    // a uint8_t. 256 is refused and does not wrap round to slot 0.
    for (const Row row : {Row{"1", 1}, Row{" 2 ", 2}, Row{"", std::nullopt}, Row{"x", std::nullopt},
                          Row{"256", std::nullopt}, Row{"-1", std::nullopt}, Row{"1x", std::nullopt}}) {
        EXPECT_EQ(ListenerManager::SlotOf(row.piece), row.slot) << "'" << row.piece << "'";
    }
    // Only 0 and 1 survive: the empty piece is no number, 9 is one but has no slot here, and 300
    // does not fit the slot type.
    const auto emitter = Emitter("Emitter", "0,1,,9,300");
    const auto& slots = ListenerManager::_listenerMappings;
    EXPECT_EQ(ListenersOf(emitter->GetGameObject()), (std::vector{slots[0].ID, slots[1].ID}))
        << "slot 1 hears it without a listener component";
    EXPECT_TRUE(EmitterManager::IsObjectRegistered(emitter->GetGameObject()));
    EXPECT_TRUE(emitter->IsRegisteredToOrvane());
}

TEST_F(EmittersAndListenersTest, TheLastListenerOfASlotLeadsAndSlotZeroKeepsListening) {
    ListenerManager::Init(1);
    const auto emitter = Emitter("Emitter", "0,1");
    const auto& slots = ListenerManager::_listenerMappings;
    const auto first = GameObject::Create("First");
    first->GetTransform()->SetPosition({1, 0, 0});
    const auto second = GameObject::Create("Second");
    second->GetTransform()->SetPosition({2, 0, 0});
    // Both objects are inactive while Index is set, because a listener joins its slot when it is
    // enabled. The order of activation below then decides who leads.
    first->SetActive(false);
    second->SetActive(false);
    const auto a = first->AddComponent<AudioListener3D>();
    const auto b = second->AddComponent<AudioListener3D>();
    a->Index = 1;
    b->Index = 1;
    first->SetActive(true);
    second->SetActive(true);
    EXPECT_EQ(ListenerManager::GetListener("1"), b);
    ListenerManager::UpdateListenerPositions();
    // The slot stands where its leader stands: x is 2, the position of the second object, and not
    // 1.
    EXPECT_FLOAT_EQ(SoundEngine::FindObject(slots[1].ID)->positions[0].position.x, 2);
    second->SetActive(false);
    EXPECT_EQ(ListenerManager::GetListener("1"), a) << "the one before takes over";
    first->SetActive(false);
    EXPECT_EQ(ListenersOf(emitter->GetGameObject()), std::vector{slots[0].ID})
        << "slot 1 without listeners is detached, slot 0 never";
}

TEST_F(EmittersAndListenersTest, PositionsGoOutAtTheEmittersRate) {
    // firstSend is the number of the refresh at which the first position reaches the engine,
    // counted from 1 at registration.
    struct Row {
        UpdateFrequency frequency;
        int firstSend;
    };
    for (const Row row : {Row{UpdateFrequency::High, 1}, Row{UpdateFrequency::Mid, 4}, Row{UpdateFrequency::Low, 9}}) {
        const Handle<GameObject> object = GameObject::Create("Moving");
        object->SetActive(false);
        const auto emitter = object->AddComponent<AudioEmitter3D>();
        emitter->m_updateFrequency = row.frequency;
        object->SetActive(true);
        const Orvane::GameObjectID id = SndEngineHelper::IdOf(object);
        int sentAt = 0;
        for (int refresh = 1; refresh <= 10 && sentAt == 0; ++refresh) {
            // The object moves before each refresh, so a send cannot be held back because the
            // position is unchanged.
            object->GetTransform()->SetPosition({static_cast<float>(refresh), 0, 0});
            EmitterManager::RefreshPositions();
            // An empty list means that nothing has been sent, which holds for these rates right
            // after registration. If ten refreshes bring nothing, sentAt stays 0 and the row
            // fails.
            if (!SoundEngine::FindObject(id)->positions.empty()) {
                sentAt = refresh;
            }
        }
        EXPECT_EQ(sentAt, row.firstSend) << static_cast<int>(row.frequency);
    }
    const Handle<GameObject> still = GameObject::Create("Still");
    still->GetTransform()->SetPosition({5, 0, 0});
    still->SetActive(false);
    // This rate gets no later updates, so the position must go out with the registration or the
    // engine would never learn it.
    still->AddComponent<AudioEmitter3D>()->m_updateFrequency = UpdateFrequency::Never;
    still->SetActive(true);
    EXPECT_FLOAT_EQ(SoundEngine::FindObject(SndEngineHelper::IdOf(still))->positions[0].position.x, 5)
        << "sent once, at registration";
}

TEST_F(EmittersAndListenersTest, AnEmitterIsRegisteredWhileItLivesAndOnlyWithSomethingToDo) {
    const auto emitter = Emitter("Registered");
    // The id is taken now because the object can no longer be asked for it after it has been
    // destroyed.
    const Orvane::GameObjectID id = SndEngineHelper::IdOf(emitter->GetGameObject());
    EXPECT_TRUE(SoundEngine::FindObject(id));
    const Handle<GameObject> object = GameObject::Create("NotRegistered");
    object->SetActive(false);
    const auto none = object->AddComponent<AudioEmitter3D>();
    // With neither positions to update nor a stop on destruction, the emitter has no reason to
    // take a place in the engine.
    none->IsUpdatePosition = false;
    none->StopOnDestroy = false;
    object->SetActive(true);
    EXPECT_FALSE(EmitterManager::IsObjectRegistered(object)) << "an emitter with nothing to do is not registered";
    engine::DestroyImmediate(emitter->GetGameObject());
    EXPECT_FALSE(SoundEngine::FindObject(id)) << "unregistered when destroyed";
    // After the destruction the list must hold no empty handle, as later refreshes walk through
    // it.
    EXPECT_TRUE(EmitterManager::_registeredObjects.size() == 0 ||
                std::ranges::count(EmitterManager::_registeredObjects, Handle<GameObject>()) == 0);
}

class ZonesTest : public EmittersAndListenersTest {
protected:
    // The collider comes first because the enter and exit calls identify a zone by it. The zone's
    // object is already active, so its fields are set afterwards and must be complete before
    // anything enters. The bus reference is also held by the fixture for the length of the test.
    Handle<ReverbZone> Zone(const char* name, uint8_t priority, std::string bus, bool exclude = false,
                            bool isDefault = false) {
        const Handle<GameObject> object = GameObject::Create(name);
        object->AddComponent<engine::BoxCollider>()->SetTrigger(true);
        const auto zone = object->AddComponent<ReverbZone>();
        zone->Priority = priority;
        zone->ExcludeOthers = exclude;
        zone->IsDefault = isDefault;
        auto reference = engine::CreateObject<OrvaneAuxBusReference>();
        reference->objectName = bus;
        reference->id = Orvane::IdOf(bus);
        m_references.push_back(reference);
        zone->AuxBus->SetObjectReference(reference);
        return zone;
    }

    // The collider is what enters a zone, and IsEnvironmentAware must be on before the activation
    // for the object to be tracked for zones at all.
    Handle<GameObject> Listened() {
        const Handle<GameObject> object = GameObject::Create("Listened");
        object->AddComponent<engine::BoxCollider>();
        object->SetActive(false);
        const auto emitter = object->AddComponent<AudioEmitter3D>();
        emitter->IsEnvironmentAware = true;
        object->SetActive(true);
        return object;
    }

    static std::vector<std::pair<uint32_t, float>> SendsOf(const Handle<GameObject>& object) {
        // The sends are worked out in this refresh. Without it the values would be those from
        // before the last entry or exit.
        EmitterManager::RefreshEnvironments();
        std::vector<std::pair<uint32_t, float>> sends;
        // The result of EnvironmentOf is used unchecked, so the object must be alive and aware of
        // its environment.
        for (const Orvane::AuxSendValue& send : EmitterManager::EnvironmentOf(object)->AuxSendValues()) {
            sends.emplace_back(send.auxBus, send.controlValue);
        }
        return sends;
    }

    static void Enter(const Handle<ReverbZone>& zone, const Handle<GameObject>& object) {
        EmitterManager::EnterReverbZone(*zone->GetCollider(), *object->GetComponent<engine::Collider>());
    }

    std::vector<Handle<OrvaneAuxBusReference>> m_references;
};

TEST_F(ZonesTest, ZonesSendInTheirOrder) {
    const uint32_t hall = Orvane::IdOf("Reverb_Hall");
    const uint32_t cave = Orvane::IdOf("Reverb_Cave");
    struct Row {
        const char* what;
        bool excludeSecond;
        bool defaultFirst;
        std::vector<uint32_t> sent;
    };
    // A lower number ranks first, so Hall with 1 precedes Cave with 2. Cave silences Hall when it
    // excludes others, in spite of its later rank. A default Hall drops out beside another zone,
    // although its number is the lower one.
    for (const Row& row : {Row{"by priority", false, false, {hall, cave}},
                           Row{"one that excludes others comes first alone", true, false, {cave}},
                           Row{"a default zone only when it is first", false, true, {cave}}}) {
        SCOPED_TRACE(row.what);
        // Each row gets a new object and new zones, so nothing entered by an earlier row counts
        // here.
        const auto object = Listened();
        Enter(Zone("First", 1, "Reverb_Hall", false, row.defaultFirst), object);
        Enter(Zone("Second", 2, "Reverb_Cave", row.excludeSecond), object);
        std::vector<uint32_t> sent;
        for (const auto& [bus, level] : SendsOf(object)) {
            sent.push_back(bus);
        }
        EXPECT_EQ(sent, row.sent);
    }
    // A and B share a bus and C has its own, so three active zones lead to two sends.
    const auto object = Listened();
    Enter(Zone("A", 1, "Reverb_Hall"), object);
    Enter(Zone("B", 1, "Reverb_Hall"), object);
    Enter(Zone("C", 1, "Reverb_Cave"), object);
    EXPECT_EQ(SendsOf(object).size(), 2u) << "a bus is sent once; equal priorities are each listed once";
    EXPECT_EQ(EmitterManager::EnvironmentOf(object)->ActiveEnvironments().size(), 3u);
}

TEST_F(ZonesTest, AConnectorCrossFadesItsTwoZones) {
    const auto hallZone = Zone("Hall", 1, "Reverb_Hall");
    const auto caveZone = Zone("Cave", 2, "Reverb_Cave");
    const Handle<GameObject> object = GameObject::Create("Connector");
    // The box reaches from -2 to 2 along x, which makes the depth t = (x + 2) / 4.
    object->AddComponent<engine::BoxCollider>()->SetSize({4, 4, 4});
    const auto connector = object->AddComponent<ReverbZoneConnector>();
    connector->Environments = {hallZone, caveZone};
    struct Row {
        float x;
        float first;
        float second;
    };
    // The first zone gets (1 - t) squared and the second t squared. At x = 1, t is 0.75, which
    // gives 0.0625 and 0.5625; in the middle both get 0.25.
    for (const Row row : {Row{-2, 1, 0}, Row{0, 0.25f, 0.25f}, Row{2, 0, 1}, Row{1, 0.0625f, 0.5625f}}) {
        EXPECT_NEAR(connector->GetAuxSendValueForPosition({row.x, 0, 0}, 0), row.first, 1e-5) << row.x;
        EXPECT_NEAR(connector->GetAuxSendValueForPosition({row.x, 0, 0}, 1), row.second, 1e-5) << row.x;
    }
    // An axis of zero length has no depth to divide by, so the connector must fall back to fixed
    // values.
    connector->Axis = {0, 0, 0};
    EXPECT_FLOAT_EQ(connector->GetAuxSendValueForPosition({}, 0), 1) << "no depth sends the first fully";
    EXPECT_FLOAT_EQ(connector->GetAuxSendValueForPosition({}, 1), 0);
}

TEST_F(ZonesTest, LeavingAllZonesSendsNothingOnceAndADestroyedObjectIsDropped) {
    const auto zone = Zone("Hall", 1, "Reverb_Hall");
    const auto gone = Listened();
    const auto object = Listened();
    // This object enters first and so comes before the other when the environments are refreshed.
    // Dropping it in the middle of that walk must not skip its neighbour.
    Enter(zone, gone);
    Enter(zone, object);
    engine::DestroyImmediate(gone.Get());
    // Freeing the object as well leaves only a dead handle, the harder case for the refresh and
    // for the lookup below.
    engine::FreeDestroyedObjects();
    EXPECT_EQ(SendsOf(object).size(), 1u) << "the emitter after a destroyed one still gets its sends";
    EXPECT_EQ(EmitterManager::EnvironmentOf(gone), nullptr);
    EmitterManager::ExitReverbZone(*zone->GetCollider(), *object->GetComponent<engine::Collider>());
    EXPECT_TRUE(SendsOf(object).empty());
    // The empty list has to reach the engine too. If it were only cleared on this side, the last
    // reverb would go on sounding.
    EXPECT_TRUE(SoundEngine::FindObject(SndEngineHelper::IdOf(object))->auxSends.empty());
}

TEST_F(EmittersAndListenersTest, RoomsRankByPriorityAndEachIsListedOnce) {
    const auto make = [](int priority) {
        const auto room = GameObject::Create("Room")->AddComponent<AudioRoom>();
        room->Priority = priority;
        return room;
    };
    const auto low = make(5);
    const auto high = make(10);
    const auto alsoHigh = make(10);
    RoomPriorityList rooms;
    rooms.Add(low);
    rooms.Add(high);
    // Adding a room again changes nothing, so a single Remove is enough to take it out.
    rooms.Add(high);
    rooms.Add(alsoHigh);
    // A higher number ranks first here, the reverse of the order for reverb zones.
    EXPECT_EQ(rooms.Rooms, (std::vector{alsoHigh, high, low})) << "a newcomer goes before its equals";
    rooms.Remove(alsoHigh);
    rooms.Remove(high);
    EXPECT_EQ(rooms.GetHighestPriorityRoom(), low);
    rooms.Remove(low);
    // With no room left the list answers with the invalid id, so a caller need not check for an
    // empty list first.
    EXPECT_EQ(rooms.GetHighestPriorityRoomId(), Orvane::kInvalidRoom);
}

TEST_F(EmittersAndListenersTest, TheFirstSpatialListenerLeftTakesOver) {
    const auto make = [](const char* name) {
        const Handle<GameObject> object = GameObject::Create(name);
        object->AddComponent<AudioListener3D>();
        return object->AddComponent<SpatialAudioListener>();
    };
    const auto first = make("First");
    const auto second = make("Second");
    const auto third = make("Third");
    // The first one enabled keeps the role while others join, unlike a listener slot, where the
    // newest leads.
    EXPECT_EQ(SpatialAudioManager::SpatialAudioListener, first);
    first->SetEnabled(false);
    EXPECT_EQ(SpatialAudioManager::SpatialAudioListener, second) << "not the one that left";
    // The engine must follow the change, or it would go on using the listener that has been
    // switched off.
    EXPECT_EQ(SoundEngine::SpatialAudioListener(), SndEngineHelper::IdOf(second->GetGameObject()));
    second->SetEnabled(false);
    third->SetEnabled(false);
    EXPECT_FALSE(SpatialAudioManager::SpatialAudioListener);
}

TEST_F(EmittersAndListenersTest, AReflectorWeldsItsMeshAndAPortalOfOneRoomIsRefused) {
    std::vector<Vector3> corners;
    std::vector<int> indices;
    // Builds a cube with four corners of its own for each face, 24 in all, as a mesh with hard
    // edges has them. Faces come in pairs per axis, with the even one at -1 and the odd one at +1,
    // and the two low bits of corner choose the other coordinates. Face 3 lies on y = 1, and its
    // corner 2 is (-1, 1, 1).
    for (int face = 0; face < 6; ++face) {
        const int axis = face / 2;
        const float side = face % 2 == 0 ? -1.0f : 1.0f;
        for (int corner = 0; corner < 4; ++corner) {
            Vector3 v;
            const float a = corner & 1 ? 1.0f : -1.0f;
            const float b = corner & 2 ? 1.0f : -1.0f;
            (axis == 0 ? v.x : axis == 1 ? v.y : v.z) = side;
            (axis == 0 ? v.y : v.x) = a;
            (axis == 2 ? v.y : v.z) = b;
            corners.push_back(v);
        }
        const int base = face * 4;
        // Two triangles that share the edge between corners 1 and 2 cover the face. The base moves
        // the indices to the four corners just added.
        indices.insert(indices.end(), {base, base + 1, base + 2, base + 1, base + 3, base + 2});
    }
    const auto object = GameObject::Create("Cube");
    const Orvane::GeometryParams geometry =
        SurfaceReflector::BuildGeometry(corners, indices, *object->GetTransform(), 7, "Cube");
    // Each corner of the cube occurs in three faces, so welding equal positions turns 24 into 8.
    // The triangles are kept: 6 * 2 = 12.
    EXPECT_EQ(geometry.vertices.size(), 8u);
    EXPECT_EQ(geometry.triangles.size(), 12u);
    EXPECT_EQ(geometry.surfaces[0].textureID, 7u);

    const Handle<GameObject> portal = GameObject::Create("Door");
    portal->AddComponent<engine::BoxCollider>()->SetTrigger(true);
    // No room is created in this test, so the door cannot lie between two different ones, and
    // adding the connector logs the refusal.
    portal->AddComponent<AudioRoomConnector>();
    EXPECT_TRUE(m_log.Contains("Door is not placed/oriented correctly"));
}

}  // namespace

namespace {

TEST_F(EmittersAndListenersTest, ARoomsToneStartsOnEntryNotOnEnable) {
    auto tone = engine::CreateObject<OrvaneEventReference>();
    tone->objectName = "Play_Tone2D";
    AudioManager::LoadBank("Tones");
    const Handle<GameObject> object = GameObject::Create("Room");
    object->AddComponent<engine::BoxCollider>()->SetTrigger(true);
    object->SetActive(false);
    const auto room = object->AddComponent<AudioRoom>();
    // The tone must be set before the activation, because the room is registered then and is told
    // whether its object has to stay registered for a tone.
    room->RoomToneEvent->SetObjectReference(tone);
    object->SetActive(true);
    engine::FrameLoop::RunFrame(1.0 / 60);
    EXPECT_EQ(SpatialAudioManager::_roomCount, 1);
    EXPECT_TRUE(SoundEngine::FindRoom(room->GetId())->roomGameObjKeepRegistered) << "it has a tone";
    EXPECT_TRUE(SoundEngine::PlayingEvents().empty()) << "enabling posts no room tone";
    // This is the entry into the room, and it alone starts the tone.
    room->Activate(object);
    EXPECT_EQ(SoundEngine::PlayingEvents().size(), 1u);
    object->SetActive(false);
    EXPECT_EQ(SpatialAudioManager::_roomCount, 0);
}

}  // namespace

namespace {

// The buses come in the order in which the engine holds them, and an object it does not know gives
// an empty list.
std::vector<uint32_t> GlobalSendsOf(const Handle<GameObject>& object) {
    std::vector<uint32_t> buses;
    if (const Orvane::ObjectInfo* info = SoundEngine::FindObject(SndEngineHelper::IdOf(object))) {
        for (const Orvane::AuxSendValue& send : info->auxSends) {
            buses.push_back(send.auxBus);
        }
    }
    return buses;
}

// With the source set to Global the emitter takes its sends from the buses switched on for
// everyone and not from zones. Both fields are set before the activation, as the first send goes
// out with the registration.
Handle<GameObject> GloballySent(const char* name) {
    const Handle<GameObject> object = GameObject::Create(name);
    object->SetActive(false);
    const auto emitter = object->AddComponent<AudioEmitter3D>();
    emitter->IsEnvironmentAware = true;
    emitter->m_environmentSource = EnvironmentSource::Global;
    object->SetActive(true);
    return object;
}

}  // namespace

TEST_F(EmittersAndListenersTest, GlobalSendsTakeFourPlacesAndANewObjectOnlyTheFirstUntilTheNextRefresh) {
    // This object exists before any bus is set, so each Set below reaches it at once.
    const Handle<GameObject> early = GloballySent("Early");
    std::vector<std::shared_ptr<Orvane::Refs::AuxBusExt>> buses;
    std::vector<Handle<OrvaneAuxBusReference>> references;
    std::vector<uint32_t> ids;
    for (const std::string name : {"Bus1", "Bus2", "Bus3", "Bus4", "Bus5"}) {
        auto reference = engine::CreateObject<OrvaneAuxBusReference>();
        reference->objectName = name;
        reference->id = Orvane::IdOf(name);
        references.push_back(reference);
        buses.push_back(std::make_shared<Orvane::Refs::AuxBusExt>());
        buses.back()->SetObjectReference(reference);
        buses.back()->Set();
        ids.push_back(reference->id);
    }
    // The manager remembers every bus that was asked for, even when it does not fit. An object
    // takes the first four in the order of asking.
    EXPECT_EQ(EmitterManager::_activeSends.size(), 5u) << "the fifth is asked for";
    EXPECT_EQ(GlobalSendsOf(early), (std::vector{ids[0], ids[1], ids[2], ids[3]})) << "but finds no place";

    const Handle<GameObject> late = GloballySent("Late");
    EXPECT_EQ(GlobalSendsOf(late), std::vector{ids[0]}) << "a new object gets the first send only";

    // Removing Bus2 refreshes all objects. The remaining four now fit, so the fifth bus moves up,
    // and the late object catches up from one send to four.
    buses[1]->Reset();
    const std::vector expected = {ids[0], ids[2], ids[3], ids[4]};
    EXPECT_EQ(GlobalSendsOf(early), expected) << "a removal frees a place for the fifth";
    EXPECT_EQ(GlobalSendsOf(late), expected);

    // Two buses leave in one call, the first and the last of those in use, and the others keep
    // their order.
    EmitterManager::RemoveAuxBuses({buses[0], buses[4]});
    EXPECT_EQ(GlobalSendsOf(early), (std::vector{ids[2], ids[3]}));
}
