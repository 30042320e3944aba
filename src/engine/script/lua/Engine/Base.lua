-- What a state runs when it starts.

require("table.clear")
require("table.new")

require("Engine.Vector2")
require("Engine.Vector3")
require("Engine.Vector4")
require("Engine.Quaternion")
require("Engine.Color")
require("Engine.Color32")

local Event = require("Engine.Event")

UpdateBeat = Event.New() -- Each frame, with the scaled and the unscaled time step.
LateUpdateBeat = Event.New() -- Late in each frame.
FixedUpdateBeat = Event.New() -- Never raised by the engine.
