-- Media in the real client: a QR code made from a script shows its three finder patterns on a raw image, and a
-- screenshot taken through BKUtil lands in the persistent folder and comes back to the photo model as a picture of
-- the screen.
-- luacheck: globals PhotoModel

local Ui = require("Common.Ui")

local check = Scenario.Check

local login = "BraskManager/UIManager/ViewNode/PnlView/PanelLogin"
Scenario.WaitUntil(function() return Engine.GameObject.Find(login) end, 30)

-- A 256 by 256 code of a short text: 21 modules and a quiet zone of four, eight pixels to a module, 12 from the edge.
local holder = Engine.GameObject.New("QrCode")
local rect = holder:AddComponent(Engine.RectTransform)
rect:SetParent(Ui.layer(), false)
rect.sizeDelta = Engine.Vector2.New(256, 256)
local qr = holder:AddComponent(BraskClient.CreateQR)
qr.image = holder:AddComponent(Engine.RawImage)
qr:CreatQr("BRASK")
Scenario.WaitFrames(2)
Scenario.Screenshot("media_qr.png")
check(qr.image.texture ~= nil and qr.image.texture.width == 256, "the raw image does not show the code")

--- Whether the module at (column, row) of the code, counted from its top left, is dark on the screen.
local function dark(column, row)
    local centre, scale = rect.position, rect.lossyScale.x
    local x, y = 12 + (column + 4.5) * 8 - 128, 128 - (12 + (row + 4.5) * 8)
    local colour = Scenario.Pixel(centre.x + x * scale, centre.y + y * scale)
    return colour.r < 0.3 and colour.g < 0.3 and colour.b < 0.3
end
for _, corner in ipairs({{0, 0}, {14, 0}, {0, 14}}) do
    local column, row = corner[1], corner[2]
    check(dark(column + 3, row + 3) and dark(column, row) and not dark(column + 1, row + 1),
        "no finder pattern at module " .. column .. ", " .. row)
end
check(not dark(-2, -2) and not dark(22, 22), "the quiet zone is dark")
Engine.Object.Destroy(holder)

-- A screenshot: the file is written, and the photo model is handed the picture with the file's name.
local shared
PhotoModel = {OpenPhotoShare = function(texture, name) shared = {texture = texture, name = name} end}
Scenario.WaitFrames(1)
BraskClient.BKUtil.DoScreenShot("sample")
Scenario.WaitUntil(function() return shared end, 10)
check(shared.name:match("^sample_TRVK_.+%.png$"), "the screenshot is named " .. shared.name)
check(BraskEngine.LocalSave.ExistFile(shared.name), "the screenshot is not in the persistent folder")
check(shared.texture.width == Engine.Screen.width and shared.texture.height == Engine.Screen.height,
    "the picture is not the size of the screen")
PhotoModel = nil
