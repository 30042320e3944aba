-- Helpers for models, for the client: `CommonModel.isOutlineMatExist(name)` tells whether an outline material of
-- that name is among the game's resources, so that an outlined model loads only the variants there are.
CommonModel = {}

local outlineMaterials = {
    Crate_outline = true,
}

function CommonModel.isOutlineMatExist(name)
    return outlineMaterials[name] == true
end

return CommonModel
