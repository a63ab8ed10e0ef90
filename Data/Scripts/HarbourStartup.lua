-- Runs whenever the harbour becomes the current area: marks the landmark visited.
SetLandmarkIsVisited("Harbour")
