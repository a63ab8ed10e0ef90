-- Game direction of the wild and gas layers (and, through StormDirection.lua, of the
-- upper layer): what comes to the player on foot outside, in a cave, in a ruin, and at a
-- ship's controls. Each scenario's desired danger wanders over time and ramps up over its
-- "maxActivateTime"; while the danger about the player is below it, one entry of its spawn
-- list is spawned off screen. The min and max settings are blended by the area's danger
-- fraction: 0 next to a town, 1 far from any.
--
-- Every creature of the area counts towards the danger about the player, the ones placed
-- by the generator too (some 15 in a wild area), so the desired danger must swing well
-- above that. The noise seldom goes past a fifth of its amplitude in its first minute and
-- the ramp scales it down meanwhile, hence amplitudes ten times that; the creature limits
-- (the placed ones count there as well) keep the arrivals to a dozen or so at a time.

-- A scenario from what it changes of the usual one: an exploring scenario ramping up over a
-- minute, with the settings of the open ground. A settings table given is merged field by
-- field; any other key replaces the usual value.
local function Scenario(changes)
    local scenario =
    {
        objectType = "ExploringScenario",
        maxActivateTime = 60,
        minDangerSettings = { maxDesiredDangerLevel = 150, dangerNoisePeriod = 40, maxCreatures = 30, maxActiveShips = 0, maxOtherObjects = 4 },
        maxDangerSettings = { maxDesiredDangerLevel = 200, dangerNoisePeriod = 30, maxCreatures = 40, maxActiveShips = 1, maxOtherObjects = 8 },
        dangerLevelDecreaseSpeed = 0.5,
        maxTotalShips = 2,
    }
    for key, value in pairs(changes) do
        if type(value) == "table" and (key == "minDangerSettings" or key == "maxDangerSettings") then
            for field, setting in pairs(value) do
                scenario[key][field] = setting
            end
        else
            scenario[key] = value
        end
    end
    return scenario
end

-- Walkers come on the ground, flyers in the air, both just outside the view.
local basilisk =
{
    spawnFile = "../Data/Objects/Creatures/Basilisk.lua",
    spawnType = SpawnType.Creature,
    weight = 3,
    minPlaceSize = { 2, 2, 0 },
    allowOnGround = true,
    allowInExterior = true,
}
local kitingBasilisk =
{
    spawnFile = "../Data/Objects/Creatures/KitingBasilisk.lua",
    spawnType = SpawnType.Creature,
    weight = 1,
    minDangerPercent = 0.3,
    minPlaceSize = { 2, 2, 0 },
    allowOnGround = true,
    allowInExterior = true,
}
local skyBat =
{
    spawnFile = "../Data/Objects/Creatures/Bat.lua",
    spawnType = SpawnType.Creature,
    weight = 2,
    minPlaceSize = { 1.5, 1.5, 0 },
    allowInAir = true,
    allowInExterior = true,
    allowSpawnInGas = true,
}

onFootExteriorScenario = Scenario
{
    name = "OnFootExterior",
    spawnList = { basilisk, kitingBasilisk, skyBat },
}

-- Caves: mantises on the cave floors, bats in the hollows.
onFootCaveScenario = Scenario
{
    name = "OnFootCave",
    maxActivateTime = 40,
    minDangerSettings = { dangerNoisePeriod = 30, maxOtherObjects = 2 },
    maxDangerSettings = { dangerNoisePeriod = 20, maxActiveShips = 0, maxOtherObjects = 4 },
    spawnList =
    {
        {
            spawnFile = "../Data/Objects/Creatures/Mantis.lua",
            spawnType = SpawnType.Creature,
            weight = 2,
            minPlaceSize = { 2, 2.5, 0 },
            allowOnGround = true,
            allowInCave = true,
        },
        {
            spawnFile = "../Data/Objects/Creatures/Bat.lua",
            spawnType = SpawnType.Creature,
            weight = 3,
            minPlaceSize = { 1.5, 1.5, 0 },
            allowInAir = true,
            allowInCave = true,
            allowSpawnInGas = true,
        },
    },
}

-- Ruins: nothing comes until something aggressive is about; then the guards arrive.
onFootRuinScenario = Scenario
{
    objectType = "SpawnWhenAlarmedScenario",
    name = "OnFootRuin",
    maxActivateTime = 20,
    minDangerSettings = { maxDesiredDangerLevel = 120, dangerNoisePeriod = 20, maxOtherObjects = 2 },
    maxDangerSettings = { maxDesiredDangerLevel = 160, dangerNoisePeriod = 15, maxCreatures = 36, maxActiveShips = 0, maxOtherObjects = 4 },
    dangerLevelDecreaseSpeed = 1,
    spawnList =
    {
        {
            spawnFile = "../Data/Objects/Creatures/Basilisk.lua",
            spawnType = SpawnType.Creature,
            weight = 2,
            minPlaceSize = { 2, 2, 0 },
            allowOnGround = true,
            allowInRuin = true,
            allowInExterior = true,
        },
        {
            spawnFile = "../Data/Objects/Creatures/Bat.lua",
            spawnType = SpawnType.Creature,
            weight = 1,
            minPlaceSize = { 1.5, 1.5, 0 },
            allowInAir = true,
            allowInRuin = true,
            allowInExterior = true,
        },
    },
}

-- At a ship's controls: flyers, and now and then a small raider hull of the cultists, one
-- at a time, anywhere but close to a town (the raider's entry). The ship limit counts the
-- crewed ships of a side hostile to the player, made in the area or flown in over an edge;
-- the player's own crewed ship is not among them.
flyingShipScenario = Scenario
{
    name = "FlyingShip",
    minDangerSettings = { maxActiveShips = 1 },
    maxDangerSettings = { maxActiveShips = 1 },
    maxTotalShips = 3,
    spawnList =
    {
        skyBat,
        {
            spawnFile = "../Data/Objects/AirShips/RaiderSloop.lua",
            spawnType = SpawnType.Ship,
            faction = "Cultist",
            weight = 1,
            minDangerPercent = 0.2,
            -- The room is centred on the ship's position, and the hull lies west of it (from
            -- 14.5 units west to 9.5 east): wide enough to hold its west end.
            minPlaceSize = { 30, 16, 0 },
            allowInAir = true,
            allowInExterior = true,
            obstructionTestDir = { 0, 1 },
            obstructionTestDist = 0,
        },
    },
}
