-- The second chapter's quests: the proving ground west of the start island, and the ship.

-- Out of the proving ground alive.
Chapter2EscapeProvingGround =
{
    objectType = "EscapeFromAreaQuest",
    visibleName = "Proven",
    description = "The sentinels of the proving ground do not tire. Get out of there.",
    sideQuest = false,
    landmarkToEscapeFrom = "ProvingGround",
    readyToCompleteMapLandmark = "StartIsland",
}

-- The ship, its engine and the way back to its controls.
Chapter2ShipEngine =
{
    objectType = "ShipBuildQuest",
    visibleName = "A Beating Heart",
    description = "Your ship needs an engine. Build one onto it.",
    sideQuest = false,
    shipName = "StarterShip",
}

-- A hydrogen balloon built onto the ship, whole: its health rises as it is repaired.
Chapter2HydrogenBalloon =
{
    objectType = "RepairShipQuest",
    visibleName = "Hydrogen",
    description = "Build a hydrogen balloon onto your ship and keep it whole.",
    sideQuest = false,
    shipName = "StarterShip",
}

Chapter2GetShipBack =
{
    objectType = "GetShipBackQuest",
    visibleName = "At the Helm",
    description = "Get back to your ship and take its controls.",
    sideQuest = false,
}

-- The sentinels of the proving ground.
Chapter2KillSentinels =
{
    objectType = "KillQuest",
    visibleName = "Sentinel Breaker",
    description = "Break the chargers that guard the proving ground.",
    sideQuest = false,
    inProgressMapLandmark = "ProvingGround",
    creaturesToKill = { { creatureName = "ChargerSentinel", numCreatures = 2 } },
}

-- Taken once more, in the proving ground, and dressed again once it is back.
Chapter2GetYourGear =
{
    objectType = "GetYourGearQuest",
    visibleName = "Stripped Again",
    description = "The sentinels took everything you carried. Find where it was piled up.",
    sideQuest = false,
    inProgressMapLandmark = "ProvingGround",
}

Chapter2WearQuest =
{
    objectType = "WearQuest",
    visibleName = "Dressed Again",
    description = "Put your trousers and boots back on.",
    sideQuest = false,
}
