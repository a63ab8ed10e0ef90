-- Two recipe sets for the store tests: "Blocks" is still to be learned, "Workshop" is known
-- from the start.
RecipeSets = {
    { baseName = "Blocks", displayName = "Blocks", iconTextureName = "Blocks.tga", startLocked = true,
      craftTools = {}, Recipes = {} },
    { baseName = "Workshop", displayName = "Workshop", iconTextureName = "Workshop.tga", startLocked = false,
      craftTools = {}, Recipes = {} },
}
