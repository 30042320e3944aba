-- The client hands the engine's own log lines to this table. The game keeps the last few, for a console to show.
local KEPT = 50

ClientLog = {lines = {}, exceptions = 0}

local function keep(text)
    local lines = ClientLog.lines
    lines[#lines + 1] = text
    if #lines > KEPT then
        table.remove(lines, 1)
    end
end

function ClientLog.reveiveLog(text)
    keep(text)
end

function ClientLog.reveiveLogThreaded(text)
    keep(text)
end

function ClientLog.reveiveException(text)
    ClientLog.exceptions = ClientLog.exceptions + 1
    keep(text)
end

return ClientLog
