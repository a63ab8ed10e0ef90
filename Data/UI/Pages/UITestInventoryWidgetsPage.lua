-- A page of the tests: one item icon of the inventory template and the page's item tooltip.
dofile("../Data/UI/Parts/InventoryIcon.lua")
dofile("../Data/UI/Parts/ToolTip.lua")

objectType = "UIPage"
name = "UITestInventoryWidgetsPage"

local icon = InventoryIconTemplate(64)
icon.name = "TestIcon"
icon.localPosition = { -120, 40 }

elements = { icon, PageToolTipElement() }
dynamicElements = { UIInventoryItem = InventoryIconTemplate(64) }
