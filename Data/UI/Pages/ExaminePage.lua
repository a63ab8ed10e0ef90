-- The examine screen of play, designed for a 1920 x 1080 window (the content scales with
-- the window): on the left what the examined part is, on the right the ship or building it
-- stands on, and a button back to play.
objectType = "ExaminePage"
name = "ExaminePage"
drawOrder = 30

dofile("../Data/UI/Parts/CharacterScreenFrame.lua")

local fonts = ScreenFonts

local function panel(prefix, x)
    local background = ScreenImage(prefix .. "Panel", "MenuPanel.tga", x, 40, 620, 560, 0)
    background.elements = {
        ScreenLabel(prefix .. "InfoTitleLabel", fonts.large, "", 0, 230, TextJustify.Center, ScreenTitleColour),
        -- A box of the panel's width under the title: its lines run down from the box's
        -- top-left corner, however long they are (a label without a box centres its text
        -- on its position).
        ScreenLabel(prefix .. "InfoTextLabel", fonts.medium, "", 0, -30, TextJustify.Left, nil, { 560, 400 }),
    }
    background.elements[2].justifyVert = TextJustify.Top
    return background
end

elements =
{
    {
        objectType = "UIImage", name = "ExamineDim", drawOrder = -10,
        imageType = { sprite = { material = "../Data/Materials/Sprite.lua", width = 4096, height = 4096 },
                      color = { 0, 0, 0, 0.45 } },
    },
    {
        objectType = "UIElement", name = "PageContentContainer",
        elements = {
            panel("Object", -340),
            panel("Ship", 340),
            ScreenButton("ResumeButton", "Resume", 0, -310, 240, 56, "ResumeAction"),
        },
    },
}
