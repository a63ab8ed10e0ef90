-- Runs when a character stops using a workbench: says goodbye to the crafter.
VivEzeza("Workbench left")
