-- Run each time a player body enters the welcome region.
WelcomeEntries = (WelcomeEntries or 0) + 1
