-- What the dock master says. His greeting's replies open the dock's register and manage
-- screens (they stay on those screens rather than return to play); the dock shows
-- "DockMasterRegisterShipSuccess" once a ship is registered.
ConversationList =
{
    {
        name = "DockMasterGreeting",
        text = "Welcome to the harbour docks. Bring your ship into the dock and I will register it, or I can fetch one of the ships we keep for you.",
        replies =
        {
            { replyText = "I would like to register the ship in the dock.", executeScript = "../Data/Scripts/Dock/DockMasterRegisterShip.lua", allowReturnToGameAfterReply = false },
            { replyText = "I want to see the ships you keep for me.", executeScript = "../Data/Scripts/Dock/DockMasterManageShips.lua", allowReturnToGameAfterReply = false },
            { replyText = "Nothing for now, thanks." },
        },
    },
    {
        name = "DockMasterRegisterShipSuccess",
        text = "Your ship is registered. Whenever you come back on foot, it will be waiting for you at the dock.",
    },
}
