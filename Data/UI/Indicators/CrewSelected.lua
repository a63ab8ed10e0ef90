-- Shown above a crew member while the player has it selected for orders.
sprite =
{
    material = "../Data/Materials/CrewIndicator.lua",
    width = 0.6,
    height = 0.6,
}
