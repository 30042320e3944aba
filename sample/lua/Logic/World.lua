-- The yard: the outdoor scene, the hero and the camera rig that follows him, and its marked places.
local Assets = require("Common.Assets")
local Log = require("Common.Log")
local Hero = require("Logic.Hero")
local CameraRig = require("Logic.CameraRig")
local Corner = require("Logic.Corner")
local CreateCharacter = require("Logic.CreateCharacter")
local DevKeys = require("Logic.DevKeys")
local Fight = require("Logic.Fight")
local Hud = require("Logic.Hud")
local Lanterns = require("Logic.Lanterns")
local Places = require("Logic.Places")
local Players = require("Logic.Players")
local Skills = require("Logic.Skills")
local YardDay = require("Logic.YardDay")
local YardSound = require("Logic.YardSound")
require("Logic.Network")

local World = {}

local SCENE = "Yard"

-- The bones that stay objects when a character's hierarchy is stripped: the hand that holds the drawn sword. What
-- hangs under a kept bone is kept too, so the list names bones near the ends of the limbs.
local KEEP_BONES = {"Bip001 R Hand"}

local refSet

-- What the login screen tells a player whose yard did not load. A damaged file has been deleted by then, and is on
-- its way again.
local NOT_LOADED = "The yard could not be loaded, and is fetched again. Enter to try once more."

local function placeHero(object, spawn, done)
    PerfTuner.OptimizeTransformKeepNames = KEEP_BONES
    object.transform.position = spawn.position
    object.transform.rotation = spawn.rotation
    World.hero = Hero.new(object)
    World.camera = CameraRig.new(object.transform)
    World.hero.camera = World.camera
    World.hero.hud = Hud
    World.hero.skills = Skills.host(object)
    Hud.show(function(panel)
        Fight.start(object, panel)
        YardSound.start(object, panel)
    end)
    Players.start(object.transform)
    Lanterns.start(spawn.position + Engine.Vector3.New(-6, 0, 8))
    YardDay.start(object)
    Places.start(World.hero, spawn.position)
    DevKeys.start(object)
    Corner.start(World.hero)
    Log.info("The hero stands in the yard")
    if done then
        done()
    end
end

-- Leaves what has been entered so far, and hands the player's message to `failed`.
local function fail(what, failed)
    Log.error(what)
    World.leave()
    if failed then
        failed(NOT_LOADED)
    end
end

--- Loads the yard beside the start scene, places the hero at its spawn point, and calls `done()`. When the yard or
--- the hero cannot be loaded, it leaves the yard again and calls `failed(text)` with what to tell the player.
function World.enter(done, failed)
    refSet = BraskEngine.RefSet.New()
    BraskEngine.ResourcesManager.LoadSceneAsync(SCENE, Engine.LoadSceneMode.Additive, refSet, function()
        local scene = Engine.SceneManager.GetSceneByName(SCENE)
        local spawn = scene and scene.isLoaded and Engine.GameObject.Find("Spawn")
        if not spawn then
            fail("The scene " .. SCENE .. " did not load", failed)
            return
        end
        Engine.SceneManager.SetActiveScene(scene)
        Assets.instantiate("Hero", nil, function(object)
            CreateCharacter.dress(object, function() placeHero(object, spawn.transform, done) end)
        end, function()
            fail("The hero did not load", failed)
        end)
    end)
end

function World.leave()
    Network.disconnect()
    Places.stop()
    DevKeys.stop()
    YardSound.stop()
    Corner.stop()
    Fight.stop()
    Hud.close()
    Players.stop()
    Lanterns.stop()
    YardDay.stop()
    if World.hero then
        CreateCharacter.undress()
        World.hero:destroy()
        World.camera:destroy()
        World.hero, World.camera = nil, nil
    end
    -- What the yard's renderers copied for themselves, such as the materials of the faces that the others wore, is
    -- only freed by a sweep of what nothing uses any more, once the yard's objects are gone.
    local scene = Engine.SceneManager.GetSceneByName(SCENE)
    local unloading = scene and scene.isLoaded
    if unloading then
        BraskEngine.ResourcesManager.UnloadSceneAsync(SCENE, BraskClient.BKUtil.ClearMemory)
    end
    Assets.release("Hero")
    if not unloading then
        BraskClient.BKUtil.ClearMemory()
    end
end

return World
