-- luacheck --config sample/.luacheckrc sample/lua tests/sample
std = "luajit"
max_line_length = 120

-- What the client gives every script. Its classes' fields are live, and scripts may write them.
local open = {other_fields = true, read_only = false}
read_globals = {"Debugger", "UpdateBeat", "LateUpdateBeat", "Scenario",
                Engine = open, BraskClient = open, BraskEngine = open, GameAudio = open, Halvar = open,
                GpuHudDataAccessor = open, Grade = open, IdleAnimatorFloorIK = open, JoystickView = open,
                LRUGoCache = open, NumberHelper = open, SkillsEditor = open, UIList = open, ZNSDKManager = open,
                LightLookAtTalkingPeople = open, PlotEditor = open, TimelineUtil = open, PerfTuner = open,
                Character = open, HitTipCS = open, UIComboTip = open, AfterImageEffects = open,
                DestructibleObjectController = open, CharacterCustomize = open, TempSkill = open,
                PostProcessing = open, SwitchScene = open, MorwenKit = open, MoveCamera = open, Morwen = open, RemoteFile = open,
                UniOutLog = open,
                "PerfTuner_DelayInvokeCb"}

-- The tables that the client calls by name, which the game's scripts define.
globals = {"BraskManager", "ClientLog", "CommonModel", "CutsceneManager", "Network", "NexoraManager", "PnlCutQuiz", "QTEManager",
           "ReconnectManager", "ServerCell", "TableManager", "UnitManager",
           "createLuaBehaviour",
           "onLoadAssetsFinish"}
