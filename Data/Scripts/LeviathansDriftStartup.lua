-- Runs whenever Leviathan's Drift becomes the current area: marks the landmark visited.
SetLandmarkIsVisited("LeviathansDrift")
