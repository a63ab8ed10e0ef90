-- Test event: blocks near the player swap places with their neighbours.
StartRandomBlockMoveBlockProcessor()
