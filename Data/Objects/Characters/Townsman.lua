-- A man of the harbour town: he stands about and talks about the town and the sky.
dofile("../Data/Objects/Characters/TownsfolkBody.lua")
controller = "../Data/Objects/Characters/Controllers/TownsfolkController.lua"
name = "Townsman"
CharacterName = "Townsman"
hairColour = {0.15, 0.1, 0.05, 1}
conversations =
{
    { name = "TownsfolkWeather", weight = 3 },
    { name = "TownsfolkDock", weight = 2 },
    { name = "TownsfolkRumour", weight = 1 },
}
