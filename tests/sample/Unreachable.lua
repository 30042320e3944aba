-- The SDK lists a server on which nothing listens: entering it says so on the login screen, and a second try does too.

local login = "BraskManager/UIManager/ViewNode/PnlView/PanelLogin"

-- Taps the middle of a control, whose canvas covers the screen.
local function tap(path)
    local object = Scenario.WaitUntil(function() return Engine.GameObject.Find(path) end, 10)
    local rect = object:GetComponent(Engine.RectTransform).rect
    local middle = object.transform:TransformPoint(Engine.Vector3.New(rect.x + rect.width / 2,
                                                                      rect.y + rect.height / 2, 0))
    Scenario.Tap(middle.x, middle.y)
    Scenario.WaitFrames(2)
end

local function status()
    return Engine.GameObject.Find(login .. "/Status"):GetComponent(Engine.Text).text
end

local refused = "Local cannot be reached. Cannot connect to 127.0.0.1 on port 1: Connection refused."
local failures = 0
local onConnectError = Network.onConnectError
Network.onConnectError = function(...)
    failures = failures + 1
    return onConnectError(...)
end

Scenario.WaitUntil(function() return Engine.GameObject.Find(login) end, 30)
tap(login .. "/LogIn")
Scenario.WaitUntil(function() return Engine.GameObject.Find(login .. "/Servers/Content/Item(Clone)") end, 10)
for attempt = 1, 2 do
    tap(login .. "/Enter")
    Scenario.WaitUntil(function() return failures == attempt and status() == refused end, 10)
    if attempt == 1 then
        Scenario.WaitFrames(5)
        Scenario.Screenshot("refused.png")
    end
end
assert(not BraskClient.Net.NetworkManager.IsConnect, "the client says that it is connected")
