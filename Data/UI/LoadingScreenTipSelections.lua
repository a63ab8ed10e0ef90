-- Tips for the loading screen, chosen by where the player is in the story. The first
-- choice whose narrative sections enclose the current one gives the tip; each tip of its
-- list is equally likely. Section names are those of ../Data/Quests/NarrativeTimeline.lua.
TimelineTipChoices =
{
    {
        minNarrativeSection = "Begin",
        maxNarrativeSection = "Chapter1",
        tipList =
        {
            "Hold the jump key to climb ledges a little higher than you are.",
            "Blocks you mine go to your inventory; place them again anywhere you can reach.",
            "Ladders let you climb between the levels of an island.",
            "Press the character key to look at your equipment and inventory.",
        },
    },
    {
        minNarrativeSection = "Chapter2",
        maxNarrativeSection = "Chapter4",
        tipList =
        {
            "An airship needs power, propulsion and lift: engines, propellers and balloons.",
            "Crew members follow the captain's orders once they are aboard.",
            "Anchor your ship before you leave it, or the wind will carry it away.",
            "Stores buy what you no longer need; sell spare ore for supplies.",
        },
    },
    {
        minNarrativeSection = "Chapter5",
        maxNarrativeSection = "End",
        tipList =
        {
            "Dungeons hide the best loot deep inside the largest islands.",
            "Grinders and artillery make short work of enemy hulls.",
            "The quest log's map shows where your active quest leads.",
            "Save often: the sky is wide, and not every island is friendly.",
        },
    },
}
