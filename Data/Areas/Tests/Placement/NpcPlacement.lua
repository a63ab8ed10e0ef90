-- The golden areas' copy of the wild islands' placement file, kept apart so that the
-- golden fingerprints change only when this copy does.
-- Characters of the wild islands, placed until their danger adds up to the goal. The list
-- gains its creatures with the ground creatures.
maxNpcCount = 40
goalDangerAmount = 6.0

npcPlacementInfo =
{
}
