-- luacheck: read globals PreviewFrames
-- A previewed role: its skills, and a skill play that swings the model and names the object after the skill, so
-- that one can see which skill was asked for.
local PreviewRole = {}
PreviewRole.__index = PreviewRole

function PreviewRole.New(object, name, skills)
    return setmetatable({gameObject = object, name = name, Skills = skills, PlaySkill = PreviewRole.PlaySkill},
        PreviewRole)
end

function PreviewRole:PlaySkill(skill)
    self.gameObject.name = self.name .. ":" .. skill .. ":" .. PreviewFrames
    local animator = self.gameObject:GetComponentInChildren(Engine.Animator)
    if animator then
        animator:SetTrigger("Attack")
    end
end

return PreviewRole
