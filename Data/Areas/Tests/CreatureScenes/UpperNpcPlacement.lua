-- The upper atmosphere's placement with its creatures only.
dofile("../Data/Areas/Placement/UpperNpcPlacement.lua")
dofile("../Data/Areas/Tests/CreatureScenes/PeopleLeftOut.lua")
