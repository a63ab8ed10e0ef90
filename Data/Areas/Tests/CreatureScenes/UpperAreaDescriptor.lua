-- The area of ../Data/Areas/Descriptors/UpperArea.lua as the creature play tests enter it:
-- the same islands from the same seed, peopled by the same creatures, but with no people.
dofile("../Data/Areas/Descriptors/UpperArea.lua")
npcPlacement = "../Data/Areas/Tests/CreatureScenes/UpperNpcPlacement.lua"
