-- Small helpers for screens made of templates.
local Ui = {}

--- The layer under which screens go: it lies in front of the check screen and behind the dialogs.
function Ui.layer()
    return Engine.GameObject.Find("BraskManager/UIManager/ViewNode/PnlView").transform
end

--- The object at `path` below `object`; "." is the object itself.
function Ui.find(object, path)
    if path == "." then
        return object
    end
    local found = object.transform:Find(path)
    return found and found.gameObject or error(("%s has no %s"):format(object.name, path), 2)
end

function Ui.setText(object, path, text)
    Ui.find(object, path):GetComponent(Engine.Text).text = text
end

function Ui.onClick(object, path, handler)
    Ui.find(object, path):GetComponent(Engine.Button).onClick:Add(handler)
end

return Ui
