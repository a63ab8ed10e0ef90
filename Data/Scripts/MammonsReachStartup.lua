-- Runs whenever Mammon's Reach becomes the current area: marks the landmark visited.
SetLandmarkIsVisited("MammonsReach")
