-- A region over the top of the east island's vault shaft, at the foot of the hill: whoever
-- climbs out of the vault while the wear quest of the first chapter is under way has it
-- checked there, and completes it when dressed (trousers and boots on).
objectType = "TriggerRegion"
name = "EastIslandVaultExit"
onPlayerEnterScript = "local _, found, completed = GetScriptPercentProgress('Chapter1WearQuest') if found and not completed then CompleteQuest('Chapter1WearQuest') end"

physics =
{
    objectType = "b2_staticBody",
    fixtures =
    {
        { shapeType = "box", halfExtentX = 1.5, halfExtentY = 2.5, sensor = true, collisionCategory = "Trigger" },
    },
}
