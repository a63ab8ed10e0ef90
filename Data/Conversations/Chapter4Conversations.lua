-- The fourth chapter: the raiders gather, and the rigger brings the news to whoever flies.
ConversationList =
{
    {
        name = "Chapter4RaiderRumour",
        text = "Raider sails on the horizon again. The smith wants ore for shot, and you keep your guns loaded, [playerName], and light the harbour: they like the dark.",
    },
}
