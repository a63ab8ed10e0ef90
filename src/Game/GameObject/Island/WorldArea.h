#pragma once
// The block grid of the area being played, from border to border: made from
// "../Data/Objects/WorldArea.lua" (never cached by the object factory), sized and set up
// from its area descriptor, and saved under the serialize id "WorldArea". The world holds
// at most one current area.
//
// Besides its cells and placeables the area owns a copy of its descriptor, the render
// objects of its blocks, its gas and its sky tint, its island stamps, the building manager
// that follows the player's buildings, the reveal state that hides unexplored island
// cells, an optional dock rectangle reserved for docking ships, and its startup script.
//
//   WorldArea* area = world->CreateObjectOfType<WorldArea>(WorldArea::ObjectFile, &origin, 0.0f);
//   area->InitFromDescriptor(AreaDescriptor(L"../Data/Areas/Town.lua"));   // or LoadFromLuaFile
//   area->RebuildDerivedState();
//
// Two file forms: the Lua text (WriteLua / ReadFromLua, and ReadBlocksFromLua when a
// protected area restores its blocks on re-entry) and the archive properties
// AreaDescriptor, StartupScript, IslandStamps, DockInfo and BlockProcessor in front of
// the grid's own.
//
// Collaborators the area owns take five of its jobs, its operations forwarding to them:
// what it draws (WorldAreaRendering), the reveal state (WorldAreaReveal), the dock
// (WorldAreaDock), the Lua text (WorldAreaLuaText) and the archive properties
// (WorldAreaArchive).

#include "Core/Containers/DynamicArray2D.h"
#include "Core/Math/AABB.h"
#include "Core/Math/Vector4.h"
#include "Core/STL/STLTypes.h"
#include "Game/Events/ScriptedEvent.h"
#include "Game/GameObject/Island/BlockGridObject.h"
#include "Game/GameObject/Island/Render/RevealedGridHierarchy.h"
#include "Game/GameObject/Island/WorldAreaArchive.h"
#include "Game/GameObject/Island/WorldAreaDock.h"
#include "Game/GameObject/Island/WorldAreaLuaText.h"
#include "Game/GameObject/Island/WorldAreaRendering.h"
#include "Game/GameObject/Island/WorldAreaReveal.h"
#include "Game/Generation/Descriptors/AreaDescriptor.h"

#include <climits>
#include <cstdint>

class AreaRenderObject;
class BuildingManager;
class GasRenderObject;
class GraphicsMaterial;
class IslandStamp;
class Quad;

class WorldArea : public BlockGridObject
{
public:
    static constexpr const wchar_t* ObjectFile = L"../Data/Objects/WorldArea.lua";
    static constexpr const wchar_t* AreaSerializeId = L"WorldArea";
    static constexpr const wchar_t* DockMessage =
        L"This area is reserved for docking ships.  All obstructions will be cleared next time you revisit.";
    static constexpr float DockMessageSeconds = 4.0f;
    // The largest side, in cells, that an area descriptor may ask for; larger sizes are
    // refused as broken data.
    static constexpr int32_t MaxAreaSide = 2048;
    // Reveal states of a cell.
    static constexpr uint8_t RevealHidden = 0;
    static constexpr uint8_t RevealNextToRevealed = 1;
    static constexpr uint8_t RevealRevealed = 2;

    explicit WorldArea(ScriptTableAccessor& table);
    // An area without a body, built in code.
    explicit WorldArea(const wchar_t* name);
    // The descriptor, stamps-free copy of the grid, with a building manager of its own.
    WorldArea(const WorldArea& other);
    // Deletes the building manager; stamps and render objects go in Uninitialize and
    // ClearContents.
    ~WorldArea() override;

    void AddToRenderQueue(const Frustum& frustum, RenderQueue* queue) override;
    // The grid's initialisation, then the serialize id "WorldArea".
    void Initialize(GameObjectId id, GameWorld* world, const Vector3* position, float rotation) override;
    void Uninitialize() override;
    // Stamps, gas animation, buildings, then the grid.
    void Update(float dt) override;
    void UnserializeProperty(InputArchive& archive, SerialProperty property) override
    {
        m_archive.UnserializeProperty(archive, property);
    }
    void SerializeProperty(SaveKind saveKind, OutputArchive& archive, SerialProperty property) override
    {
        m_archive.SerializeProperty(saveKind, archive, property);
    }
    void RegisterProperties() override { m_archive.RegisterProperties(); }
    // The placeables, the island stamps and the render objects of stamps, blocks, gas
    // and sky.
    void ClearContents() override;
    // The grid's rebuild, the reveal state, new render objects, the buildings and the
    // world's background scrolling.
    void RebuildDerivedState() override;
    // Shows the dock message for a cell in the dock rectangle (the block is placed anyway).
    void SetBlockType(const IntVector2& coords, uint8_t foreground, uint8_t background, bool updateMass,
                      bool setOwner, bool owner) override;
    // Reports the cell to the building manager (while buildings are enabled) before it
    // changes; a revealed value reveals the cell.
    void SetBlockInstance(const IntVector2& coords, BlockInstance cell, bool updateMass) override;
    using BlockGridObject::SetBlockInstance;
    bool UsesRevealing() const override { return true; }
    void SetCellRevealed(bool revealed, const IntVector2& coords) override;
    // A protected area re-reads its blocks file (unless skipBlocks); then an area deep
    // enough on the world map gets poison gas once.
    void RestoreProtectedBlocks(bool skipBlocks) override;
    void WriteLua(TextFile& file) override { m_luaText.WriteLua(file); }
    void ReadFromLua(ScriptTableAccessor& table) override { m_luaText.ReadFromLua(table); }
    // Empties the dock, restores the constructed cells, then replaces the creatures the
    // file lists.
    void ReadBlocksFromLua(ScriptTableAccessor& table) override { m_luaText.ReadBlocksFromLua(table); }
    // The grid's gas grid, then the gas render object, its full-screen quad and display
    // material.
    void CreateGasGrid(float strength, int32_t gasType, float initialLevel, float targetLevel,
                       float levelRate) override;
    // The census, then the reveal state.
    void RecountBlocks() override;

    // Copies the descriptor in and sizes the area from it: every cell empty and hidden,
    // gas when the descriptor names one, protected when it is a town.
    void InitFromDescriptor(const AreaDescriptor& descriptor);
    const AreaDescriptor& GetDescriptor() const { return m_descriptor; }
    // Whether the area counts as a town (its descriptor's town flag).
    void SetTownArea(bool town) { m_descriptor.SetTownArea(town); }

    // The grid's world box widened by the descriptor's boundary size on x and y, and out to
    // the overhang box when there is one.
    AABB GetBoundsWithBorder() const;
    // The same without the overhang.
    AABB GetOwnBoundsWithBorder() const;
    // After an arrival that left travellers outside the area: the box that takes them in,
    // reaching out on their side only, so that the area's other edges stay where they were
    // (a walker leaving on the far side still leaves there). Cleared with an empty box.
    void SetOverhangBounds(const AABB& box) { m_overhangBounds = box; }
    // Extra cells the area keeps around its grid on every side (the descriptor's boundary
    // size); the gas lattice covers them too.
    const IntVector2& GetBoundarySize() const { return m_descriptor.GetBoundarySize(); }
    void SetBoundarySize(const IntVector2& size) { m_descriptor.SetBoundarySize(size); }

    // Empties the solid, intact foregrounds whose centres lie within radius of centre,
    // straight in the cell store (world generation rebuilds the rest afterwards).
    void ClearForegroundInCircle(const Vector3& centre, float radius);

    // Reveal state: one byte per cell (RevealHidden, RevealNextToRevealed, RevealRevealed).
    void RebuildRevealState() { m_reveal.RebuildRevealState(); }
    // The cell becomes revealed and the hidden cells of the 8 x 8 window around it (four to
    // the left and below, three to the right and above) next to revealed.
    void RevealCell(const IntVector2& cell) { m_reveal.RevealCell(cell); }
    DynamicArray2D<uint8_t>& GetRevealState() { return m_revealState; }
    // The reveal byte of a cell; RevealHidden outside the grid.
    uint8_t GetRevealStateAt(const IntVector2& cell) const { return m_reveal.GetRevealStateAt(cell); }
    RevealedGridHierarchy& GetRevealHierarchy() { return m_revealHierarchy; }

    // Sets "uColor" of the sky-tint material (where its effects have one) and whether the
    // tint is drawn; nothing before the material exists.
    void SetSkyTint(const Vector4& colour, bool enabled) { m_rendering.SetSkyTint(colour, enabled); }
    bool IsSkyTintEnabled() const { return m_skyTintEnabled; }

    // The dock rectangle, in cells: min inclusive, max exclusive.
    bool HasDockArea() const { return m_hasDockArea; }
    const IntVector2& GetDockMin() const { return m_dockMin; }
    const IntVector2& GetDockMax() const { return m_dockMax; }
    void SetDockArea(const IntVector2& min, const IntVector2& max) { m_dock.SetDockArea(min, max); }
    bool IsInDockArea(const IntVector2& cell) const { return m_dock.IsInDockArea(cell); }
    // The world box spanned by the centres of the bodies of the dock's corner cells (the
    // cell centres shifted by the collision offset).
    AABB GetDockBox() const { return m_dock.GetDockBox(); }
    // The first player character when it stands in the dock, else the first airship lying
    // in it; null without a dock (or a world, or a player).
    GameObject* FindDockAreaOccupant() { return m_dock.FindDockAreaOccupant(); }
    // Appends every airship lying in the dock, in the world's order.
    void GetObjectsInDockArea(Vector<GameObject*>& out) { m_dock.GetObjectsInDockArea(out); }

    // The island stamps, in placement order (owned).
    const Vector<IslandStamp*>& GetIslandStamps() const { return m_islandStamps; }
    void AddIslandStamp(IslandStamp* stamp);
    void DeleteIslandStamps();

    // False while world generation writes the area's blocks (from the seeding to the
    // finishing of the grid), true otherwise: an area loaded or built by hand is finished.
    bool IsGenerationFinished() const { return m_generationFinished; }
    void SetGenerationFinished(bool finished) { m_generationFinished = finished; }

    AreaRenderObject* GetAreaRenderObject() const { return m_areaRenderObject; }
    GasRenderObject* GetGasRenderObject() const { return m_gasRenderObject; }
    Quad* GetGasQuad() const { return m_gasQuad; }
    GraphicsMaterial* GetGasDisplayMaterial() const { return m_gasDisplayMaterial; }
    Quad* GetSkyTintQuad() const { return m_skyTintQuad; }
    GraphicsMaterial* GetSkyTintMaterial() const { return m_skyTintMaterial; }
    BuildingManager* GetBuildingManager() const { return m_buildingManager; }
    bool AreBuildingsEnabled() const { return m_buildingsEnabled; }
    void SetBuildingsEnabled(bool enabled) { m_buildingsEnabled = enabled; }
    ScriptedEvent& GetStartupScript() { return m_startupScript; }

private:
    WorldArea& operator=(const WorldArea&) = delete;

    // The collaborators, each a friend working on the area's cells and state.
    friend class WorldAreaArchive;
    friend class WorldAreaDock;
    friend class WorldAreaLuaText;
    friend class WorldAreaRendering;
    friend class WorldAreaReveal;

    AreaDescriptor m_descriptor;
    AABB m_overhangBounds;
    AreaRenderObject* m_areaRenderObject = nullptr;
    GasRenderObject* m_gasRenderObject = nullptr;
    Quad* m_gasQuad = nullptr;
    GraphicsMaterial* m_gasDisplayMaterial = nullptr;
    Quad* m_skyTintQuad = nullptr;
    GraphicsMaterial* m_skyTintMaterial = nullptr;
    bool m_skyTintEnabled = false;
    Vector<IslandStamp*> m_islandStamps;
    BuildingManager* m_buildingManager = nullptr;
    bool m_buildingsEnabled = true;
    bool m_generationFinished = true;
    ScriptedEvent m_startupScript;
    DynamicArray2D<uint8_t> m_revealState;
    RevealedGridHierarchy m_revealHierarchy;
    bool m_hasDockArea = false;
    IntVector2 m_dockMin = IntVector2(INT_MAX, INT_MAX);
    IntVector2 m_dockMax = IntVector2(-INT_MAX, -INT_MAX);
    WorldAreaRendering m_rendering{*this};
    WorldAreaReveal m_reveal{*this};
    WorldAreaDock m_dock{*this};
    WorldAreaLuaText m_luaText{*this};
    WorldAreaArchive m_archive{*this};
};
