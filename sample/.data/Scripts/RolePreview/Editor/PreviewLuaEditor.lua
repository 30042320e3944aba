-- luacheck: globals PreviewEditor
-- The role preview's editor side, run first in the preview's own Lua state: the settings that the main script reads.
PreviewEditor = {
    -- Skills listed for each role by its template's name; a text after ":" is the skill's variant.
    skills = {
        PreviewHero = {"Slash:1", "Spin", "Dash:far"},
    },
}
