-- The yard's sound as the hero hears it: the yard's music, which the scene's RuinMusic turns livelier on the ruins'
-- platform; ears at his head; his footfalls, from events on his walk and run clips; the echo of the ruins' ring
-- (the scene's RuinEcho) on what he does inside it; a click on each of the HUD's buttons; and a ping for each chat
-- line that arrives.
local Hud = require("Logic.Hud")

local AudioManager = GameAudio.AudioManager
local Components = GameAudio.Components

local YardSound = {}

YardSound.MUSIC = "Music_Yard"
YardSound.FOOTFALL = "Play_Footfall"
YardSound.PING = "Play_ChatPing"
-- Where a foot lands in the hero's walk and run, as shares of the clip: the right one at its start, the left half-way.
YardSound.LANDINGS = {0.02, 0.52}
local STEPPING = {["hero^walk"] = true, ["hero^run"] = true}
local PLAYER_LAYER = 8
local EARS_HEIGHT = 1.6

local steppingClips = {}
local added = {}
local overrides

local function child(parent, name, position)
    local object = Engine.GameObject.New(name)
    object:SetActive(false)
    object.layer = PLAYER_LAYER
    object.transform:SetParent(parent.transform, false)
    object.transform.localPosition = position
    added[#added + 1] = object
    return object
end

-- The walk and run that the hero's controller plays become copies of their own that carry his footfalls, so that
-- other characters' clips stay as they are.
local function giveFootfalls(animator)
    local original = animator.runtimeAnimatorController
    local steps = Engine.AnimatorOverrideController.New(original)
    for _, clip in ipairs(original.animationClips) do
        if STEPPING[clip.name] and not steppingClips[clip.name] then
            local copy = Engine.Object.Instantiate(clip)
            for _, share in ipairs(YardSound.LANDINGS) do
                local event = Engine.AnimationEvent.New()
                event.time = share * clip.length
                event.functionName = "PlaySound"
                event.stringParameter = YardSound.FOOTFALL
                copy:AddEvent(event)
            end
            steps:SetClip(clip.name, copy)
            steppingClips[clip.name] = copy
        elseif not STEPPING[clip.name] then
            -- Every other slot holds its own clip: the skills find their clips loaded, as on his own controller.
            steps:SetClip(clip.name, clip)
        end
    end
    animator.runtimeAnimatorController = steps
    overrides = steps
end

-- His sound: the clips' events post on it, and the ruins' echo reaches it, as an emitter that minds its surroundings.
local function giveVoice(hero)
    local sound = hero:AddComponent(Components.AnimationSound)
    sound.IsEnvironmentAware = true
    sound.EnvironmentSource = GameAudio.EnvironmentSource.Global
    -- It registered as it woke, before it minded its surroundings.
    GameAudio.EmitterManager.UnregisterAudioObject(sound)
    GameAudio.EmitterManager.RegisterAudioObject(sound)
    YardSound.sound = sound
end

-- The listener at his head, and a body that the scene's sound volumes know as the player's.
local function giveEars(hero)
    local ears = child(hero, "Ears", Engine.Vector3.New(0, EARS_HEIGHT, 0))
    ears:AddComponent(Components.AudioListener3D).FollowCamera = false
    ears:SetActive(true)
    local presence = child(hero, "SoundPresence", Engine.Vector3.New(0, 0.9, 0))
    presence:AddComponent(Engine.BoxCollider).size = Engine.Vector3.New(0.5, 1.8, 0.5)
    presence:AddComponent(Engine.Rigidbody).isKinematic = true
    presence:AddComponent(Components.AudioTag).Tags = Components.AudioTags.Player
    presence:SetActive(true)
end

local function giveClicks(panel)
    local sound = Engine.GameObject.Find("Sound")
    local prototype = sound and sound.transform:Find("HudClick")
    if not prototype then
        require("Common.Log").error("The yard has no HUD click")
        return
    end
    local clicks = prototype.gameObject:GetComponent(Components.ButtonSound).ClickEvents
    for _, button in ipairs(panel:GetComponentsInChildren(Engine.Button, true)) do
        button.gameObject:AddComponent(Components.ButtonSound).ClickEvents = clicks
    end
end

local function ping()
    AudioManager.PlaySound(YardSound.PING)
end

--- Starts the yard's sound for the hero, an object with his animator, and the HUD's panel.
function YardSound.start(hero, panel)
    giveVoice(hero)
    giveFootfalls(hero:GetComponent(Engine.Animator))
    giveEars(hero)
    giveClicks(panel)
    Hud.onLine = ping
    AudioManager.PlayMusic(YardSound.MUSIC)
end

function YardSound.stop()
    Hud.onLine = nil
    AudioManager.StopMusic()
    for _, object in ipairs(added) do
        if Engine.IsAlive(object) then
            Engine.Object.Destroy(object)
        end
    end
    for name, clip in pairs(steppingClips) do
        Engine.Object.Destroy(clip)
        steppingClips[name] = nil
    end
    if overrides and Engine.IsAlive(overrides) then
        Engine.Object.Destroy(overrides)
    end
    overrides = nil
    added, YardSound.sound = {}, nil
end

return YardSound
