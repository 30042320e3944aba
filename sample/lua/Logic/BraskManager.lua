-- The game's entry. The client runs this file once its Lua state is ready, then calls BraskManager.start, and later
-- the other functions of this table when the player returns to login, to the update screen, or quits.
require("Common.ClientLog")
local Log = require("Common.Log")
local DevKeys = require("Logic.DevKeys")
local Login = require("Logic.Login")
local Skills = require("Logic.Skills")
local World = require("Logic.World")
require("Logic.CutsceneManager")
require("Common.CommonModel")

BraskManager = {}

local function enterWorld(server)
    Log.info("Entering the world of " .. server.name)
    World.enter(Login.close, Login.fail)
end

function BraskManager.start()
    BraskManager.started = true
    Skills.load()
    DevKeys.openConsole()
    Log.info("BraskManager.start: the scripts came from " .. require("Logic.Release").source)
    -- The version overlay's second line: the gate and the version that it publishes.
    BraskClient.GameManager.m_serverGate = Login.gate()
    BraskClient.GameManager.m_serverVersion = BraskClient.UpdateManager.Instance:GetRecentVer()
    -- The yard's art is not in the package: it comes in the background, and first when a load needs it.
    BraskEngine.DWPManager.SetBackgroudEnable(true)
    Login.show(enterWorld)
end

function BraskManager.logout()
    World.leave()
    Login.close()
    Login.show(enterWorld)
end

function BraskManager.returnToUpdate()
    World.leave()
    Login.close()
end

function BraskManager.ApplicationQuitNotify()
end
