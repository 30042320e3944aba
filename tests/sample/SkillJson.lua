-- The skill editor's JSON in the real client, with this script as the authoring host: a skill of the sample's table
-- becomes an editable skill of the editor state, its JSON is edited as text, saved as "temp.json" in the persistent
-- folder and read back into the editor state, and the edited skill, written in the binary form again, plays on the
-- editor's caster: its wind-up now lasts 45 frames instead of 20, and the caster's arm swings.
require("Common.TableManager")
local Assets = require("Common.Assets")
local World = require("Logic.World")
local mime = require("mime")

local check = Scenario.Check
local Framework = SkillsEditor.Framework
local control = Framework.DataControl.instance()
local WHIRL = 2101
local EDITED = 2190
local HAND = "Bip001/Bip001 Pelvis/Bip001 Spine/Bip001 Spine1/Bip001 R Clavicle/Bip001 R UpperArm/Bip001 R Forearm/"
    .. "Bip001 R Hand"

World.enter(require("Logic.Login").close)
Scenario.WaitUntil(function() return World.hero end, 30)
local hero = World.hero.transform

local spawned = {}
local function spawn(name, ahead, side)
    Assets.instantiate(name, nil, function(object)
        object.transform.position = hero.position + hero.forward * ahead + hero.right * side
        object.transform.rotation = Engine.Quaternion.Euler(0, hero.eulerAngles.y + 180, 0)
        spawned[name] = object
    end)
    Scenario.WaitUntil(function() return spawned[name] end, 10)
    return spawned[name]
end
local caster = spawn("EditorCaster", 4, -1)
local enemy = spawn("EditorEnemy", 4, 1)
control.m_targetObject = caster
control.m_foeObject = enemy
check(control:isTarget(enemy) == "scene_foe", "the enemy is not the preview's foe")
check((control:GetTargetPositon("actionTarget") - caster.transform.position).magnitude < 1e-4,
    "the caster's position is not the preview target's")

-- The skill from its table row into the editor state.
local base64
for _, row in ipairs(TableManager.callGetTable("skillPlayDataTable")) do
    if row[1] == WHIRL then
        base64 = row[2]
    end
end
check(base64, "the skill table has no skill " .. WHIRL)
control:DelAllSkill()
local skill = control:NewSkill()
skill:NewSkillUpdateTableField({id = WHIRL, name = "", data = "", byteData = base64})
check(skill.number == WHIRL and skill.name == "旋风斩", "the row filled the skill as " .. skill.number)

-- The JSON, edited as an authoring tool edits text: a new id and name, and a longer wind-up.
local writer = Framework.ConfigToJson.instance()
local json = writer:GetSkillJson(WHIRL)
check(json == writer:GetSkillJson(skill), "the skill's JSON depends on how it is asked for")
local function replace(text, from, to)
    local at = text:find(from, 1, true)
    check(at, "the JSON lacks " .. from)
    return text:sub(1, at - 1) .. to .. text:sub(at + #from)
end
json = replace(json, '"number":["2101","Int32"]', '"number":["2190","Int32"]')
json = replace(json, '"name":["旋风斩","String"]', '"name":["旋风斩·改","String"]')
json = replace(json, '"m_frameCount":["20","Int32"]', '"m_frameCount":["45","Int32"]')
json = replace(json, '"m_endFrame":["20","Int32"]', '"m_endFrame":["40","Int32"]')

local reader = Framework.JsonToConfig.instance()
control:DelAllSkill()
reader:GetSkillDataJson(control:NewSkill(), json)
local edited = control:GetSkill(EDITED)
check(edited and edited.name == "旋风斩·改", "the edited JSON did not come back as a skill")
check(edited:GetTimeGroup(1).m_frameCount == 45, "the wind-up has " .. edited:GetTimeGroup(1).m_frameCount .. " frames")
check(#edited.m_timeGroupList == 2, "the skill has " .. #edited.m_timeGroupList .. " groups")

local tree = writer:Skill(edited)
check(tree.number[1] == "2190" and tree.number[2] == "Int32", "the skill's map holds its number otherwise")
check(tree.timeGroupLine[1].m_frameCount[1] == "45", "the map's first group has another length")
-- The reader's and writer's single steps, as a tool takes them one level at a time.
local dictionary = Framework.JsonToDictionary.instance()
check(dictionary:JsonDataToDic(json).number[1] == "2190", "the document's map holds another number")
check(#dictionary:JsonDataToListStr('["a","b","c"]') == 3, "three texts are no list of three")
check(reader:GetXmlToValue({"3", "Int32"}) == 3, "a pair does not convert by its type name")
local resources, urls = Framework.DicToResourceList.instance(), {}
resources:Field({"Fx/fire.prefab", "GameObject"}, urls)
resources:FieldList({type = "List`1", dataType = "AudioClip", Data = {"Audio/a.wav", "Audio/b.wav", "Audio/c.wav"}},
    urls)
check(table.concat(urls, ",") == "Fx/fire.prefab,Audio/a.wav,Audio/b.wav,Audio/c.wav",
    "the urls: " .. table.concat(urls, ","))
local plugin = edited:GetTimeGroup(1).m_timeLineList[1].m_pluginList[1]
local fields = writer:AddFieldToDic(plugin)
local name = fields.m_plauginName[1]
check(name == plugin.m_plauginName, "the plug-in's fields give its name as " .. tostring(name))
fields.m_plauginName = {"renamed", "String"}
reader:SetObjectValue(plugin, fields, true)
check(plugin.m_plauginName == "renamed", "the fields were not set")
fields.m_plauginName = {name, "String"}
reader:SetObjectValue(plugin, fields, true)
check(Framework.EditorAttributes.Get("PluginBase", "m_isAutoSendMessage", "NoSaveAttribute") ~= nil,
    "the plug-in base's message switch is saved")
check(Framework.EditorAttributes.Get("PluginBase", "m_plauginName", "NoSaveAttribute") == nil,
    "the plug-in's name is not saved")

-- The single-value texts of an authoring host's own files.
local save, load = Framework.ConfigFileSave.instance(), Framework.ConfigFileLoad.instance()
check(save:ObjectToString("Single", 0.5) == "0.5", "a float's text is " .. tostring(save:ObjectToString("Single", 0.5)))
check(save:ObjectToString("Material", nil) == "-[NULL]-", "an absent material is not written as absent")
check(load:GetValue("Int32", "-[NULL]-") == nil, "an absent integer reads as a value")
check(load:GetValue("Vector3", "1,2,3").z == 3, "a vector's text reads otherwise")

-- Saved, and read back into the editor state from the file.
writer:Save()
local path = Engine.Application.persistentDataPath .. "/temp.json"
local file = io.open(path, "rb")
check(file, "no temp.json was written")
local saved = require("cjson").decode(file:read("*a"))
file:close()
check(#saved.Data == 1 and saved.Data[1].number[1] == "2190", "temp.json holds other skills")
check(saved.UpdateTime:match("^%d%d/%d%d/%d%d%d%d %d%d:%d%d:%d%d$"), "the time of writing reads " .. saved.UpdateTime)
control.m_selectSkillData = edited
control.m_tableFile = path
reader:EditorLoad()
check(control.m_selectSkillData == nil, "loading kept the selection")
check(#control.m_skillData == 1, "the editor state holds " .. #control.m_skillData .. " skills")
local loaded = control:GetSkill(EDITED)
check(loaded:GetTimeGroup(1).m_timeLineList[1].m_endFrame == 40, "the loaded track ends elsewhere")
check(writer:GetSkillJson(loaded) == json, "the file read back differs from the JSON saved")

-- The edited skill in its binary form plays on the caster for its new length.
local host = caster:AddComponent(SkillsEditor.SkillSystem)
local times = {}
host.OnEvents = function(id)
    times[id] = times[id] or Engine.Time.time
end
local hand = caster.transform:Find(HAND)
check(hand, "the caster has no right hand")
local rest = caster.transform:InverseTransformPoint(hand.position)
Scenario.Screenshot("skilljson-before.png")
local bytes = Framework.ConfigToByte.instance():Skill(loaded)
host:Play(mime.b64(bytes), 1)
Scenario.WaitUntil(function() return times[101] end, 5)
Scenario.WaitSeconds(0.6)
local swing = (caster.transform:InverseTransformPoint(hand.position) - rest).magnitude
Scenario.Screenshot("skilljson-swing.png")
check(swing > 0.05, "the caster's hand moved " .. swing .. " during the wind-up")
Scenario.WaitUntil(function() return times[100] end, 5)
local seconds = times[100] - times[101]
check(seconds > 1.3 and seconds < 1.7, "the edited wind-up lasted " .. seconds .. " s")
control:DelAllSkill()
