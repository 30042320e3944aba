-- A Lua line sent to the running client's console by `brask-serve --console`, as a developer at a desktop sends one:
-- `local send = Scenario.Include("Console.lua")`. The scenario's test names brask-serve in BRASK_SERVE.

local check = Scenario.Check

--- Sends `line` to the console and waits for the answer that holds `expected`; gives the whole answer.
local function send(line, expected)
    local console = Engine.GameObject.Find("DeveloperConsole"):GetComponent(BraskClient.RemoteController)
    check(console.ListeningPort ~= 0, "the console does not listen")
    local answer = Engine.Application.persistentDataPath .. "/console-answer.txt"
    os.remove(answer)
    local serve = os.getenv("BRASK_SERVE") or "build/bin/brask-serve"
    os.execute(("'%s' --console '%s' --console-port %d --console-wait 4 >'%s' 2>&1 &"):format(serve, line,
        console.ListeningPort, answer))
    return Scenario.WaitUntil(function()
        local file = io.open(answer, "rb")
        local text = file and file:read("*a")
        if file then
            file:close()
        end
        return text and text:find(expected, 1, true) and text
    end, 10)
end

return send
