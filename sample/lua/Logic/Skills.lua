-- The hero's skills: the client's skill cache is filled from the table "skillPlayDataTable" when the scripts start, and
-- each character that casts gets a skill host whose events come here as (event id, data, skill guid).
require("Common.TableManager")
local Log = require("Common.Log")

local Skills = {}

Skills.STRIKE = 1001
Skills.CHARGE = 1002
Skills.SPARK = 1003
Skills.SPARK_EFFECT = "Art/Fx/Resources/Strike_fx.prefab"

local listeners = {}

--- Fills the skill cache; the client logs how much memory the parsed skills took.
function Skills.load()
    SkillsEditor.Framework.SkillPlayConfigLoader.New():Load()
end

--- Gives the character's object a skill host, and returns it.
function Skills.host(object)
    local host = object:GetComponent(SkillsEditor.SkillSystem)
    if not Engine.IsAlive(host) then
        host = object:AddComponent(SkillsEditor.SkillSystem)
        host.OnEvents = function(id, data, guid)
            for _, listener in ipairs(listeners) do
                listener(id, data, guid)
            end
        end
    end
    return host
end

--- `listener(id, data, guid)` hears every skill event of the hosts made here.
function Skills.listen(listener)
    listeners[#listeners + 1] = listener
end

function Skills.unlisten(listener)
    for i, known in ipairs(listeners) do
        if known == listener then
            table.remove(listeners, i)
            return
        end
    end
end

Skills.listen(function(id, _, guid)
    if id == SkillsEditor.SkillConstEvent.TIME_GROUP_NOT then
        Log.info("Skill " .. tostring(guid) .. " has no such action group")
    end
end)

return Skills
