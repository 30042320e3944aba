-- A new player logs in through the SDK, picks the local server from the list, and enters it.

local function find(path)
    local object = Engine.GameObject.Find(path)
    return object
end

local function tap(path)
    local object = Scenario.WaitUntil(function() return find(path) end, 10)
    local position = object.transform.position
    Scenario.Tap(position.x, position.y)
    Scenario.WaitFrames(2)
end

local function textOf(path)
    local object = find(path)
    return object and object:GetComponent(Engine.Text).text or ""
end

local login = "BraskManager/UIManager/ViewNode/PnlView/PanelLogin"
Scenario.WaitUntil(function() return find(login) end, 10)
Scenario.WaitFrames(5)
Scenario.Screenshot("login.png")

tap(login .. "/LogIn")
Scenario.WaitUntil(function() return find(login .. "/Servers/Content/ServerItem") end, 10)
assert(textOf(login .. "/Account"):find("Logged in as", 1, true), textOf(login .. "/Account"))
Scenario.WaitFrames(5)
Scenario.Screenshot("servers.png")

tap(login .. "/Enter")
Scenario.WaitUntil(function() return BraskClient.Net.NetworkManager.IsConnect end, 10)
