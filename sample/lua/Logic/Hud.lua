-- What stays on screen in play: the signal, the network and its ping, the battery, where the hero is and for how long,
-- the chat line, the settings button and the hero's skill buttons. The panel's UIShowSignal and UIShowBattery keep the
-- network, the ping and the battery up to date.
local Assets = require("Common.Assets")
local Ui = require("Common.Ui")
local BattleNumbers = require("Logic.BattleNumbers")
local DevKeys = require("Logic.DevKeys")
local Settings = require("Logic.Settings")
require("Logic.Network")

local Hud = {}

--- `Hud.onLine(body)`, when set, hears each chat line as it arrives.
Hud.onLine = nil
-- The sample's own opcodes, which brask-serve's yard answers.
Hud.SAY, Hud.HEARD = 2001, 2002
local LINES = 6
-- The chat's text is laid out up to its first 65536 UTF-16 units, and no unit takes more than three bytes of UTF-8, so
-- a longer line from a peer is kept only up to there: the chat shows the same, and holds no line of many megabytes.
local MOST_LINE_BYTES = 3 * 65536
local PING_EVERY = 0.5
-- The signal icons lie in one sprite atlas; below each ping in milliseconds, the icon that shows it.
local ICONS = "HudIcons"
local SIGNALS = {{100, "signal_good"}, {250, "signal_fair"}, {math.huge, "signal_poor"}}

local panel
local place = "yard"  -- Where the hero is, as the clock names it.
local lines = {}
local sincePing = 0

local function showLines()
    Ui.setText(panel, "Chat/Lines", table.concat(lines, "\n"))
end

--- A line as the chat keeps it: whole, or cut before the character that would pass `MOST_LINE_BYTES`.
function Hud.kept(line)
    if #line <= MOST_LINE_BYTES then
        return line
    end
    local cut = MOST_LINE_BYTES + 1
    -- Bytes 0x80 to 0xBF continue a character.
    while cut > 1 and line:byte(cut) >= 0x80 and line:byte(cut) < 0xC0 do
        cut = cut - 1
    end
    return line:sub(1, cut - 1)
end

local function heard(body)
    lines[#lines + 1] = Hud.kept(tostring(body))
    if #lines > LINES then
        table.remove(lines, 1)
    end
    if panel then
        showLines()
    end
    if Hud.onLine then
        Hud.onLine(body)
    end
end

local function say()
    local input = Ui.find(panel, "Chat/Input"):GetComponent(Engine.InputField)
    local text = input.text
    if text ~= "" then
        Network.send(Hud.SAY, text)
        input.text = ""
    end
end

--- The name of the signal icon for a ping, or for a connection that is lost.
function Hud.signalFor(ping, connected)
    for _, signal in ipairs(SIGNALS) do
        if connected and ping < signal[1] then
            return signal[2]
        end
    end
    return SIGNALS[#SIGNALS][2]
end

function Hud.update(deltaTime)
    sincePing = sincePing + deltaTime
    if sincePing >= PING_EVERY and panel then
        sincePing = 0
        Ui.setText(panel, "Status", Network.status or "")
        -- SetImage loads the atlas once, and shows the icon once its sprite is there.
        local signal = Ui.find(panel, "Signal"):GetComponent(Engine.Image)
        BraskClient.BKUtil.SetImage(ICONS, Hud.signalFor(Network.ping(), Network.status == nil), signal)
    end
end

--- Shows the panel, and calls `done(panel)` once it is there.
function Hud.show(done)
    Network.listen(Hud.HEARD, heard)
    Assets.instantiate("PanelHud", Ui.layer(), function(object)
        panel = object
        Hud.setPlace(place)
        Ui.onClick(panel, "Settings", Settings.show)
        Ui.onClick(panel, "Chat/Send", say)
        Ui.find(panel, "Chat/Input"):GetComponent(Engine.InputField).onEndEdit:Add(say)
        showLines()
        UpdateBeat:Add(Hud.update)
        if done then
            done(panel)
        end
    end)
end

--- Names where the hero now is on the clock, "In the yard 00:00" or "In the town 00:00", which counts up from there.
function Hud.setPlace(name)
    place = name
    if not panel then
        return
    end
    -- The clock counts up, without end, in minutes and seconds; the scene's TimerManager advances it.
    local clock = Ui.find(panel, "Clock")
    clock:GetComponent(BraskClient.Timer):InitDataWithStr(clock:GetComponent(Engine.Text), "In the " .. name .. " {0}",
        BraskClient.TimerType.Count, 0, 0, BraskClient.ShowType.Minutes)
end

--- Hides the HUD, as a cut-scene does, or shows it again; the battle numbers go with it.
function Hud.setShown(shown)
    if panel then
        panel:SetActive(shown)
    end
    BattleNumbers.setShown(shown)
end

--- Whether the pointer is over the HUD, a panel or a developer's window, where a tap is no order to walk.
function Hud.isPointerOver()
    local events = Engine.EventSystem.current
    return events ~= nil and events:IsPointerOverGameObject() or DevKeys.isPointerOver(Engine.Input.mousePosition)
end

--- The movement stick, a JoystickView.
function Hud.stick()
    return panel and Ui.find(panel, "Stick"):GetComponent(JoystickView)
end

--- Whether the player is typing, so that the keys are no orders to walk.
function Hud.isTyping()
    return panel ~= nil and Ui.find(panel, "Chat/Input"):GetComponent(Engine.InputField).isFocused
end

function Hud.close()
    UpdateBeat:Remove(Hud.update)
    Settings.close()
    if panel then
        Engine.Object.Destroy(panel)
        panel = nil
    end
    -- The hero comes back into play in the yard.
    place = "yard"
end

return Hud
