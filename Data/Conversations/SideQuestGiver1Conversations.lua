-- The net mender of the harbour: she will have errands for a capable flyer.
ConversationList =
{
    {
        name = "SideQuestGiver1Greeting",
        text = "Mind the nets, [playerName]. If you are looking for work, come back when you have a ship of your own.",
    },
}
