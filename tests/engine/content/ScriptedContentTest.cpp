/*
 * Instantiates a packed prefab twice from Lua and checks that references inside the template lead
 * into each copy, while the assets it uses stay shared. The checks are asserts in the script, so
 * they also cover how the described fields, the label property and the Aim method appear to Lua.
 */
#include "tests/engine/content/ContentTest.h"
#include "tests/engine/script/support/LuaFixture.h"

namespace {

using ScriptedContent = ContentTest;

TEST_F(ScriptedContent, EachCopyOfATemplatePointsIntoItselfAndSharesItsAssets) {
    // The text, the table and the prefab are added to different places, so loading the tank has to
    // follow references across them.
    m_content.Add("Shared/Motto.txt", "hold fast", "texts.ab")
        .Add("Shared/Stats.asset", R"({"class": "Table", "text": "./Motto.txt"})", "shared.ab")
        .Add("Resources/Tank.prefab", R"({
            "components": {"Turret": {"partner": "@Top", "table": "Shared/Stats.asset", "shots": [
                {"damage": 3, "element": "Ice", "muzzle": "@Top/Muzzle", "path": [[0, 0, 1], [0, 0, 2]]}, {}]}},
            "children": [{"name": "Top", "components": {"Turret": {"partner": "@", "label": "top"}},
                          "children": [{"name": "Muzzle"}]}]})");
    m_content.Open();

    // Lua counts from 1, so shots[1] is the shot that Aim reaches with at(0). The second shot is
    // written as {} and keeps its defaults. After the first copy is aimed and its damage set to 9,
    // the second copy and the template must still read 0 and 3, which fails if copies share their
    // shots or muzzles.
    test::LuaSnippets().Run(R"lua(
        local template = Engine.Resources.Load("Tank", Sample.Turret)
        local first, second = Engine.Object.Instantiate(template), Engine.Object.Instantiate(template)
        for _, copy in ipairs({first, second}) do
            assert(copy.name == "Tank(Clone)")
            assert(copy.partner.transform == copy.transform:Find("Top"))
            assert(copy.partner.partner == copy and copy.partner.label == "top")
            assert(copy.shots[1].muzzle == copy.transform:Find("Top/Muzzle"))
            assert(copy.shots[1].element == Sample.Element.Ice and copy.shots[1].path[2].z == 2)
            assert(#copy.shots == 2 and copy.shots[2].damage == 7 and copy.shots[2].muzzle == nil)
            assert(copy.table == template.table and copy.table.text.text == "hold fast")
        end

        first:Aim(Engine.Vector3.New(5, 0, 0))
        first.shots[1].damage = 9

        assert(first.transform:Find("Top/Muzzle").position.x == 5 and first.shots[1].damage == 9)
        for _, untouched in ipairs({second, template}) do
            assert(untouched.shots[1].muzzle.position.x == 0 and untouched.shots[1].damage == 3)
        end
    )lua");
}

}  // namespace
