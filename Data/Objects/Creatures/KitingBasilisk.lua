-- A wary basilisk: from afar it closes in and spits fire as any basilisk, but the nearer the
-- player comes the likelier it turns to backing off, still spitting, until it has its
-- distance again. It chooses anew every two to four seconds.
dofile("../Data/Objects/Creatures/Parts/BasiliskBody.lua")
name = "KitingBasilisk"
CharacterName = "Wary Basilisk"
colorTint = { 0.85, 0.95, 1.15, 1 }

AI =
{
    objectType = "AggregateOnGroundCreatureAI",
    timeToMakeNewChoiceMin = 2,
    timeToMakeNewChoiceMax = 4,
    AIChoices =
    {
        -- Shooting from range: its choice when the player is far.
        {
            baseWeight = 1,
            idealRangeMin = 12,
            idealRangeMax = 500,
            tooCloseWeight = 0.2,
            idealRangeWeight = 4,
            tooFarWeight = 1,
            AI = BasiliskBehaviour({ maxFireDist = 24, maxGoalFireDist = 20, minGoalFireDist = 12 }),
        },
        -- Backing off: its choice when the player is near. It walks away from the player
        -- far more often than towards them, and fires only while still close.
        {
            baseWeight = 1,
            idealRangeMin = 0,
            idealRangeMax = 12,
            tooCloseWeight = 1,
            idealRangeWeight = 4,
            tooFarWeight = 0.1,
            AI = BasiliskBehaviour({
                maxFireDist = 12,
                moveToTargetStopWeight = 0.5,
                moveToTargetForwardWeight = 0,
                moveToTargetBackwardWeight = 4,
                changeMoveMinTime = 0.5,
                changeMoveMaxTime = 1,
            }),
        },
    },
}
