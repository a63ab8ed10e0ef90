-- The wild islands' placement with its creatures only.
dofile("../Data/Areas/Placement/NpcPlacement.lua")
dofile("../Data/Areas/Tests/CreatureScenes/PeopleLeftOut.lua")
