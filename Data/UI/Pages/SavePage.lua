-- The save page of play: the saves on a panel at the window's left edge, the selected one's
-- name beside it, and a dialog for the name of a new save. Laid out for a 1080-pixel-high
-- screen. The autosave and the default save are not listed here.
objectType = "SavePage"
name = "SavePage"
-- The draw order, the base sizes and the save row template come with the shared part.
dofile("../Data/UI/Parts/SaveListPage.lua")
local fontOf, bodyFont, image, label, button = SaveListPage.fontOf, SaveListPage.bodyFont, SaveListPage.image,
    SaveListPage.label, SaveListPage.button
local leftPanel, details = SaveListPage.leftPanel, SaveListPage.details

elements =
{
    leftPanel("Save Game",
    {
        button("OverwriteButton", "Overwrite", -150, -320, "OverwriteSave"),
        button("NewSaveButton", "New Save", 150, -320, "DisplayNewSaveDialog"),
    }),
    details(),
    {
        objectType = "UIImage", name = "SaveNameDialog", drawOrder = 10,
        imageType = { sprite = { material = "../Data/Materials/Sprite.lua", width = 640, height = 300 },
                      color = { 0.08, 0.1, 0.16, 0.97 } },
        elements =
        {
            label("SaveNameCaption", "Name of the new save", 0, 100, fontOf("DejaVuSans32")),
            {
                objectType = "UITextInput", name = "SaveGameNameInput", localPosition = { 0, 20 }, drawOrder = 12,
                font = bodyFont, textSize = { 520, 40 }, maxTextLength = 64,
                justifyHoriz = TextJustify.Left, justifyVert = TextJustify.Center, color = { 0.1, 0.12, 0.2, 1 },
                elements = { { objectType = "UIImage", name = "CaretElement", drawOrder = 13,
                               imageType = { sprite = { material = "../Data/Materials/Sprite.lua", width = 1, height = 1 },
                                             color = { 0.1, 0.12, 0.2, 1 } } } },
                imageElement = { image = image("SaveGameNameField", "TextField.tga", 0, 0, 560, 56, 11) },
            },
            button("CreateNewSaveButton", "Save", -150, -90, "CreateNewSave"),
            button("CancelNewSaveButton", "Cancel", 150, -90, "CancelNewSave"),
        },
    },
}
