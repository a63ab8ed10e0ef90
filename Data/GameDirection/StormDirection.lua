-- Game direction of the upper layer: the scenarios of the wild layer, and a meteor storm
-- that swells and fades over a couple of minutes. While it blows the sky darkens, meteors
-- fall from the top rows of the area and burst where they strike, and the creatures of the
-- open sky and of the ship's scenario hold back once it is strong. A barrier of light
-- along the bottom of the area keeps walkers from falling out below the storm.

dofile("../Data/GameDirection/WildDirection.lua")

-- Outside and at a ship's controls nothing new comes while the storm is strong.
for _, scenario in ipairs({ onFootExteriorScenario, flyingShipScenario }) do
    for _, entry in ipairs(scenario.spawnList) do
        entry.maxMeteorStormIntensity = 0.7
    end
end

meteorStormModeler =
{
    -- The intensity follows a noise whose slowest swing takes two minutes; mapped from
    -- -0.4 .. 1.2 and clamped, so the sky is calm for a while now and then.
    intensityPeriod = 120,
    intensityChangeSpeed = 0.05,
    minIntensity = -0.4,
    maxIntensity = 1.2,
    minIntensitySkyTint = { 0.05, 0.04, 0.1, 0 },
    maxIntensitySkyTint = { 0.1, 0.05, 0.16, 0.8 },
    createBottomBarrier = true,

    -- One pick every 1/60 s: a meteor falls for one pick in twenty at full strength (three a
    -- second over the whole width, so a ship's crew on open deck is struck now and then, not
    -- shot down within a minute of arriving), none below a sixth of it.
    spawnList =
    {
        {
            spawnFile = "../Data/Objects/Projectiles/Meteor.lua",
            spawnType = SpawnType.Projectile,
            minWeight = 0,
            maxWeight = 1,
            startIntensity = 0.2,
            minPlaceSize = { 1, 1, 0 },
            allowInAir = true,
            allowInExterior = true,
            allowSpawnInGas = true,
            direction = { 0.15, -1, 0 },
            directionVariance = 12,
            minSpeed = 40,
            maxSpeed = 60,
            maxTravelRange = 900,
            -- The top rows of the 640 x 640 cell area, which is centred on the origin.
            placementZone = { lowerBound = { -320, 298, 0 }, upperBound = { 320, 316, 0 } },
        },
        { spawnFile = "", spawnType = SpawnType.Projectile, weight = 19, minPlaceSize = { 0, 0, 0 }, allowSpawnInGas = true },
    },
}
