-- The area of ../Data/Areas/Descriptors/WildArea.lua as the creature play tests enter it: the
-- same islands from the same seed, peopled by the same creatures, but with no people, so
-- that the scenes those tests are set in stay where they are whoever else comes to live
-- in the wild.
dofile("../Data/Areas/Descriptors/WildArea.lua")
npcPlacement = "../Data/Areas/Tests/CreatureScenes/NpcPlacement.lua"
