-- The yard: the outdoor scene, the hero and the camera rig that follows him.
local Assets = require("Common.Assets")
local Log = require("Common.Log")
local Hero = require("Logic.Hero")
local CameraRig = require("Logic.CameraRig")
local Hud = require("Logic.Hud")
local Players = require("Logic.Players")
local Skills = require("Logic.Skills")
require("Logic.Network")

local World = {}

local SCENE = "Yard"

local refSet

--- Loads the yard beside the start scene, places the hero at its spawn point, and calls `done()`.
function World.enter(done)
    refSet = BraskEngine.RefSet.New()
    BraskEngine.ResourcesManager.LoadSceneAsync(SCENE, Engine.LoadSceneMode.Additive, refSet, function()
        Engine.SceneManager.SetActiveScene(Engine.SceneManager.GetSceneByName(SCENE))
        local spawn = Engine.GameObject.Find("Spawn").transform
        Assets.instantiate("Hero", nil, function(object)
            object.transform.position = spawn.position
            object.transform.rotation = spawn.rotation
            World.hero = Hero.new(object)
            World.camera = CameraRig.new(object.transform)
            World.hero.camera = World.camera
            World.hero.hud = Hud
            World.hero.skills = Skills.host(object)
            Hud.show()
            Players.start(object.transform)
            Log.info("The hero stands in the yard")
            if done then
                done()
            end
        end)
    end)
end

function World.leave()
    Network.disconnect()
    Hud.close()
    Players.stop()
    if World.hero then
        World.hero:destroy()
        World.camera:destroy()
        World.hero, World.camera = nil, nil
    end
    local scene = Engine.SceneManager.GetSceneByName(SCENE)
    if scene and scene.isLoaded then
        BraskEngine.ResourcesManager.UnloadSceneAsync(SCENE)
    end
    Assets.release("Hero")
end

return World
