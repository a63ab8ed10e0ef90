-- The heads-up display of play. So far it shows where the player is in words only.
objectType = "UIPage"
name = "HUDPage"
drawOrder = 5

elements =
{
    -- Near the top of any window down to 800 x 600 (whose top edge is at 300).
    { objectType = "UILabel", name = "HUDTitle", localPosition = { 0, 280 },
      font = { name = "DejaVuSans16", description = "../Data/Text/Font/DejaVuSans16.fnt",
               atlas = "../Data/Text/Font/DejaVuSans16.tga" },
      text = "Esc: pause    F5: quicksave", justifyHoriz = TextJustify.Center, color = { 1, 1, 1, 0.8 } },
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
