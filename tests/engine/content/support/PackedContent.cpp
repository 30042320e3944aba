/*
 * Sources are written into a temporary folder and listed under the bundle that is to hold them.
 * Adding one marks the content as stale; the packer runs when a bundle or its path is next asked
 * for. Packing drops the bundles opened before, and `Open` reads the closed ones from the new
 * files. `Load` goes through `Open`, so a test can add, load, replace and load again without
 * packing by hand.
 */
#include "tests/engine/content/support/PackedContent.h"

#include <algorithm>

#include "engine/base/Error.h"
#include "engine/base/Files.h"
#include "engine/content/Importer.h"
#include "engine/content/Packer.h"

namespace test {

using namespace engine;

PackedContent::PackedContent(std::initializer_list<Source> sources) {
    // Planned first, so the main bundle is packed even without sources and is the first that
    // `Load` searches.
    PlanOf(kMainBundle);
    for (const Source& source : sources) {
        Add(source.path, source.content);
    }
}

PackedContent& PackedContent::Add(std::string_view path, std::string_view content, std::string_view bundle) {
    m_folder.Write(Files::Join("source", path), content);
    // A path added again, even for another bundle, leaves its former plan, so it is not packed
    // twice.
    for (Plan& plan : m_plans) {
        std::erase(plan.sources, path);
    }
    if (Importers::CanImport(path)) {
        PlanOf(bundle).sources.emplace_back(path);
    }
    m_isPacked = false;
    return *this;
}

PackedContent& PackedContent::AddFile(std::string_view path, std::string_view from, std::string_view bundle) {
    return Add(path, Files::Read(from), bundle);
}

void PackedContent::Pack() {
    if (m_isPacked) {
        return;
    }
    std::vector<BundlePlan> plans;
    for (Plan& plan : m_plans) {
        plans.push_back({plan.bundle, plan.sources});
        plan.opened.reset();
    }
    Packer(m_folder / "source").Pack(plans, m_folder / "bundles");
    m_isPacked = true;
}

std::string PackedContent::BundlePath(std::string_view bundle) {
    Pack();
    return m_folder / Files::Join("bundles", bundle);
}

Bundle& PackedContent::Open(std::string_view bundle) {
    PlanOf(bundle);
    Pack();
    for (Plan& plan : m_plans) {
        if (!plan.opened || !plan.opened->IsOpen()) {
            const std::string path = BundlePath(plan.bundle);
            plan.opened = std::make_shared<Bundle>(std::make_shared<BundleFile>(Files::Read(path), path));
        }
    }
    return *PlanOf(bundle).opened;
}

void PackedContent::Unload() {
    for (Plan& plan : m_plans) {
        if (plan.opened) {
            plan.opened->Unload(true);
        }
    }
}

Object& PackedContent::Load(std::string_view path, const Class& type) {
    Open();
    // The first bundle with an asset of that path and type wins.
    for (const Plan& plan : m_plans) {
        if (const Handle<Object> asset = plan.opened->LoadAsset(path, &type)) {
            return *asset;
        }
    }
    throw Error("No {} could be loaded from '{}'.", type.Name(), path);
}

PackedContent::Plan& PackedContent::PlanOf(std::string_view bundle) {
    // The reference points into `m_plans`, so a call that adds a plan may invalidate it.
    const auto found = std::ranges::find(m_plans, bundle, &Plan::bundle);
    return found != m_plans.end() ? *found : m_plans.emplace_back(std::string(bundle));
}

}  // namespace test
