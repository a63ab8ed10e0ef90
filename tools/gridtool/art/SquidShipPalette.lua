-- The colours of the squid ship's cell picture (its stamp's collision picture, 2 units
-- to the right, as the art lies): the mantle's meat and the tentacles' blubber, island
-- blocks not yet revealed (the stamp's art shows until they are shot or mined).
palette =
{
    { color = { 255, 0, 0 }, foreground = "IslandMeatType", background = "BackgroundEmptyType", isIsland = true, isRevealed = false },
    { color = { 0, 255, 0 }, foreground = "IslandBlubberType", background = "BackgroundEmptyType", isIsland = true, isRevealed = false },
}
