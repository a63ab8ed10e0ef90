-- A region around the start of an area that greets the player on the way in and says
-- goodbye on the way out. A static sensor in the "Trigger" category: it senses player
-- and character bodies and stops nothing.
objectType = "TriggerRegion"
name = "WelcomeRegion"
onPlayerEnterScript = "../Data/EventScripts/WelcomeEnter.lua"
onPlayerExitScript = "../Data/EventScripts/WelcomeExit.lua"

physics =
{
    objectType = "b2_staticBody",
    fixtures =
    {
        { shapeType = "box", halfExtentX = 4, halfExtentY = 4, sensor = true, collisionCategory = "Trigger" },
    },
}
