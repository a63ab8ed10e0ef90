-- Runs the first time the harbour becomes the current area (its start-up event runs once;
-- the area keeps that it has run): marks the landmark visited and shows the harbour before
-- anything in the town happens.
SetLandmarkIsVisited("Harbour")
PlayCutscene("HarbourArrival.lua")
