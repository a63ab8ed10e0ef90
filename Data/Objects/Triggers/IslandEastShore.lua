-- A region at the start island's eastern shore: remembers, for the island's scripts, that
-- the player has walked to the way east.
objectType = "TriggerRegion"
name = "IslandEastShore"
onPlayerEnterScript = "StartIslandEastShoreReached = true"

physics =
{
    objectType = "b2_staticBody",
    fixtures =
    {
        { shapeType = "box", halfExtentX = 4, halfExtentY = 4, sensor = true, collisionCategory = "Trigger" },
    },
}
