-- The third chapter: the old tablets.
ConversationList =
{
    {
        name = "Chapter3TabletRumour",
        text = "The old temples keep tablets of jade steel and cloudstone. The scholars of [townName] pay well for them.",
    },
}
