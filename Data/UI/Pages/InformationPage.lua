-- A line of information near the bottom of the window over a dark strip as wide as the
-- window, shown for a few seconds. The strip is a unit quad that the page stretches. It is
-- drawn in front of the pages that take the whole window (the new-character page, the
-- loading page), so what it tells the player there is read.
objectType = "InformationPage"
name = "InformationPage"
drawOrder = 80

-- Designed for a 1920 x 1080 window: the bar's centre sits 300 units above the bottom edge
-- (clear of the HUD below it) and moves with the window's height.
baseScreenSize = { 1920, 1080 }
distFromBottom = 300
backgroundEnlargeAmount = 10

elements =
{
    {
        objectType = "UIImage", name = "TextBackgroundQuad", drawOrder = 0,
        imageType = { sprite = { material = "../Data/Materials/Sprite.lua", width = 1, height = 1 },
                      color = { 0, 0, 0, 0.6 } },
    },
    {
        objectType = "UILabel", name = "InformationLabel", drawOrder = 1,
        font = { name = "DejaVuSans24", description = "../Data/Text/Font/DejaVuSans24.fnt",
                 atlas = "../Data/Text/Font/DejaVuSans24.tga" },
        textSize = { 1200, 32 }, justifyHoriz = TextJustify.Center, justifyVert = TextJustify.Center,
        color = { 1, 1, 1, 1 },
    },
}
