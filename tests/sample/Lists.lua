-- A grid of 10,000 Chinese labels is flung, pulled past its end, tapped and long-pressed; then an endless list of cells
-- of three heights is flung and snaps; the items of a short list slide in one after another; a carousel is dragged
-- and settles on the cell at its centre; a chat view of entries of three heights stacks and scrolls them; a row repeats
-- its item for a count; pages turn one by one; a picker settles on a cell; last, a list turns plain. Cells must stay
-- clipped and numbered rightly, and their objects few.
-- luacheck: globals createLuaBehaviour ListCell ChatCell
-- luacheck: read globals UIList UIScrollScale LuaSVController UIListLayout UIScrollPanel UIScrollPos
-- luacheck: read globals UIListWithoutScroller

local Assets = require("Common.Assets")
local Ui = require("Common.Ui")

local check = Scenario.Check

-- The login screen shows once the content is ready.
local login = "BraskManager/UIManager/ViewNode/PnlView/PanelLogin"
Scenario.WaitUntil(function() return Engine.GameObject.Find(login) end, 30)
-- Without a display the client stops after 600 frames, so the waits below are short.
local firstFrame = Engine.Time.frameCount

-- The sample's screens host no script objects of their own; the cells need a class and a maker.
ListCell = {}
createLuaBehaviour = createLuaBehaviour or function(className, component)
    return setmetatable({component = component}, {__index = _G[className]})
end

local function instantiate(name)
    local made
    Assets.instantiate(name, Ui.layer(), function(object) made = object end)
    return Scenario.WaitUntil(function() return made end, 20)
end

local function labelOf(cell)
    return Ui.find(cell.component.gameObject, "Label"):GetComponent(Engine.Text).text
end

local function nameOf(index)
    return ("第%d号"):format(index + 1)
end

--- Every object below `transform`, shown or parked.
local function countObjects(transform)
    local count = 0
    for child = 0, transform.childCount - 1 do
        count = count + 1 + countObjects(transform:GetChild(child))
    end
    return count
end

local function checkNumbering(list)
    local cells = list:GetActiveItems()
    check(#cells > 0, "no cell is shown")
    for _, cell in ipairs(cells) do
        check(cell.index == cell.component.dataIndex, ("cell %d was rendered for %d"):format(
            cell.component.dataIndex, cell.index))
        check(labelOf(cell) == nameOf(cell.index), ("cell %d reads %s"):format(cell.index, labelOf(cell)))
    end
    return cells
end

local function isCellBlue(x, y)
    local colour = Scenario.Pixel(x, y)
    return math.abs(colour.r - 47 / 255) < 0.05 and math.abs(colour.g - 111 / 255) < 0.05
        and math.abs(colour.b - 159 / 255) < 0.05
end

--- Waits until the list's scroll rect has come to rest, and a snap that began then has ended.
local function settle(panel)
    local view = panel:GetComponent(Engine.ScrollRect)
    Scenario.WaitUntil(function() return view.velocity.y == 0 end, 5)
    Scenario.WaitSeconds(0.4)
end

--- Moves a finger from one point to another over `frames` frames, and lifts it unless `hold`.
local function swipe(from, to, frames, hold)
    Scenario.Touch(1, "began", from[1], from[2])
    Scenario.WaitFrames(1)
    for step = 1, frames do
        local t = step / frames
        Scenario.Touch(1, "moved", from[1] + (to[1] - from[1]) * t, from[2] + (to[2] - from[2]) * t)
        Scenario.WaitFrames(1)
    end
    if not hold then
        Scenario.Touch(1, "ended", to[1], to[2])
        Scenario.WaitFrames(1)
    end
end

--- Screen pixels of a point given in the panel's own units from its centre; the canvas scales the panel.
local function pointIn(panel)
    local centre, scale = panel.transform.position, panel.transform.lossyScale.x
    return function(x, y)
        return {centre.x + x * scale, centre.y + y * scale}
    end
end

local function isBlueAt(point)
    return isCellBlue(point[1], point[2])
end

-- The grid: a panel of 432 x 252 with rows of 40.
local grid = instantiate("ListGrid")
local at = pointIn(grid)
local list = grid:GetComponent(UIList)
local content = Ui.find(grid, "Content").transform
local clicked, presses = nil, {}
list.OnItemRenderer = function(cell, index)
    cell.index = index
    Ui.setText(cell.component.gameObject, "Label", nameOf(index))
    if not cell.button then
        cell.button = cell.component.gameObject:GetComponent(BraskEngine.LuaButton)
        cell.button.m_OnClickFunc = function() presses[cell.index] = (presses[cell.index] or 0) + 1 end
    end
end
list.OnItemClick = function(cell) clicked = cell.index end
list.NumberOfCells = 10000
Scenario.WaitFrames(5)
Scenario.Screenshot("grid.png")
checkNumbering(list)
check(isBlueAt(at(-70, 116)), "the first row is not shown at the top")
local objects = countObjects(content)

-- Flung twice, towards the end.
for _ = 1, 2 do
    swipe(at(0, -100), at(0, 100), 4)
    Scenario.WaitSeconds(0.6)
end
check(list:GetScrollPosition() > 1000, "the fling moved the grid by " .. list:GetScrollPosition())
checkNumbering(list)
Scenario.Screenshot("grid_flung.png")
check(not isBlueAt(at(-70, -130)) and not isBlueAt(at(-70, 130)), "cells show outside the panel")
-- A view of 6.3 rows can meet 8 at once, one more than at the start: a row of three labelled cells is 7 objects.
check(countObjects(content) <= objects + 7, ("%d objects became %d"):format(objects, countObjects(content)))
objects = countObjects(content)

-- Pulled past its end, and let go.
list:SetScrollPosition(list:GetScrollSize())
Scenario.WaitFrames(3)
swipe(at(0, -100), at(0, 80), 30, true)
Scenario.Screenshot("grid_pulled.png")
local last
for _, cell in ipairs(checkNumbering(list)) do
    last = math.max(last or 0, cell.index)
end
check(last == 9999, "the last cell shown is " .. tostring(last))
check(not isBlueAt(at(-70, -130)), "a cell shows below the panel while pulled")
check(not isBlueAt(at(-70, -120)), "the pull left no gap below the last row")
Scenario.Touch(1, "ended", at(0, 80)[1], at(0, 80)[2])
Scenario.WaitSeconds(0.8)
check(math.abs(list:GetScrollPosition() - list:GetScrollSize()) < 1, "the grid did not spring back to its end")
check(countObjects(content) == objects, ("%d objects became %d"):format(objects, countObjects(content)))

-- Tapped, then long-pressed.
local cells = checkNumbering(list)
local target
for _, cell in ipairs(cells) do
    local position = cell.component.transform.position
    local middle = grid.transform.position.y
    if math.abs(position.y - middle) < 30 and not target then
        target = cell
    end
end
check(target, "no cell lies in the middle of the panel")
local place = target.component.transform.position
Scenario.Tap(place.x, place.y)
Scenario.WaitFrames(3)
check(clicked == target.index, ("the tap on %d reached %s"):format(target.index, tostring(clicked)))
check(presses[target.index] == 1, "the tap clicked " .. tostring(presses[target.index]) .. " times")
check(target.button.Selected, "the tapped cell is not selected")

Scenario.Touch(2, "began", place.x, place.y)
Scenario.WaitUntil(function() return (presses[target.index] or 0) >= 3 end, 10)
Scenario.Screenshot("grid_pressed.png")
Scenario.Touch(2, "ended", place.x, place.y)
Scenario.WaitFrames(3)
Engine.Object.Destroy(grid)
Scenario.WaitFrames(2)

-- The endless list: five cells of 30, 50 and 70 units, repeated until they cover the view, then tripled.
local loop = instantiate("ListLoop")
local on = pointIn(loop)
local endless = loop:GetComponent(UIList)
local heights = {30, 50, 70}
local function sizeOf(index)
    return heights[index % 3 + 1]
end
endless.OnGetSize = function(_, index) return sizeOf(index) end
local green, blue = Engine.Color.New(0.25, 0.56, 0.31, 1), Engine.Color.New(0.18, 0.44, 0.62, 1)
endless.OnItemRenderer = function(cell, index)
    cell.index = index
    Ui.setText(cell.component.gameObject, "Label", nameOf(index))
    cell.component.gameObject:GetComponent(Engine.Image).color = index % 2 == 0 and green or blue
end
endless.NumberOfCells = 5
Scenario.WaitFrames(5)
Scenario.Screenshot("loop.png")
for _, cell in ipairs(checkNumbering(endless)) do
    local height = cell.component.transform.rect.height
    check(math.abs(height - sizeOf(cell.index)) < 0.5, ("cell %d is %g high"):format(cell.index, height))
end

--- Where each cell starts in the tripled list.
local starts, sum = {}, 0
for cell = 0, 3 * 10 * 5 do
    starts[#starts + 1] = sum
    sum = sum + sizeOf(cell % 5)
end
local function isAtACellStart(position)
    for _, start in ipairs(starts) do
        if math.abs(start - position) < 0.5 then
            return true
        end
    end
    return false
end

local seen = {}
for _ = 1, 3 do
    swipe(on(0, -80), on(0, 80), 4)
    settle(loop)
    local position = endless:GetScrollPosition()
    check(position > 0 and position < endless:GetScrollSize(), "the loop ran off its end at " .. position)
    check(isAtACellStart(position), "the fling ended between cells, at " .. position)
    for _, cell in ipairs(checkNumbering(endless)) do
        seen[cell.index] = true
    end
end
for index = 0, 4 do
    check(seen[index], "cell " .. index .. " never came round")
end
Scenario.Screenshot("loop_flung.png")
Engine.Object.Destroy(loop)
Scenario.WaitFrames(2)

-- The list whose items slide in: each starts 120 units to the right, faded out, 0.1 s after the one before it, and
-- takes 0.2 s; a drag blocker covers the list meanwhile.
local sliding = instantiate("ListTween")
local entering = sliding:GetComponent(UIList)
entering.OnItemRenderer = function(cell, index)
    cell.index = index
    Ui.setText(cell.component.gameObject, "Label", nameOf(index))
end
entering.NumberOfCells = 4
Scenario.WaitFrames(1)
local items = checkNumbering(entering)
check(#items == 4, #items .. " items are shown")
local function groupOf(cell)
    return cell.component.gameObject:GetComponent(Engine.CanvasGroup)
end
local function xOf(cell)
    return cell.component.transform.localPosition.x
end
local startX = {}
for _, cell in ipairs(items) do
    startX[cell.index] = xOf(cell)
    check(groupOf(cell).alpha == 0, ("item %d is not faded out at first"):format(cell.index))
end
local blocker = Ui.find(sliding.transform.parent.gameObject, "DragCollider")
check(blocker.activeSelf, "no drag blocker covers the list while its items come in")
Scenario.WaitSeconds(0.15)
Scenario.Screenshot("list_entering.png")
local firstItem, lastItem = items[1], items[4]
check(xOf(firstItem) < startX[firstItem.index] - 60, "the first item has not come in after 0.15 s")
check(xOf(lastItem) == startX[lastItem.index] and groupOf(lastItem).alpha == 0, "the last item came in before its turn")
Scenario.WaitSeconds(0.5)
Scenario.Screenshot("list_entered.png")
for _, cell in ipairs(items) do
    check(math.abs(startX[cell.index] - xOf(cell) - 120) < 0.5,
        ("item %d slid %g units"):format(cell.index, startX[cell.index] - xOf(cell)))
    check(groupOf(cell).alpha == 1, ("item %d is not faded in"):format(cell.index))
end
check(not blocker.activeSelf, "the drag blocker stayed after the items came in")
Engine.Object.Destroy(sliding)
Scenario.WaitFrames(2)

-- The carousel: seven cells of 100, 40 apart, the one at the centre one and a half times as large; it starts on the
-- second, and a drag lets it settle on the cell nearest the centre and tells the script which.
local carousel = instantiate("ListCarousel")
local around = pointIn(carousel)
local row = carousel:GetComponent(UIList)
local scaler = carousel:GetComponent(UIScrollScale)
local settled = {}
scaler.luaTable = settled
scaler.onEndDragFunc = function(index, into) into[#into + 1] = index end
row.OnItemRenderer = function(cell, index)
    cell.index = index
    Ui.setText(cell.component.gameObject, "Label", nameOf(index))
end
row.NumberOfCells = 7
-- Measured again once shown again, now that the row has its cells.
carousel:SetActive(false)
carousel:SetActive(true)
Scenario.WaitSeconds(0.3)
local function scaleOf(index)
    for _, cell in ipairs(checkNumbering(row)) do
        if cell.index == index then
            return cell.component.transform.localScale.x
        end
    end
end
check(math.abs(scaleOf(1) - 1.5) < 0.01, "the second cell is not the large one at first: " .. tostring(scaleOf(1)))
check(scaleOf(0) == 1, "the first cell is " .. tostring(scaleOf(0)) .. " times its size")
swipe(around(60, 0), around(-70, 0), 10)
Scenario.WaitFrames(3)
Scenario.Screenshot("carousel.png")
check(settled[#settled] == 3, "the carousel settled on " .. tostring(settled[#settled]))
check(math.abs(scaleOf(2) - 1.5) < 0.01, "the third cell is " .. tostring(scaleOf(2)) .. " times its size")
check(scaleOf(1) == 1, "the second cell stayed " .. tostring(scaleOf(1)) .. " times its size")
Engine.Object.Destroy(carousel)
Scenario.WaitFrames(2)

-- The chat view: twelve entries of 40, 70 and 100 units, 10 apart, shown by a few item objects, each item sized by
-- its entry when it is handed one; a drag scrolls it, and it stops within its range.
ChatCell = {}
local chatEntries = {}
function ChatCell:OnReset(entry)
    self.component.gameObject.name = "Entry" .. entry.index
    self.component.transform.sizeDelta = Engine.Vector2.New(280, entry.height)
    Ui.setText(self.component.gameObject, "Label", nameOf(entry.index))
end
local chat = instantiate("ListChat")
local inChat = pointIn(chat)
local entries = chat:GetComponent(LuaSVController)
for index = 0, 11 do
    chatEntries[index] = {index = index, height = ({40, 70, 100})[index % 3 + 1]}
    entries:Add(chatEntries[index])
end
entries:Refresh()
Scenario.WaitFrames(3)
local chatContent = Ui.find(chat, "Content").transform
local function shownEntries()
    local shown = {}
    for child = 0, chatContent.childCount - 1 do
        local item = chatContent:GetChild(child)
        if item.localPosition.y > -1000 then
            local index = tonumber(item.gameObject.name:match("^Entry(%d+)$"))
            shown[#shown + 1] = {entry = chatEntries[index], y = item.localPosition.y}
        end
    end
    table.sort(shown, function(a, b) return a.y > b.y end)
    return shown
end
local shown = shownEntries()
Scenario.Screenshot("chat.png")
check(shown[1].entry.index == 0, "the chat does not start with its first entry")
for slot = 2, #shown do
    local above = shown[slot - 1]
    check(math.abs(above.y - shown[slot].y - above.entry.height - 10) < 0.5,
        ("entry %d lies %g below the one above it"):format(shown[slot].entry.index, above.y - shown[slot].y))
end
check(chatContent.childCount < 12, chatContent.childCount .. " item objects for 12 entries")
swipe(inChat(0, -100), inChat(0, 60), 8)
Scenario.WaitSeconds(1.5)
Scenario.Screenshot("chat_scrolled.png")
shown = shownEntries()
check(shown[1].entry.index > 0, "the drag did not scroll the chat")
check(shown[#shown].entry.index <= 11, "the chat scrolled past its end")
Engine.Object.Destroy(chat)
Scenario.WaitFrames(2)

-- The row that repeats its item: four, then two, then four again, each rendered with its index.
local repeated = instantiate("ListRow")
local repeater = repeated:GetComponent(UIListLayout)
repeater.OnItemRenderer = repeater.DeleItemRenderer(function(item, index)
    Ui.setText(item.component.gameObject, "Label", nameOf(index))
end)
local function shownLabels()
    local labels = {}
    for child = 0, repeated.transform.childCount - 1 do
        local item = repeated.transform:GetChild(child).gameObject
        if item.activeSelf then
            labels[#labels + 1] = Ui.find(item, "Label"):GetComponent(Engine.Text).text
        end
    end
    return table.concat(labels, " ")
end
for _, count in ipairs({4, 2, 4}) do
    repeater.NumberOfCells = count
    local wanted = {}
    for index = 0, count - 1 do
        wanted[#wanted + 1] = nameOf(index)
    end
    check(shownLabels() == table.concat(wanted, " "), ("a count of %d shows %s"):format(count, shownLabels()))
end
Scenario.WaitFrames(2)
Scenario.Screenshot("row.png")
Engine.Object.Destroy(repeated)
Scenario.WaitFrames(2)

-- The pages: a drag to the right turns one page on, as the sign of the drag says, and none past the last; the script
-- hears each page as it comes.
local paged = instantiate("ListPages")
local onPages = pointIn(paged)
local pager = paged:GetComponent(UIScrollPanel)
local pages = {}
--- A drag to the right that is still moving as the finger lifts.
local function turn()
    swipe(onPages(-60, 0), onPages(50, 0), 6, true)
    local lift = onPages(60, 0)
    Scenario.Touch(1, "ended", lift[1], lift[2])
    Scenario.WaitFrames(1)
end
pager.m_LuaTable = pages
pager.m_PageChangeFunc = function(into, page) into[#into + 1] = page end
Scenario.WaitFrames(2)
for turned = 1, 2 do
    turn()
    Scenario.WaitSeconds(0.4)
    check(pager.CurPage == turned + 1, ("turn %d left the pages at %d"):format(turned, pager.CurPage))
    check(math.abs(pager.ScrollPosition - 300 * turned) < 1,
        ("turn %d stopped at %g"):format(turned, pager.ScrollPosition))
end
Scenario.Screenshot("pages.png")
turn()
Scenario.WaitSeconds(0.4)
check(pager.CurPage == 3, "a drag past the last page turned it to " .. pager.CurPage)
check(table.concat(pages, " ") == "2 3", "the script heard of pages " .. table.concat(pages, " "))
Engine.Object.Destroy(paged)
Scenario.WaitFrames(2)

-- The picker: seven cells of 60; the script picks the third, then a drag of 70 units settles it on the fourth.
local picking = instantiate("ListPicker")
local onPicker = pointIn(picking)
local picker = picking:GetComponent(UIScrollPos)
local picks = {}
picker.luaTable = picks
picker.onSelectFunc = function(index, into) into[#into + 1] = index end
Scenario.WaitFrames(2)
local pickerContent = Ui.find(picking, "Content").transform
picker:SetPosByIndex(3, false)
Scenario.WaitFrames(2)
check(picks[#picks] == 3 and pickerContent.localPosition.y == 150,
    ("picking the third cell gave %s at %g"):format(tostring(picks[#picks]), pickerContent.localPosition.y))
swipe(onPicker(0, -120), onPicker(0, -50), 7)
Scenario.WaitSeconds(0.5)
Scenario.Screenshot("picker.png")
check(picks[#picks] == 4, "the drag settled on " .. tostring(picks[#picks]))
check(math.abs(pickerContent.localPosition.y - 211) < 1, "the picker settled at " .. pickerContent.localPosition.y)
Engine.Object.Destroy(picking)
Scenario.WaitFrames(2)

-- The list turned plain: five items, then two, then four, the two that come back being those that went.
local plainObject = instantiate("ListPlain")
plainObject:GetComponent(UIList):ConvertToNoScroller()
local plain = plainObject:GetComponent(UIListWithoutScroller)
check(plain and not plainObject:GetComponent(UIList), "the list did not turn plain")
local renders = {}
plain.OnItemRenderer = function(cell, index)
    renders[#renders + 1] = index
    Ui.setText(cell.component.gameObject, "Label", nameOf(index))
end
for _, count in ipairs({5, 2, 4}) do
    renders = {}
    plain.NumberOfCells = count
    check(plain:GetActiveNumber() == count, ("a count of %d shows %d"):format(count, plain:GetActiveNumber()))
    check(#renders == count, ("a count of %d rendered %s"):format(count, table.concat(renders, " ")))
end
for index, cell in ipairs(plain:GetActiveItems()) do
    check(cell.component.gameObject.activeInHierarchy, ("item %d of the plain list is hidden"):format(index - 1))
    check(labelOf(cell) == nameOf(index - 1), ("item %d of the plain list reads %s"):format(index - 1, labelOf(cell)))
end
Scenario.WaitFrames(2)
Scenario.Screenshot("plain.png")
print(("the lists took %d frames, from frame %d"):format(Engine.Time.frameCount - firstFrame, firstFrame))
