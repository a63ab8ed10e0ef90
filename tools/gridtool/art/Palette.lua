-- The colours of the hand-made island pictures and the blocks they stand for.
palette =
{
    { color = { 120, 100, 80 }, foreground = "IslandRock1Type", background = "BackgroundEmptyType", isIsland = true },
    { color = { 150, 110, 60 }, foreground = "IslandDirt1Type", background = "BackgroundEmptyType", isIsland = true, isRevealed = true },
    { color = { 200, 120, 40 }, foreground = "IslandCopper1Type", background = "BackgroundEmptyType", isIsland = true },
    { color = { 160, 160, 160 }, foreground = "StoneBrickType", background = "BackgroundRuinBlockAType", isIsland = true },
    { color = { 60, 50, 70 }, foreground = "ForegroundEmptyType", background = "BackgroundRuinBlockBType", isIsland = true },
    -- The hazard corners: a plain stone block, iron spikes, firestone, wooden platforms and
    -- the iron-walled inside of a gas pocket.
    { color = { 130, 130, 140 }, foreground = "StoneBrickType", background = "BackgroundEmptyType", isRevealed = true },
    { color = { 90, 90, 100 }, foreground = "IronSpikesType", background = "BackgroundEmptyType", isRevealed = true },
    { color = { 230, 80, 20 }, foreground = "FirestoneBlockType", background = "BackgroundEmptyType", isRevealed = true },
    { color = { 180, 140, 90 }, foreground = "WoodPlatformType", background = "BackgroundEmptyType", isRevealed = true },
    { color = { 70, 70, 90 }, foreground = "ForegroundEmptyType", background = "BackgroundIronBlockType", isRevealed = true },
}
