-- Tells the player about a failure in plain words; keeps the game's keys while shown.
objectType = "FriendlyErrorPage"
name = "FriendlyErrorPage"
blockEvents = true
drawOrder = 900

local font = { name = "DejaVuSans16", description = "../Data/Text/Font/DejaVuSans16.fnt",
               atlas = "../Data/Text/Font/DejaVuSans16.tga" }

elements =
{
    {
        objectType = "UIImage", name = "ErrorBackground",
        imageType = { sprite = { material = "../Data/Materials/Sprite.lua", width = 320, height = 140 },
                      color = { 0.15, 0.05, 0.05, 0.9 } },
    },
    {
        objectType = "UILabel", name = "ErrorMessage", localPosition = { 0, 20 }, drawOrder = 1,
        font = font, textSize = { 300, 80 }, wordWrap = true, justifyHoriz = TextJustify.Center,
    },
    {
        objectType = "UIButton", name = "ErrorOkButton", localPosition = { 0, -45 }, drawOrder = 1,
        action = { name = "CloseFriendlyError" },
        buttonType =
        {
            idleElement = { objectType = "UIImage", imageType = { sprite = { material = "../Data/Materials/Sprite.lua",
                            width = 80, height = 26 }, color = { 0.4, 0.4, 0.4, 1 } } },
            highlightElement = { objectType = "UIImage", imageType = { sprite = { material = "../Data/Materials/Sprite.lua",
                                 width = 80, height = 26 }, color = { 0.6, 0.6, 0.6, 1 } } },
        },
    },
}
