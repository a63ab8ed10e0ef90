-- A workbench: using it opens the crafting screen with the workbench as the crafting
-- station. Leaving it runs the stop script.
objectType = "CraftingTool"
name = "Workbench"
stopInteractEvent = "WorkbenchLeave.lua"
