-- The skin of the wild islands: dirt laid over every top surface, up to three cells deep,
-- the depth rising and falling smoothly along each stretch of ground. Where the ground
-- steps by more than two cells between neighbouring columns a new stretch begins.
blockType = "IslandDirt1Type"
maxBlockDepth = 3
groundSectionHeightVariation = 2
