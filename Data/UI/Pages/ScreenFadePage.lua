-- One quad over the whole window whose colour fades the scene out and back in.
objectType = "ScreenFadePage"
name = "ScreenFadePage"
drawOrder = 800

elements =
{
    -- A unit square the page stretches over the window.
    {
        objectType = "UIImage", name = "FullScreenQuad",
        imageType = { sprite = { material = "../Data/Materials/Sprite.lua", width = 1, height = 1 },
                      color = { 0, 0, 0, 0 } },
    },
}
