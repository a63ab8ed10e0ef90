/*
 * Reads a weighted list of distant objects and a density from a script, then scatters objects over
 * an area's box in proportion to its size. Place draws an entry and a position for each, has the
 * world create the object, tints its materials with the sky's colours, marks it as background and
 * hands it to the world. An object that is not scenery, or that the world refuses, is discarded.
 * The placer owns the list entries until its destructor deletes them.
 */
#include "Game/Generation/Placers/BackgroundObjectPlacer.h"

#include "Core/Assert.h"
#include "Core/Math/Random.h"
#include "Core/Memory/MemoryManager.h"
#include "Game/GameObject/Island/WorldArea.h"
#include "Game/GameObject/SceneryObject.h"
#include "Game/GameObject/SkyObject.h"
#include "Game/Generation/GenerationUtilities.h"
#include "Game/Generation/Placers/PlacementListReader.h"
#include "Game/World/GameWorld.h"
#include "Lua/ScriptSpace.h"
#include "Lua/ScriptTableAccessor.h"
#include "Render/Material/EffectParameters/ValueParameters.h"
#include "Render/Material/GraphicsMaterial.h"
#include "Render/Sprite.h"

namespace
{
constexpr float Pi = 3.14159265358979f;

float Draw01()
{
    return static_cast<float>(RandomNext()) / static_cast<float>(RandomMax);
}

// Every effect with both fog colours takes the sky's two colours.
void TintWithSky(GraphicsMaterial* material, const SkyObject& sky)
{
    if (!material)
        return;
    for (GraphicsEffect* effect : material->GetEffects())
    {
        if (!effect)
            continue;
        Vec4Parameter* first = effect->GetParameter<Vec4Parameter>("uFogColor1");
        Vec4Parameter* second = effect->GetParameter<Vec4Parameter>("uFogColor2");
        // Both parameters are looked up before either is set, so an effect with only one of them
        // keeps its colour instead of mixing old and new.
        if (!first || !second)
            continue;
        first->SetValue(sky.GetSkyColor1());
        second->SetValue(sky.GetSkyColor2());
    }
}
} // namespace

BackgroundObjectPlacer::BackgroundObjectPlacer(const std::wstring& file)
{
    ScriptSpace space;
    ScriptTableAccessor globals;
    // If the file does not open, the density stays 0 and the list stays empty, so Place returns
    // early.
    if (!OpenPlacementFile(space, file, globals))
        return;
    m_objectDensity = globals.GetFloat("objectDensity", 0.0f, true);
    m_objectDensity = BoundPlacementValue(file, "objectDensity", m_objectDensity, 0.0f, MaxObjectDensity);
    ReadPlacementList(globals, "Objects", m_objects, [&](ScriptTableAccessor& entry) {
        const std::wstring objectFile = entry.GetWString("objectFile", L"", true);
        // The reader has reported a missing file; the entry could only fail later.
        if (objectFile.empty())
            return static_cast<BackgroundObjectInfo*>(nullptr);
        BackgroundObjectInfo* info = ENGINE_NEW BackgroundObjectInfo();
        if (!info)
            return info;
        info->objectFile = objectFile;
        info->placementWeight = entry.GetFloat("placementWeight", 1.0f, true);
        info->minZ = entry.GetFloat("minZ", 0.0f, true);
        info->maxZ = entry.GetFloat("maxZ", 0.0f, true);
        info->rotation = entry.GetFloat("rotation", 0.0f, false) * Pi / 180.0f;
        return info;
    });
}

BackgroundObjectPlacer::~BackgroundObjectPlacer()
{
    DeletePlacementList(m_objects);
}

void BackgroundObjectPlacer::AppendObjectFiles(Vector<std::wstring>& objectFiles) const
{
    for (const auto& selection : m_objects.GetSelections())
        objectFiles.push_back(selection.value->objectFile);
}

void BackgroundObjectPlacer::Place(GameWorld* world, WorldArea* area, const SkyObject* sky) const
{
    if (!world || !area || m_objects.GetNumSelections() == 0)
        return;
    const AABB box = area->GetBoundsWithBorder();
    const Vector3 size = box.GetSize();
    // The product is taken in double and truncated: a 50 x 50 box at density 0.001 gives 2
    // objects, and a product below 1 gives none.
    const int64_t count = static_cast<int64_t>(static_cast<double>(size.x) * static_cast<double>(size.y) *
                                               static_cast<double>(m_objectDensity));
    for (int64_t i = 0; i < count; ++i)
    {
        const BackgroundObjectInfo* info = m_objects.Select();
        // Without an entry the draw for z is still taken, as are those for x and y, so a skipped
        // object uses as many position draws as a placed one.
        const float z = info ? info->minZ + (info->maxZ - info->minZ) * Draw01() : Draw01();
        // The scale works about the origin, not the box's centre: a box from 100 to 200 spreads
        // over 125 to 250.
        const float x = (box.min.x + Draw01() * size.x) * SpreadScale;
        const float y = (box.min.y + Draw01() * size.y) * SpreadScale;
        if (!info)
            continue;
        const Vector3 position(x, y, z);
        GameObject* object = world->CreateObject(info->objectFile, &position, info->rotation);
        if (!object)
            continue;
        object->SetName(info->objectFile);
        SceneryObject* scenery = dynamic_cast<SceneryObject*>(object);
        if (!scenery)
        {
            LogError(L"Could not create scenery object from '%s'", info->objectFile);
            // Until AddSceneryObject accepts the object it belongs to this loop, so both failure
            // paths must discard it.
            GameWorld::DiscardObject(object);
            continue;
        }
        if (sky && scenery->GetSprite())
            TintWithSky(scenery->GetSprite()->GetMaterial(), *sky);
        scenery->SetBackground(true);
        if (!world->AddSceneryObject(scenery))
            GameWorld::DiscardObject(scenery);
    }
}
