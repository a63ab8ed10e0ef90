// Surface sections: the runs of surface cells with room on one side, their clearances as
// the cell-by-cell walk measures them (unlimited to the grid's edge), island undersides
// and cave floors, and the one-pass clearances agreeing with the walk on a whole
// generated area.

#include "PlacerTestSupport.h"

#include "Game/Generation/Placers/FlatPlacementSection.h"
#include "Game/Generation/Placers/SurfaceObjectPlacer.h"

#include <limits>
#include <map>

namespace
{
// The clearance of a spot whose open cells reach the edge of the grid. It is a fixed value and not
// a sum, so the tests can compare it with plain equality.
constexpr float Unlimited = std::numeric_limits<float>::max();

// Every spot of the placer's sections as (cell x, cell y) -> clearance, given the grid.
std::map<std::pair<int32_t, int32_t>, float> Spots(const SurfaceObjectPlacer& placer, const BlockGridObject& area)
{
    // Keyed by cell, so two spots on one cell would fall together into one entry. The
    // generated-area test uses that: it compares the size of this map with the placer's own count.
    std::map<std::pair<int32_t, int32_t>, float> spots;
    // Spots are in world positions. Less the area's lower corner, a spot at the centre of column 1
    // is 1.5, and the cast cuts it to 1.
    const Vector3 corner = area.GetWorldBounds().min;
    for (const FlatPlacementSection* section : placer.GetSections())
        for (const PlacementSpot& spot : section->GetSpots())
            spots[std::make_pair(static_cast<int32_t>(spot.position.x - corner.x),
                                 static_cast<int32_t>(spot.position.y - corner.y))] = spot.clearance;
    return spots;
}
} // namespace

// Adds nothing to the base fixture; the tests need only its world and its drawn areas.
class SurfaceObjectPlacerTest : public PlacerWorldTest
{
};

// Runs FindSections on a small drawn area whose spots can be read off by eye, and checks each
// clearance against the cell-by-cell walk.
TEST_F(SurfaceObjectPlacerTest, SectionsAreSurfaceRunsWithRoomOnTheirSide)
{
    // The top text row is cell row 7. The lone block is (5, 6), the cave cell (2, 3), and the
    // stone (6, 2), right under the block at (6, 3).
    WorldArea* area = MakeDrawnArea({
        "........",
        ".....#..",
        "........",
        ".###..##",
        ".#c#..##",
        ".###..r.",
        "........",
        "........",
    });
    ASSERT_NE(nullptr, area);
    // The same open test goes to FindSections and to MeasureClearance, so both measure the same
    // kind of room.
    struct Case
    {
        const char* name;
        float direction;
        SurfaceObjectPlacer::CellTest open;
        std::map<std::pair<int32_t, int32_t>, float> spots;
    };
    // Among the undersides (6, 3) is missing because the stone below it is not sky, and (2, 4)
    // because the cell below it is cave. The cave floor (2, 2) has a clearance of 1: one cave
    // cell, then the rock of (2, 4).
    const Case cases[] = {
        {"tops under the sky; the top row's cell is open to the edge",
         1.0f,
         &SurfaceObjectPlacer::IsSkyCell,
         {{{1, 4}, Unlimited}, {{2, 4}, Unlimited}, {{3, 4}, Unlimited}, {{5, 6}, Unlimited}, {{6, 4}, Unlimited},
          {{7, 4}, Unlimited}}},
        {"undersides, measured downwards; the stone is no island surface",
         -1.0f,
         &SurfaceObjectPlacer::IsSkyCell,
         {{{1, 2}, Unlimited}, {{2, 2}, Unlimited}, {{3, 2}, Unlimited}, {{5, 6}, Unlimited}, {{7, 3}, Unlimited}}},
        {"a cave floor",
         1.0f,
         &SurfaceObjectPlacer::IsCaveCell,
         {{{2, 2}, 1.0f}}},
    };
    for (const Case& c : cases)
    {
        SurfaceObjectPlacer placer;
        placer.FindSections(*area, c.direction, &SurfaceObjectPlacer::IsSurfaceCell, c.open);
        // Whole maps are compared, so a spot too many fails as surely as a missing one.
        EXPECT_EQ(c.spots, Spots(placer, *area)) << c.name;
        for (const auto& spot : Spots(placer, *area))
            EXPECT_EQ(SurfaceObjectPlacer::MeasureClearance(*area, spot.first.first, spot.first.second,
                                                            static_cast<int32_t>(c.direction), c.open),
                      spot.second)
                << c.name;
    }
    // Under the overhang at (5, 6) the walk up from row 3 meets it after two open cells.
    EXPECT_EQ(2.0f, SurfaceObjectPlacer::MeasureClearance(*area, 5, 3, 1, &SurfaceObjectPlacer::IsSkyCell));

    SurfaceObjectPlacer placer;
    // Neither 1 nor -1: such a direction is reported and leaves the placer without sections.
    placer.FindSections(*area, 0.5f, &SurfaceObjectPlacer::IsSurfaceCell, &SurfaceObjectPlacer::IsSkyCell);
    EXPECT_TRUE(placer.GetSections().empty());
    EXPECT_EQ(1, ErrorLogCount("Invalid check direction"));
}

// Runs over a generated area, where there are far more shapes than in the drawn one.
TEST_F(SurfaceObjectPlacerTest, OnePassClearancesAgreeWithTheWalkOnAGeneratedArea)
{
    AreaDescriptor descriptor(L"../Data/Areas/Tests/GoldenDefaultArea.lua");
    // The seed is set here over whatever the file gives, so the area is the same on each run.
    descriptor.m_seed = 2;
    WorldArea* area = MakeArea(descriptor);
    ASSERT_NE(nullptr, area);
    gameWorld->SetCurrentArea(area);
    WorldGenerator().Generate(gameWorld, area, descriptor);
    ASSERT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();

    struct Pass
    {
        float direction;
        SurfaceObjectPlacer::CellTest open;
    };
    // Up and down under the sky, up inside caves, and up through the wider non-solid test.
    const Pass passes[] = {{1.0f, &SurfaceObjectPlacer::IsSkyCell},
                           {-1.0f, &SurfaceObjectPlacer::IsSkyCell},
                           {1.0f, &SurfaceObjectPlacer::IsCaveCell},
                           {1.0f, &SurfaceObjectPlacer::IsNonSolidOutsideCell}};
    for (const Pass& pass : passes)
    {
        // A new placer for each pass, so the counts cover that direction and cell test alone.
        SurfaceObjectPlacer placer;
        placer.FindSections(*area, pass.direction, &SurfaceObjectPlacer::IsSurfaceCell, pass.open);
        const std::map<std::pair<int32_t, int32_t>, float> spots = Spots(placer, *area);
        // Every surface cell with room is a spot of exactly one section, with the walk's
        // clearance.
        size_t withRoom = 0;
        for (int32_t y = 0; y < area->GetHeight(); ++y)
            for (int32_t x = 0; x < area->GetWidth(); ++x)
            {
                if (!SurfaceObjectPlacer::IsSurfaceCell(area->GetBlockInstance(IntVector2(x, y))))
                    continue;
                const float walked =
                    SurfaceObjectPlacer::MeasureClearance(*area, x, y, static_cast<int32_t>(pass.direction), pass.open);
                // Without an open cell beside it a surface cell is no spot, so it must not enter
                // the count.
                if (walked <= 0.0f)
                    continue;
                ++withRoom;
                const auto found = spots.find(std::make_pair(x, y));
                // Fatal, because the next line reads through the iterator.
                ASSERT_NE(spots.end(), found) << x << ", " << y;
                EXPECT_EQ(walked, found->second) << x << ", " << y;
            }
        // Keeps the pass from succeeding on an area without any fitting surface.
        EXPECT_GT(withRoom, 0u);
        // Each cell with room was found above, so equal totals leave no place for extra spots. The
        // map's size below also rules out a cell listed twice, which would raise only the placer's
        // count.
        EXPECT_EQ(withRoom, placer.CountSpots());
        EXPECT_EQ(withRoom, spots.size());
    }
}
