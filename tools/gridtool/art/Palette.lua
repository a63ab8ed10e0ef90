-- The colours of the hand-made island pictures and the blocks they stand for.
palette =
{
    { color = { 120, 100, 80 }, foreground = "IslandRock1Type", background = "BackgroundEmptyType", isIsland = true },
    { color = { 150, 110, 60 }, foreground = "IslandDirt1Type", background = "BackgroundEmptyType", isIsland = true, isRevealed = true },
    { color = { 200, 120, 40 }, foreground = "IslandCopper1Type", background = "BackgroundEmptyType", isIsland = true },
    { color = { 160, 160, 160 }, foreground = "StoneBrickType", background = "BackgroundRuinBlockAType", isIsland = true },
    { color = { 60, 50, 70 }, foreground = "ForegroundEmptyType", background = "BackgroundRuinBlockBType", isIsland = true },
}
