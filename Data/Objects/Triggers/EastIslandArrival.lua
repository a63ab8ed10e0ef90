-- A region over the flat west end of the east island, where whoever walks over from the
-- start island arrives: it completes the start island's quest the first time.
objectType = "TriggerRegion"
name = "EastIslandArrival"
onPlayerEnterScript = "local _, found, completed = GetScriptPercentProgress('StartIslandQuest') if found and not completed then CompleteQuest('StartIslandQuest', true) end"

physics =
{
    objectType = "b2_staticBody",
    fixtures =
    {
        { shapeType = "box", halfExtentX = 4, halfExtentY = 8, sensor = true, collisionCategory = "Trigger" },
    },
}
