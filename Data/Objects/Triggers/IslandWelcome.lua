-- A region at the start island's landing: remembers, for the island's scripts, that the
-- player has walked onto the island.
objectType = "TriggerRegion"
name = "IslandWelcome"
onPlayerEnterScript = "StartIslandVisited = true"

physics =
{
    objectType = "b2_staticBody",
    fixtures =
    {
        { shapeType = "box", halfExtentX = 4, halfExtentY = 4, sensor = true, collisionCategory = "Trigger" },
    },
}
