-- Characters of the wild islands, placed until their danger adds up to the goal. The list
-- gains its creatures with the ground creatures.
maxNpcCount = 40
goalDangerAmount = 6.0

npcPlacementInfo =
{
}
