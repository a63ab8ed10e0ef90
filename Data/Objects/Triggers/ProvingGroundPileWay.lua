-- A region on the proving ground's floor between the gear pile and the wrecked skiff west of
-- it: whoever walks back from the pile while the wear quest of the second chapter is under
-- way has it checked there, and completes it when dressed.
objectType = "TriggerRegion"
name = "ProvingGroundPileWay"
onPlayerEnterScript = "local _, found, completed = GetScriptPercentProgress('Chapter2WearQuest') if found and not completed then CompleteQuest('Chapter2WearQuest') end"
physics =
{
    objectType = "b2_staticBody",
    fixtures =
    {
        { shapeType = "box", halfExtentX = 1.5, halfExtentY = 2.5, sensor = true, collisionCategory = "Trigger" },
    },
}
