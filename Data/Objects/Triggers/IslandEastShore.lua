-- A region at the start island's eastern shore: remembers, for the island's scripts, that
-- the player has walked to the way east, and tells the player what lies ahead.
objectType = "TriggerRegion"
name = "IslandEastShore"
onPlayerEnterScript = "StartIslandEastShoreReached = true ShowInformationText('The east island lies ahead. Mind the spikes and the burning stone in its valley.', 5)"

physics =
{
    objectType = "b2_staticBody",
    fixtures =
    {
        { shapeType = "box", halfExtentX = 4, halfExtentY = 4, sensor = true, collisionCategory = "Trigger" },
    },
}
