dungeonSettings = {}
