-- A window of script objects in the real client, from its template: its script finds its nodes by name in the node
-- tree, its red-dot badge registers with it, it is told each time it shows and hides, and its button reaches a method
-- of the script through an event trigger.
-- luacheck: globals NoticePanel NoticeBadge
local Assets = require("Common.Assets")
local Ui = require("Common.Ui")
local V3 = Engine.Vector3

local function check(condition, message)
    if not condition then
        error(message, 2)
    end
end

local login = "BraskManager/UIManager/ViewNode/PnlView/PanelLogin"
Scenario.WaitUntil(function() return Engine.GameObject.Find(login) end, 30)

local told = {}
NoticePanel = {}
function NoticePanel:luaPropSeted()
    self.badges = {}
    self.mLuaNodeCache.title.mComponent.Text.text = "New mail"
end
function NoticePanel.show() told[#told + 1] = "show" end
function NoticePanel.hide() told[#told + 1] = "hide" end
function NoticePanel:addSubLuaBehaviour(badge) self.badges[#self.badges + 1] = badge end
function NoticePanel:onOk(title, value, event)
    self.clicked = {title = title, value = value, event = event}
    title.text = "Read"
    self.mLuaNodeCache.mNodeAll.okBadge.mGameObject:SetActive(false)
end
NoticeBadge = {}

local panel
Assets.instantiate("PanelNotice", Ui.layer(), function(object) panel = object end)
Scenario.WaitUntil(function() return panel end, 20)
Scenario.WaitFrames(2)
local script = panel:GetComponent(BraskClient.LuaBehaviour).LuaObject
local title = Ui.find(panel, "Title"):GetComponent(Engine.Text)

-- The node tree: keys by node name, the components by class, the flat table by global name, and the way back up.
local nodes = script.mLuaNodeCache
check(nodes.mGameObject == panel and nodes.title.mComponent.Text == title, "the tree's title is not the panel's")
check(nodes.ok.badge == nodes.mNodeAll.okBadge and nodes.ok.badge.mParentNode == nodes.ok,
    "the badge is not below the button in the tree")
check(nodes.mComponent.LuaBehaviour == nil and nodes.ok.mComponent.Image ~= nil,
    "the tree lists the wrong components of its nodes")
check(title.text == "New mail", "the title reads " .. title.text)

-- The badge, which has a node id, found the window's script above it when it started.
check(#script.badges == 1 and script.badges[1].mInspectorNodeId == 7, "the badge did not register with the window")
check(script.badges[1].component.gameObject == Ui.find(panel, "Ok/Badge"), "a stranger registered as the badge")

-- Shown once when it was made, then hidden and shown with its object.
check(table.concat(told, " ") == "show", "on its first showing the window was told: " .. table.concat(told, " "))
panel:SetActive(false)
Scenario.WaitFrames(1)
panel:SetActive(true)
Scenario.WaitFrames(2)
check(table.concat(told, " ") == "show hide show", "the window was told: " .. table.concat(told, " "))
Scenario.Screenshot("notice.png")

-- A tap on the button calls the script with the trigger's object, number and the event.
local ok = Ui.find(panel, "Ok")
local rect = ok:GetComponent(Engine.RectTransform).rect
local middle = ok.transform:TransformPoint(V3.New(rect.x + rect.width / 2, rect.y + rect.height / 2, 0))
Scenario.Tap(middle.x, middle.y)
Scenario.WaitFrames(2)
local clicked = script.clicked
check(clicked and clicked.title == title and clicked.value == 1 and clicked.event ~= nil,
    "the button did not reach the window's script")
check(title.text == "Read" and not Ui.find(panel, "Ok/Badge").activeSelf, "the tap had no effect")
Scenario.Screenshot("notice-read.png")
