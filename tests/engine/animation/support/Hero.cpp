/*
 * Runs the sample's Python generator in a temporary folder and adds the models and images it
 * leaves there to a test's content, followed by a controller and a prefab that use them.
 */
#include "tests/engine/animation/support/Hero.h"

#include <cstdlib>

#include "engine/base/Error.h"
#include "tests/engine/content/support/PackedContent.h"

namespace test {

void AddHero(PackedContent& content) {
    const TempFolder folder;
    // Needs `python3` on the path. The option -B keeps Python from writing bytecode caches beside
    // the sources.
    const std::string command =
        fmt::format("python3 -B '{}' '{}'", SourcePath("sample/art/humanoid.py"), folder.Path());
    // Anything but zero means that the shell or the script failed, so no files are read.
    if (std::system(command.c_str()) != 0) {
        throw engine::Error("This failed: {}", command);
    }
    for (const char* name : {"hero.glb", "hero_coat.glb", "hero_cape.glb", "hero_colours.png", "hero_areas.png"}) {
        content.Add(name, folder.Read(name));
    }
    content.Add("hero.controller", R"({"layers": [{"ikPass": true, "states": [
        {"name": "Idle", "clip": "hero.glb#hero^idle"},
        {"name": "Walk", "clip": "hero.glb#hero^walk"},
        {"name": "Run", "clip": "hero.glb#hero^run"},
        {"name": "Jump", "clip": "hero.glb#hero^jump"},
        {"name": "Attack", "clip": "hero.glb#hero^attack"}]}]})");
    content.Add("hero.prefab", R"({"template": "hero.glb",
        "components": {"Animator": {"runtimeAnimatorController": "hero.controller"}}})");
}

}  // namespace test
