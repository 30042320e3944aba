-- The game's entry. The client runs this file once its Lua state is ready, then calls BraskManager.start, and later
-- the other functions of this table when the player returns to login, to the update screen, or quits.
BraskManager = {}

function BraskManager.start()
    BraskManager.started = true
    Debugger.LogForce("BraskManager.start: the scripts came from " .. require("Logic.Release").source)
end

function BraskManager.logout()
end

function BraskManager.returnToUpdate()
end

function BraskManager.ApplicationQuitNotify()
end
