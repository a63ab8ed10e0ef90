-- A region over the harbour's west shore, where whoever comes from the west sets foot in
-- the town: the harbour master's welcome (Data/EventScripts/HarbourWelcome.lua).
objectType = "TriggerRegion"
name = "HarbourWelcome"
onPlayerEnterScript = "../Data/EventScripts/HarbourWelcome.lua"

physics =
{
    objectType = "b2_staticBody",
    fixtures =
    {
        { shapeType = "box", halfExtentX = 4, halfExtentY = 6, sensor = true, collisionCategory = "Trigger" },
    },
}
