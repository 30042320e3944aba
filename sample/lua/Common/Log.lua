-- The game's log lines, which go to the client's log file beside its own.
local Log = {}

function Log.info(text)
    Debugger.LogForce(text)
end

function Log.error(text)
    Debugger.ErrorWithStackTrace(text)
end

return Log
