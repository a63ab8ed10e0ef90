#pragma once
// One rectangle of a dungeon: first the whole dungeon box, then, split again and again,
// the rooms. Each side keeps the set of wall connections along it. A region reads its
// settings record (shared, read only: the generator's copy or one of its secondary
// records) and its type says what room it becomes.
//
// The box is half-open cells; after AddPerimeterWalls the root's box is its interior.

#include "Game/Generation/Dungeon/RegionConnectionSet.h"
#include "Game/Generation/Descriptors/DungeonTypeNames.h"

#include <cstdint>

class DungeonGenerationSettings;
class BlockGridObject;

class GenerationRegion;
typedef Vector<GenerationRegion*> GenerationRegionList;

class GenerationRegion
{
public:
    enum Side
    {
        LeftSide = 0,
        RightSide = 1,
        TopSide = 2,
        BottomSide = 3,
        SideCount = 4
    };

    // The deepest split the generator asks for.
    static constexpr int32_t MaxSplitDepth = 100;

    GenerationRegion(const DungeonGenerationSettings* settings, const IntVector2& minimum, const IntVector2& maximum);
    GenerationRegion(const DungeonGenerationSettings* settings, const IntVector2& minimum, const IntVector2& maximum,
                     const RegionConnectionSet& left, const RegionConnectionSet& right, const RegionConnectionSet& top,
                     const RegionConnectionSet& bottom);
    virtual ~GenerationRegion() {}

    // The root's eight perimeter connections (four walls, four corners), appended to the
    // list; the box shrinks to the interior.
    void AddPerimeterWalls(RegionConnectionList& connections);
    // Chooses an axis and a cut and splits; false when the region stays whole. The
    // children are new, the region itself unchanged.
    bool TrySplit(RegionConnectionList& connections, GenerationRegion*& first, GenerationRegion*& second);
    // Splits across x at [cut, cut + wallThickness) (acrossX) or across y.
    void Split(bool acrossX, int32_t cut, RegionConnectionList& connections, GenerationRegion*& first,
               GenerationRegion*& second);
    // Replaces old in the first side set that holds it; "Connection not found to
    // replace." when none does.
    void ReplaceConnection(RegionConnection* old, RegionConnection* first, RegionConnection* second);
    // Share of the box's cells that carry the island mark; 0 for an empty box.
    float GetIslandFraction(const BlockGridObject* area) const;

    // Whether any side holds an exterior connection (tested left, right, top, bottom).
    bool HasExteriorConnection() const;
    // Passable interior connections over the four sides.
    int32_t CountPassableInteriorConnections() const;
    // Detaches the region from its sides in the order left, right, top, bottom.
    void DetachAll(RegionConnectionList& connections);

    // The type the connection rules see: NullRegionType for none or a removed region.
    static int32_t TypeOf(const GenerationRegion* region);

    const DungeonGenerationSettings& GetSettings() const { return *m_settings; }
    void SetSettings(const DungeonGenerationSettings* settings) { m_settings = settings; }
    int32_t GetWidth() const { return m_maxX - m_minX; }
    int32_t GetHeight() const { return m_maxY - m_minY; }

    int32_t m_minX = 0;
    int32_t m_minY = 0;
    int32_t m_maxX = 0;
    int32_t m_maxY = 0;
    RegionConnectionSet m_sides[SideCount];
    int32_t m_type = UnassignedType;
    // Taken out of the dungeon; kept allocated until the run ends.
    bool m_removed = false;

private:
    const DungeonGenerationSettings* m_settings;
};

// Splits region recursively while depth lasts: children that split are deleted, the
// leaves appended to leaves in depth-first order. A leaf may switch to a secondary
// settings record and split again with it. True when region was split.
bool CollectLeafRegions(GenerationRegion* region, GenerationRegionList& leaves, RegionConnectionList& connections,
                        int32_t depth);
