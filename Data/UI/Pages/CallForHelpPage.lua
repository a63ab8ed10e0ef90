-- The radio's call for help: a question over the dimmed scene and a yes and a no. What is
-- asked, and what yes does, follows the story: a tow back to town, a ride back to the ship
-- with the harbour pilot, or a radio that does not work.
objectType = "CallForHelpPage"
name = "CallForHelpPage"
drawOrder = 30

-- The question when the harbour pilot can fly the player back to the ship.
shipRescuePrompt = "The harbour pilot answers the call.  Do you want to be flown back to your ship?"

dofile("../Data/UI/Parts/CharacterScreenFrame.lua")

local prompt = ScreenLabel("CallForHelpPromptText", ScreenFonts.medium, "", 0, 70, TextJustify.Center, nil,
                           { 560, 120 })
prompt.wordWrap = true

local panel = ScreenImage("CallForHelpPanel", "MenuPanel.tga", 0, 0, 640, 360, 0)
panel.elements = {
    ScreenLabel("CallForHelpTitle", ScreenFonts.large, "Radio", 0, 140, TextJustify.Center, ScreenTitleColour),
    prompt,
    ScreenButton("CallForHelpYesButton", "Yes", -120, -120, 200, 56, "YesAction"),
    ScreenButton("CallForHelpNoButton", "No", 120, -120, 200, 56, "NoAction"),
}

elements =
{
    {
        objectType = "UIImage", name = "CallForHelpDim", drawOrder = -10,
        imageType = { sprite = { material = "../Data/Materials/Sprite.lua", width = 4096, height = 4096 },
                      color = { 0, 0, 0, 0.45 } },
    },
    panel,
}
