-- The town with the engine's texture streaming on, when BRASK_TEXTURE_STREAMING is "on", or off: the hero stands at
-- its southern edge among the first houses until they are all there, and the screen is saved as "town_houses.png".
-- textures.sh plays it both ways and compares the near houses' walls, which streaming must leave as they are.
--
-- The scenario prints the GPU memory that the textures then hold and writes it to "texture_bytes.txt". With streaming
-- on, the streamed textures keep within the 128 MB budget, and all textures together hold less than the run with
-- streaming off did, whose figure BRASK_TEXTURE_BYTES_OFF gives.

local BUDGET_BYTES = 128 * 1024 * 1024

local streaming = os.getenv("BRASK_TEXTURE_STREAMING") == "on"
if streaming then
    BraskClient.GameManager.Instance:setTextureStreaming()
end

Scenario.Include("TownEdge.lua")
Scenario.Screenshot("town_houses.png")

local memory = Engine.TextureMemory
local resident, streamed = tonumber(tostring(memory.gpuBytes)), tonumber(tostring(memory.streamedBytes))
print(("Resident texture memory with streaming %s: %d bytes, %d of them streamed"):format(
    streaming and "on" or "off", resident, streamed))
local file = assert(io.open("texture_bytes.txt", "w"))
file:write(resident, "\n")
file:close()
if streaming then
    Scenario.Check(streamed > 0, "no texture of the town is streamed")
    Scenario.Check(streamed <= BUDGET_BYTES, ("the streamed textures hold %d bytes, over the budget"):format(streamed))
    local off = tonumber(os.getenv("BRASK_TEXTURE_BYTES_OFF") or "")
    if off then
        Scenario.Check(resident < off, ("the textures hold %d bytes streamed, and %d whole"):format(resident, off))
    end
end
