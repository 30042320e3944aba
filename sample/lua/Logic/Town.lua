-- The town: a streamed map beside the yard. Its chunks load around the hero, and its houses are made and dropped as
-- the camera passes.
-- luacheck: read globals SceneLoadManager ChunkManager
local Log = require("Common.Log")
local Townsfolk = require("Logic.Townsfolk")

local Town = {}

local SCENE = "Town"
Town.ENTRANCE = Engine.Vector3.New(0, 0, 300)

local refSet

--- Loads the town beside the yard, moves the hero to its entrance and hangs the region loader on him; then calls
--- `done()`.
function Town.enter(hero, done)
    refSet = BraskEngine.RefSet.New()
    BraskEngine.ResourcesManager.LoadSceneAsync(SCENE, Engine.LoadSceneMode.Additive, refSet, function()
        local streaming = Engine.GameObject.Find("TownStreaming")
        if not streaming then
            Log.error("The scene " .. SCENE .. " did not load")
            return
        end
        hero.transform.position = Town.ENTRANCE
        streaming.transform:SetParent(hero.transform, false)
        streaming.transform.localPosition = Engine.Vector3.New(0, 0, 0)
        SceneLoadManager.Instance:LoadSceneConfig(SCENE)
        Townsfolk.start()
        Log.info("The hero stands in the town")
        if done then
            done()
        end
    end)
end

--- Drops the town: the loader lets its chunks go, and the streamer its houses.
function Town.leave()
    Townsfolk.stop()
    local manager = ChunkManager.Instance
    if manager and Engine.IsAlive(manager) then
        Engine.Object.Destroy(manager.RegionLoader.gameObject)
    end
    local scene = Engine.SceneManager.GetSceneByName(SCENE)
    if scene and scene.isLoaded then
        BraskEngine.ResourcesManager.UnloadSceneAsync(SCENE)
    end
end

return Town
