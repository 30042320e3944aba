/*
 * Sets up what the UI tests load: a package of asset files for fixtures that ask for running
 * assets, and materials built from the game's shader sources.
 */
#include "tests/ui/support/UiFixture.h"

#include "engine/base/Files.h"
#include "engine/graphics/Material.h"
#include "tests/engine/content/support/PackedContent.h"

using namespace engine;

namespace test {

// Capturing the list does not copy its elements, so the package must be filled while the caller's
// argument still exists.
UiFixture::UiFixture(Sources sources)
    : assets(std::in_place, Action<PackedPackage&>([sources](PackedPackage& package) {
                 package.Add("Fonts/FontLangAsset_cn.asset",
                             R"({"class": "FontLangAsset", "fontList": [{"font": "builtin:DefaultFont"}]})");
                 for (const auto& [path, content] : sources) {
                     package.Add(path, content);
                 }
             })) {}

Material& UiFixture::UiMaterial(std::string_view shaderFile) {
    const auto content = std::make_shared<PackedContent>();
    const std::string path = "ui/" + std::string(shaderFile);
    const std::string bundle = Files::StemOf(shaderFile);
    // Every include file goes into the shader's own bundle, so that the shader finds its includes
    // there when it is loaded.
    for (const std::string& include : Files::ListFiles(SourcePath("shaders/game/include"))) {
        content->AddFile("include/" + include, SourcePath("shaders/game/include/" + include), bundle);
    }
    content->AddFile(path, SourcePath("shaders/game/" + path), bundle);
    // Kept as long as the fixture, since the returned material uses a shader that was loaded from
    // this content.
    m_contents.push_back(content);
    return *CreateObject<Material>(&content->Load<Shader>(path));
}

}  // namespace test
