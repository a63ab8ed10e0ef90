#pragma once
// The map of the world's areas. The world creates it with itself and owns it.
//
// So far it is an empty record; the areas, landmarks and their generation come with the
// world map.

class WorldMap
{
public:
    WorldMap() {}
    virtual ~WorldMap() {}

private:
    WorldMap(const WorldMap&) = delete;
    WorldMap& operator=(const WorldMap&) = delete;
};
