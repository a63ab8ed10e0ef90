-- The colours of the proving ground's picture: a built ground of stone brick under dirt
-- (drawn block by block, not by an island stamp), and walls of several block kinds to shoot
-- at.
palette =
{
    { color = { 120, 100, 80 }, foreground = "StoneBrickType", background = "BackgroundEmptyType", isRevealed = true },
    { color = { 150, 110, 60 }, foreground = "DirtType", background = "BackgroundEmptyType", isRevealed = true },
    { color = { 160, 160, 160 }, foreground = "StoneBrickType", background = "BackgroundEmptyType", isRevealed = true },
    { color = { 185, 135, 80 }, foreground = "WoodType", background = "BackgroundEmptyType", isRevealed = true },
    { color = { 110, 80, 45 }, foreground = "DirtType", background = "BackgroundEmptyType", isRevealed = true },
    { color = { 175, 180, 190 }, foreground = "SteelPlateType", background = "BackgroundEmptyType", isRevealed = true },
    { color = { 95, 95, 105 }, foreground = "IronPlate1Type", background = "BackgroundEmptyType", isRevealed = true },
    { color = { 190, 130, 70 }, foreground = "BronzePlateType", background = "BackgroundEmptyType", isRevealed = true },
    { color = { 140, 95, 50 }, foreground = "WoodReinforcedType", background = "BackgroundEmptyType", isRevealed = true },
}
