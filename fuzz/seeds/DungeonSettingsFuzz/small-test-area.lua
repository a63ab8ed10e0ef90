dungeonSettings =
{
    dungeonPlacementType = "PlaceOnTopType",
    maxDungeonDimensions = { 60, 40 },
    wallThickness = 2,
    doorObjectName = "Door",
    generatedWallBlock = { foregroundBlockType = "StoneBrickType", backgroundBlockType = "BackgroundIronBlockType" },
    placeEntranceTunnel = false,
    connectionDoorProb = 3.0,
}
