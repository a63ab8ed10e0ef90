-- The third chapter: back in the harbour, at the helm of the player's own ship again. The
-- old lamplighter, among his talk, speaks of the tablets of the ruins and offers the
-- temple's errands; the rigger asks for the ship's fitting for the long flight, and the
-- pilot, back from the crash, has a word after him.
local templeFile = "../Data/Quests/SecretTempleQuests.lua"

ConversationList =
{
    {
        name = "Chapter3TabletRumour",
        text = "The old temples keep tablets of jade steel and cloudstone. The scholars of [townName] pay well for them, and the temple pays better. Bring me one of jade steel first.",
        replies =
        {
            {
                replyText = "I'll bring you jade steel.",
                questFile = templeFile,
                questName = "SecretTempleJadeSteelTablet",
                replyConvo = "SecretTempleAccept",
            },
            { replyText = "Not now." },
        },
    },
    {
        name = "SecretTempleAccept",
        text = "The east island's ruin keeps them below ground and in its shrine. Mind the turret.",
    },
    {
        name = "SecretTempleJadeSteelTabletInProgress",
        text = "Jade steel, [playerName]. Green as the sea before a storm.",
    },
    {
        name = "SecretTempleJadeSteelTabletCompleted",
        text = "That is the one. The temple remembers those who bring its tablets home. There is a pale one too, of cloudstone...",
        replies =
        {
            {
                replyText = "I'll bring the cloudstone.",
                questFile = templeFile,
                questName = "SecretTempleCloudstoneTablet",
                replyConvo = "SecretTempleAccept",
            },
            { replyText = "Another time." },
        },
    },
    {
        name = "SecretTempleCloudstoneTabletInProgress",
        text = "The cloudstone tablet, [playerName]. Pale as the morning.",
    },
    {
        name = "SecretTempleCloudstoneTabletCompleted",
        text = "Both tablets home. When I was young I never saw them together. Thank you, [playerName].",
    },
    {
        name = "Chapter3ShipFitting",
        text = "So she is yours again, [playerName]. Before you take her far, she wants an engine, a whole balloon and a spare one's lift. Come and see me when she flies.",
        nextConversation = "PilotChat",
        nextConversationCharacter = "Pilot",
    },
}
