#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/FrameLoop.h"
#include "tests/assets/support/AssetQueries.h"
#include "tests/assets/support/RunningAssets.h"
#include "tests/core/support/GameLog.h"
#include "tests/engine/scene/support/FreshScene.h"

namespace test {

/// Texts "A" to "F", a template "Lamp" whose material "Paint" lies in another bundle, and a scene "Town" that needs
/// that material too.
class DepotFixture : public test::FreshSceneTest {
protected:
    /// Notes the answer in `answers`: the asset's name, or "none".
    BraskEngine::AssetLoaderPtr Request(std::string_view name, const BraskEngine::RefSetPtr& refSet) {
        return BraskEngine::AssetDepot::LoadAssetAsync(name, refSet, [this](const BraskEngine::AssetLoaderPtr& loader) {
            answers.push_back(loader->Asset() ? loader->Asset()->Name() : "none");
        });
    }
    BraskEngine::AssetLoaderPtr Request(std::string_view name) { return Request(name, set); }

    static void RunFrame() { engine::FrameLoop::RunFrame(1.0 / 60); }
    static void Settle() { RunningAssets::Settle(); }
    static void RunFor(double seconds) { RunningAssets::RunFor(seconds); }

    RunningAssets assets{
        {"A.txt", "a"},
        {"B.txt", "b"},
        {"C.txt", "c"},
        {"D.txt", "d"},
        {"E.txt", "e"},
        {"F.txt", "f"},
        {"Paint.mat", R"({"shader": "builtin:Engine/Unlit"})"},
        {"Lamp.prefab", R"({"components": {"MeshRenderer": {"sharedMaterials": ["Paint.mat"]}}})"},
        {"Town.scene", R"({"objects": [{"template": "Lamp.prefab", "name": "TownLamp"}]})"},
        {"Field.scene", R"({"objects": [{"name": "Tree"}]})"},
    };
    GameLog log;
    BraskEngine::RefSetPtr set = BraskEngine::RefSet::New();
    std::vector<std::string> answers;
};

}  // namespace test
