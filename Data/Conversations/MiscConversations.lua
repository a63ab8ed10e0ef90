-- What the people of the towns say when they have nothing in particular to tell.
ConversationList =
{
    {
        name = "TownsfolkWeather",
        text = "The wind has been kind this week. Good weather for flying, if you have a ship that holds together.",
    },
    {
        name = "TownsfolkDock",
        text = "The dock master keeps ships for those who register them. Talk to him by the dock on the east side.",
    },
    {
        name = "TownsfolkRumour",
        text = "They say there are ruins out east, full of old machines. Nobody who went looking came back rich.",
    },
    {
        name = "TownsfolkMarket",
        text = "The shop has fresh bread today, and rounds for your rifle. Prices go up when the ships stay away.",
    },
}
