-- A region over the landing at the top of the harbour's jetty steps, its end: whoever
-- comes up there while the pilot's job is under way completes it. Once the tug floats, until
-- the pilot's skiff has taken off ("Chapter2"), the pilot asks whoever comes up there along
-- (a game loaded from that moment goes on from there).
objectType = "TriggerRegion"
name = "HarbourJettyEnd"
onPlayerEnterScript = "local _, found, completed = GetScriptPercentProgress('Chapter1Quest1') if found and not completed then CompleteQuest('Chapter1Quest1', true) elseif GetCurrentNarrativeSection() == 'Chapter2' then StartConversation('Pilot', 'Chapter2WreckRumour') end"

physics =
{
    objectType = "b2_staticBody",
    fixtures =
    {
        { shapeType = "box", halfExtentX = 1.5, halfExtentY = 2.5, sensor = true, collisionCategory = "Trigger" },
    },
}
