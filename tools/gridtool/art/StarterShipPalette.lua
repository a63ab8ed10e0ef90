-- The colours of the starter ship's picture: its wooden deck and the driftstone under it,
-- whose buoyancy carries the ship.
palette =
{
    { color = { 150, 100, 50 }, foreground = "WoodType", background = "BackgroundEmptyType", isRevealed = true },
    { color = { 170, 200, 220 }, foreground = "DriftstoneBlockType", background = "BackgroundEmptyType", isRevealed = true },
}
