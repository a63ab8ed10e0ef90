-- The dock master's reply: the dock's screen for registering the ship in the dock.
StartDockRegisterShip()
