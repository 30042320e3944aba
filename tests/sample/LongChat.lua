-- The game server of longchat.py answers a chat line with five lines of 64 MiB and one of 256 KiB: the client lives,
-- and the chat shows the lines, cut where they are laid out.
local login = "BraskManager/UIManager/ViewNode/PnlView/PanelLogin"

local function find(path)
    return Engine.GameObject.Find(path)
end

local function tap(path)
    local object = Scenario.WaitUntil(function() return find(path) end, 10)
    Scenario.Tap(Scenario.Centre(object))
    Scenario.WaitFrames(2)
end

Scenario.WaitUntil(function() return find(login) end, 30)
tap(login .. "/LogIn")
Scenario.WaitUntil(function() return find(login .. "/Servers/Content/Item(Clone)") end, 10)
tap(login .. "/Enter")
Scenario.WaitUntil(function() return BraskClient.Net.NetworkManager.IsConnect end, 10)
local hud = "BraskManager/UIManager/ViewNode/PnlView/PanelHud/Chat/Lines"
Scenario.WaitUntil(function() return find(hud) end, 30)
Network.send(2001, "flood me")
-- The chat keeps its last lines in one text, which holds only the beginning of the first flood line.
local chat = find(hud):GetComponent(Engine.Text)
Scenario.WaitUntil(function() return chat.text:find("Flood 0: Hello", 1, true) end, 60)
Scenario.WaitSeconds(5)
Scenario.Check(#chat.text <= 3 * 65536, "the chat holds " .. #chat.text .. " bytes")
Scenario.Check(chat.text:sub(1, 21) == "Flood 0: Hello 你好", "the chat begins with " .. chat.text:sub(1, 21))
Scenario.Check(chat.preferredWidth > 0, "the chat has no width")
Scenario.Screenshot("longchat.png")

-- The chat keeps a line up to 196608 bytes, never splitting a character: rows of a line and the length it keeps.
local Hud = require("Logic.Hud")
local most = 3 * 65536
for _, case in ipairs({
    {("a"):rep(most), most},
    {("a"):rep(most + 1), most},
    {("a"):rep(most - 1) .. "你", most - 1},
    {("a"):rep(most - 2) .. "你", most + 1 - 3},
    {("a"):rep(most - 3) .. "你", most},
    {("a"):rep(most - 2) .. "😀", most - 2},
}) do
    local kept = Hud.kept(case[1])
    Scenario.Check(#kept == case[2], ("a line of %d bytes keeps %d, not %d"):format(#case[1], case[2], #kept))
end
