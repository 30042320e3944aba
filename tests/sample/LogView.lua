-- Three quick taps on the hidden strip at the top of the screen open the developers' log viewer over the game, and it
-- lists the lines of the current log.

local check = Scenario.Check

local login = "BraskManager/UIManager/ViewNode/PnlView/PanelLogin"
Scenario.WaitUntil(function() return Engine.GameObject.Find(login) end, 30)

local node = Engine.GameObject.Find("LogNode")
check(node, "the log node is gone, so the version type closed the gate")
local viewer = node.transform:Find("LogUI").gameObject
check(not viewer.activeSelf, "the viewer is open before the taps")

local function visibleRows()
    local content = viewer.transform:Find("Rows/Content")
    local count = 0
    for i = 0, content.childCount - 1 do
        local label = content:GetChild(i):Find("Label")
        if label and label.gameObject.activeInHierarchy then
            count = count + 1
        end
    end
    return count
end

-- The strip lies 500 pixels from the left at the top; the scenario counts from the bottom.
local x, y = 560, Engine.Screen.height - 30
Scenario.Tap(x, y)
Scenario.WaitFrames(2)
Scenario.Tap(x, y)
Scenario.WaitFrames(2)
check(not viewer.activeSelf, "two taps opened the viewer")
Scenario.Tap(x, y)
Scenario.WaitUntil(function() return viewer.activeInHierarchy end, 2)
Scenario.WaitUntil(function() return visibleRows() > 0 end, 2)
Scenario.WaitFrames(2)
Scenario.Screenshot("log_view.png")

-- The newest line comes first, after its number.
local content = viewer.transform:Find("Rows/Content")
local texts = {}
for i = 0, content.childCount - 1 do
    -- The list keeps spacers beside its rows.
    local label = content:GetChild(i):Find("Label")
    if label and label.gameObject.activeInHierarchy then
        texts[#texts + 1] = label:GetComponent(Engine.Text).text
    end
end
check(texts[1]:match("^%d+ "), "a row does not begin with its line's number: " .. texts[1])
local numbers = {}
for _, text in ipairs(texts) do
    numbers[#numbers + 1] = tonumber(text:match("^(%d+) "))
end
check(numbers[1] > numbers[#numbers], "the rows are not newest first: " .. table.concat(numbers, ","))
