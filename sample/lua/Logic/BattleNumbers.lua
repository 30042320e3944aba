-- Battle numbers: the floating hit numbers over what is hit (HitTipCS on the template "HitTip"), made once and pooled,
-- each rising and fading for a second; and the combo counter (UIComboTip on "PanelCombo"), one more for each hit.
-- They hide with the HUD, so that the counter's fading "x" and count stand over no cut-scene or other view.
local Assets = require("Common.Assets")
local Ui = require("Common.Ui")

local BattleNumbers = {}

local LIFE = 1.2   -- Seconds a number stays.
local FADE = 0.4   -- The last seconds of it, over which it fades.
local RISE = 90    -- Screen pixels it rises over its life.
local ABOVE = Engine.Vector3.New(0, 2.1, 0)  -- Where over a character's feet it appears.
local SPREAD = {0, -150, 150}  -- Screen pixels beside that point for hits in turn, so that close ones stay apart.

local panel, combo, template
local free, flying = {}, {}
local hits = 0
local shown = true

function BattleNumbers.update(deltaTime)
    for i = #flying, 1, -1 do
        local number = flying[i]
        number.age = number.age + deltaTime
        if number.age >= LIFE then
            number.object:SetActive(false)
            table.remove(flying, i)
            free[#free + 1] = number
        else
            local x, y = number.start.x, number.start.y + RISE * number.age / LIFE
            number.object.transform.position = Engine.Vector3.New(x, y, 0)
            number.group.alpha = math.min(1, (LIFE - number.age) / FADE)
        end
    end
end

--- Loads the combo counter and the hit number's template, and calls `done()` once both are there.
function BattleNumbers.show(done)
    Assets.instantiate("PanelCombo", Ui.layer(), function(object)
        panel = object
        panel:SetActive(shown)
        combo = Ui.find(panel, "Combo"):GetComponent(UIComboTip)
        Assets.load("HitTip", function(loaded)
            template = loaded
            UpdateBeat:Add(BattleNumbers.update)
            if done then
                done()
            end
        end)
    end)
end

local function take()
    local number = table.remove(free)
    if not number then
        local object = Engine.Object.Instantiate(template, panel.transform)
        object.name = "HitTip"
        number = {object = object, tip = object:GetComponent(HitTipCS),
                  group = object:GetComponent(Engine.CanvasGroup)}
    end
    number.object:SetActive(true)
    number.age = 0
    number.group.alpha = 1
    flying[#flying + 1] = number
    return number
end

--- Shows `value` over the world position `at` and counts the hit. `options` may give `prefix`, `suffix`, `block`,
--- `phrase`, a `percent` and the `font` (0 plain, 1 critical). Returns the number's object.
function BattleNumbers.hit(at, value, options)
    options = options or {}
    local number = take()
    local tip = number.tip
    -- The percentage first, so that the value lays it out.
    if options.percent then
        tip:ShowPercent(options.percent)
    else
        tip:HidePercent()
    end
    tip:SetValue(tostring(value), options.prefix or "", options.suffix or "", options.block or "", options.phrase or "")
    tip:SetFont(options.font or 0)
    hits = hits + 1
    local screen = Engine.Camera.main:WorldToScreenPoint(at + ABOVE)
    screen.x = screen.x + SPREAD[(hits - 1) % #SPREAD + 1]
    number.start = screen
    number.object.transform.position = Engine.Vector3.New(screen.x, screen.y, 0)
    combo:SetComboNum()
    return number.object
end

--- Hides the numbers and the combo counter, as the HUD hides, or shows them again.
function BattleNumbers.setShown(show)
    shown = show
    if panel then
        panel:SetActive(show)
    end
end

--- The combo counter, a UIComboTip.
function BattleNumbers.combo()
    return combo
end

function BattleNumbers.close()
    UpdateBeat:Remove(BattleNumbers.update)
    if panel then
        Engine.Object.Destroy(panel)
    end
    panel, combo, template, free, flying, hits, shown = nil, nil, nil, {}, {}, 0, true
    Assets.release("PanelCombo")
    Assets.release("HitTip")
end

return BattleNumbers
