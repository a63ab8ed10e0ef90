-- The basilisk-mantis: a basilisk with a mantis's legs and claws. From afar it walks and
-- spits fire as any basilisk; once the player is close it takes to leaping at them along
-- aimed arcs, spitting while it winds up and slashing in the air. It chooses anew every two
-- to five seconds, by how far the player is at that moment.
dofile("../Data/Objects/Creatures/Parts/BasiliskBody.lua")
dofile("../Data/Objects/Creatures/Parts/MantisBehaviour.lua")
name = "BasiliskMantis"
CharacterName = "Basilisk-Mantis"
colorTint = { 1.1, 0.95, 0.8, 1 }

-- The mantis's leap on the basilisk's body (mass about 7): some 31 units a second, which
-- reaches some 13 units on the level under the basilisk's pull and, straight up, clears the
-- step a walking basilisk hops. Nothing bends the arc: no jump hold, air steering only
-- below 3 units a second, no damping.
jumpImpulse = 220
maxJumpHoldTime = 0
maxJumpWindUpTime = 0.3
inAirMaxSpeedForControl = 3
inAirMaxSpeed = 35

-- Its fireballs (0), spat while it winds up a leap too, and the mantis's claws (1).
table.insert(Weapons, MantisClawWeapon())

AI =
{
    objectType = "AggregateOnGroundCreatureAI",
    timeToMakeNewChoiceMin = 2,
    timeToMakeNewChoiceMax = 5,
    AIChoices =
    {
        -- The basilisk: its choice when the player is far.
        {
            baseWeight = 1,
            idealRangeMin = 10,
            idealRangeMax = 500,
            tooCloseWeight = 0.1,
            idealRangeWeight = 4,
            tooFarWeight = 1,
            AI = BasiliskBehaviour({ maxFireDist = 24, maxGoalFireDist = 20, minGoalFireDist = 10 }),
        },
        -- The mantis: its choice when the player is near.
        {
            baseWeight = 1,
            idealRangeMin = 0,
            idealRangeMax = 10,
            tooCloseWeight = 1,
            idealRangeWeight = 4,
            tooFarWeight = 0.1,
            AI = MantisBehaviour({ maxSightRange = 30 }),
        },
    },
}
