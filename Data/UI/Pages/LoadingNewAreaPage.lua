-- Shown while the player travels to another area: a dark screen with one line of text,
-- for the frame before the next area is loaded and while it loads. The loading tip shows
-- above it on the information page.
objectType = "UIPage"
name = "LoadingNewAreaPage"
drawOrder = 45
blockEvents = true

elements =
{
    {
        -- Larger than any window, centred on it.
        objectType = "UIImage", name = "LoadingNewAreaBackground", localPosition = { 0, 0 }, drawOrder = 0,
        imageType = { sprite = { material = "../Data/Materials/Sprite.lua", width = 8192, height = 8192 },
                      color = { 0.05, 0.06, 0.09, 1 } },
    },
    {
        objectType = "UILabel", name = "LoadingNewAreaText", localPosition = { 0, -40 }, drawOrder = 1,
        font = { name = "DejaVuSansBold48", description = "../Data/Text/Font/DejaVuSansBold48.fnt",
                 atlas = "../Data/Text/Font/DejaVuSansBold48.tga" },
        text = "Travelling...", textSize = { 600, 60 }, justifyHoriz = TextJustify.Center,
        justifyVert = TextJustify.Center, color = { 1, 0.95, 0.85, 1 },
    },
}
