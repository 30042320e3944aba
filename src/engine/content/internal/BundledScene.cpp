#include "engine/content/internal/BundledScene.h"

#include "engine/base/Files.h"
#include "engine/content/internal/AssetLoad.h"

namespace engine {

std::unique_ptr<PendingScene> BundledScene::Find(std::string_view name) {
    const std::shared_ptr<BundleContents> bundle = BundleContents::WithScene(name);
    if (!bundle) {
        return nullptr;
    }
    const size_t entry = *bundle->FindScene(name);
    const auto load = std::make_shared<AssetLoad>(bundle, std::vector{entry});
    load->DecodeOnWorker();
    return std::make_unique<BundledScene>(Files::StemOf(bundle->Entries()[entry].path), load);
}

float BundledScene::Advance() {
    return m_load->IsDecoded() ? 1 : m_load->Progress();
}

std::vector<Handle<GameObject>> BundledScene::CreateRoots() {
    // A finished operation may be kept for long, and must not hold on to the bundle's bytes.
    return std::exchange(m_load, nullptr)->CreateScene();
}

}  // namespace engine
