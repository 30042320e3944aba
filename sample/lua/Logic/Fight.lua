-- A fight in the yard: the HUD's three skill buttons cast the hero's skills at the training enemy that the server
-- spawns. The shot's bullet hits him where it meets his body, the quake hits him where its ring lands if he stands
-- within it, shakes the camera and breaks the crate beside him, and the dash hits him if it ends within reach, leaving
-- after-images on the way. Each hit flashes him, shows its number over him and counts in the combo; once his health
-- is gone he dissolves into the ground, and stands again a little later with a new crate. The server's sparring
-- partner casts his own skills at him too, which flash him but are no part of the hero's training, and which sound at
-- the partner's place. While the hero is in the town, nothing that is cast in the yard is played.
local Assets = require("Common.Assets")
local Log = require("Common.Log")
local Ui = require("Common.Ui")
local BattleNumbers = require("Logic.BattleNumbers")
local Places = require("Logic.Places")
local Players = require("Logic.Players")
local Skills = require("Logic.Skills")
require("Logic.Network")

local Fight = {}

-- The server's "ID NAME X Z YAW" of the training enemy, sent to each player who joins.
Fight.ENEMY = 2102
-- The server's "CASTER SKILL GROUP TARGET": another player casts a skill, at the training enemy when TARGET is his id.
Fight.CAST = 2103
-- A slam that marks its ring on the ground, lands on frame 24 (an attack event) and shakes the camera (group 1); group
-- 2 is the same seen from afar, which shakes nothing.
Fight.QUAKE = 1501
Fight.QUAKE_GROUPS = {own = 1, afar = 2}
-- What the enemy takes of the hero's hits before he falls.
Fight.HEALTH = 800

local Vector3, Quaternion = Engine.Vector3, Engine.Quaternion
local Event = SkillsEditor.SkillConstEvent
local Key = SkillsEditor.ServerDataKey

local CHEST = Vector3.New(0, 1.3, 0)
local MUZZLE = 0.6          -- Metres ahead of a caster's chest where a bullet leaves.
local QUAKE_RADIUS = 2.5    -- The ring's radius, as the skill draws it.
local DASH_REACH = 2.0      -- How near the end of a dash the enemy must stand.
local DAMAGE = {shot = 120, quake = 260, dash = 180}
local HIT_EVENT = 800       -- A bullet met a character: its uid, the point, the normal and the body part.
local OVER_EVENT = 100
local RESPAWN = 3           -- Seconds from his fall until he stands again.
local CRATE = "BreakableCrate"
local CRATE_PLACE = Vector3.New(-1.5, 0, 0)  -- Where the crate stands, in the enemy's own space: at his left.
local CRATE_HALF = 0.5      -- Half the crate's height, and how far its box reaches beyond its middle.
local CRACK_FORCE = 6
local KINDS = {[Skills.SHOT] = "shot", [Fight.QUAKE] = "quake", [Skills.VOLLEY] = "dash"}

local hero, host, panel, trail
local enemy, enemyUid, enemyReport, enemyLoading, health, dying
local crate, cracked
local visit = 0   -- Counts the fights, so that a load that ends after its fight has gone leaves nothing behind.
local respawnIn
local casts = {}  -- What each play in flight is, by its guid: its kind, its caster, and whether it is the hero's.
local numbersShown, numbersLoading = false, false
local queued = {}  -- Hits that came while the numbers were loading.

--- How many times the hero has hit the enemy, how many times others have, and how many times he has fallen.
Fight.hits = 0
Fight.othersHits = 0
Fight.falls = 0
--- How many of the others' casts have been played, and how many came while the hero was in the town and were not.
Fight.othersCasts = 0
Fight.othersAway = 0

local function groundAt(x, z)
    local found, hit = Engine.Physics.Raycast(Vector3.New(x, 20, z), Vector3.New(0, -1, 0), nil, 40)
    return found and hit.point.y or 0
end

local function flat(from, to)
    return Vector3.New(to.x - from.x, 0, to.z - from.z)
end

local function fall()
    dying = true
    Fight.falls = Fight.falls + 1
    Log.info("The training enemy falls")
    local guid = Skills.host(enemy):Play(Skills.DEATH, 1)
    casts[guid] = {kind = "death", caster = enemy}
end

local function showHit(at, value)
    if not Engine.IsAlive(enemy) or dying then
        return
    end
    Fight.hits = Fight.hits + 1
    BattleNumbers.hit(at, value)
    health = health - value
    if health <= 0 then
        fall()
    else
        Skills.host(enemy):Play(Skills.FLASH, 1)
    end
end

local function hit(at, kind)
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

local function within(caster, distance)
    return Engine.IsAlive(enemy) and Engine.IsAlive(caster) and not dying
        and flat(caster.transform.position, enemy.transform.position).magnitude <= distance
end

-- A hit of the hero's counts; another player's only flashes the enemy.
local function strike(cast)
    if cast.own then
        hit(enemy.transform.position, cast.kind)
    else
        Fight.othersHits = Fight.othersHits + 1
        Skills.host(enemy):Play(Skills.FLASH, 1)
    end
end

local function crack(caster)
    if cracked or not Engine.IsAlive(crate) or not Engine.IsAlive(caster) then
        return
    end
    local from = caster.transform.position
    if flat(from, crate.transform.position).magnitude > QUAKE_RADIUS + CRATE_HALF then
        return
    end
    cracked = true
    crate:GetComponent(DestructibleObjectController):Crack(from + Vector3.New(0, CRATE_HALF, 0), CRACK_FORCE)
    Log.info("The quake breaks the crate")
end

local function trailOn(on)
    if Engine.IsAlive(trail) then
        trail._OpenAfterImage = on
    end
end

local function gone()
    if Engine.IsAlive(enemy) then
        Engine.Object.Destroy(enemy)
    end
    enemy, enemyUid, dying = nil, nil, false
    respawnIn = RESPAWN
end

local function heard(id, data, guid)
    local cast = casts[guid]
    if not cast then
        return
    end
    if id == HIT_EVENT and cast.kind == "shot" and tostring(data[1]) == enemyUid and not dying then
        strike(cast)
    elseif id == Event.ATTACK_EVENT and cast.kind == "quake" then
        if within(cast.caster, QUAKE_RADIUS) then
            strike(cast)
        end
        if cast.own then
            crack(cast.caster)
        end
    elseif id == OVER_EVENT then
        casts[guid] = nil
        if cast.kind == "dash" then
            if cast.own then
                trailOn(false)
            end
            if within(cast.caster, DASH_REACH) then
                strike(cast)
            end
        elseif cast.kind == "death" then
            gone()
        end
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

-- Aims a shot from the caster's chest at the enemy's, or straight ahead without him.
local function aim(on, guid, caster)
    local muzzle = caster.transform.position + CHEST + caster.transform.forward * MUZZLE
    local target = Engine.IsAlive(enemy) and enemy.transform.position + CHEST or muzzle + caster.transform.forward
    on:SetServerData(guid, Key.BULLET_ORIGIN, muzzle)
    on:SetServerData(guid, Key.BULLET_DIRECTION, target - muzzle)
end

local function cast(kind)
    if not Engine.IsAlive(hero) then
        return
    end
    face()
    local guid
    if kind == "shot" then
        guid = host:Play(Skills.SHOT, 1)
        aim(host, guid, hero)
    elseif kind == "quake" then
        guid = host:Play(Fight.QUAKE, Fight.QUAKE_GROUPS.own)
    else
        guid = host:Play(Skills.VOLLEY, Skills.VOLLEY_GROUPS.dash)
        trailOn(true)
    end
    -- The hero's own skills sound in their local player's variants.
    host:SetServerData(guid, Key.FROM_MAIN_CHARACTER, 1)
    casts[guid] = {kind = kind, caster = hero, own = true}
end

local function placeCrate()
    if Engine.IsAlive(crate) then
        Engine.Object.Destroy(crate)
    end
    crate, cracked = nil, false
    local made, around = visit, enemy.transform:TransformPoint(CRATE_PLACE)
    Assets.instantiate(CRATE, nil, function(object)
        if made ~= visit then
            Engine.Object.Destroy(object)
            return
        end
        object.transform.position = Vector3.New(around.x, groundAt(around.x, around.z) + CRATE_HALF, around.z)
        crate = object
    end)
end

local function spawnEnemy()
    if enemyLoading or Engine.IsAlive(enemy) or not enemyReport or not hero then
        return
    end
    enemyLoading = true
    local report, made = enemyReport, visit
    Assets.instantiate("TargetDummy", nil, function(object)
        enemyLoading = false
        if made ~= visit then
            Engine.Object.Destroy(object)
            return
        end
        object.name = report.name
        object.transform.position = Vector3.New(report.x, groundAt(report.x, report.z), report.z)
        object.transform.rotation = Quaternion.Euler(0, report.yaw, 0)
        enemy, health, dying = object, Fight.HEALTH, false
        enemyUid = tostring(object:GetComponent(Character).Uid)
        placeCrate()
        Log.info("The training enemy stands in the yard")
    end, function()
        enemyLoading = false
        Log.error("The training enemy did not load")
    end)
end

function Fight.update(deltaTime)
    if respawnIn then
        respawnIn = respawnIn - deltaTime
        if respawnIn <= 0 then
            respawnIn = nil
            spawnEnemy()
        end
    end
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
    enemyReport = {id = words[1], name = table.concat(words, " ", 2, count - 3), x = x, z = z, yaw = yaw}
    spawnEnemy()
end
Network.listen(Fight.ENEMY, enemyCame)

-- Another player's skill, played on the copy that stands for him; one whose caster is not in sight yet is not seen,
-- and neither is one cast in the yard while the hero is in the town.
local function castCame(body)
    local caster, skill, group, target = tostring(body):match("^(%S+) (%d+) (%d+) (%S+)$")
    local kind = KINDS[tonumber(skill)]
    if not caster or not kind then
        Log.error("The server's cast makes no sense: " .. tostring(body))
        return
    end
    if not hero then
        return
    end
    if Places.inTown then
        Fight.othersAway = Fight.othersAway + 1
        return
    end
    local object = Players.object(caster)
    if not Engine.IsAlive(object) then
        return
    end
    Fight.othersCasts = Fight.othersCasts + 1
    local on = Skills.host(object)
    local guid = on:Play(tonumber(skill), tonumber(group))
    on:SetServerData(guid, Key.FROM_MAIN_CHARACTER, 0)
    if kind == "shot" then
        aim(on, guid, object)
    end
    -- A skill at someone else hits nothing of ours.
    if enemyReport and target == enemyReport.id then
        casts[guid] = {kind = kind, caster = object, own = false}
    end
end
Network.listen(Fight.CAST, castCame)

--- Gives the hero's object and the HUD's panel their fight: the buttons cast, and the enemy stands once the server
--- has named him.
function Fight.start(heroObject, hudPanel)
    visit = visit + 1
    hero, panel = heroObject, hudPanel
    host = Skills.host(hero)
    local body = hero.transform:Find("Body")
    trail = body and body:GetComponent(AfterImageEffects)
    Skills.listen(heard)
    UpdateBeat:Add(Fight.update)
    Ui.onClick(panel, "Skills/Shot", function() cast("shot") end)
    Ui.onClick(panel, "Skills/Quake", function() cast("quake") end)
    Ui.onClick(panel, "Skills/Dash", function() cast("dash") end)
    spawnEnemy()
end

--- The training enemy's object, once he stands and until he has fallen.
function Fight.enemy()
    return enemy
end

--- The crate beside him, once it stands, and whether it is broken.
function Fight.crate()
    return crate, cracked
end

function Fight.stop()
    visit = visit + 1
    Skills.unlisten(heard)
    UpdateBeat:Remove(Fight.update)
    trailOn(false)
    for _, object in ipairs({enemy, crate}) do
        if Engine.IsAlive(object) then
            Engine.Object.Destroy(object)
        end
    end
    if numbersLoading then
        BattleNumbers.close()
    end
    hero, host, panel, trail, enemy, enemyUid, crate, casts, queued = nil, nil, nil, nil, nil, nil, nil, {}, {}
    numbersShown, numbersLoading, enemyLoading, dying, cracked, respawnIn = false, false, false, false, false, nil
    Fight.hits, Fight.othersHits, Fight.falls, Fight.othersCasts, Fight.othersAway = 0, 0, 0, 0, 0
    Assets.release("TargetDummy")
    Assets.release(CRATE)
end

return Fight
