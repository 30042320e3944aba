/*
 * Packs a small folder of sources and checks what ends up in each bundle, what the bundles depend
 * on and which of them a later pack leaves alone. The sources form a chain: Tank.prefab places
 * Gun.prefab, whose table is Stats.asset, whose text is Notes.txt, while Other.txt stands apart.
 * Gun.prefab and Notes.txt are in no plan, so they travel inside the bundles that use them.
 */
#include "engine/content/Packer.h"

#include "tests/engine/content/ContentTest.h"

namespace {

using namespace engine;
using testing::ElementsAre;
using testing::IsEmpty;

class Packing : public ContentTest {
protected:
    Packing() {
        Write("Notes.txt", "notes");
        Write("Stats.asset", R"({"class": "Table", "text": "Notes.txt"})");
        Write("Gun.prefab", R"({"components": {"Turret": {"table": "Stats.asset"}}})");
        Write("Tank.prefab", R"({"children": [{"template": "Gun.prefab"}]})");
        Write("Other.txt", "other");
    }

    void Write(const std::string& path, std::string_view content) { m_folder.Write("source/" + path, content); }

    // The cache is named after the output, so packing to a new output finds neither earlier
    // bundles nor a cache.
    std::vector<PackedBundle> Pack(const std::string& output = "out") {
        return Packer(m_folder / "source", m_folder / (output + ".cache")).Pack(m_plans, m_folder / output);
    }

    std::vector<std::string> Repacked() {
        std::vector<std::string> names;
        for (const PackedBundle& bundle : Pack()) {
            if (!bundle.wasUpToDate) {
                names.push_back(bundle.name);
            }
        }
        return names;
    }

    test::TempFolder m_folder;
    std::vector<BundlePlan> m_plans = {{"stats", {"Stats.asset"}}, {"tank", {"Tank.prefab"}}, {"other", {"Other.txt"}}};
};

TEST_F(Packing, AFileWithoutABundleIsCopiedInAndTheOthersAreDependencies) {
    const std::vector<PackedBundle> bundles = Pack();

    EXPECT_THAT(bundles[0].dependencies, IsEmpty());
    EXPECT_THAT(bundles[1].dependencies, ElementsAre("stats"));
    const auto stats = Bundle::LoadFromFile(m_folder / "out/stats");
    EXPECT_EQ(stats->LoadAsset<Sample::Table>("Stats")->text->Bytes(), "notes");
    // The copied text is reachable through the table that uses it, but not by its own path.
    EXPECT_FALSE(stats->Contains("Notes.txt"));
}

TEST_F(Packing, OnlyWhatChangedIsRepackedAndTheBytesMatchAFreshPack) {
    EXPECT_THAT(Repacked(), ElementsAre("stats", "tank", "other"));
    EXPECT_THAT(Repacked(), IsEmpty());

    Write("Gun.prefab", R"({"name": "Cannon", "components": {"Turret": {"table": "Stats.asset"}}})");
    // Only tank holds a copy of Gun.prefab. In the next step the stats bundle changes, yet tank
    // stays as it is, because it merely refers to stats.
    EXPECT_THAT(Repacked(), ElementsAre("tank"));
    Write("Notes.txt", "more notes");
    EXPECT_THAT(Repacked(), ElementsAre("stats"));
    Write("Other.txt.options", "{}");
    EXPECT_THAT(Repacked(), ElementsAre("other"));
    m_folder.Write("out/other", "damaged");
    EXPECT_THAT(Repacked(), ElementsAre("other"));
    m_plans[0].name = "moved";
    // Nothing inside tank's sources changed here, but it depends on the renamed bundle by name.
    EXPECT_THAT(Repacked(), ElementsAre("moved", "tank"));

    Pack("fresh");
    for (const BundlePlan& plan : m_plans) {
        EXPECT_EQ(m_folder.Read("out/" + plan.name), m_folder.Read("fresh/" + plan.name)) << plan.name;
    }
}

}  // namespace
