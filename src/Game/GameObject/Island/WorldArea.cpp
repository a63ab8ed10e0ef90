#include "Game/GameObject/Island/WorldArea.h"

#include "Game/World/SavedFilePath.h"
#include "Game/GameObject/Placeable/PlaceableObject.h"

#include "Core/Archive/InputArchive.h"
#include "Core/Archive/OutputArchive.h"
#include "Core/Assert.h"
#include "Core/IO/TextFile.h"
#include "Core/Math/MathUtils.h"
#include "Core/Memory/MemoryManager.h"
#include "Core/String/StringUtilities.h"
#include "Core/WideFormat.h"
#include "Game/GameObject/Island/Render/AreaRenderObject.h"
#include "Game/GameObject/Island/BlockLuaWriter.h"
#include "Game/GameObject/Island/Processors/BlockProcessor.h"
#include "Game/GameObject/Island/BuildingManager.h"
#include "Game/GameObject/Island/GasGrid.h"
#include "Game/GameObject/Island/Render/GasRenderObject.h"
#include "Game/GameObject/Island/IslandStamp.h"
#include "Game/GameObject/Island/SharedBlockInfo.h"
#include "Game/GameObject/UnSerializeGameObject.h"
#include "Game/World/ActiveWorld.h"
#include "Game/World/GameView.h"
#include "Game/World/PlayerMessages.h"
#include "Game/World/AreaTableEntryLoaders.h"
#include "Game/World/GameWorld.h"
#include "Game/World/WorldCreature.h"
#include "Game/World/WorldPlayer.h"
#include "Game/World/SaveManager.h"
#include "Game/World/WorldMap.h"
#include "Lua/ScriptTableAccessor.h"
#include "Render/Material/EffectParameters/TextureParameter.h"
#include "Render/Material/EffectParameters/ValueParameters.h"
#include "Render/Material/GraphicsMaterial.h"
#include "Render/Material/MaterialManager.h"
#include "Render/Quad.h"
#include "Render/RenderQueue.h"
#include "Render/Texture/Texture.h"

#include <algorithm>
#include <cmath>

namespace
{
// Open air for the reveal rule of cleared cells: outside the grid, or an empty foreground
// that is not part of an island.
bool IsOpenAirCell(const BlockGridObject& grid, const IntVector2& cell)
{
    if (!grid.IsValidCellCoords(cell))
        return true;
    const BlockInstance value = grid.GetBlockInstance(cell);
    return value.GetForegroundType() == ForegroundEmptyType && !value.IsIsland();
}

Quad* MakeScreenQuad()
{
    return ENGINE_NEW Quad(2.0f, 2.0f, 0.0f, 0.0f, 1.0f, 1.0f);
}

// A private copy of a material file's prototype; null for no file, or without a material
// manager (no renderer).
GraphicsMaterial* CopyMaterial(const std::wstring& file)
{
    if (file.empty() || !MaterialManager::Find())
        return nullptr;
    return MaterialManager::CloneMaterial(file);
}

void ReleaseQuad(Quad*& quad)
{
    if (quad)
        quad->RemoveReference();
    quad = nullptr;
}

// Takes a render object off the renderer and drops the area's reference to it.
template <typename T>
void DetachAndRelease(T*& object)
{
    if (!object)
        return;
    object->DetachFromRenderer();
    object->RemoveReference();
    object = nullptr;
}

// The text of one island stamp's line: { type = "...", file = "...", position = { x, y, z } },
std::wstring StampLine(const IslandStamp& stamp)
{
    std::wstring type, file;
    BlockLuaWriter::AppendLuaString(type, stamp.GetObjectType());
    BlockLuaWriter::AppendLuaString(file, stamp.GetObjectFile());
    const Vector3 position = stamp.GetPosition();
    return FormatWide(L"  { type = %s, file = %s, position = { %f, %f, %f } },\n", type, file,
                      static_cast<double>(position.x), static_cast<double>(position.y),
                      static_cast<double>(position.z));
}
} // namespace

WorldArea::WorldArea(ScriptTableAccessor& table) : BlockGridObject(table), m_startupScript("")
{
    m_buildingManager = ENGINE_NEW BuildingManager(this);
}

WorldArea::WorldArea(const wchar_t* name) : BlockGridObject(name), m_startupScript("")
{
    m_buildingManager = ENGINE_NEW BuildingManager(this);
}

WorldArea::WorldArea(const WorldArea& other)
    : BlockGridObject(other), m_descriptor(other.m_descriptor), m_buildingsEnabled(other.m_buildingsEnabled),
      m_generationFinished(other.m_generationFinished),
      m_startupScript(other.m_startupScript), m_hasDockArea(other.m_hasDockArea), m_dockMin(other.m_dockMin),
      m_dockMax(other.m_dockMax)
{
    m_buildingManager = ENGINE_NEW BuildingManager(this);
}

WorldArea::~WorldArea()
{
    // An area deleted without Uninitialize still lets go of what it holds.
    DeleteIslandStamps();
    ReleaseAreaRenderObject();
    ReleaseGas();
    ReleaseSkyTint();
    delete m_buildingManager;
    m_buildingManager = nullptr;
}

// ---------------------------------------------------------------------------------------
// Life cycle

void WorldArea::Initialize(GameObjectId id, GameWorld* world, const Vector3* position, float rotation)
{
    BlockGridObject::Initialize(id, world, position, rotation);
    SetSerializeId(AreaSerializeId);
}

void WorldArea::Uninitialize()
{
    if (m_buildingManager)
        m_buildingManager->ClearAll();
    ReleaseAreaRenderObject();
    ReleaseGas();
    ReleaseSkyTint();
    DeleteIslandStamps();
    BlockGridObject::Uninitialize();
}

void WorldArea::ClearContents()
{
    // The buildings' networks let go of the placeables before they are deleted.
    if (m_buildingManager)
        m_buildingManager->ClearAll();
    BlockGridObject::ClearContents();
    DeleteIslandStamps();
    ReleaseAreaRenderObject();
    ReleaseGasRenderObject();
    ReleaseSkyTint();
}

void WorldArea::Update(float dt)
{
    for (size_t i = 0; i < m_islandStamps.size(); ++i)
        m_islandStamps[i]->Update(dt);
    if (IsGasEnabled() && m_gasRenderObject)
        m_gasRenderObject->AddTime(dt);
    if (m_buildingManager)
        m_buildingManager->Update(dt);
    BlockGridObject::Update(dt);
}

void WorldArea::AddToRenderQueue(const Frustum& frustum, RenderQueue* queue)
{
    if (!queue)
        return;
    if (m_areaRenderObject)
    {
        m_areaRenderObject->UpdateVisibleCells(GameView::GetCamera());
        queue->Add(m_areaRenderObject, nullptr);
    }
    // Placeables and room occluders are queued once: a second pass would draw blended art
    // over itself.
    BlockGridObject::AddToRenderQueue(frustum, queue);
    if (IsGasEnabled() && m_gasQuad && m_gasDisplayMaterial)
        queue->Add(m_gasQuad, m_gasDisplayMaterial);
    if (m_skyTintEnabled && m_skyTintQuad && m_skyTintMaterial)
        queue->Add(m_skyTintQuad, m_skyTintMaterial);
}

// ---------------------------------------------------------------------------------------
// Set-up

void WorldArea::InitFromDescriptor(const AreaDescriptor& descriptor)
{
    m_descriptor = descriptor;
    m_startupScript = descriptor.GetStartupScript();

    const int64_t width = static_cast<int64_t>(m_descriptor.GetCellsPerTile()) * m_descriptor.GetWorldMaxTilesX();
    const int64_t height = static_cast<int64_t>(m_descriptor.GetCellsPerTile()) * m_descriptor.GetWorldMaxTilesY();
    int32_t cellsX = 0, cellsY = 0;
    if (width < 0 || height < 0 || width > MaxAreaSide || height > MaxAreaSide)
        LogError(L"Area descriptor '%s' gives an invalid area size: %.0f x %.0f cells", m_descriptor.GetFilePath(),
                 static_cast<double>(width), static_cast<double>(height));
    else
    {
        cellsX = static_cast<int32_t>(width);
        cellsY = static_cast<int32_t>(height);
    }
    Resize(cellsX, cellsY);

    m_revealState.Resize(GetWidth(), GetHeight());
    m_revealState.SetAll(RevealHidden);
    m_revealHierarchy.Build(this);

    Vector<BlockInstance>& cells = GetCells();
    if (cells.size() != static_cast<size_t>(GetWidth()) * static_cast<size_t>(GetHeight()))
        ASSERT(false, L"Dynamic array 2D not initialized");
    else
        std::fill(cells.begin(), cells.end(), BlockInstance(BlockInstance::EmptyValue));

    if (m_descriptor.GetGasType() != GasType_None)
    {
        SetGasEnabled(true);
        CreateGasGrid(1.0f, m_descriptor.GetGasType(), 1.0f, 1.0f, 0.0f);
    }
    m_skyTintEnabled = false;
    SetProtected(m_descriptor.IsTownArea());
}

void WorldArea::CreateGasGrid(float strength, int32_t gasType, float initialLevel, float targetLevel,
                              float levelRate)
{
    BlockGridObject::CreateGasGrid(strength, gasType, initialLevel, targetLevel, levelRate);
    CreateGasRenderObjects();
}

void WorldArea::CreateGasRenderObjects()
{
    ReleaseGas();

    // The pieces that draw the gas need the renderer's materials; an area without them
    // (a headless tool or test) simulates its gas all the same.
    if (!MaterialManager::Find() || m_descriptor.GetGasRenderMaterial().empty())
        return;
    m_gasRenderObject = ENGINE_NEW GasRenderObject(m_descriptor.GetGasRenderMaterial());
    m_gasQuad = MakeScreenQuad();
    m_gasDisplayMaterial = CopyMaterial(m_descriptor.GetGasDisplayMaterial());
    if (!m_gasDisplayMaterial)
        return;
    Texture* texture = m_gasRenderObject ? m_gasRenderObject->GetTexture() : nullptr;
    for (GraphicsEffect* effect : m_gasDisplayMaterial->GetEffects())
    {
        if (!effect)
            continue;
        if (TextureParameter* colourMap = effect->GetParameter<TextureParameter>("uColorMap"))
            if (texture)
                colourMap->SetTexture(texture);
        if (FloatParameter* depth = effect->GetParameter<FloatParameter>("uDepth"))
            depth->SetValue(-1.0f);
    }
}

void WorldArea::RebuildDerivedState()
{
    // Extents, raster, shading, then the census and the reveal state (RecountBlocks).
    BlockGridObject::RebuildDerivedState();
    CreateAreaRenderObjects();
    GameWorld* world = GetWorld();
    if (world && !world->GetPlayers().empty() && m_areaRenderObject)
        m_areaRenderObject->SetCamera(GameView::GetCamera());
    if (m_buildingManager)
        m_buildingManager->RebuildBuildings();
    if (world)
    {
        const Vector2& velocity = m_descriptor.GetBackgroundScrollVel();
        const float lengthSquared = velocity.x * velocity.x + velocity.y * velocity.y;
        if (std::fabs(lengthSquared) < 1e-6f)
            world->SetSceneryDrift(false, Vector3(0.0f, 0.0f, 0.0f));
        else
            world->SetSceneryDrift(true, Vector3(-velocity.x, -velocity.y, 0.0f));
    }
}

void WorldArea::CreateAreaRenderObjects()
{
    ReleaseAreaRenderObject();
    m_areaRenderObject = ENGINE_NEW AreaRenderObject(this);
    // A loaded area lost its gas drawing with its stamps: the gas is drawn again.
    if (GetGasGrid() && !m_gasRenderObject)
        CreateGasRenderObjects();
    ReleaseSkyTint();
    m_skyTintQuad = MakeScreenQuad();
    m_skyTintMaterial = CopyMaterial(m_descriptor.GetSkyTintMaterial());
}

void WorldArea::ReleaseAreaRenderObject()
{
    DetachAndRelease(m_areaRenderObject);
}

void WorldArea::ReleaseGasRenderObject()
{
    DetachAndRelease(m_gasRenderObject);
}

void WorldArea::ReleaseGas()
{
    ReleaseGasRenderObject();
    ReleaseQuad(m_gasQuad);
    delete m_gasDisplayMaterial;
    m_gasDisplayMaterial = nullptr;
}

void WorldArea::ReleaseSkyTint()
{
    ReleaseQuad(m_skyTintQuad);
    delete m_skyTintMaterial;
    m_skyTintMaterial = nullptr;
}

void WorldArea::RecountBlocks()
{
    BlockGridObject::RecountBlocks();
    RebuildRevealState();
}

AABB WorldArea::GetOwnBoundsWithBorder() const
{
    AABB box = GetWorldBounds();
    const IntVector2& border = m_descriptor.GetBoundarySize();
    box.min.x -= static_cast<float>(border.x);
    box.min.y -= static_cast<float>(border.y);
    box.max.x += static_cast<float>(border.x);
    box.max.y += static_cast<float>(border.y);
    return box;
}

AABB WorldArea::GetBoundsWithBorder() const
{
    AABB box = GetOwnBoundsWithBorder();
    if (m_overhangBounds.IsValid())
        box.Merge(m_overhangBounds);
    return box;
}

// ---------------------------------------------------------------------------------------
// Cells

void WorldArea::SetBlockType(const IntVector2& coords, uint8_t foreground, uint8_t background, bool updateMass,
                             bool setOwner, bool owner)
{
    if (IsInDockArea(coords))
        PlayerMessages::ShowInformation(DockMessage, DockMessageSeconds);
    BlockGridObject::SetBlockType(coords, foreground, background, updateMass, setOwner, owner);
}

void WorldArea::SetBlockInstance(const IntVector2& coords, BlockInstance cell, bool updateMass)
{
    if (m_buildingsEnabled && m_buildingManager && IsValidCellCoords(coords))
        m_buildingManager->AddCell(coords, cell);
    BlockGridObject::SetBlockInstance(coords, cell, updateMass);
    if (cell.IsRevealed())
        RevealCell(coords);
}

void WorldArea::SetCellRevealed(bool revealed, const IntVector2& coords)
{
    BlockGridObject::SetCellRevealed(revealed, coords);
    if (revealed)
        RevealCell(coords);
}

void WorldArea::ClearForegroundInCircle(const Vector3& centre, float radius)
{
    const int32_t width = GetWidth(), height = GetHeight();
    if (width <= 0 || height <= 0)
        return;
    const Vector3 minimum = GetWorldBounds().min;
    IntVector2 first(static_cast<int32_t>(centre.x - radius - minimum.x),
                     static_cast<int32_t>(centre.y - radius - minimum.y));
    IntVector2 last(static_cast<int32_t>(centre.x + radius - minimum.x),
                    static_cast<int32_t>(centre.y + radius - minimum.y));
    first.x = Clamp(first.x, 0, width - 1);
    first.y = Clamp(first.y, 0, height - 1);
    last.x = Clamp(last.x, 0, width - 1);
    last.y = Clamp(last.y, 0, height - 1);
    // A circle that spans a single column or row still has cells to clear.
    if (first.x > last.x || first.y > last.y)
        return;

    GasGrid* gas = GetGasGrid();
    Vector<BlockInstance>& cells = GetCells();
    const float radiusSquared = radius * radius;
    for (int32_t x = first.x; x <= last.x; ++x)
    {
        for (int32_t y = first.y; y <= last.y; ++y)
        {
            const IntVector2 cell(x, y);
            BlockInstance value = cells[CellIndex(cell)];
            if (!IsSolidBlockType(value.GetForegroundType()) || value.IsForegroundDestroyed())
                continue;
            const Vector3 cellCentre(minimum.x + static_cast<float>(x) + 0.5f,
                                     minimum.y + static_cast<float>(y) + 0.5f, 0.0f);
            const Vector3 offset = cellCentre - centre;
            if (offset.x * offset.x + offset.y * offset.y + offset.z * offset.z > radiusSquared)
                continue;

            value.SetForegroundType(ForegroundEmptyType);
            value.SetRevealed(false);
            const uint8_t background = value.GetBackgroundType();
            if (background != BackgroundEmptyType)
            {
                if (const SharedBlockInfo* info = BlockInstance::LookUpInfo(background, true))
                    value.SetHitPoints(static_cast<int16_t>(std::max(0, static_cast<int>(info->GetHitPoints()))));
            }
            cells[CellIndex(cell)] = value;
            const bool nextToOpenAir = IsOpenAirCell(*this, IntVector2(x - 1, y)) ||
                                       IsOpenAirCell(*this, IntVector2(x + 1, y)) ||
                                       IsOpenAirCell(*this, IntVector2(x, y - 1)) ||
                                       IsOpenAirCell(*this, IntVector2(x, y + 1));
            if (nextToOpenAir)
            {
                value.SetRevealed(true);
                cells[CellIndex(cell)] = value;
            }
            if (gas)
            {
                // The gas cell over this cell, by the lattice's margin (a position lookup
                // would have to go through the cells' bodies, which the collision offset
                // shifts away from the cell centre used here).
                const IntVector2 gasCell = cell + gas->GetMargin();
                if (gas->GetCells().IsInBounds(gasCell))
                    gas->GetCells().Get(gasCell).amount = 0.0f;
            }
        }
    }
}

// ---------------------------------------------------------------------------------------
// Reveal state

void WorldArea::RebuildRevealState()
{
    m_revealHierarchy.Build(this);
    const int32_t width = GetWidth(), height = GetHeight();
    m_revealState.Resize(width, height);
    m_revealState.SetAll(RevealHidden);
    StaticArray2D<uint8_t>* states = m_revealState.GetArray();
    if (!states)
        return;
    const Vector<BlockInstance>& cells = GetCells();
    for (int32_t y = 0; y < height; ++y)
    {
        for (int32_t x = 0; x < width; ++x)
        {
            const IntVector2 cell(x, y);
            const BlockInstance value = cells[CellIndex(cell)];
            if (!value.IsIsland())
                states->Get(cell) = RevealRevealed;
            else if (value.IsRevealed())
                RevealCell(cell);
        }
    }
}

void WorldArea::RevealCell(const IntVector2& cell)
{
    if (!IsValidCellCoords(cell) || !m_revealState.IsInitialized())
        return;
    StaticArray2D<uint8_t>* states = m_revealState.GetArray();
    if (!states || states->GetWidth() != GetWidth() || states->GetHeight() != GetHeight())
        return;
    const uint8_t old = states->Get(cell);
    states->Get(cell) = RevealRevealed;
    const int32_t width = GetWidth(), height = GetHeight();
    const int32_t x0 = Clamp(cell.x - 4, 0, width), x1 = Clamp(cell.x + 4, 0, width);
    const int32_t y0 = Clamp(cell.y - 4, 0, height), y1 = Clamp(cell.y + 4, 0, height);
    for (int32_t y = y0; y < y1; ++y)
        for (int32_t x = x0; x < x1; ++x)
            if (states->Get(x, y) == RevealHidden)
                states->Get(x, y) = RevealNextToRevealed;
    if (old != RevealRevealed)
        m_revealHierarchy.AddRevealedCell(cell);
}

uint8_t WorldArea::GetRevealStateAt(const IntVector2& cell) const
{
    if (!IsValidCellCoords(cell) || !m_revealState.IsInitialized())
        return RevealHidden;
    const StaticArray2D<uint8_t>* states = m_revealState.GetArray();
    if (!states || cell.x >= states->GetWidth() || cell.y >= states->GetHeight())
        return RevealHidden;
    return states->Get(cell);
}

// ---------------------------------------------------------------------------------------
// Sky tint

void WorldArea::SetSkyTint(const Vector4& colour, bool enabled)
{
    if (!m_skyTintMaterial)
        return;
    m_skyTintMaterial->SetParameter<Vec4Parameter>("uColor", colour, false);
    m_skyTintEnabled = enabled;
}

// ---------------------------------------------------------------------------------------
// Dock

void WorldArea::SetDockArea(const IntVector2& min, const IntVector2& max)
{
    m_hasDockArea = true;
    m_dockMin = min;
    m_dockMax = max;
}

bool WorldArea::IsInDockArea(const IntVector2& cell) const
{
    return m_hasDockArea && cell.x >= m_dockMin.x && cell.x < m_dockMax.x && cell.y >= m_dockMin.y &&
           cell.y < m_dockMax.y;
}

AABB WorldArea::GetDockBox() const
{
    // Between the bodies of the corner cells, where the objects it is met with are.
    const Vector3 a = GetCellCentre(m_dockMin) + GetCollisionOffset();
    const Vector3 b = GetCellCentre(m_dockMax) + GetCollisionOffset();
    return AABB(Vector3(std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)),
                Vector3(std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)));
}

GameObject* WorldArea::FindDockAreaOccupant()
{
    GameWorld* world = GetWorld();
    if (!m_hasDockArea || !world)
        return nullptr;
    const AABB dock = GetDockBox();
    // Asked while there is no player (between games, in tools): only ships count.
    const Vector<WorldPlayer*>& players = world->GetPlayers();
    if (!players.empty() && players.front() && AABB::Intersects(players.front()->GetPlayerObject()->GetAABB(), dock))
        return players.front()->GetPlayerObject();
    for (BlockGridObject* ship : world->GetAirships())
        if (ship && AABB::Intersects(ship->GetAABB(), dock))
            return ship;
    return nullptr;
}

void WorldArea::GetObjectsInDockArea(Vector<GameObject*>& out)
{
    GameWorld* world = GetWorld();
    if (!m_hasDockArea || !world)
        return;
    const AABB dock = GetDockBox();
    for (BlockGridObject* ship : world->GetAirships())
        if (ship && AABB::Intersects(ship->GetAABB(), dock))
            out.push_back(ship);
}

// ---------------------------------------------------------------------------------------
// Island stamps

void WorldArea::AddIslandStamp(IslandStamp* stamp)
{
    if (stamp)
        m_islandStamps.push_back(stamp);
}

void WorldArea::DeleteIslandStamps()
{
    for (IslandStamp* stamp : m_islandStamps)
    {
        stamp->Uninitialize();
        delete stamp;
    }
    m_islandStamps.clear();
}

// ---------------------------------------------------------------------------------------
// Protected areas

void WorldArea::RestoreProtectedBlocks(bool skipBlocks)
{
    if (!skipBlocks && IsProtected())
        LoadBlocksFromLuaFile(GetBlocksFilePath());

    // Areas deep on the world map fill with poison once.
    GameWorld* world = GetWorld();
    WorldMap* map = world ? world->GetWorldMap() : nullptr;
    if (!map)
        return;
    const AreaCoords& coords = map->GetCurrentCoords();
    if (coords == SpecialAreaCoords)
        return;
    if (coords.y <= map->GetMaxGasDepth() && !IsGasEnabled())
    {
        SetGasEnabled(true);
        CreateGasGrid(1.0f, GasType_Poison, 1.0f, 1.0f, 1.0f);
    }
}

// ---------------------------------------------------------------------------------------
// Lua text

void WorldArea::WriteLua(TextFile& file)
{
    if (!file.IsOpen())
        return;
    std::wstring text = L"Area = ";
    BlockLuaWriter::AppendLuaString(text, GetObjectFile());
    text += L"\n\nDescriptor = ";
    BlockLuaWriter::AppendLuaString(text, m_descriptor.GetFilePath());
    text += L"\n\n";
    if (m_hasDockArea)
        text += FormatWide(L"DockAreaAABB = {minCorner = {%d, %d}, maxCorner = {%d, %d}}\n\n", m_dockMin.x,
                           m_dockMin.y, m_dockMax.x, m_dockMax.y);
    text += L"IslandStamps =\n{\n";
    for (IslandStamp* stamp : m_islandStamps)
        text += StampLine(*stamp);
    text += L"}\n\n";
    file.Write(text.c_str());
    BlockGridObject::WriteLua(file);
}

void WorldArea::ReadFromLua(ScriptTableAccessor& table)
{
    {
        const std::wstring path = table.GetWString("Descriptor", L"", true);
        const AreaDescriptor descriptor(path);
        InitFromDescriptor(descriptor);
    }

    m_hasDockArea = false;
    {
        ScriptTableAccessor dock;
        if (table.GetTable("DockAreaAABB", dock))
        {
            m_hasDockArea = true;
            m_dockMin = dock.GetIntVector2("minCorner", IntVector2(0, 0), true);
            m_dockMax = dock.GetIntVector2("maxCorner", IntVector2(0, 0), true);
            if (GetWidth() <= 0 || GetHeight() <= 0)
                ASSERT(false, L"Cannot clamp if the minimum value is greater than the maximum value");
            const int32_t lastX = std::max(GetWidth() - 1, 0), lastY = std::max(GetHeight() - 1, 0);
            m_dockMin.x = Clamp(m_dockMin.x, 0, lastX);
            m_dockMax.x = Clamp(m_dockMax.x, 0, lastX);
            m_dockMin.y = Clamp(m_dockMin.y, 0, lastY);
            m_dockMax.y = Clamp(m_dockMax.y, 0, lastY);
        }
        else if (m_descriptor.IsTownArea())
            LogError(L"Dock area not specified for town: '%s'", m_descriptor.GetAreaName());
    }

    {
        ScriptTableAccessor stamps;
        GameWorld* world = GetWorld();
        if (table.GetTable("IslandStamps", stamps))
        {
            stamps.ForEachTableEntry(
                [&](ScriptTableAccessor& entry) {
                    const std::wstring file = entry.GetWString("file", L"", true);
                    const Vector3 position = entry.GetVector3("position", Vector3(0.0f, 0.0f, 0.0f), true);
                    GameObject* object = world ? world->CreateObject(file, &position, 0.0f) : nullptr;
                    IslandStamp* stamp = dynamic_cast<IslandStamp*>(object);
                    if (stamp)
                    {
                        AddIslandStamp(stamp);
                        return;
                    }
                    LogError(L"Could not create island stamp object from file '%s'", file);
                    if (object)
                    {
                        object->Uninitialize();
                        delete object;
                    }
                },
                []() {});
        }
    }

    BlockGridObject::ReadFromLua(table);
}

void WorldArea::ReadBlocksFromLua(ScriptTableAccessor& table)
{
    if (m_hasDockArea)
    {
        const int32_t x0 = std::max(m_dockMin.x, 0), x1 = std::min(m_dockMax.x, GetWidth());
        const int32_t y0 = std::max(m_dockMin.y, 0), y1 = std::min(m_dockMax.y, GetHeight());
        // Placeables standing in the dock go first: emptying their cells under them would
        // leave them registered on cells that no longer know them.
        Vector<PlaceableObject*> inDock;
        for (int32_t y = y0; y < y1; ++y)
            for (int32_t x = x0; x < x1; ++x)
            {
                PlaceableObject* placeable = GetPlaceableAt(IntVector2(x, y));
                if (placeable && std::find(inDock.begin(), inDock.end(), placeable) == inDock.end())
                    inDock.push_back(placeable);
            }
        for (PlaceableObject* placeable : inDock)
            placeable->Break(3);
        Vector<BlockInstance>& cells = GetCells();
        for (int32_t y = y0; y < y1; ++y)
            for (int32_t x = x0; x < x1; ++x)
                cells[CellIndex(IntVector2(x, y))] = BlockInstance(BlockInstance::EmptyValue);
    }
    BlockGridObject::ReadBlocksFromLua(table);
    ReplaceListedCreatures(table);
}

void WorldArea::ReplaceListedCreatures(ScriptTableAccessor& table)
{
    GameWorld* world = GetWorld();
    ScriptTableAccessor creatures;
    if (!world || !table.GetTable("Creatures", creatures))
        return;

    // The names the file lists (an entry without a name replaces nothing).
    Vector<std::wstring> names;
    creatures.ForEachTableEntry(
        [&](ScriptTableAccessor& entry) {
            const std::wstring name = entry.GetWString("name", L"", false);
            if (!name.empty())
                names.push_back(name);
        },
        []() {});

    // The listed creatures of the last visit leave through the world's destroy path; the
    // player and unnamed creatures are never among them.
    Vector<WorldCreature*> stale;
    for (const auto& entry : world->GetObjects())
    {
        WorldCreature* creature = dynamic_cast<WorldCreature*>(entry.second);
        if (!creature || creature->IsDestroyed() || dynamic_cast<WorldPlayer*>(creature))
            continue;
        const std::wstring& name = creature->GetNameString();
        if (name.empty())
            continue;
        for (const std::wstring& listed : names)
        {
            if (CaseInsensitiveEqual(name, listed))
            {
                stale.push_back(creature);
                break;
            }
        }
    }
    for (WorldCreature* creature : stale)
        world->DestroyObject(creature);

    // Every entry is made afresh, named entries and unnamed ones alike.
    ForEachTableEntry(table, world, "Creatures", &LoadAreaCreatureEntry);
}

// ---------------------------------------------------------------------------------------
// Archive

void WorldArea::RegisterProperties()
{
    AddProperty(SerialProperty::AreaDescriptor);
    AddProperty(SerialProperty::StartupScript);
    AddProperty(SerialProperty::IslandStamps);
    AddProperty(SerialProperty::DockInfo);
    AddProperty(SerialProperty::BlockProcessor);
    BlockGridObject::RegisterProperties();
}

void WorldArea::SerializeProperty(SaveKind saveKind, OutputArchive& archive, SerialProperty property)
{
    switch (property)
    {
    case SerialProperty::AreaDescriptor:
        archive.WriteWString(m_descriptor.GetFilePath());
        archive.WriteWString(m_descriptor.GetSky());
        return;
    case SerialProperty::StartupScript:
        m_startupScript.Serialize(archive);
        return;
    case SerialProperty::IslandStamps:
        archive.WriteInt32(static_cast<int32_t>(m_islandStamps.size()));
        for (size_t i = 0; i < m_islandStamps.size(); ++i)
        {
            IslandStamp* stamp = m_islandStamps[i];
            stamp->SetSerializeId(FormatWide(L"%s_IslandStamp_%d", GetSerializeId(), static_cast<int>(i)));
            stamp->Serialize(archive, saveKind);
        }
        return;
    case SerialProperty::DockInfo:
        archive.WriteInt8(m_hasDockArea ? 1 : 0);
        if (m_hasDockArea)
        {
            archive.WriteIntVector2(m_dockMin);
            archive.WriteIntVector2(m_dockMax);
        }
        return;
    case SerialProperty::BlockProcessor:
    {
        // A running processor is kept only in a player's save, never in the area or ship
        // caches.
        BlockProcessor* processor = GetBlockProcessor();
        SaveManager* saves = SaveManager::Find();
        if (processor && saves && saves->IsSaving())
        {
            archive.WriteInt32(processor->GetType());
            processor->Serialize(archive);
        }
        else
            archive.WriteInt32(0);
        return;
    }
    default:
        BlockGridObject::SerializeProperty(saveKind, archive, property);
        return;
    }
}

void WorldArea::UnserializeProperty(InputArchive& archive, SerialProperty property)
{
    bool ok = true;
    switch (property)
    {
    case SerialProperty::AreaDescriptor:
    {
        std::wstring path;
        archive.ReadWString(path);
        std::wstring sky;
        const bool hasSky = archive.GetVersion() >= 2;
        if (hasSky)
            archive.ReadWString(sky);
        if (archive.GetStatus() != ArchiveOk)
        {
            LogError(L"World area descriptor record is truncated");
            ok = false;
            break;
        }
        // Both names are looked at before either file is read: a descriptor runs as it is
        // read, the sky when the area is built.
        std::wstring reason;
        if (!SavedFilePath::Accepts(path, SavedFileKind::AreaDescriptor, reason))
        {
            LogError(L"Refused the area descriptor '%s' of a saved world area: %s.", path, reason);
            ok = false;
            break;
        }
        if (!sky.empty() && !SavedFilePath::Accepts(sky, SavedFileKind::ObjectFile, reason))
        {
            LogError(L"Refused the sky '%s' of a saved world area: %s.", sky, reason);
            ok = false;
            break;
        }
        AreaDescriptor descriptor(path);
        if (hasSky)
            descriptor.SetSky(sky);
        InitFromDescriptor(descriptor);
        break;
    }
    case SerialProperty::StartupScript:
        ok = m_startupScript.ReadSaved(archive);
        if (!ok)
            LogError(L"World area startup script record is refused");
        break;
    case SerialProperty::IslandStamps:
        ok = ReadIslandStampsProperty(archive);
        break;
    case SerialProperty::DockInfo:
    {
        const int8_t hasDock = archive.ReadInt8();
        IntVector2 min = m_dockMin, max = m_dockMax;
        if (hasDock)
        {
            archive.ReadIntVector2(min);
            archive.ReadIntVector2(max);
        }
        if (archive.GetStatus() != ArchiveOk)
        {
            LogError(L"World area dock record is truncated");
            ok = false;
            break;
        }
        m_hasDockArea = hasDock != 0;
        m_dockMin = min;
        m_dockMax = max;
        break;
    }
    case SerialProperty::BlockProcessor:
        ok = ReadBlockProcessorProperty(archive);
        break;
    default:
        BlockGridObject::UnserializeProperty(archive, property);
        return;
    }
    if (!ok)
        AbandonLoad(archive);
}

bool WorldArea::ReadIslandStampsProperty(InputArchive& archive)
{
    const int32_t count = archive.ReadInt32();
    if (archive.GetStatus() != ArchiveOk)
    {
        LogError(L"World area island stamps are truncated");
        return false;
    }
    // Each record takes at least its two tags and header.
    if (count < 0 || static_cast<int64_t>(count) * 8 > static_cast<int64_t>(archive.Size()) - archive.Tell())
    {
        LogError(L"Invalid island stamp count: %d", count);
        return false;
    }
    DeleteIslandStamps();
    // The render objects draw the stamps: they are made again once the area is loaded.
    ReleaseAreaRenderObject();
    ReleaseGasRenderObject();
    GameWorld* world = GetWorld() ? GetWorld() : ActiveWorld::GetMain();
    for (int32_t i = 0; i < count; ++i)
    {
        const int32_t tag = archive.ReadInt32();
        if (archive.GetStatus() != ArchiveOk || tag != static_cast<int32_t>(SerialProperty::GameObject))
        {
            ASSERT(false, L"Expected a game object id");
            return false;
        }
        IslandStamp* stamp = UnSerializeGameObjectT<IslandStamp>(archive, world);
        if (stamp)
            AddIslandStamp(stamp);
        else if (archive.GetStatus() != ArchiveOk)
            return false;
    }
    return true;
}

bool WorldArea::ReadBlockProcessorProperty(InputArchive& archive)
{
    const int32_t type = archive.ReadInt32();
    if (archive.GetStatus() != ArchiveOk)
    {
        LogError(L"World area block processor record is truncated");
        return false;
    }
    if (type == 0)
        return true;
    BlockProcessor* processor = CreateBlockProcessor(type);
    if (!processor)
    {
        // The payload of an unknown kind cannot be stepped over: nothing after it can be
        // read in step.
        LogError(L"World area holds a block processor of unknown type %d; the rest of the area is not read", type);
        return false;
    }
    SetBlockProcessor(processor);
    processor->Unserialize(archive);
    if (archive.GetStatus() != ArchiveOk)
    {
        LogError(L"World area block processor record is truncated");
        return false;
    }
    return true;
}
