-- The start after a kill: it has come through the update to the scripts, and these, the version and a bundle that each
-- release changes are those of the release that the server offers (BRASK_EXPECTED_RELEASE).
local Assets = require("Common.Assets")

local expected = assert(os.getenv("BRASK_EXPECTED_RELEASE"), "BRASK_EXPECTED_RELEASE is not set")
local update = BraskClient.UpdateManager.Instance
assert(update:GetCurVersion() == update:GetRecentVer(),
    ("the resources are at %s, the server at %s"):format(update:GetCurVersion(), update:GetRecentVer()))
for _, release in ipairs({require("Logic.Release").release, require("Logic.ReleaseExtra")}) do
    assert(release == expected, ("the scripts are of release %s, not %s"):format(tostring(release), expected))
end

local notes
Assets.load("ReleaseNotes", function(asset)
    notes = asset and asset.text or false
end)
Scenario.WaitUntil(function()
    return notes ~= nil
end, 20)
assert(notes == "release " .. expected, ("the notes read '%s', not 'release %s'"):format(tostring(notes), expected))
