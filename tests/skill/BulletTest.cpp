/*
 * Plays a bullet plug-in on a skill track and checks what it raises: 800 for a character hit, 801
 * for terrain and 802 when it runs out of range. The fixture puts boxes across one fixed line of
 * flight, `Fire` writes origin and direction to the server data and puts the plug-in on a track,
 * and `Step` plays a range of frames. The tests then read the events and their data from `raised`
 * and ask the plug-in for its bullet. Places follow from speed / 30 units an update, counted from
 * z = 0.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "character/Character.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/Layers.h"
#include "skill/plugins/casts/BulletPlugin.h"
#include "tests/skill/support/PluginTrack.h"

using namespace engine;
using namespace SkillsEditor;
using namespace SkillsEditor::Plugin;

namespace {

constexpr int kTerrain = 10;
constexpr int kMonster = 14;

/// Bullets fly from (0, 1, 0) along +z at 30 units a second, one unit an update.
class Bullets : public test::PluginTrack {
protected:
    Bullets() {
        Layers::SetLayerName(kTerrain, "Terrain");
        Layers::SetLayerName(kMonster, "Monster");
        prefab = Template("Bullet");
    }

    std::shared_ptr<BulletPlugin> Fire(float distance = 20, float speed = 30, float halfLength = 0) {
        group.SetServerData(ServerDataKey::BULLET_ORIGIN, Vector3(0, 1, 0));
        // The length of 2 must not count: at speed 40 the range test expects 40 / 30 units an
        // update, not twice that.
        group.SetServerData(ServerDataKey::BULLET_DIRECTION, Vector3(0, 0, 2));
        auto plugin = Use<BulletPlugin>(0, 5);
        plugin->BulletPrefab = prefab;
        plugin->Speed = speed;
        plugin->Distance = distance;
        plugin->HalfLength = halfLength;
        return plugin;
    }

    /// A box one unit thick across the flight, its near face at `z`.
    Handle<GameObject> Box(float z, const char* tag, int layer, Handle<GameObject> parent = {}) {
        const Handle<GameObject> box = GameObject::Create(std::string("Box ") + tag);
        if (parent) {
            box->GetTransform()->SetParent(parent->GetTransform());
        }
        // The box is centred on its object, so half its thickness is added: a face at 4.5 needs
        // the centre at 5.
        box->GetTransform()->SetPosition({0, 1, z + 0.5f});
        box->SetLayer(layer);
        if (*tag) {
            box->SetTag(tag);
        }
        box->AddComponent<BoxCollider>()->SetSize({4, 4, 1});
        // For a box under a parent the parent is listed, so that destroying the one entry removes
        // both.
        made.push_back(parent ? parent : box);
        return box;
    }

    Handle<GameObject> Dummy(bool enemy) {
        const Handle<GameObject> dummy = GameObject::Create("Dummy");
        const Handle<Character> character = dummy->AddComponent<Character>();
        character->IsEnemy = enemy;
        // Needs more than 32 bits, so a hit event that narrowed the id on its way would fail the
        // comparison.
        character->Uid = 1234567890123ull;
        return dummy;
    }

    ~Bullets() override {
        // A test may have destroyed an object already and left its handle in the list, hence the
        // check before each.
        for (const Handle<GameObject>& object : made) {
            if (object) {
                DestroyImmediate(object.Get());
            }
        }
    }

    Handle<GameObject> prefab;
    std::vector<Handle<GameObject>> made;
};

TEST_F(Bullets, ReportWhatTheyHit) {
    struct Case {
        const char* tag;
        bool character;
        int event;
        int number;  ///< Material or body part.
    };
    const Case cases[] = {
        {"Stone", false, 801, 3}, {"Metal", false, 801, 1}, {"Glass", false, 801, -1},
        {"Head", true, 800, 1},   {"Limbs", true, 800, 3},  {"", true, 800, 2},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.tag);
        const Handle<GameObject> dummy = row.character ? Dummy(true) : Handle<GameObject>();
        // The face at 4.5 is crossed by the fifth update, from z = 4 to z = 5, and the reported
        // point must be the face itself, not either end of that step.
        Box(4.5f, row.tag, row.character ? kMonster : kTerrain, dummy);
        raised.clear();
        const auto plugin = Fire();
        Step(0, 10);
        ASSERT_EQ(Ids(), std::vector<int>{row.event});
        EXPECT_TRUE(plugin->isOver());
        EXPECT_FALSE(plugin->GetBullet()->ActiveSelf()) << "hidden on a hit";
        const auto& data = raised[0].data.As<std::vector<Value>>();
        // A character's event puts its uid in front, which shifts point, normal and number by one
        // place.
        const size_t first = row.character ? 1 : 0;
        ASSERT_EQ(data.size(), first + 3);
        if (row.character) {
            EXPECT_EQ(data[0].As<uint64_t>(), 1234567890123ull);
        }
        EXPECT_EQ(data[first].As<Vector3>(), Vector3(0, 1, 4.5f));
        EXPECT_EQ(data[first + 1].As<Vector3>(), Vector3(0, 0, -1));
        EXPECT_EQ(data[first + 2].As<int>(), row.number);
        // The rows share one line of flight: a target left standing would be hit again by the next
        // row's bullet, and a track left in the list would be played along with the new one.
        DestroyImmediate(made.back().Get());
        group.OnDestroy();
        group.m_timeLineList.clear();
    }
}

TEST_F(Bullets, EndAtTheirRangeWithTheirPosition) {
    const auto plugin = Fire(20, 40);
    Step(0, 30);
    ASSERT_EQ(Ids(), std::vector<int>{802});
    const Vector3 end = raised[0].data.As<Vector3>();
    // 4/3 of a unit an update: the fifteenth update is the first to stand 20 units out.
    EXPECT_NEAR(end.z, 15 * 40.0f / 30, 1e-3);
    EXPECT_EQ(end.y, 1);
}

TEST_F(Bullets, PassAlliesHiddenAndFlyOn) {
    Box(2.5f, "Body", kMonster, Dummy(false));
    Box(7.5f, "Wood", kTerrain);
    const auto plugin = Fire();
    // Four updates carry the bullet to z = 4, through the ally's face at 2.5 on the third.
    Step(0, 3);
    EXPECT_TRUE(raised.empty());
    EXPECT_FALSE(plugin->GetBullet()->ActiveSelf()) << "an ally hides it";
    EXPECT_FALSE(plugin->isOver());
    // The wood at 7.5 is reached on frame 7, two frames after the track's last frame 5.
    Step(4, 12);
    ASSERT_EQ(Ids(), std::vector<int>{801}) << "the track has ended, the flight has not";
    EXPECT_EQ(raised[0].data.As<std::vector<Value>>()[2].As<int>(), 5);
}

TEST_F(Bullets, FlyOnFromWhereSomethingElsePutThem) {
    Box(4.5f, "Stone", kTerrain);
    const auto plugin = Fire();
    Step(0, 1);
    // Moved aside of the wall, it casts from where it last was to its next place there, and flies on past the wall.
    plugin->GetBullet()->GetTransform()->SetPosition({10, 1, 2});
    Step(2, 30);
    ASSERT_EQ(Ids(), std::vector<int>{802});
    const Vector3 end = raised[0].data.As<Vector3>();
    EXPECT_EQ(end.x, 10);
    // 20 units from the origin at (0, 1, 0): the first whole z beyond the root of 20 * 20 - 10 * 10.
    EXPECT_NEAR(end.z, 18, 1e-3);
}

TEST_F(Bullets, ReachHalfTheirLengthAhead) {
    // The centre stops 0.3 short of a thin wall's face on the third update; the nose, 0.5 ahead, is in it.
    Box(3.3f, "Stone", kTerrain);
    Fire(20, 30, 0.5f);
    Step(0, 2);
    EXPECT_EQ(Ids(), std::vector<int>{801});
}

TEST_F(Bullets, DoNothingBeforeTheirTrackAndGoBackToTheirPool) {
    const auto plugin = Fire(2);
    // The track is moved after `Fire` has made it, so frames 0 to 4 now lie before its start.
    group.m_timeLineList[0]->m_startFrame = 5;
    group.m_timeLineList[0]->m_endFrame = 10;
    Step(0, 4);
    EXPECT_FALSE(plugin->isOver());
    EXPECT_EQ(Framework::GameObjectCacheManager::instance().GameObjectCount(), 0) << "no instance yet";
    Step(5, 8);
    ASSERT_EQ(Ids(), std::vector<int>{802});
    const Handle<GameObject> bullet = plugin->GetBullet();
    EXPECT_EQ(bullet->Name(), "Temp_SkillEditor_Bullet");
    // Handing the bullet back also gives it its prefab's name again, in place of the name it
    // carries in flight.
    plugin->OnDestroy();
    ASSERT_TRUE(bullet) << "kept by its pool";
    EXPECT_EQ(bullet->Name(), "Bullet");
    raised.clear();
    Step(5, 8);
    EXPECT_EQ(plugin->GetBullet(), bullet) << "the next flight takes it again";
    EXPECT_EQ(Ids(), std::vector<int>{802});
}

}  // namespace
