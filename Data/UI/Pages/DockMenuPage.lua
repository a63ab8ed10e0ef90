-- The dock master's ship screen: register the ship lying in the dock, and rename, fetch,
-- swap or delete the stored ships. Laid out for a 1920 x 1080 screen; the page scales
-- "MenuContainer" to the window and stretches "BackgroundColor" (the fade) over it.
objectType = "DockMenuPage"
name = "DockMenuPage"
drawOrder = 30

dofile("../Data/UI/Parts/SaveListPage.lua")
local fontOf, bodyFont, image, label, button = SaveListPage.fontOf, SaveListPage.bodyFont, SaveListPage.image,
    SaveListPage.label, SaveListPage.button
local scrollBar = SaveListPage.scrollBar

local function box(elementName, x, y, w, h, colour, order, children)
    return { objectType = "UIImage", name = elementName, localPosition = { x, y }, drawOrder = order or 0,
             imageType = { sprite = { material = "../Data/Materials/Sprite.lua", width = w, height = h },
                           color = colour },
             elements = children }
end

local titleFont = fontOf("DejaVuSansBold48")
local gold = { 1, 0.85, 0.55, 1 }

elements =
{
    -- A 1 x 1 black square stretched over the window; its alpha is the fade.
    box("BackgroundColor", 0, 0, 1, 1, { 0, 0, 0, 0 }, 50),
    -- Everything but the fade, scaled to the window by the page.
    box("MenuContainer", 0, 0, 1, 1, { 0, 0, 0, 0 }, 1,
        {
            -- Manage: the stored ships and what can be done with the selected one.
            box("ShipListBox", 0, 0, 900, 820, { 0.08, 0.1, 0.16, 0.94 }, 1,
            {
                label("ShipListTitle", "Your Ships", 0, 350, titleFont, gold),
                {
                    objectType = "UIScroll", name = "ItemScrollList", localPosition = { 0, 60 }, drawOrder = 2,
                    bgSprite = { sprite = { material = "../Data/Materials/Sprite.lua", width = 760, height = 480,
                                            color = { 0.05, 0.07, 0.12, 0.85 } } },
                    elements =
                    {
                        { objectType = "UIContainer", name = "ShipRows", dimensions = { 710, 0 }, elementOffset = 4 },
                        -- Ten stored ships are taller than the list.
                        scrollBar(760, 480),
                    },
                },
                button("DockButtonLoad", "Get Ship", -300, -260, "Dock_Load"),
                button("DockButtonRenameShip", "Rename", 0, -260, "Dock_Start_Rename_Dialog"),
                button("DockButtonDeleteFromList", "Delete", 300, -260, "Dock_Saved_Destroy"),
                button("DockButtonManageClose", "Close", 0, -340, "Dock_Cancel"),
            }),
            -- Register and rename: the ship's name.
            box("SaveShipBox", 0, 0, 760, 380, { 0.08, 0.1, 0.16, 0.96 }, 3,
            {
                label("SaveShipTitle", "Name your ship", 0, 130, titleFont, gold),
                {
                    objectType = "UITextInput", name = "ShipNameInput", localPosition = { 0, 30 }, drawOrder = 5,
                    font = bodyFont, textSize = { 520, 40 }, maxTextLength = 32,
                    justifyHoriz = TextJustify.Left, justifyVert = TextJustify.Center, color = { 0.1, 0.12, 0.2, 1 },
                    elements = { { objectType = "UIImage", name = "CaretElement", drawOrder = 6,
                                   imageType = { sprite = { material = "../Data/Materials/Sprite.lua", width = 1, height = 1 },
                                                 color = { 0.1, 0.12, 0.2, 1 } } } },
                    imageElement = { image = image("ShipNameField", "TextField.tga", 0, 0, 560, 56, 4) },
                },
                button("DockButtonCurrentOK", "Register", -160, -110, "Dock_Register_Or_Rename"),
                button("DockButtonSaveCancel", "Cancel", 160, -110, "Dock_Cancel"),
            }),
            -- Delete: the question.
            box("DeleteShipBox", 0, 0, 760, 380, { 0.08, 0.1, 0.16, 0.96 }, 3,
            {
                label("DeleteShipTitle", "Delete this ship for ever?", 0, 130, titleFont, gold),
                label("ShipToDeleteLabel", "", 0, 30, fontOf("DejaVuSans32")),
                button("DockButtonDeleteConfirm", "Delete", -160, -110, "Dock_Delete_Ship_Confirm"),
                button("DockButtonDeleteCancel", "Cancel", 160, -110, "Dock_Cancel"),
            }),
            -- What the last action answered.
            label("IsBoatInDockLabel", "", 0, -460, fontOf("DejaVuSans32"), { 1, 0.6, 0.5, 1 }),
        }),
}

dynamicElements =
{
    ShipListItem =
    {
        objectType = "ShipListItem", name = "ShipListItem",
        elements =
        {
            box("ShipListItemBG", 0, 0, 710, 48, { 1, 1, 1, 0.2 }, 0),
            label("ShipListItemName", "", 0, 0),
        },
    },
}
