-- Loads resources by name through the client's depot, and copies templates. A load keeps its bundle alive until
-- Assets.release(name).
local Assets = {}

local ResourcesManager = BraskEngine.ResourcesManager
local held = {}

-- The client calls this global when any load that a script started has finished.
function onLoadAssetsFinish(callback, loader, _, name)
    if callback then
        callback(loader, name)
    end
end

--- Calls `done(asset)` on a later frame; the asset is nil when the name is unknown.
function Assets.load(name, done)
    local refSet = held[name] or BraskEngine.RefSet.New()
    held[name] = refSet
    ResourcesManager.StartLoadResourceLua(name, refSet, function(loader)
        done(loader and loader.Asset)
    end, false, false)
end

--- Copies the template `name` under `parent` (a transform), and calls `done(object)`, or `missing()` when there is no
--- such template or it does not load.
function Assets.instantiate(name, parent, done, missing)
    Assets.load(name, function(template)
        if not template then
            require("Common.Log").error("There is no resource " .. name)
            if missing then
                missing()
            end
            return
        end
        local object = Engine.Object.Instantiate(template, parent)
        object.name = name
        done(object)
    end)
end

function Assets.release(name)
    if held[name] then
        held[name]:ReleaseRef()
        held[name] = nil
    end
end

return Assets
