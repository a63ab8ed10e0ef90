-- The question a ship waiting at the dock asks when the player steers it but it cannot fly:
-- release it from the dock all the same? Shown through the page-by-path screen of play;
-- either answer returns to play, and the ship reads the answer.
objectType = "ConfirmPage"
name = "UnanchorShipConfirmPage"
drawOrder = 40

dofile("../Data/UI/Parts/SaveListPage.lua")
local fontOf, label, button, image = SaveListPage.fontOf, SaveListPage.label, SaveListPage.button, SaveListPage.image

elements =
{
    {
        objectType = "UIImage", name = "UnanchorShipPanel", drawOrder = 0,
        imageType = { sprite = { material = "../Data/Materials/Sprite.lua", width = 760, height = 320 },
                      color = { 0.08, 0.1, 0.16, 0.95 } },
        elements =
        {
            label("UnanchorShipTitle", "Release the ship?", 0, 100, fontOf("DejaVuSansBold48"), { 1, 0.85, 0.55, 1 }),
            label("UnanchorShipText", "The ship cannot fly. Release it from the dock anyway?", 0, 20),
            button("UnanchorShipYesButton", "Release", -160, -90, "YesAction"),
            button("UnanchorShipNoButton", "Stay Docked", 160, -90, "NoAction"),
        },
    },
}
