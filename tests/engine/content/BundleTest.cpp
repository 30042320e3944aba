/*
 * Packs small sets of assets into bundles and checks how they are found, loaded, shared, swept and
 * unloaded, and how damaged ones are refused. `Bundles` works with loaded objects, where a handle
 * that turns false shows that its object was destroyed, and the count of live objects shows leaks.
 * `LargeBundle` works mostly one level lower, on the bytes of a `BundleFile` read from disk.
 * Requests make progress only while frames run, so a test has to run frames before it reads their
 * results.
 */
#include <fmt/core.h>

#include <array>
#include <cstring>
#include <functional>
#include <random>

#include "engine/base/File.h"
#include "engine/base/Files.h"
#include "engine/base/MainThread.h"
#include "engine/base/Text.h"
#include "engine/content/AssetTypes.h"
#include "engine/content/BundleFile.h"
#include "engine/content/Resources.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/SceneManager.h"
#include "tests/engine/content/ContentTest.h"
#include "tests/engine/content/support/Waiting.h"
#include "tests/support/Folders.h"
#include "tests/support/LogCapture.h"

namespace {

using namespace engine;
using namespace Sample;
using test::RunFramesUntilDone;
using testing::ElementsAre;

/// Holds what it leads to behind getters only: one that gives a reference, and two that give a copy, small and large.
class Keeper : public Object {
    BRASK_CLASS(Keeper, Object)

public:
    const std::vector<Handle<Transform>>& Listed() const { return listed; }
    void SetListed(std::vector<Handle<Transform>> value) { listed = std::move(value); }
    Handle<Transform> Single() const { return single; }
    void SetSingle(Handle<Transform> value) { single = value; }
    std::array<Handle<Transform>, 12> Row() const { return row; }
    void SetRow(std::array<Handle<Transform>, 12> value) { row = value; }

    // Tests write the fields directly, while the description below offers them through the getters
    // alone. A sweep that finds a handle here has therefore called a getter.
    std::vector<Handle<Transform>> listed;
    Handle<Transform> single;
    std::array<Handle<Transform>, 12> row;
};

void Keeper::Describe(ClassBuilder<Keeper>& type) {
    type.Property("listed", &Keeper::Listed, &Keeper::SetListed, Saved)
        .Property("single", &Keeper::Single, &Keeper::SetSingle, Saved)
        .Property("row", &Keeper::Row, &Keeper::SetRow, Saved);
}

class Bundles : public ContentTest {
protected:
    // The bundles form a chain: the yard refers to the gun, and the gun to the table in
    // `shared.ab`, which leads to the notes. `@Gun` names an object of the scene itself, whereas
    // `target` names the prefab.
    Bundles() {
        m_content.Add("Shared/Notes.txt", std::string(500, 'n'), "shared.ab")
            .Add("Shared/Stats.asset", R"({"class": "Table", "text": "./Notes.txt"})", "shared.ab")
            .Add("Props/Gun.prefab", R"({"components": {"Turret": {"label": "gun", "table": "Shared/Stats.asset"}}})",
                 "gun.ab")
            .Add("Yard.scene", R"({"objects": [
                {"name": "Guard", "components": {"Turret": {"partner": "@Gun", "target": "Props/Gun.prefab"}}},
                {"template": "Props/Gun.prefab"}]})",
                 "yard.ab");
    }

    // Opens this bundle and none that it refers to. It closes when the last pointer to it goes.
    std::shared_ptr<Bundle> OpenOnly(std::string_view name) { return Bundle::LoadFromFile(m_content.BundlePath(name)); }

    /// The bundle as a program with other names would have packed it.
    std::string Renamed(std::string_view name, std::string_view from, std::string_view to) {
        // Takes the fields out, replaces the name and packs them again, so the checksums fit and
        // the bundle opens; the mismatch shows only on loading. Just the first entry is carried
        // over, without a payload, which is enough for the gun and the yard with their single
        // entries. The names that the tests swap are equally long, so the size of the fields stays
        // the same.
        const BundleFile file(Files::Read(m_content.BundlePath(name)), "original");
        BundleFileWriter writer(file.Name());
        writer.Add(file.Entries().front(), Text::Replace(file.ReadFields(0), from, to), {});
        return writer.ToBytes();
    }
};

TEST_F(Bundles, AnAssetIsFoundByAnyOfItsNamesAndMadeOnce) {
    Bundle& shared = m_content.Open("shared.ab");
    const Handle<Object> stats = shared.LoadAsset("Shared/Stats.asset");

    // Case, the extension and the folders may each be left out or differ in case, but a wrong
    // folder, as in `Other/Stats` below, is not overlooked.
    for (const char* name : {"shared/STATS.asset", "Shared/Stats", "Stats.asset", "stats"}) {
        EXPECT_EQ(shared.LoadAsset(name), stats) << name;
    }
    EXPECT_FALSE(shared.Contains("Other/Stats"));
    // The name fits, but the asset is a `Table`, so asking for another type gives null.
    EXPECT_EQ(shared.LoadAsset<TextAsset>("Stats"), nullptr);
    EXPECT_THAT(shared.AssetNames(), ElementsAre("Shared/Notes.txt", "Shared/Stats.asset"));
    EXPECT_THAT(shared.LoadAllAssets(&ClassOf<DataAsset>()), ElementsAre(stats));
    // The gun reaches the table through its own bundle's reference and gets the object that was
    // already loaded, not a second one.
    EXPECT_EQ(m_content.Open("gun.ab").LoadAsset<Turret>("Gun")->table, stats);
    // A scene is not counted among the assets.
    EXPECT_TRUE(m_content.Open("yard.ab").LoadAllAssets().empty());

    Resources::UnloadAsset(stats);
    EXPECT_FALSE(stats);
    // After an unload the bundle can still make the asset anew, although the old handle stays
    // empty.
    EXPECT_TRUE(shared.LoadAsset("Stats"));
}

TEST_F(Bundles, AssetsMayReferToEachOtherInACircle) {
    m_content.Add("A.asset", R"({"class": "Table", "next": "B.asset"})", "a.ab")
        .Add("B.asset", R"({"class": "Table", "next": "A.asset"})", "b.ab");

    Table& a = m_content.Load<Table>("A.asset");

    EXPECT_EQ(a.next->Name(), "B");
    // The reference back has to find the A that is still being loaded. Making another would give a
    // different object, or never end.
    EXPECT_EQ(a.next->next, &a);
}

TEST_F(Bundles, UnloadingDestroysOrKeepsWhatWasLoaded) {
    // Taken before anything is loaded, so that the last check covers the prefab, the copy, the
    // table and the notes together.
    const int objectsBefore = LiveObjectCount();
    const Handle<GameObject> gun = &m_content.Load<GameObject>("Gun");
    const Handle<Turret> copy = Instantiate(gun)->GetComponent<Turret>();

    // Destroys the prefab but not the copy made from it, nor the table, which belongs to
    // `shared.ab`.
    m_content.Open("gun.ab").Unload(true);
    EXPECT_FALSE(gun);
    EXPECT_EQ(copy->table->text->Bytes().size(), 500u);

    Bundle& shared = m_content.Open("shared.ab");
    // Leaves the loaded objects alone and only ends the loading of more, so the table stands while
    // `LoadAsset` gives null.
    shared.Unload(false);
    EXPECT_TRUE(copy->table);
    EXPECT_EQ(shared.LoadAsset("Stats"), nullptr);

    // The copy in the scene leads to the table and on to the notes, so this sweep has to spare
    // them. Once the copy is destroyed, the next one takes them.
    RunFramesUntilDone(*Resources::UnloadUnusedAssets());
    EXPECT_TRUE(copy->table->text) << "still in use";
    DestroyImmediate(copy->GetGameObject());
    RunFramesUntilDone(*Resources::UnloadUnusedAssets());
    EXPECT_EQ(LiveObjectCount(), objectsBefore);
}

TEST_F(Bundles, TheSweepFollowsHandlesInRecordsInMapsAndNothingElseKeeps) {
    m_content.Add("Holder.asset", R"({"class": "Table", "shots": {"Ice": {"muzzle": "Props/Gun.prefab"}}})",
                  "holder.ab");
    const Handle<Table> holder = &m_content.Load<Table>("Holder.asset");
    const Handle<Transform> muzzle = holder->shots.at(Element::Ice).muzzle;
    // The chain to follow is long: from the map to the muzzle's transform, to its object, to the
    // turret and then to this table. The local handles keep nothing alive; they only show what
    // still stands.
    const Handle<Object> stats = muzzle->GetGameObject()->GetComponent<Turret>()->table;
    // Made here, so that only its map leads to the prefab once the table that it came with is gone.
    const Handle<Table> keeper = CreateObject<Table>();
    // A map without handles, filled so that the sweep meets one of those too.
    keeper->names = {{1, "one"}};
    keeper->shots[Element::Fire].muzzle = muzzle;
    // The holder was asked for by name and would keep the prefab by itself, so it has to go before
    // the sweep can prove anything about the keeper.
    Resources::UnloadAsset(holder);

    RunFramesUntilDone(*Resources::UnloadUnusedAssets());
    EXPECT_TRUE(muzzle);
    EXPECT_TRUE(stats);

    keeper->shots.clear();
    RunFramesUntilDone(*Resources::UnloadUnusedAssets());
    EXPECT_FALSE(muzzle);
    EXPECT_FALSE(stats);
    DestroyImmediate(keeper);
}

TEST_F(Bundles, TheSweepReadsSavedGettersByReferenceAndByValue) {
    m_content.Add("Holder.asset", R"({"class": "Table", "shots": {"Ice": {"muzzle": "Props/Gun.prefab"}}})",
                  "holder.ab");
    const std::vector<std::pair<const char*, void (*)(Keeper&, Handle<Transform>)>> getters = {
        {"by reference", [](Keeper& keeper, Handle<Transform> muzzle) { keeper.listed = {muzzle}; }},
        {"a small copy", [](Keeper& keeper, Handle<Transform> muzzle) { keeper.single = muzzle; }},
        {"a large copy", [](Keeper& keeper, Handle<Transform> muzzle) { keeper.row.back() = muzzle; }},
    };
    for (const auto& [how, keep] : getters) {
        // The round before ended with the prefab destroyed, so loading the holder makes it again.
        const Handle<Table> holder = &m_content.Load<Table>("Holder.asset");
        const Handle<Transform> muzzle = holder->shots.at(Element::Ice).muzzle;
        const Handle<Keeper> keeper = CreateObject<Keeper>();
        keep(*keeper, muzzle);
        Resources::UnloadAsset(holder);

        RunFramesUntilDone(*Resources::UnloadUnusedAssets());
        EXPECT_TRUE(muzzle) << how;

        // Shows that the keeper alone held the prefab, and clears the way for the next round.
        DestroyImmediate(keeper);
        RunFramesUntilDone(*Resources::UnloadUnusedAssets());
        EXPECT_FALSE(muzzle) << how;
    }
}

TEST_F(Bundles, AnAssetAskedForByNameKeepsWhatItLeadsToUntilItIsUnloaded) {
    m_content.Add("Holder.asset", R"({"class": "Table", "shots": {"Ice": {"muzzle": "Props/Gun.prefab"}}})",
                  "holder.ab");
    const Handle<Table> holder = &m_content.Load<Table>("Holder.asset");
    const Handle<Transform> muzzle = holder->shots.at(Element::Ice).muzzle;
    const Handle<Object> stats = muzzle->GetGameObject()->GetComponent<Turret>()->table;

    // No object outside refers to the holder. Having been loaded by name is what keeps it, and it
    // keeps the prefab and the table in turn.
    RunFramesUntilDone(*Resources::UnloadUnusedAssets());
    EXPECT_TRUE(holder && muzzle && stats);

    Resources::UnloadAsset(holder);
    RunFramesUntilDone(*Resources::UnloadUnusedAssets());
    EXPECT_FALSE(muzzle);
    EXPECT_FALSE(stats);
}

TEST_F(Bundles, RequestsThatWaitForASweepShareOneThatRunsAfterTheLast) {
    m_content.Add("Holder.asset", R"({"class": "Table", "shots": {"Ice": {"muzzle": "Props/Gun.prefab"}}})",
                  "holder.ab");
    const Handle<Table> holder = &m_content.Load<Table>("Holder.asset");
    const Handle<Transform> muzzle = holder->shots.at(Element::Ice).muzzle;
    const Handle<Table> keeper = CreateObject<Table>();
    keeper->shots[Element::Fire].muzzle = muzzle;
    Resources::UnloadAsset(holder);

    const auto first = Resources::UnloadUnusedAssets();
    // Posted between the two requests. If the first request swept on its own before this ran, the
    // keeper would still lead to the muzzle and the prefab would survive.
    MainThread::Post([keeper] { keeper->shots.clear(); });
    const auto second = Resources::UnloadUnusedAssets();
    // One frame has to run the posted call and then the sweep, and finish both requests.
    FrameLoop::RunFrame(0.02);

    EXPECT_TRUE(first->IsDone() && second->IsDone());
    EXPECT_FALSE(muzzle) << "the sweep ran after what was posted before the last request";
    const Handle<Object> alone = &m_content.Load<Table>("Holder.asset");
    const auto later = Resources::UnloadUnusedAssets();
    FrameLoop::RunFrame(0.02);
    EXPECT_TRUE(later->IsDone());
    EXPECT_TRUE(alone) << "what was asked for by name stays";
    DestroyImmediate(keeper);
}

TEST_F(Bundles, ASweepAmongManyObjectsGoesOnOverFramesAndKeepsWhatMovedAheadOfIt) {
    m_content.Add("Holder.asset", R"({"class": "Table", "shots": {"Ice": {"muzzle": "Props/Gun.prefab"}}})",
                  "holder.ab");
    const Handle<Table> holder = &m_content.Load<Table>("Holder.asset");
    const Handle<Transform> muzzle = holder->shots.at(Element::Ice).muzzle;
    // Made in this order, the first is read early in the sweep and the last late, with many more read between them.
    const Handle<Table> first = CreateObject<Table>();
    std::vector<Handle<Table>> between;
    for (int i = 0; i < 5000; ++i) {
        between.push_back(CreateObject<Table>());
    }
    const Handle<Table> last = CreateObject<Table>();
    last->shots[Element::Fire].muzzle = muzzle;
    Resources::UnloadAsset(holder);

    const auto sweep = Resources::UnloadUnusedAssets();
    FrameLoop::RunFrame(0.02);
    // This has to hold for the rest to mean anything: the handle must move while the sweep is
    // under way.
    EXPECT_FALSE(sweep->IsDone()) << "it reads a share of the objects a frame";
    // The handle goes from a table not yet read to one already read. A sweep that relied on its
    // first reading would find it in neither and destroy a prefab still in use.
    first->shots[Element::Fire].muzzle = muzzle;
    last->shots.clear();
    RunFramesUntilDone(*sweep);
    EXPECT_TRUE(muzzle) << "the first leads to it at the end, although it did not when it was read";

    first->shots.clear();
    RunFramesUntilDone(*Resources::UnloadUnusedAssets());
    EXPECT_FALSE(muzzle);
    for (const Handle<Table> table : between) {
        DestroyImmediate(table);
    }
    DestroyImmediate(first);
    DestroyImmediate(last);
}

TEST_F(Bundles, AReferenceIntoAClosedBundleIsEmptyAndWarns) {
    test::LogCapture log;

    // The temporary pointer is the only owner, so the bundle closes at the end of this statement,
    // which is why none is open below.
    EXPECT_EQ(OpenOnly("gun.ab")->LoadAsset<Turret>("Gun")->table, nullptr);

    EXPECT_TRUE(log.Contains("refers to 'Shared/Stats.asset', which no open bundle 'shared.ab' holds"));
    EXPECT_EQ(Bundle::OpenCount(), 0);
}

TEST_F(Bundles, AsynchronousLoadsDecodeOffTheMainThread) {
    // Starts as true, so the check below fails both if decoding ran on the main thread and if it
    // never ran.
    static bool s_wasOnMainThread = true;
    // The first function decodes, and here returns only which thread it ran on. That result is
    // handed to the second, which stores it.
    AssetTypes::Add<Table>([](std::string_view) { return MainThread::IsCurrent(); },
                           [](Table&, bool onMainThread) { s_wasOnMainThread = onMainThread; });
    const auto shared = Bundle::LoadFromFileAsync(m_content.BundlePath("shared.ab"));
    const auto gun = Bundle::LoadFromMemoryAsync(Files::Read(m_content.BundlePath("gun.ab")));
    EXPECT_LT(shared->Progress(), 1);
    RunFramesUntilDone(*shared);
    RunFramesUntilDone(*gun);

    const auto first = gun->GetBundle()->LoadAssetAsync("Gun", &ClassOf<Turret>());
    const auto second = shared->GetBundle()->LoadAllAssetsAsync();
    const auto missing = gun->GetBundle()->LoadAssetAsync("Sword");
    // Even a name that the bundle lacks is answered later and not inside the call.
    EXPECT_FALSE(missing->IsDone());
    test::RunFramesUntil([&] { return first->IsDone() && second->IsDone() && missing->IsDone(); });

    EXPECT_FALSE(s_wasOnMainThread);
    // The notes come first and the table second. Both requests ran side by side, yet the gun's
    // table is the same object as the one loaded directly.
    EXPECT_EQ(first->Asset().As<Turret>()->table, second->AllAssets().at(1));
    EXPECT_EQ(missing->Asset(), nullptr);
}

TEST_F(Bundles, AnUnloadEndsRequestsWithoutMakingAnything) {
    const int objectsBefore = LiveObjectCount();
    Bundle& gun = m_content.Open("gun.ab");
    const auto request = gun.LoadAssetAsync("Gun");

    // Comes before any frame has run for the request. It must still end, with null, or whoever
    // waits for it would wait for ever.
    gun.Unload(true);
    RunFramesUntilDone(*request);

    EXPECT_EQ(request->Asset(), nullptr);
    EXPECT_EQ(LiveObjectCount(), objectsBefore);
}

TEST_F(Bundles, ASceneLoadsByNameWithItsReferencesInPlaceBeforeItWakes) {
    m_content.Open();

    SceneManager::LoadScene("Yard");
    // `LoadScene` takes effect in a frame. The second load is additive, so the same scene then
    // stands twice.
    FrameLoop::RunFrame(0.02);
    RunFramesUntilDone(*SceneManager::LoadSceneAsync("yard", LoadSceneMode::Additive));

    ASSERT_EQ(SceneManager::LoadedScenes().size(), 2u);
    for (const auto& scene : SceneManager::LoadedScenes()) {
        EXPECT_EQ(scene->Name(), "Yard");
        const auto roots = scene->GetRootGameObjects();
        const Handle<Turret> guard = roots.at(0)->GetComponent<Turret>();
        EXPECT_TRUE(guard->hadPartnerWhenWoken);
        // Compared within its own scene: with two yards loaded, a guard must not be given the
        // other yard's gun.
        EXPECT_EQ(guard->partner->GetGameObject(), roots.at(1));
        // The reference by path still leads to the prefab, not to the instance that the template
        // made.
        EXPECT_FALSE(guard->target->IsInScene());
    }
}

TEST_F(Bundles, EveryCutAndEveryChangedByteIsRefusedByName) {
    const std::string whole = Files::Read(m_content.BundlePath("shared.ab"));
    test::LogCapture log;

    for (size_t position = 0; position < whole.size(); ++position) {
        std::string changed = whole;
        // Flipping a bit always gives a different byte, so no round tests the whole bundle by
        // mistake.
        changed[position] ^= 0x10;
        EXPECT_EQ(Bundle::LoadFromMemory(changed, "broken.ab"), nullptr) << position;
        EXPECT_EQ(Bundle::LoadFromMemory(whole.substr(0, position), "broken.ab"), nullptr) << position;
    }
    // Two refusals for each position, one for the changed byte and one for the cut, which at
    // position 0 leaves nothing at all.
    EXPECT_EQ(log.Count("Cannot open the bundle 'broken.ab'"), 2 * static_cast<int>(whole.size()));

    const auto missing = Bundle::LoadFromFileAsync("/nowhere/missing.ab");
    RunFramesUntilDone(*missing);
    EXPECT_EQ(missing->GetBundle(), nullptr);
    EXPECT_TRUE(log.Contains("/nowhere/missing.ab"));
}

/// A bundle too large to be read whole at once, with an incompressible payload stored plain and one stored as LZ4.
class LargeBundle : public testing::Test {
protected:
    LargeBundle() {
        // A fixed seed gives the same bytes in each run.
        std::mt19937 random(7);
        m_noise.resize(size_t{3} << 20);
        for (char& byte : m_noise) {
            byte = static_cast<char>(random());
        }
        BundleFileWriter writer("large");
        writer.Add({.path = "Noise.bin", .className = "TextAsset"}, "fields-a", m_noise);
        // The second entry also carries a link into another bundle, so that links are compared
        // too.
        writer.Add({.path = "Lines.txt", .className = "TextAsset", .links = {{"other", "Far.txt"}}}, "fields-b",
                   m_lines);
        m_bytes = writer.ToBytes();
        m_path = m_folder.Write("large.ab", m_bytes);
    }

    /// Where the blocks start: after the magic, the version, the index's size and checksum, and the index.
    size_t BlocksAt() const {
        // The magic and the version take bytes 0 to 7, the index's size 8 to 11 and its checksum
        // 12 to 15. An index of 100 bytes would put the blocks at 116. The first block is the 8
        // bytes of `fields-a`, followed by the noise, and the tests below count on that.
        uint32_t indexSize = 0;
        std::memcpy(&indexSize, m_bytes.data() + 8, sizeof(indexSize));
        return 16 + indexSize;
    }

    test::TempFolder m_folder;
    std::string m_noise;
    std::string m_lines = std::string(100000, 'l');
    std::string m_bytes;
    std::string m_path;
};

TEST_F(LargeBundle, ReadsAsOneInMemoryDoes) {
    const auto file = BundleFile::Open(m_path);
    const BundleFile inMemory(m_bytes, m_path);
    EXPECT_EQ(file->Name(), "large");
    EXPECT_EQ(file->Origin(), m_path);
    ASSERT_EQ(file->Entries().size(), inMemory.Entries().size());
    for (size_t entry = 0; entry < inMemory.Entries().size(); ++entry) {
        EXPECT_EQ(file->Entries()[entry].path, inMemory.Entries()[entry].path);
        EXPECT_EQ(file->Entries()[entry].className, inMemory.Entries()[entry].className);
        EXPECT_EQ(file->Entries()[entry].links, inMemory.Entries()[entry].links);
    }
    EXPECT_EQ(file->ReadFields(0), "fields-a");
    EXPECT_EQ(file->ReadFields(1), "fields-b");
    // Compared inside `EXPECT_TRUE`, so that a failure doesn't print megabytes. The last line
    // reads the noise once more, after another payload has been read.
    EXPECT_TRUE(file->ReadPayload(0) == m_noise);
    EXPECT_TRUE(file->ReadPayload(1) == m_lines);
    EXPECT_TRUE(file->ReadPayload(0) == m_noise) << "again";
}

TEST_F(LargeBundle, DamageFailsTheOpeningInTheWordsOfAReadInMemory) {
    struct Row {
        const char* what;
        std::function<void(std::string&)> damage;
    };
    // Offsets into the blocks build on this: `blocks + 2` lies within `fields-a`, and `blocks + 8`
    // is where the plain payload begins. Byte 20 is the fifth of the index.
    const size_t blocks = BlocksAt();
    const std::vector<Row> rows = {
        {"its version", [](std::string& bytes) { bytes[4] ^= 0x02; }},
        {"its index", [](std::string& bytes) { bytes[20] ^= 0x10; }},
        {"the first fields", [&](std::string& bytes) { bytes[blocks + 2] ^= 0x10; }},
        {"the plain payload", [&](std::string& bytes) { bytes[blocks + 8 + 1'000'000] ^= 0x10; }},
        {"the compressed payload", [](std::string& bytes) { bytes[bytes.size() - 10] ^= 0x10; }},
        {"its last byte cut", [](std::string& bytes) { bytes.pop_back(); }},
        {"a byte after its end", [](std::string& bytes) { bytes += 'x'; }},
        {"all but its index cut", [&](std::string& bytes) { bytes.resize(blocks); }},
    };
    for (const Row& row : rows) {
        std::string damaged = m_bytes;
        row.damage(damaged);
        Files::Write(m_path, damaged);
        std::string expected;
        try {
            // The read in memory supplies the expected words, with the same path as its origin,
            // since the message may name it.
            BundleFile(damaged, m_path);
        } catch (const std::exception& error) {
            expected = error.what();
        }
        // If the read in memory accepted the damage, there would be nothing to compare with.
        ASSERT_NE(expected, "") << row.what;
        try {
            BundleFile::Open(m_path);
            ADD_FAILURE() << row.what << " was not refused";
        } catch (const std::exception& error) {
            EXPECT_EQ(error.what(), expected) << row.what;
        }
    }
}

TEST_F(LargeBundle, APayloadChangedInItsFileAfterTheOpeningIsRefusedByName) {
    const auto file = BundleFile::Open(m_path);
    {
        File changed(m_path, File::Mode::Update);
        // Skips the 8 bytes of `fields-a` and goes 1000 bytes into the noise, so only the first
        // payload is touched and the second must still read well.
        changed.Seek(static_cast<int64_t>(BlocksAt() + 8 + 1000));
        changed.Write("changed");
    }
    EXPECT_EQ(file->ReadFields(0), "fields-a") << "the fields were kept";
    EXPECT_TRUE(file->ReadPayload(1) == m_lines);
    try {
        // The opening found this payload intact, so the change can only be noticed if the data is
        // checked again when it is read.
        file->ReadPayload(0);
        ADD_FAILURE() << "the changed payload was read";
    } catch (const std::exception& error) {
        EXPECT_EQ(std::string(error.what()),
                  fmt::format("Cannot read the bundle '{}': the data of 'Noise.bin' has changed since it was opened",
                              m_path));
    }
}

TEST_F(LargeBundle, LoadsAsABundleWhoseAssetsAreFoundByName) {
    const auto bundle = Bundle::LoadFromFile(m_path);
    ASSERT_NE(bundle, nullptr);
    EXPECT_EQ(bundle->Name(), "large");
    EXPECT_TRUE(bundle->Contains("Noise.bin"));
    bundle->Unload(true);

    // One byte short: at this level the refusal is a null pointer and a logged message, not an
    // exception.
    Files::Write(m_path, m_bytes.substr(0, m_bytes.size() - 1));
    test::LogCapture log;
    EXPECT_EQ(Bundle::LoadFromFile(m_path), nullptr);
    EXPECT_TRUE(log.Contains(fmt::format("Cannot open the bundle '{}'", m_path))) << log.Text();
}

TEST_F(Bundles, DamageBehindGoodChecksumsNeitherCrashesNorLeaks) {
    m_content
        .Add("Rich.prefab", R"({"tag": "Prop", "children": [{"name": "A", "components": {"Sight": {}}}],
        "components": {"Turret": {"partner": "@A", "table": "Rich.asset", "shots": [{"muzzle": "@A", "path": [[1, 2, 3]]}]}}})",
             "rich.ab")
        .Add("Rich.asset", R"({"class": "Table", "flags": [true], "fixed": [4], "names": {"1": "one"}, "precise": 0.1,
        "badge": "#102030", "limit": 1, "rule": {"inner": [{"class": "RangeRule"}]}, "next": "Rich.asset"})",
             "rich.ab");
    const BundleFile file(Files::Read(m_content.BundlePath("rich.ab")), "original");
    // Packs the entries again with one of them damaged. The writer computes checksums over the
    // damaged fields, so the bundle opens and the damage gets as far as the reading of the fields.
    // The result of the load doesn't matter, only that the process goes on and the unload leaves
    // nothing.
    const auto loadWith = [&](size_t damaged, const std::string& fields) {
        BundleFileWriter writer(file.Name());
        for (size_t entry = 0; entry < file.Entries().size(); ++entry) {
            writer.Add(file.Entries()[entry], entry == damaged ? fields : file.ReadFields(entry), {});
        }
        const auto bundle = Bundle::LoadFromMemory(writer.ToBytes());
        bundle->LoadAllAssets();
        bundle->Unload(true);
    };
    const int objectsBefore = LiveObjectCount();
    test::LogCapture log;

    for (size_t entry = 0; entry < file.Entries().size(); ++entry) {
        const std::string fields = file.ReadFields(entry);
        for (size_t position = 0; position < fields.size(); ++position) {
            // For each position there is one load with the fields cut there and ten with that byte
            // replaced.
            loadWith(entry, fields.substr(0, position));
            for (const char byte : {0x00, 0x01, 0x03, 0x04, 0x07, 0x08, 0x09, 0x0a, 0x7f, -1}) {
                loadWith(entry, std::string(fields).replace(position, 1, 1, byte));
            }
            // An ASSERT stops at the first leak and names its place; otherwise each later position
            // would fail as well.
            ASSERT_EQ(LiveObjectCount(), objectsBefore) << entry << " at " << position;
        }
    }
}

TEST_F(Bundles, ContentForOtherClassesFailsByNameAndLeavesNothing) {
    const char* cases[][3] = {
        {"Turret", "Cannon", "unknown class 'Sample.Cannon'"},
        {"label", "title", "unknown field 'title'"},
        {"label", "shots", "Turret.shots: a saved value does not fit its field"},
    };
    const auto shared = OpenOnly("shared.ab");
    // Loaded beforehand, so that the gun's reference resolves and the shared objects are already
    // part of the count.
    shared->LoadAllAssets();
    const int objectsBefore = LiveObjectCount();
    for (const auto& [from, to, reason] : cases) {
        test::LogCapture log;
        EXPECT_EQ(Bundle::LoadFromMemory(Renamed("gun.ab", from, to), "newer.ab")->LoadAsset("Gun"), nullptr);
        // The yard's own source has no `label`. The packed scene carries the fields of the gun
        // that its template names, so the same renaming breaks it too.
        const auto yard = Bundle::LoadFromMemory(Renamed("yard.ab", from, to), "newer.ab");
        // A scene that can't be loaded still has to end its request, and the count below shows
        // that no half-made objects remain.
        RunFramesUntilDone(*SceneManager::LoadSceneAsync("Yard"));

        EXPECT_TRUE(log.Contains(fmt::format("Cannot load 'Props/Gun.prefab' from 'newer.ab': {}", reason)))
            << log.Text();
        EXPECT_TRUE(log.Contains(fmt::format("Cannot load 'Yard.scene' from 'newer.ab': {}", reason))) << log.Text();
        EXPECT_EQ(LiveObjectCount(), objectsBefore);
    }
}

TEST_F(Bundles, ResourcesAreNamedBelowTheirFolderWithoutExtension) {
    m_content.Add("Resources/Help/Intro.txt", "hi")
        .Add("Resources/Help/Intro.asset", R"({"class": "Table"})")
        .Add("Resources/Helper.txt", "")
        .Add("Elsewhere.txt", "");
    m_content.Open();

    const Handle<TextAsset> intro = Resources::Load<TextAsset>("help/intro");
    const auto table = Resources::LoadAsync("Help/Intro", &ClassOf<Table>());
    RunFramesUntilDone(*table);
    // Both assets were asked for by name, so the sweep must leave them.
    RunFramesUntilDone(*Resources::UnloadUnusedAssets());

    EXPECT_EQ(intro->GetText(), "hi");
    // `Helper.txt` begins with the same letters but lies outside the folder, so a mere comparison
    // of beginnings would wrongly include it.
    EXPECT_THAT(Resources::LoadAll("Help"), ElementsAre(intro, table->Asset()));
    // Unlike in a bundle, the file's name alone is not enough here: the path below `Resources` is
    // needed.
    EXPECT_EQ(Resources::Load("Intro"), nullptr);
    EXPECT_EQ(Resources::Load("Elsewhere"), nullptr);
}

}  // namespace
