-- The game's data tables by name, for the client: `TableManager.callGetTable(name)` gives the rows of a table that the
-- packer took in under Tables/.
TableManager = {}

function TableManager.callGetTable(name)
    local ok, rows = pcall(require, "Tables." .. name)
    if not ok then
        return nil
    end
    return rows
end

return TableManager
