-- The login screen. The SDK logs the player in; its server list fills the screen; a tap on a server connects to it.
local Assets = require("Common.Assets")
local CreateCharacter = require("Logic.CreateCharacter")
local Log = require("Common.Log")
local Ui = require("Common.Ui")
local cjson = require("cjson.safe")
require("Common.Behaviours")
require("Logic.Network")

local Login = {}

local panel
local list
local servers = {}
local chosen

local function status(text)
    if panel then
        Ui.setText(panel, "Status", text)
    end
end

-- The cells of the recycling server list; the list makes one object of this class for each cell that it shows.
ServerCell = {}

local function paint(cell)
    local picked = chosen and chosen.index == cell.index
    cell.component.gameObject:GetComponent(Engine.Image).color = picked and Engine.Color.New(0.18, 0.36, 0.5, 1)
        or Engine.Color.New(0.13, 0.15, 0.18, 1)
end

local function choose(index)
    chosen = servers[index + 1]
    for _, cell in ipairs(list:GetActiveItems()) do
        paint(cell)
    end
end

local function listServers(found)
    servers = {}
    for index = 1, #found do
        local server = found[index]
        servers[index] = {index = index - 1, name = server.server_name, host = server.socket_domain,
                          port = server.socket_port}
    end
    local box = Ui.find(panel, "Servers")
    box:SetActive(#servers > 0)
    list = box:GetComponent(UIList)
    list.OnItemRenderer = function(cell, index)
        local server = servers[index + 1]
        cell.index = index
        Ui.setText(cell.component.gameObject, "Name", server.name)
        Ui.setText(cell.component.gameObject, "Address", ("%s:%s"):format(server.host, tostring(server.port)))
        paint(cell)
    end
    list.OnItemClick = function(cell) choose(cell.index) end
    chosen = servers[1]
    list.NumberOfCells = #servers
    status(#servers > 0 and "Choose a server, and enter." or "The SDK lists no server.")
end

local function loggedIn(userId)
    Login.userId = userId
    Ui.setText(panel, "Account", "Logged in as " .. tostring(userId))
    status("Asking for the servers...")
end

-- The channel SDK answers a login with {"type": "1", "result": {"userId": ...}}.
function NexoraManager.onVQSDKCallback(text)
    local answer = cjson.decode(text) or {}
    if tostring(answer.type) ~= "1" then
        return
    end
    loggedIn(answer.result and answer.result.userId)
    NexoraManager.Instance:ZMODQueryServers({opid = NexoraManager.Instance.opid})
end

-- The update server's address, which also lists the game servers on a PC.
local function updateServer()
    local configuration = cjson.decode(BraskClient.BKUtil.ReadFile("UpdateConfigURL.json")) or {}
    local first = configuration.urlList and configuration.urlList[1]
    return first and tostring(first.url):match("[^\r\n]+") or ""
end

--- The update server's host and port, which the version overlay shows as the gate that serves this game.
function Login.gate()
    local gate = updateServer():gsub("^%a+://", ""):gsub("/.*$", "")
    return gate
end

-- On a PC no SDK answers, so the player comes in as a guest, and the server list comes from the update server.
function NexoraManager.onZNSDKCallback()
    loggedIn(NexoraManager.Instance.userid)
    NexoraManager.Instance:QueryServers(updateServer() .. "/servers")
end

function NexoraManager.setServerList(found)
    if not found then
        status("The server list could not be had.")
        return
    end
    listServers(found.list)
end

function NexoraManager.initData()
end

function NexoraManager.queryGates()
end

local function logIn()
    local platform = Engine.Application.platform
    if platform == Engine.RuntimePlatform.IPhonePlayer then
        -- The iOS SDK bridge does nothing, so no login would ever answer.
        status("No SDK answers an iOS client. Play with --platform android or windows.")
        return
    end
    status("Logging in...")
    if platform == Engine.RuntimePlatform.WindowsPlayer then
        ZNSDKManager.Instance:OnSendJson(cjson.encode({type = "guest"}), "guest")
    else
        NexoraManager.Instance:Login()
    end
end

local function enter()
    if not chosen then
        status("Log in first, and choose a server.")
        return
    end
    status(("Connecting to %s..."):format(chosen.name))
    Network.connect(chosen.host, chosen.port, function()
        Log.info("Connected to " .. chosen.name)
        Login.connected = chosen
        if Login.onEnter then
            Login.onEnter(chosen)
        end
    end, function(_, text)
        status(("%s cannot be reached. %s"):format(chosen.name, tostring(text)))
    end)
end

-- The face editor takes the whole screen until its close button brings the login back.
local function createCharacter()
    if CreateCharacter.open(function()
        if panel then
            panel:SetActive(true)
        end
    end) then
        panel:SetActive(false)
    end
end

--- Tells the player that the world they entered could not be shown; they stay on this screen and may enter again.
function Login.fail(text)
    Login.connected = nil
    status(text)
end

--- Shows the screen, and calls `onEnter(server)` once a server has been entered.
function Login.show(onEnter)
    Login.onEnter = onEnter
    Assets.instantiate("PanelLogin", Ui.layer(), function(object)
        panel = object
        BraskClient.ManagerLuaHelper.CloseLogoUI()
        Ui.onClick(panel, "LogIn", logIn)
        Ui.onClick(panel, "Enter", enter)
        Ui.onClick(panel, "Create", createCharacter)
        -- The list's box shows once there are servers to put in it.
        Ui.find(panel, "Servers"):SetActive(false)
        status("Log in to see the servers.")
    end)
end

function Login.close()
    if panel then
        Engine.Object.Destroy(panel)
        panel = nil
    end
    servers, chosen, list = {}, nil, nil
    Assets.release("PanelLogin")
end

function Login.isShown()
    return panel ~= nil
end

return Login
