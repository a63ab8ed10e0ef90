-- The dock master's reply: the dock's screen for the ships kept at the docks.
StartDockManageShips()
