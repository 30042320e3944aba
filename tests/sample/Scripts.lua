-- A window of script objects in the real client, from its template: its script finds its nodes by name in the node
-- tree, its red-dot badge registers with it, it is told each time it shows and hides, and its button reaches a method
-- of the script through an event trigger. A list of mails is filled, sorted and scrolled from script tables, and a
-- preloader requires the modules that the persistent folder lists, past one that fails.
-- luacheck: globals NoticePanel NoticeBadge MailRow
-- luacheck: read globals LuaSVController
local Assets = require("Common.Assets")
local Ui = require("Common.Ui")
local V2 = Engine.Vector2
local V3 = Engine.Vector3

local check = Scenario.Check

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

-- The list of mails, in the window's place. Each row is as tall as its mail says, and reads its title.
Engine.Object.Destroy(panel)
local shown, measured = {}, {}
MailRow = {}
function MailRow:OnReset(mail)
    shown[#shown + 1] = mail.title
    Ui.setText(self.component.gameObject, "Label", mail.title)
    self.component.transform.sizeDelta = V2.New(300, mail.long and 50 or 30)
end
function MailRow.OnAfterCalculateHeight(_, mail, height) measured[mail.title] = height end

local list
Assets.instantiate("ListMail", Ui.layer(), function(object) list = object end)
Scenario.WaitUntil(function() return list end, 20)
local mails = list:GetComponent(LuaSVController)
local all = {}
for day = 1, 12 do
    all[day] = {title = ("Mail of day %d"):format(day), day = day, long = day % 3 == 0}
    mails:Add(all[day])
end
mails:Add(all[1])
mails:Sort(function(a, b) return b.day - a.day end)
mails:Remove(all[12])
mails:Refresh()
Scenario.WaitFrames(2)
check(shown[1] == "Mail of day 11" and shown[2] == "Mail of day 10", "the newest mail is not on top: " ..
    table.concat(shown, ", "))
check(measured["Mail of day 9"] == 50 and measured["Mail of day 11"] == 30, "the rows were measured wrongly")
for _, each in ipairs(shown) do
    check(each ~= "Mail of day 12", "a removed mail is shown")
end
Scenario.Screenshot("mails.png")

-- Scrolled to the end in a third of a second: the oldest mail comes into view, once though it was added twice.
shown = {}
mails:ValueTo(1, 0.3)
Scenario.WaitSeconds(0.5)
check(shown[#shown] == "Mail of day 1" and shown[#shown - 1] == "Mail of day 2",
    "the scroll did not reach the oldest mail once: " .. table.concat(shown, ", "))
Scenario.Screenshot("mails-end.png")

-- The preloader takes its list of modules from the persistent folder; a missing one fails alone.
package.loaded["Common.Ui"] = nil
check(BraskEngine.LocalSave.SaveFilePersist("AllLua.txt", "Common.Missing\nCommon.Ui\n"),
    "the module list was not saved")
Engine.GameObject.New("Preloader"):AddComponent(BraskClient.LuaAllFileLoader)
Scenario.WaitUntil(function() return package.loaded["Common.Ui"] end, 5)
local required = package.loaded["Common.Ui"]
check(required ~= Ui and required.find, "the preloader did not require Common.Ui")
