-- A fight in the yard: the HUD's three skill buttons cast the hero's skills at the training enemy that the server
-- spawns. The shot's bullet hits him where it meets his body, the quake hits him where its ring lands if he stands
-- within it and shakes the camera, and the dash hits him if it ends within reach. Each hit flashes him, shows its
-- number over him and counts in the combo.
local Assets = require("Common.Assets")
local Log = require("Common.Log")
local Ui = require("Common.Ui")
local BattleNumbers = require("Logic.BattleNumbers")
local Skills = require("Logic.Skills")
require("Logic.Network")

local Fight = {}

-- The server's "ID NAME X Z YAW" of the training enemy, sent to each player who joins.
Fight.ENEMY = 2102
-- A slam that marks its ring on the ground, lands on frame 24 (an attack event) and shakes the camera.
Fight.QUAKE = 1501

local Vector3, Quaternion = Engine.Vector3, Engine.Quaternion
local Event = SkillsEditor.SkillConstEvent
local Key = SkillsEditor.ServerDataKey

local CHEST = Vector3.New(0, 1.3, 0)
local MUZZLE = 0.6          -- Metres ahead of the hero's chest where a bullet leaves.
local QUAKE_RADIUS = 2.5    -- The ring's radius, as the skill draws it.
local DASH_REACH = 2.0      -- How near the end of a dash the enemy must stand.
local DAMAGE = {shot = 120, quake = 260, dash = 180}
local HIT_EVENT = 800       -- A bullet met a character: its uid, the point, the normal and the body part.

local hero, host, panel
local enemy, enemyUid, enemyReport, enemyLoading
local casts = {}  -- What each of the hero's plays in flight is, by its guid.
local numbersShown, numbersLoading = false, false
local queued = {}  -- Hits that came while the numbers were loading.

--- How many times the enemy has been hit.
Fight.hits = 0

local function groundAt(x, z)
    local found, hit = Engine.Physics.Raycast(Vector3.New(x, 20, z), Vector3.New(0, -1, 0), nil, 40)
    return found and hit.point.y or 0
end

local function flat(from, to)
    return Vector3.New(to.x - from.x, 0, to.z - from.z)
end

local function showHit(at, value)
    Fight.hits = Fight.hits + 1
    BattleNumbers.hit(at, value)
    Skills.host(enemy):Play(Skills.FLASH, 1)
end

local function hit(at, kind)
    if not Engine.IsAlive(enemy) then
        return
    end
    local value = DAMAGE[kind]
    if numbersShown then
        showHit(at, value)
        return
    end
    queued[#queued + 1] = {at = at, value = value}
    if not numbersLoading then
        numbersLoading = true
        BattleNumbers.show(function()
            numbersShown = true
            for _, each in ipairs(queued) do
                showHit(each.at, each.value)
            end
            queued = {}
        end)
    end
end

local function within(distance)
    return Engine.IsAlive(enemy) and Engine.IsAlive(hero)
        and flat(hero.transform.position, enemy.transform.position).magnitude <= distance
end

local function heard(id, data, guid)
    local kind = casts[guid]
    if not kind then
        return
    end
    if id == HIT_EVENT and kind == "shot" and tostring(data[1]) == enemyUid then
        hit(enemy.transform.position, "shot")
    elseif id == Event.ATTACK_EVENT and kind == "quake" and within(QUAKE_RADIUS) then
        hit(enemy.transform.position, "quake")
    elseif id == 100 then
        if kind == "dash" and within(DASH_REACH) then
            hit(enemy.transform.position, "dash")
        end
        casts[guid] = nil
    end
end

-- Turns the hero to face the enemy, if there is one.
local function face()
    if Engine.IsAlive(enemy) then
        local way = flat(hero.transform.position, enemy.transform.position)
        if way.magnitude > 1e-3 then
            hero.transform.rotation = Quaternion.LookRotation(way)
        end
    end
end

local function cast(kind)
    if not Engine.IsAlive(hero) then
        return
    end
    face()
    local guid
    if kind == "shot" then
        local muzzle = hero.transform.position + CHEST + hero.transform.forward * MUZZLE
        local aim = Engine.IsAlive(enemy) and enemy.transform.position + CHEST
            or muzzle + hero.transform.forward
        guid = host:Play(Skills.SHOT, 1)
        host:SetServerData(guid, Key.BULLET_ORIGIN, muzzle)
        host:SetServerData(guid, Key.BULLET_DIRECTION, aim - muzzle)
    elseif kind == "quake" then
        guid = host:Play(Fight.QUAKE, 1)
    else
        guid = host:Play(Skills.VOLLEY, Skills.VOLLEY_GROUPS.dash)
    end
    casts[guid] = kind
end

local function spawnEnemy()
    if enemyLoading or Engine.IsAlive(enemy) or not enemyReport or not hero then
        return
    end
    enemyLoading = true
    local report = enemyReport
    Assets.instantiate("TargetDummy", nil, function(object)
        enemyLoading = false
        if not hero then
            Engine.Object.Destroy(object)
            return
        end
        object.name = report.name
        object.transform.position = Vector3.New(report.x, groundAt(report.x, report.z), report.z)
        object.transform.rotation = Quaternion.Euler(0, report.yaw, 0)
        enemy = object
        enemyUid = tostring(object:GetComponent(Character).Uid)
        Log.info("The training enemy stands in the yard")
    end, function()
        enemyLoading = false
        Log.error("The training enemy did not load")
    end)
end

-- "ID NAME X Z YAW", and the name may hold blanks.
local function enemyCame(body)
    local words = {}
    for word in tostring(body):gmatch("%S+") do
        words[#words + 1] = word
    end
    local count = #words
    local x, z, yaw = tonumber(words[count - 2]), tonumber(words[count - 1]), tonumber(words[count])
    if count < 5 or not x or not z or not yaw then
        Log.error("The server's training enemy makes no sense: " .. tostring(body))
        return
    end
    enemyReport = {name = table.concat(words, " ", 2, count - 3), x = x, z = z, yaw = yaw}
    spawnEnemy()
end
Network.listen(Fight.ENEMY, enemyCame)

--- Gives the hero's object and the HUD's panel their fight: the buttons cast, and the enemy stands once the server
--- has named him.
function Fight.start(heroObject, hudPanel)
    hero, panel = heroObject, hudPanel
    host = Skills.host(hero)
    Skills.listen(heard)
    Ui.onClick(panel, "Skills/Shot", function() cast("shot") end)
    Ui.onClick(panel, "Skills/Quake", function() cast("quake") end)
    Ui.onClick(panel, "Skills/Dash", function() cast("dash") end)
    spawnEnemy()
end

--- The training enemy's object, once he stands.
function Fight.enemy()
    return enemy
end

function Fight.stop()
    Skills.unlisten(heard)
    if Engine.IsAlive(enemy) then
        Engine.Object.Destroy(enemy)
    end
    if numbersLoading then
        BattleNumbers.close()
    end
    hero, host, panel, enemy, enemyUid, casts, queued = nil, nil, nil, nil, nil, {}, {}
    numbersShown, numbersLoading, enemyLoading = false, false, false
    Fight.hits = 0
    Assets.release("TargetDummy")
end

return Fight
