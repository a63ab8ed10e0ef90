#pragma once
// Fills the sky of an area with distant scenery (far islands, clouds) scattered over the
// area and behind it in depth, with the fog colours of its materials taken from the sky.
// The area's population reseeds the generator first, so a visit again gives the same
// background.
//
//   BackgroundObjectPlacer placer(L"../Data/Areas/Placement/BackgroundObjectPlacement.lua");
//   placer.Place(world, area, sky);

#include "Core/Math/RandomSelector.h"
#include "Core/STL/STLTypes.h"

#include <string>

class GameWorld;
class SkyObject;
class WorldArea;

struct BackgroundObjectInfo
{
    virtual ~BackgroundObjectInfo() {}

    std::wstring objectFile;
    float placementWeight = 1.0f;
    float minZ = 0.0f;
    float maxZ = 0.0f;
    // Radians (the file gives degrees).
    float rotation = 0.0f;
};

class BackgroundObjectPlacer
{
public:
    typedef RandomSelector<BackgroundObjectInfo*> ObjectList;

    // The most objects per square unit of the area's box.
    static constexpr float MaxObjectDensity = 0.01f;
    // Positions spread over the box scaled by this about the origin.
    static constexpr float SpreadScale = 1.25f;

    explicit BackgroundObjectPlacer(const std::wstring& file);
    virtual ~BackgroundObjectPlacer();

    // Without a sky the materials keep their own fog colours.
    void Place(GameWorld* world, WorldArea* area, const SkyObject* sky) const;

    float GetObjectDensity() const { return m_objectDensity; }
    const ObjectList& GetObjects() const { return m_objects; }
    void AppendObjectFiles(Vector<std::wstring>& objectFiles) const;

private:
    BackgroundObjectPlacer(const BackgroundObjectPlacer&) = delete;
    BackgroundObjectPlacer& operator=(const BackgroundObjectPlacer&) = delete;

    ObjectList m_objects;
    float m_objectDensity = 0.0f;
};
