-- The settings panel. A quality level turns the grader's knobs at once; the two returns hand over to the client.
local Assets = require("Common.Assets")
local Ui = require("Common.Ui")

local Settings = {}

local Grade = Grade
local Knob = Grade.eGradeType

-- The grade level, then each knob's value: shadows run from 1 (low) to 3, the scene from 1 to 4, and the resolution
-- is in percent.
local LEVELS = {
    Low = {level = 1, shadows = 1, scene = 1, resolution = 70},
    Medium = {level = 3, shadows = 2, scene = 2, resolution = 80},
    High = {level = 5, shadows = 3, scene = 4, resolution = 100},
}

local panel

--- Applies one of "Low", "Medium" and "High".
function Settings.apply(name)
    local choice = LEVELS[name]
    local grade = Grade.instance
    if not choice or not Engine.IsAlive(grade) then
        return
    end
    grade.gradeLevelInt = choice.level
    grade:SetValue(Knob.ShadowQuality, choice.shadows)
    grade:SetValue(Knob.SceneQuality, choice.scene)
    grade:SetValue(Knob.SceneRTRenderScale, choice.resolution)
    Settings.current = name
    if panel then
        for other in pairs(LEVELS) do
            Ui.find(panel, "Box/" .. other):GetComponent(Engine.Image).color = other == name
                and Engine.Color.New(0.88, 0.63, 0.25, 1) or Engine.Color.New(0.18, 0.44, 0.62, 1)
        end
    end
end

function Settings.close()
    if panel then
        Engine.Object.Destroy(panel)
        panel = nil
    end
end

function Settings.show()
    if panel then
        return
    end
    Assets.instantiate("PanelSettings", Ui.layer(), function(object)
        panel = object
        for name in pairs(LEVELS) do
            Ui.onClick(panel, "Box/" .. name, function() Settings.apply(name) end)
        end
        Ui.onClick(panel, "Box/Login", function()
            Settings.close()
            BraskClient.BKUtil.TurnToLogin()
        end)
        Ui.onClick(panel, "Box/Update", function()
            Settings.close()
            BraskClient.BKUtil.TurnToUpdate()
        end)
        Ui.onClick(panel, "Box/Close", Settings.close)
        Settings.apply(Settings.current or "High")
    end)
end

function Settings.isShown()
    return panel ~= nil
end

return Settings
