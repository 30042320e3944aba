-- The game server's connection, as the client reports it to the table Network.
local Log = require("Common.Log")
local Net = BraskClient.Net.NetworkManager

Network = {listeners = {}}

local RETRY_EVERY = 2  -- Seconds between attempts to reconnect.

--- Connects to `host` and `port`; `onConnect()` follows, or `onError(code, text)`.
function Network.connect(host, port, onConnect, onError)
    Network.onConnected, Network.onFailed = onConnect, onError
    Network.wanted = true
    Net.Host, Net.PortStr = host, tostring(port)
    Net.OnInit()
end

--- Stops reconnecting and closes the connection.
function Network.disconnect()
    Network.wanted, Network.connected, Network.onConnected, Network.onFailed = false, false, nil, nil
    Network.status, Network.retrying = nil, nil
    Net.LogoutStatic()
end

local function retry()
    if Network.wanted and not Net.IsConnect then
        Network.status = "Reconnecting..."
        Net.Instance:SendConnect()
        Network.retrying = Engine.Time.unscaledTime + RETRY_EVERY
    end
end

-- While a connection that the game wants is down, it is tried again every few seconds.
function Network.update()
    if Network.retrying and Engine.Time.unscaledTime >= Network.retrying then
        Network.retrying = nil
        retry()
    end
end
UpdateBeat:Add(Network.update)

-- The client calls this after a long silence from the server.
ReconnectManager = {}

function ReconnectManager.startStatic()
    Log.info("The game server has been silent; reconnecting")
    Net.Instance:Close()
    retry()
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
    local reconnected = Network.connected
    Network.connected = true
    Network.status, Network.retrying = nil, nil
    if reconnected then
        Log.info("Reconnected to the game server")
    elseif Network.onConnected then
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

-- A first attempt that fails is the caller's to report; while reconnecting, the next attempt follows by itself.
function Network.onConnectError(code, text)
    Log.info(("The game server cannot be reached: %s %s"):format(tostring(code), tostring(text)))
    if not Network.connected and Network.onFailed then
        Network.onFailed(code, text)
    end
end

-- A connection that had been made is tried again; one that never was is the caller's to report.
function Network.onSocketError(code, text)
    Log.info(("The game server's connection failed: %s %s"):format(tostring(code), tostring(text)))
    if Network.connected then
        Network.retrying = Engine.Time.unscaledTime + RETRY_EVERY
        Network.status = "Reconnecting..."
    elseif Network.onFailed then
        Network.onFailed(code, text)
    end
end

function Network.onPingOverLimit()
end

function Network.onPingRecover()
end

return Network
