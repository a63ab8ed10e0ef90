-- The heads-up display of play, designed for a 1920 x 1080 window: the life meter with the
-- air gauge beside it in the bottom-left corner, the ten pockets and the two held items in
-- the bottom-right corner. On a window less tall the two corner sections shrink with it;
-- on a taller one they keep their size. Positions inside a section are relative to the
-- section's centre.
objectType = "HUDPage"
name = "HUDPage"
drawOrder = 5

screenBaseSize = { 1920, 1080 }
hudLeftSectionBaseSize = { 460, 150 }
hudRightSectionBaseSize = { 840, 150 }

local textures = "../Data/UI/Textures/"
local function fontOf(name)
    return { name = name, description = "../Data/Text/Font/" .. name .. ".fnt",
             atlas = "../Data/Text/Font/" .. name .. ".tga" }
end
local small = fontOf("DejaVuSans16")
local count = fontOf("DejaVuSans24")

local function image(elementName, file, x, y, w, h, order)
    return { objectType = "UIImage", name = elementName, localPosition = { x, y }, drawOrder = order or 0,
             imageType = { sprite = { material = "../Data/Materials/Sprite.lua", width = w, height = h,
                                      texture = { fileName = textures .. file, paramName = "uColorMap",
                                                  useMipmapping = false } } } }
end

-- An item's picture in the item's two colours (see InventoryIcon.lua).
local function icon(size)
    return { objectType = "UIImage", name = "EquipIconImage", drawOrder = 1,
             imageType = { sprite = { material = "../Data/Materials/InventoryIcon.lua", width = size, height = size,
                                      blendMode = "BlendAlpha" } } }
end

local function pocket(index, x, y)
    local key = index % 10
    return { objectType = "UIElement", name = "Pocket" .. index, localPosition = { x, y },
             elements = {
                 image("Pocket" .. index .. "Frame", "HudPocketFrame.tga", 0, 0, 58, 58, 0),
                 icon(46),
                 { objectType = "UILabel", name = "Pocket" .. index .. "Key", localPosition = { -19, 19 },
                   drawOrder = 2, font = small, text = tostring(key), justifyHoriz = TextJustify.Center,
                   color = { 0.85, 0.9, 1, 0.7 } },
             } }
end

local function heldItem(elementName, x, y)
    return { objectType = "UIElement", name = elementName, localPosition = { x, y },
             elements = {
                 image(elementName .. "Frame", "HudHeldItemFrame.tga", 0, 0, 100, 100, 0),
                 icon(80),
             } }
end

local function countLabel(elementName, x, y)
    return { objectType = "UILabel", name = elementName, localPosition = { x, y }, drawOrder = 3,
             font = count, text = "", textSize = { 60, 30 }, justifyHoriz = TextJustify.Right,
             color = { 1, 1, 1, 1 } }
end

local rightElements = {}
for i = 1, 10 do
    rightElements[#rightElements + 1] = pocket(i, -390 + (i - 1) * 62, -40)
end
rightElements[#rightElements + 1] = heldItem("PrimaryItem", 255, -10)
rightElements[#rightElements + 1] = heldItem("SecondaryItem", 365, -10)
rightElements[#rightElements + 1] = countLabel("PrimaryEquipSlotCount", 270, -45)
rightElements[#rightElements + 1] = countLabel("SecondaryEquipSlotCount", 380, -45)

elements =
{
    { objectType = "UIElement", name = "HudLeftSection",
      elements = {
          image("LifeMeterFrame", "HudLifeMeterFrame.tga", -30, -35, 380, 48, 0),
          { objectType = "UIProgress", name = "LifeMeter", localPosition = { -30, -35 }, drawOrder = 1,
            textureDesc = { value = textures .. "HudLifeMeter.tga", useMipmapping = false },
            spriteSize = { 360, 28 } },
          { objectType = "UIElement", name = "AirMeterBase", localPosition = { 200, 0 },
            elements = {
                image("AirMeterFrame", "HudAirMeterFrame.tga", 0, 0, 48, 144, 0),
                { objectType = "UIProgress", name = "AirMeter", drawOrder = 1,
                  textureDesc = { value = textures .. "HudAirMeter.tga", useMipmapping = false },
                  spriteSize = { 28, 124 } },
            } },
      } },
    { objectType = "UIElement", name = "HudRightSection", elements = rightElements },
}

-- An arrow (its tip at the bottom of its image) with a landmark icon behind its tail. The
-- code stands the arrow off its target point by half of baseIndicatorArrowSize's height
-- along the arrow's turned axis; the height is given negative so that an arrow on the
-- window edge stands inside the window with its tip on the edge, pointing out at the
-- target.
local function landmarkIndicator(class, iconFile, arrowColor)
    local textures = "../Data/UI/Textures/"
    local function image(elementName, file, size, order)
        return { objectType = "UIImage", name = elementName, drawOrder = order,
                 imageType = { sprite = { material = "../Data/Materials/Sprite.lua", width = size, height = size,
                                          texture = { fileName = textures .. file, paramName = "uColorMap",
                                                      useMipmapping = false } },
                               color = { 1, 1, 1, 0 } } }
    end
    return { objectType = class, drawOrder = -5,
             baseIndicatorArrowSize = { 40, -40 }, baseIconOffset = { 0, 38, 0 },
             iconColor = { 1, 1, 1, 1 }, arrowColor = arrowColor,
             rotationEaseMult = 8, fadeEaseMult = 3,
             elements = { image("IndicatorArrow", "LandmarkArrow.tga", 40, 0),
                          image("IndicatorIcon", iconFile, 40, 1) } }
end

dynamicElements =
{
    -- Landmark indicator templates
    DockMasterLandmarkIndicator = landmarkIndicator("DockMasterIndicator", "LandmarkDockMaster.tga", { 1, 0.85, 0.45, 0.95 }),
    ActiveShipLandmarkIndicator = landmarkIndicator("ActiveShipIndicator", "LandmarkShip.tga", { 0.6, 0.95, 0.6, 0.95 }),
    QuestLocationIndicator = landmarkIndicator("QuestLocationIndicator", "LandmarkQuest.tga", { 1, 0.95, 0.35, 0.95 }),
    EnemyShipLandmarkIndicator = landmarkIndicator("OtherShipIndicator", "LandmarkShip.tga", { 1, 0.4, 0.35, 0.95 }),
    WhaleLandmarkIndicator = landmarkIndicator("GameObjectIndicator", "LandmarkWhale.tga", { 0.55, 0.88, 0.9, 0.95 }),
    SquidLandmarkIndicator = landmarkIndicator("GameObjectIndicator", "LandmarkSquid.tga", { 0.98, 0.55, 0.7, 0.95 }),
}
