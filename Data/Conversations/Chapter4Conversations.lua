-- The fourth chapter: the raiders gather.
ConversationList =
{
    {
        name = "Chapter4RaiderRumour",
        text = "Raider sails on the horizon again. Keep your guns loaded, [playerName].",
    },
}
