-- Tweens that scripts drive, in the real client: a value tween reports its steps and hands its table back when it
-- completes, a health bar eases to its end and hides its marker, a throw arcs by its height, a panel slides and fades
-- in and out, two panels slide in from both sides and out again, a proxy plays the animations of a template and
-- tells Lua when they are done, a pop-up queue shows its items in rows, a floating text flies off, and a mover starts
-- part-way along its path.
-- luacheck: read globals TweenUtils HPTweener PanelSequenceTween PanelGeneralTween PanelTweenProxy TweenPopQueue
-- luacheck: read globals TweenFont TweenPathController
local V2, V3, Colour = Engine.Vector2, Engine.Vector3, Engine.Color

local check = Scenario.Check

local function near(a, b, tolerance)
    return math.abs(a - b) <= tolerance
end

--- Whether the screen pixel has this red, green and blue.
local function looks(x, y, r, g, b)
    local colour = Scenario.Pixel(x, y)
    return near(colour.r, r, 0.1) and near(colour.g, g, 0.1) and near(colour.b, b, 0.1)
end

local canvasObject = Engine.GameObject.New("TweenCanvas")
canvasObject:AddComponent(Engine.Canvas).sortingOrder = 1000

local function image(name, minimum, maximum, colour)
    return Scenario.Image(canvasObject, name, minimum, maximum, colour)
end

-- A value tween: every step reaches Lua, the last one with the end value.
local steps, completed = {}, nil
local float = TweenUtils.TweenFloat(2, 5, 0.2, function(value) steps[#steps + 1] = value end)
TweenUtils.OnComplete(float, function(self) completed = self.name end, {name = "float"})
Scenario.WaitUntil(function() return completed end, 5)
check(completed == "float", "the completion got " .. tostring(completed))
check(#steps >= 5 and steps[1] < 5 and steps[#steps] == 5, "the steps end at " .. tostring(steps[#steps]))

-- A health bar: red over blue, filled from the left, eased from full to a quarter in half a second.
local back = image("Back", V2.New(20, 20), V2.New(220, 60), Colour.New(0, 0, 1, 1))
back:SetActive(true)
local barObject = image("Bar", V2.New(20, 20), V2.New(220, 60), Colour.New(1, 0, 0, 1))
barObject:SetActive(true)
local bar = barObject:GetComponent(Engine.Image)
bar.type = Engine.Image.Type.Filled
bar.fillMethod = Engine.FillMethod.Horizontal
bar.fillAmount = 1
local marker = Engine.GameObject.New("Marker")
TweenUtils.TweenSetHP(bar, 0.25, marker)
Scenario.WaitFrames(2)
check(bar.fillAmount < 1 and bar.fillAmount > 0.25, "the bar did not start to ease: " .. bar.fillAmount)
Scenario.WaitSeconds(0.6)
Scenario.Screenshot("tweens_bar.png")
check(bar.fillAmount == 0.25, "the bar ended at " .. bar.fillAmount)
check(not marker.activeSelf and not barObject:GetComponent(HPTweener).enabled, "the bar's tweener did not stop")
check(looks(40, 40, 1, 0, 0), "the filled quarter is not red")
check(looks(170, 40, 0, 0, 1), "the emptied part does not show the back")

-- A throw from (0, 0, 0) to (10, 0, 0), three high: wherever it is, it lies on the parabola, and half-way it is at
-- the top.
local thrown = Engine.GameObject.New("Thrown")
TweenUtils.TweenParabola(V3.New(0, 0, 0), V3.New(10, 0, 0), thrown.transform, 3, 1, 1)
Scenario.WaitSeconds(0.5)
local at = thrown.transform.position
local t = at.x / 10
check(t > 0.4 and t < 0.6, "the throw is at " .. at.x)
check(near(at.y, 12 * (t - t * t), 1e-3), "the throw is off its arc at " .. at.x .. ", " .. at.y)
Scenario.WaitSeconds(0.6)
check(near(thrown.transform.position.x, 10, 1e-4) and near(thrown.transform.position.y, 0, 1e-4),
    "the throw did not land at its target")

-- A panel that slides in from 100 pixels to the left while it fades in, and back out.
local panel = image("Panel", V2.New(300, 20), V2.New(400, 120), Colour.New(0, 1, 0, 1))
local group = panel:AddComponent(Engine.CanvasGroup)
local slide = panel:AddComponent(PanelSequenceTween)
slide.panel = panel:GetComponent(Engine.RectTransform)
slide.panelCg = group
slide.xForward = true
slide.xDistance = 100
panel:SetActive(true)
check(group.alpha == 0, "the panel does not start unseen")
Scenario.WaitSeconds(0.4)
Scenario.Screenshot("tweens_panel.png")
check(group.alpha == 1 and looks(390, 70, 0, 1, 0), "the panel did not slide into its place")
slide:PlayClose()
Scenario.WaitSeconds(0.4)
check(group.alpha == 0 and not looks(350, 70, 0, 1, 0), "the panel did not slide out")

-- Two panels that slide in from 840 units beyond both sides at their first frame, and out again.
local left = image("Left", V2.New(20, 250), V2.New(120, 300), Colour.New(1, 0, 1, 1))
local right = image("Right", V2.New(520, 250), V2.New(620, 300), Colour.New(0, 1, 1, 1))
left:SetActive(true)
right:SetActive(true)
local leftShown, rightShown = left.transform.localPosition.x, right.transform.localPosition.x
local slidesObject = image("Slides", V2.New(0, 0), V2.New(1, 1), Colour.New(0, 0, 0, 0))
local slides = slidesObject:AddComponent(PanelGeneralTween)
slides.leftPanel = left:GetComponent(Engine.RectTransform)
slides.rightPanel = right:GetComponent(Engine.RectTransform)
slidesObject:SetActive(true)
Scenario.WaitFrames(1)
check(left.transform.localPosition.x < leftShown - 600 and right.transform.localPosition.x > rightShown + 600,
    "the panels did not start beyond the sides")
Scenario.WaitSeconds(0.3)
check(left.transform.localPosition.x == leftShown and right.transform.localPosition.x == rightShown,
    "the panels did not slide into their places")
check(looks(70, 275, 1, 0, 1) and looks(570, 275, 0, 1, 1), "the panels are not seen in their places")
slides:StartClosePanel()
Scenario.WaitSeconds(0.3)
check(left.transform.localPosition.x == leftShown - 840 and right.transform.localPosition.x == rightShown + 840,
    "the panels did not slide out")

-- A proxy that copies a template's growing and moving animations and reports once both have played.
local model = Engine.GameObject.New("ProxyModel")
model:SetActive(false)
model:AddComponent(Engine.RectTransform)
for _, kind in ipairs({Engine.TweenSettings.Kind.Scale, Engine.TweenSettings.Kind.LocalMove}) do
    local animation = model:AddComponent(Engine.TweenAnimation)
    local settings = animation.settings
    settings.kind, settings.duration, settings.autoKill = kind, 0.2, false
    settings.endVector = kind == Engine.TweenSettings.Kind.Scale and V3.New(2, 2, 2) or V3.New(0, 50, 0)
    animation.settings = settings
end
model:SetActive(true)
local copy = image("Proxy", V2.New(200, 150), V2.New(240, 190), Colour.New(1, 0.5, 0, 1))
local proxy = copy:AddComponent(PanelTweenProxy)
proxy.m_AniPrefab, proxy.m_autoPlay = model, false
copy:SetActive(true)
check(#proxy.m_aniList == 2, "the proxy copied " .. #proxy.m_aniList .. " animations")
local played = {}
proxy:Restart(function(self) played[#played + 1] = self.name end, {name = "proxy"})
Scenario.WaitSeconds(0.4)
check(#played == 1 and played[1] == "proxy", "the proxy told Lua " .. #played .. " times")
check(near(copy.transform.localScale.x, 2, 1e-3) and near(copy.transform.localPosition.y, 50, 1e-3),
    "the proxy's object did not play the copied animations")

-- A pop-up queue of two: two pops stack in rows, a third fades the oldest out, and the other moves up.
local item = image("Item", V2.New(0, 0), V2.New(60, 20), Colour.New(1, 1, 0, 1))
local queueObject = image("Queue", V2.New(500, 300), V2.New(560, 320), Colour.New(0, 0, 0, 0))
local queue = queueObject:AddComponent(TweenPopQueue)
queue.Prefab, queue.Count, queue.Height, queue.Spacing = item, 2, 20, 10
queueObject:SetActive(true)
check(queue:Pop() == nil and queue:Pop() == nil, "an item without a Lua object gave one")
local rows = {}
for index = 0, queueObject.transform.childCount - 1 do
    local child = queueObject.transform:GetChild(index)
    rows[#rows + 1] = child.gameObject.activeSelf and child:GetComponent(Engine.RectTransform).anchoredPosition.y
end
check(rows[1] == 0 and rows[2] == -30, "the items are not in rows: " .. tostring(rows[1]) .. ", " .. tostring(rows[2]))
queue:Pop()
Scenario.WaitSeconds(0.2)
local first, second = queueObject.transform:GetChild(0), queueObject.transform:GetChild(1)
check(not first.gameObject.activeSelf, "the oldest item did not go")
check(second:GetComponent(Engine.RectTransform).anchoredPosition.y == 0, "the other item did not move up")

-- A floating text pops in large, then flies off to one side, up and out of sight.
local label = image("Floating", V2.New(300, 200), V2.New(340, 220), Colour.New(1, 1, 1, 1))
local labelGroup = label:AddComponent(Engine.CanvasGroup)
local font = label:AddComponent(TweenFont)
label:SetActive(true)
Scenario.WaitFrames(1)
local from = label.transform.localPosition
font:ReStart()
Scenario.WaitSeconds(0.1)
check(near(label.transform.localScale.x, font.StartScale, 0.4), "the text did not pop in large")
Scenario.WaitSeconds(2)
local flown = label.transform.localPosition - from
check(near(math.abs(flown.x), font.OffsetXvlue, 0.5) and near(flown.y, -font.Yvalue, 0.5),
    ("the text flew to (%g, %g)"):format(flown.x, flown.y))
check(labelGroup.alpha == 0 and near(label.transform.localScale.x, 1, 1e-3), "the text is still seen")

-- A mover at the origin on a path through two points, started half-way along, and a second move stopped at once.
local mover = Engine.GameObject.New("Mover"):AddComponent(TweenPathController)
mover:Play({V3.New(10, 0, 0), V3.New(20, 0, 0)}, 1, 0.5)
check(near(mover.transform.position.x, 10, 0.5), "the mover did not start half-way: " .. mover.transform.position.x)
Scenario.WaitSeconds(0.6)
check(near(mover.transform.position.x, 20, 1e-3), "the mover did not reach the path's end")
mover:Play({V3.New(0, 10, 0), V3.New(0, 20, 0)}, 1, 0)
mover:Stop()
Scenario.WaitSeconds(0.2)
check(near(mover.transform.position.x, 20, 1e-3) and near(mover.transform.position.y, 0, 1e-3),
    "a stopped mover went on")
