-- Run each time a player body leaves the welcome region.
WelcomeExits = (WelcomeExits or 0) + 1
