-- A line of information over the game, shown for a few seconds.
objectType = "InformationPage"
name = "InformationPage"
drawOrder = 50

elements =
{
    {
        objectType = "UIImage", name = "InformationBackground", localPosition = { 0, 120 }, drawOrder = 0,
        imageType = { sprite = { material = "../Data/Materials/Sprite.lua", width = 360, height = 30 },
                      color = { 0, 0, 0, 0.6 } },
    },
    {
        objectType = "UILabel", name = "InformationText", localPosition = { 0, 120 }, drawOrder = 1,
        font = { name = "DejaVuSans16", description = "../Data/Text/Font/DejaVuSans16.fnt",
                 atlas = "../Data/Text/Font/DejaVuSans16.tga" },
        textSize = { 340, 24 }, justifyHoriz = TextJustify.Center, justifyVert = TextJustify.Center,
    },
}
