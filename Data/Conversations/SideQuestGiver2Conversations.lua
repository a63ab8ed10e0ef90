-- The harbour's salvager: he will pay for what others leave behind.
ConversationList =
{
    {
        name = "SideQuestGiver2Greeting",
        text = "Salvage is honest work, whatever they say in [townName]. Come back when you can fly, I may have a job for you.",
    },
}
