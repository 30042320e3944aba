-- The small services that scripts call on the login screen: the local save and its files, the frame-budget timer,
-- bit helpers, a sprite atlas loaded by hand, and an object whose DestroyCallBack hands it back to a script or
-- destroys it.

local check = Scenario.Check

local login = "BraskManager/UIManager/ViewNode/PnlView/PanelLogin"
Scenario.WaitUntil(function() return Engine.GameObject.Find(login) end, 30)

-- The local save: missing keys read as -1 and "", and the files lie in the persistent folder.
local LocalSave = BraskEngine.LocalSave
check(not LocalSave.HasKey("sample.lastWords") and LocalSave.GetInt("sample.lastWords") == -1, "a missing key")
LocalSave.SetString("sample.lastWords", "Hello, yard")
LocalSave.SetInt("sample.visits", 3)
LocalSave.SetBool("sample.muted", true)
LocalSave.Save()
check(LocalSave.GetString("sample.lastWords") == "Hello, yard" and LocalSave.GetInt("sample.visits") == 3
    and LocalSave.GetBool("sample.muted"), "the saved values did not come back")
LocalSave.DeleteKey("sample.lastWords")
check(not LocalSave.HasKey("sample.lastWords") and LocalSave.GetString("sample.lastWords") == "", "a deleted key")
check(LocalSave.SaveFilePersist("notes.txt", "three visits"), "the note was not saved")
check(LocalSave.ExistFile("notes.txt") and LocalSave.GetFilePersist("notes.txt") == "three visits", "the saved note")
local onDisk = io.open(LocalSave.GetLocalPath() .. "notes.txt", "rb")
check(onDisk and onDisk:read("*a") == "three visits", "the note is not in " .. LocalSave.GetLocalPath())
onDisk:close()
check(not LocalSave.ExistFile("../notes.txt"), "a name outside the persistent folder was looked up")

-- The frame-budget timer runs on the wall clock: 10 ms of work run it out. A busy machine may let those 10 ms pass
-- before the first question, and then the timer is right to have run out.
local timer = BraskEngine.CustomTimer.New(10)
local resetAt = Engine.DateTime.utcNow
timer:Reset()
check(not timer:TimeOut() or Engine.DateTime.utcNow:SecondsSince(resetAt) > 0.01, "a fresh timer has run out")
local started = os.clock()
while timer:GetTime() <= 10 and os.clock() - started < 1 do
end
check(timer:TimeOut(), "10 ms later the timer has not run out, at " .. timer:GetTime() .. " ms")

-- Bit helpers on 32-bit integers.
check(NumberHelper.BitAnd(12, 10) == 8 and NumberHelper.BitOr(12, 10) == 14 and NumberHelper.BitXor(12, 10) == 6,
    "and, or, xor")
check(NumberHelper.BitNot(0) == -1 and NumberHelper.BitLShift(1, 4) == 16 and NumberHelper.BitRShift(-16, 2) == -4,
    "not and the shifts")

-- The HUD's atlas, loaded by hand: one load serves both callers, and its sprites are there by name.
local AtlasCache = BraskEngine.AtlasCache
local refSet, loaded = BraskEngine.RefSet.New(), {}
AtlasCache.LoadAtlas("HudIcons", refSet, function(atlas) loaded[#loaded + 1] = atlas end)
AtlasCache.LoadAtlas("HudIcons", refSet, function(atlas) loaded[#loaded + 1] = atlas end)
check(AtlasCache.GetSprite("HudIcons", "signal_good") == nil, "the atlas had its sprites before it loaded")
Scenario.WaitUntil(function() return #loaded == 2 end, 10)
check(loaded[1]:GetSprite("signal_fair").name == "signal_fair", "the atlas has no fair signal")
check(AtlasCache.GetSprite("HudIcons", "signal_poor").name == "signal_poor", "the cache has no poor signal")
check(AtlasCache.GetSprite("HudIcons", "signal_none") == nil, "the cache made up a sprite")
refSet:ReleaseRef()
check(AtlasCache.GetSprite("HudIcons", "signal_good") == nil, "the atlas kept its sprites after its last holder")

-- An object with a DestroyCallBack: a second after BeginNow it is put away and handed to the script with its key;
-- without a script function, it is destroyed.
local kept = Engine.GameObject.New("Kept")
local handedBack
kept:AddComponent(BraskEngine.DestroyCallBack).DestroyDelegateLua = function(key, object)
    handedBack = {key = key, object = object}
end
kept:GetComponent(BraskEngine.DestroyCallBack):BeginNow()
local gone = Engine.GameObject.New("Gone")
gone:AddComponent(BraskEngine.DestroyCallBack):BeginNow()
Scenario.WaitSeconds(0.5)
check(handedBack == nil and kept.activeSelf and Engine.IsAlive(gone), "the objects went before their second")
Scenario.WaitUntil(function() return handedBack end, 2)
check(handedBack.key == "" and handedBack.object == kept and not kept.activeSelf, "the kept object came back wrong")
Scenario.WaitFrames(1)
check(Engine.IsAlive(kept) and not Engine.IsAlive(gone), "the object without a script function was not destroyed")
Engine.Object.Destroy(kept)
