-- The colours of the hand-made town pictures and the blocks they stand for. Town areas
-- have a fixed size: the text has no grid size header.
fixedSize = true
palette =
{
    { color = { 120, 100, 80 }, foreground = "IslandRock1Type", background = "BackgroundEmptyType", isIsland = true },
    { color = { 150, 110, 60 }, foreground = "IslandDirt1Type", background = "BackgroundEmptyType", isIsland = true, isRevealed = true },
    { color = { 200, 120, 40 }, foreground = "IslandCopper1Type", background = "BackgroundEmptyType", isIsland = true },
    { color = { 160, 160, 160 }, foreground = "StoneBrickType", background = "BackgroundEmptyType", isRevealed = true },
    { color = { 140, 90, 40 }, foreground = "WoodType", background = "BackgroundWoodBlockType", isRevealed = true },
    { color = { 90, 60, 30 }, foreground = "ForegroundEmptyType", background = "BackgroundWoodBlockType", isRevealed = true },
    { color = { 110, 140, 180 }, foreground = "ForegroundEmptyType", background = "BackgroundWoodWindowBlockType", isRevealed = true },
}
