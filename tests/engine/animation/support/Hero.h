#pragma once

namespace test {

class PackedContent;

/// Generates the sample's hero and adds his files: hero.glb, hero_coat.glb, hero_cape.glb, hero_colours.png and
/// hero_areas.png. With them comes hero.controller, whose states Idle, Walk, Run, Jump and Attack have an IK pass and
/// no transitions, and hero.prefab, which runs it.
void AddHero(PackedContent& content);

}  // namespace test
