-- The game server's connection, as the client reports it to the table Network.
local Log = require("Common.Log")
local Net = BraskClient.Net.NetworkManager

Network = {listeners = {}}

--- Connects to `host` and `port`; `onConnect()` follows, or `onError(code, text)`.
function Network.connect(host, port, onConnect, onError)
    Network.onConnected, Network.onFailed = onConnect, onError
    Net.Host, Net.PortStr = host, tostring(port)
    Net.OnInit()
end

--- `handler(body)` receives every message of that opcode.
function Network.listen(opcode, handler)
    Network.listeners[opcode] = handler
end

function Network.send(opcode, body)
    Net.SendNetMessage(opcode, body or "")
end

--- Half the round trip of the last heartbeat, in milliseconds.
function Network.ping()
    return Net.Ping
end

function Network.start()
end

function Network.onConnect()
    Net.EnableHeartTick()
    if Network.onConnected then
        Network.onConnected()
    end
end

function Network.onSockets(batch)
    for index = 1, #batch, 2 do
        local handler = Network.listeners[batch[index]]
        if handler then
            handler(batch[index + 1])
        end
    end
end

function Network.onSocketError(code, text)
    Log.info(("The game server's connection failed: %s %s"):format(tostring(code), tostring(text)))
    if Network.onFailed then
        Network.onFailed(code, text)
    end
end

function Network.onPingOverLimit()
end

function Network.onPingRecover()
end

return Network
