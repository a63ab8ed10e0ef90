-- The ring boss: while the player is near it walls them both in, a few cells at a time, in
-- an iron ring with a shimmering fill of red glass and iron; what lies beyond the ring on
-- screen falls away.
dofile("../Data/Objects/Creatures/Sentinels/Parts/SentinelBody.lua")
name = "RingBossSentinel"
CharacterName = "Ring boss"
maxHealth = 400
sprites = SentinelSprites("RingBoss")

Weapons =
{
    {
        weaponFireOffset = { 0, 0, 0 },
        weapon =
        {
            objectType = "CreateBlockRingCreatureWeapon",
            ringRadius = 12,
            ringThickness = 2,
            innerRingRadius = 3,
            innerRingThickness = 1,
            blockUpdateProb = 0.04,
        },
    },
}

AI = SentinelAI
{
    objectType = "BasiliskAI",
    maxSightRange = 10,
    maxFireDist = 8,
    weaponIndex = 0,
    canSeeThroughWalls = true,
    firingPattern = { objectType = "ConstantFiringPattern" },
}
