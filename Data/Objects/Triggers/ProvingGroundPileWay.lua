-- A region on the proving ground's floor between the gear pile and the wrecked skiff west of
-- it: whoever walks back from the pile while the wear quest of the second chapter is under
-- way has it checked there, and completes it when dressed.
objectType = "TriggerRegion"
name = "ProvingGroundPileWay"
-- The check runs after the physics step that noticed the player: the quest's reward is a
-- pickup, which a contact callback could not make.
onPlayerEnterScript = "local _, found, completed = GetScriptPercentProgress('Chapter2WearQuest') if found and not completed then AddDelayedEvent(\"CompleteQuest('Chapter2WearQuest')\", 0) end"
physics =
{
    objectType = "b2_staticBody",
    fixtures =
    {
        { shapeType = "box", halfExtentX = 1.5, halfExtentY = 2.5, sensor = true, collisionCategory = "Trigger" },
    },
}
