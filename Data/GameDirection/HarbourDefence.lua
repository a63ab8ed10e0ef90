-- Game direction of a place while it is defended against the raiders of a defence quest:
-- the two raider ships are the danger, so outside only a bat now and then comes, and the
-- desired danger stays low; no ship is sent. Once the raiders are beaten the area's own
-- direction comes back.
onFootExteriorScenario =
{
    objectType = "ExploringScenario",
    name = "OnFootExterior",
    maxActivateTime = 60,
    minDangerSettings = { maxDesiredDangerLevel = 10, dangerNoisePeriod = 40, maxCreatures = 4, maxActiveShips = 0, maxOtherObjects = 0 },
    maxDangerSettings = { maxDesiredDangerLevel = 20, dangerNoisePeriod = 30, maxCreatures = 6, maxActiveShips = 0, maxOtherObjects = 0 },
    dangerLevelDecreaseSpeed = 0.5,
    maxTotalShips = 0,
    spawnList =
    {
        {
            spawnFile = "../Data/Objects/Creatures/Bat.lua",
            spawnType = SpawnType.Creature,
            weight = 1,
            minPlaceSize = { 1.5, 1.5, 0 },
            allowInAir = true,
            allowInExterior = true,
        },
    },
}
