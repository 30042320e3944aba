-- The skill editor's tools from a script, the authoring host: the editor state takes the sample's skills from the
-- skill table, finds them by Chinese name, id, reading and the reading's initials, keeps them as folder files and reads
-- them back, and previews a skill on the editor's caster, whose hit pushes its enemy back and plays its reaction. Then
-- the built-in test skill plays on the caster by keys.
local Assets = require("Common.Assets")
require("Common.TableManager")
local World = require("Logic.World")

local check = Scenario.Check
local Quaternion = Engine.Quaternion
local Framework = SkillsEditor.Framework
local control = Framework.DataControl.instance()

local CASTER_SKILL, FOE_SKILL = 2101, 2102

World.enter(require("Logic.Login").close)
Scenario.WaitUntil(function() return World.hero end, 30)
local hero = World.hero.transform
Scenario.WaitFrames(10)

-- The editor's caster and its enemy three metres ahead of the hero, two metres apart across his view, face to face.
local spawned = {}
local function spawn(name, side, yaw)
    Assets.instantiate(name, nil, function(object)
        object.transform.position = hero.position + hero.forward * 3 + hero.right * side
        object.transform.rotation = Quaternion.Euler(0, hero.eulerAngles.y + yaw, 0)
        spawned[name] = object
    end)
    Scenario.WaitUntil(function() return spawned[name] end, 10)
    return spawned[name]
end
local caster = spawn("EditorCaster", -1, 90)
local foe = spawn("EditorEnemy", 1, -90)
Scenario.WaitFrames(3)

-- The editor's skills, from the rows of the game's skill table.
control:DelAllSkill()
for _, row in ipairs(TableManager.callGetTable("skillPlayDataTable")) do
    if row[1] == CASTER_SKILL or row[1] == FOE_SKILL or row[1] == 1001 then
        Framework.FilesToConfig.newSkill({id = row[1], byteData = row[2]})
    end
end
check(#control.m_skillData == 3, "three skills in the editor, not " .. #control.m_skillData)

local function found(text)
    local ids = {}
    for _, skill in ipairs(control:SkillSearch(text)) do
        ids[#ids + 1] = skill.number
    end
    return table.concat(ids, ",")
end
check(found("旋风") == "2101", "by name: " .. found("旋风"))
check(found("210") == "2101,2102", "by id: " .. found("210"))
check(found("XuanFeng") == "2101", "by reading: " .. found("XuanFeng"))
check(found("xfz") == "2101", "by initials: " .. found("xfz"))
check(found("sj") == "2102", "by initials: " .. found("sj"))
check(found("") == "1001,2101,2102", "everything: " .. found(""))
check(Engine.CodePage936.FromUtf8("旋") == "\208\253", "the reading goes through the character's code")

-- The folder files, written and read back in id order.
control.m_tableSkillDir = Engine.Application.persistentDataPath .. "/SkillFiles"
check(Framework.ConfigToFiles.SaveSkills(), "the skills are saved")
local handle = assert(io.open(control.m_tableSkillDir .. "/2101/0002/timeGroup.d", "rb"))
handle:close()
Framework.FilesToConfig.LoadSkills()
check(found("") == "1001,2101,2102", "the files give the skills back: " .. found(""))
check(control:GetSkill(CASTER_SKILL):GetTimeGroup(2) ~= nil, "with their groups")

-- A planning row of the caster's skill: the update resets its derived columns; group 2 has no range to give.
control.m_listTable = {{
    {name = "resourceId", type = "int", value = CASTER_SKILL},
    {name = "editId", type = "int", value = 1},
    {name = "CastTime", type = "int", value = 7},
    {name = "ReleaseTime", type = "string", value = "[3]"},
    {name = "RangeData", type = "string", value = "old"},
}}
control:UpdateSkillsTable()
local planned = control.m_listTable[1]
check(planned[3].value == 0 and planned[4].value == "[]" and planned[5].value == "{}",
    "the derived columns are reset: " .. tostring(planned[3].value) .. " " .. tostring(planned[5].value))

-- A track of group 2 with a position plug-in, built from its JSON: the range comes from it, and goes with it.
local reader = Framework.JsonToConfig.instance()
local ranged = reader:GetTimeData(Framework.JsonToDictionary.instance():JsonToDic([[{
    "m_startFrame": ["0", "Int32"], "m_endFrame": ["10", "Int32"], "name": ["range", "String"],
    "color": ["0,0.7019608,0.5490196,1", "Color"],
    "m_eventFrame": {"type": "List`1", "dataType": "Int32", "Data": ["4"]},
    "pluginBase": [{"Name": "AttackPositionPlugin", "index": "range-1",
        "GetFields": {"m_id": ["1", "Int32"], "m_position": ["1,0,2", "Vector3"]}}]}]]), true)
local second = control:GetSkill(CASTER_SKILL):GetTimeGroup(2)
second:AddTimeData(ranged)
control:UpdateSkillsTable()
check(control.m_listTable[1][5].value:find('^{"1":"') and control.m_listTable[1][5].value:find("100|0|200", 1, true),
    "the range comes from group 2: " .. tostring(control.m_listTable[1][5].value))
second:DelTimeData(ranged)
control:UpdateSkillsTable()
check(control.m_listTable[1][5].value == "{}", "and goes with its track")

-- A bone of the upper body, to see the animation move.
local spine = caster.transform:Find("Bip001/Bip001 Pelvis/Bip001 Spine")
check(spine ~= nil, "the caster has a spine")
local function pose()
    local r = spine.localRotation
    return {r.x, r.y, r.z, r.w}
end
local function moved(from, to)
    local most = 0
    for i = 1, 4 do
        most = math.max(most, math.abs(from[i] - to[i]))
    end
    return most > 1e-3
end

-- The preview: groups 1 and 2 of the caster's skill; a hit pushes the enemy away from the caster.
control.m_targetObject = caster
control.m_foeObject = foe
local preview = Framework.SkillShowRuntimecs.New(CASTER_SKILL, FOE_SKILL)
preview.m_isRepe = true
preview.m_repelDirection = true
control.m_skillShowRuntimecs = preview
local groups, reaction = {}, nil
local startPose = pose()
local casterMoved = false
local foeStart = foe.transform.position
local direction = (foeStart - caster.transform.position).normalized
local pushed, shotBefore = nil, false
local foeAnimator = foe:GetComponent(Engine.Animator)
local foeAttacked = false
while control.m_skillShowRuntimecs do
    if not shotBefore and preview._currentGroup and preview._currentGroup.number == 2 then
        Scenario.Screenshot("preview-before-hit.png")
        shotBefore = true
    end
    preview:Update()
    local current = preview._currentGroup
    if current and groups[#groups] ~= current.number then
        groups[#groups + 1] = current.number
    end
    casterMoved = casterMoved or moved(startPose, pose())
    local reactions = preview._list
    if not reaction and #reactions > 0 then
        reaction = reactions[1]
        check(reaction._currentGroup and reaction._currentGroup.number == 99, "the enemy reacts with group 99")
    end
    foeAttacked = foeAttacked or (reaction ~= nil and foeAnimator:GetCurrentAnimatorStateInfo(0):IsName("Attack"))
    -- The push starts with the reaction's first step and is over 0.1 s later.
    local pushing = reaction and not reaction._frameFirst
    if pushing and not pushed and Engine.Time.realtimeSinceStartup - reaction._startTime >= 0.1 + 1e-4 then
        pushed = foe.transform.position - foeStart
        Scenario.Screenshot("preview-after-hit.png")
    end
    Scenario.WaitFrames(1)
end
check(table.concat(groups, ",") == "1,2", "the preview played groups " .. table.concat(groups, ","))
check(casterMoved, "the caster's bones moved")
check(pushed ~= nil, "the hit came")
local along = pushed.x * direction.x + pushed.y * direction.y + pushed.z * direction.z
check(math.abs(along - 0.6) < 1e-3, "the enemy was pushed 0.6 along the direction, not " .. along)
check((pushed - direction * along).magnitude < 1e-3, "and nowhere else")
check(foeAttacked, "the enemy's group 99 plays its state")

-- The test skill by keys: B plays, P freezes, S resumes, N goes back to standing; B twice plays once.
local function press(key)
    Scenario.Key(key, true)
    Scenario.WaitFrames(1)
    Scenario.Key(key, false)
    Scenario.WaitFrames(1)
end
local host = caster:AddComponent(SkillsEditor.SkillSystem)
local tester = caster:AddComponent(TempSkill)
Scenario.WaitFrames(2)
local animator = caster:GetComponent(Engine.Animator)
Scenario.WaitUntil(function() return animator:GetCurrentAnimatorStateInfo(0):IsName("Move") end, 5)
press("B")
press("B")
Scenario.WaitFrames(3)
check(host:PlayerCount() == 1, "B twice plays once, not " .. host:PlayerCount())
check(tester._isPlay, "the test play runs")
local before = pose()
Scenario.WaitFrames(4)
check(moved(before, pose()), "B moves the bones")
press("P")
local frozen = pose()
Scenario.WaitFrames(5)
check(not moved(frozen, pose()), "P freezes them")
press("S")
local resumed = pose()
Scenario.WaitFrames(4)
check(moved(resumed, pose()), "S lets them go on")
local guid = tester._guid
press("N")
check(not tester._isPlay, "N ends the test play")
Scenario.WaitUntil(function() return animator:GetCurrentAnimatorStateInfo(0):IsName("Move") end, 5)
press("B")
check(tester._isPlay and tester._guid ~= guid, "B plays anew after N")
