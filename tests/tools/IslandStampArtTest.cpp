// The island stamps of the generated areas, as texgen draws them: stamped into a grid the
// way generation stamps them (snapped, rock variations for red and green), every block's
// body (where the grid's collision offset puts it) lies under opaque art, and all opaque art
// lies on a block's body, grass only on the top blocks, so the drawn island matches the
// blocks the player walks on and digs; the art behind dug-out holes covers the same ground.

#include "../Game/GameObject/Island/GridTestSupport.h"

#include "Game/GameObject/Island/BlockType.h"
#include "Game/GameObject/Island/IslandStamp.h"
#include "Game/GameObject/Island/SharedBlockInfo.h"
#include "Render/Texture/TargaImage.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace
{
// The stamp lists of the generated areas, each stamp with the size its file gives in units.
struct StampCase
{
    const char* name;
    int width;
    int height;
};

const StampCase StampCases[] = {
    {"TopRidge", 26, 20},      {"TopMound", 24, 22},   {"TopCrag", 22, 24},
    {"MiddleBoulder", 24, 22}, {"MiddleSlab", 28, 20}, {"MiddleHang", 22, 24},
    {"GroundShelf", 28, 18},   {"GroundLump", 24, 20}, {"GroundStep", 26, 18},
};

// Cells of a generation tile along one edge in the game's areas.
const int TileCells = 10;

class IslandStampArtTest : public GridWorldTest
{
protected:
    static void Destroy(IslandStamp* stamp)
    {
        stamp->Uninitialize();
        delete stamp;
    }
};
} // namespace

TEST_F(IslandStampArtTest, OpaqueArtCoversEveryBlockAStampMakesAndLiesOnlyOnBlocks)
{
    Vector<SharedBlockInfo*> rock;
    gameWorld->GetSharedBlockInfoVariations(IslandRock1Type, false, rock);
    ASSERT_FALSE(rock.empty());

    for (const StampCase& test : StampCases)
    {
        SCOPED_TRACE(test.name);
        const std::wstring file = L"../Data/Objects/IslandStamps/" + NarrowToWide(test.name) + L".lua";
        // Off the cell lattice, as generation places stamps, then snapped onto it.
        const Vector3 position(3.37f, -2.81f, 0.0f);
        std::unique_ptr<IslandStamp, void (*)(IslandStamp*)> stamp(
            gameWorld->CreateObjectOfType<IslandStamp>(file, &position, 0.0f), &Destroy);
        ASSERT_NE(nullptr, stamp);
        ASSERT_TRUE(stamp->HasCollisionPicture());
        // A grid from the game's grid file: its cells' bodies sit off their squares.
        BlockGridObject* grid = MakeBodyGrid(64, 64, false);
        ASSERT_NE(nullptr, grid);
        const Vector3 body = grid->GetCollisionOffset();
        ASSERT_NE(0.0f, body.x);
        IslandStamp::SnapToGrid(*grid, *stamp);
        stamp->StampIntoGrid(*grid, rock, rock, nullptr, false, false);

        const AABB box = stamp->GetAABB();
        // Larger than a tile both ways, so the stamps of neighbouring tiles overlap.
        EXPECT_FLOAT_EQ(static_cast<float>(test.width), box.max.x - box.min.x);
        EXPECT_FLOAT_EQ(static_cast<float>(test.height), box.max.y - box.min.y);
        EXPECT_GT(test.width, TileCells);
        EXPECT_GT(test.height, TileCells);

        TargaImage art;
        const std::wstring artFile = L"../Data/Materials/Textures/Islands/" + NarrowToWide(test.name) + L".tga";
        ASSERT_TRUE(art.Load(artFile.c_str()));
        // The art behind dug-out holes is drawn from the same mask: opaque exactly where the
        // art is.
        TargaImage background;
        const std::wstring backgroundFile =
            L"../Data/Materials/Textures/Islands/" + NarrowToWide(test.name) + L"Background.tga";
        ASSERT_TRUE(background.Load(backgroundFile.c_str()));
        ASSERT_EQ(art.GetWidth(), background.GetWidth());
        ASSERT_EQ(art.GetHeight(), background.GetHeight());
        int differing = 0;
        for (uint32_t py = 0; py < art.GetHeight(); ++py)
            for (uint32_t px = 0; px < art.GetWidth(); ++px)
                differing += (art.GetPixel(px, py).w >= 0.5f) != (background.GetPixel(px, py).w >= 0.5f);
        EXPECT_EQ(0, differing);

        const float perUnitX = static_cast<float>(art.GetWidth()) / (box.max.x - box.min.x);
        const float perUnitY = static_cast<float>(art.GetHeight()) / (box.max.y - box.min.y);
        // The art's alpha at a world point over the stamp (the sprite spans the box).
        const auto opaqueAt = [&](float x, float y) {
            const float px = (x - box.min.x) * perUnitX, py = (y - box.min.y) * perUnitY;
            if (px < 0.0f || py < 0.0f || px >= static_cast<float>(art.GetWidth()) ||
                py >= static_cast<float>(art.GetHeight()))
                return false;
            return art.GetPixel(static_cast<uint32_t>(px), static_cast<uint32_t>(py)).w >= 0.5f;
        };

        int blocks = 0, uncovered = 0;
        std::vector<IntVector2> solid;
        for (int32_t y = 0; y < grid->GetHeight(); ++y)
            for (int32_t x = 0; x < grid->GetWidth(); ++x)
            {
                const BlockInstance cell = grid->GetBlockInstance(IntVector2(x, y));
                if (cell.GetForegroundType() == ForegroundEmptyType)
                    continue;
                ++blocks;
                solid.push_back(IntVector2(x, y));
                EXPECT_TRUE(cell.IsIsland());
                // The whole body: its centre and points just inside its corners.
                const Vector3 centre = grid->GetCellCentre(IntVector2(x, y)) + body;
                bool covered = true;
                for (const float dx : {-0.45f, 0.0f, 0.45f})
                    for (const float dy : {-0.45f, 0.0f, 0.45f})
                        covered = covered && opaqueAt(centre.x + dx, centre.y + dy);
                if (!covered && ++uncovered <= 5)
                    ADD_FAILURE() << "the block at (" << x << ", " << y << ") lies outside the art";
            }
        // A real piece of island: a good part of the box is rock.
        EXPECT_GT(blocks, test.width * test.height / 4);
        EXPECT_EQ(0, uncovered);

        // Every opaque pixel of the art lies on a block's body: nothing is drawn where there
        // is nothing to stand on or dig. Grass grows only on blocks with no block above
        // them, so what stands on the island stands on its grass, not in it.
        const auto blockAt = [&](int32_t x, int32_t y) {
            return x >= 0 && y >= 0 && x < grid->GetWidth() && y < grid->GetHeight() &&
                   grid->GetBlockInstance(IntVector2(x, y)).GetForegroundType() != ForegroundEmptyType;
        };
        int stray = 0, buriedGrass = 0, grass = 0;
        for (uint32_t py = 0; py < art.GetHeight(); ++py)
            for (uint32_t px = 0; px < art.GetWidth(); ++px)
            {
                const Vector4 colour = art.GetPixel(px, py);
                if (colour.w < 0.5f)
                    continue;
                const float x = box.min.x + (static_cast<float>(px) + 0.5f) / perUnitX;
                const float y = box.min.y + (static_cast<float>(py) + 0.5f) / perUnitY;
                IntVector2 under(-1, -1);
                for (const IntVector2& cell : solid)
                {
                    const Vector3 centre = grid->GetCellCentre(cell) + body;
                    if (std::fabs(centre.x - x) < 0.5f && std::fabs(centre.y - y) < 0.5f)
                    {
                        under = cell;
                        break;
                    }
                }
                if (under.x < 0)
                {
                    if (++stray <= 5)
                        ADD_FAILURE() << "opaque art at pixel (" << px << ", " << py << ") lies on no block";
                    continue;
                }
                if (colour.y > colour.x + 0.2f && colour.y > colour.z + 0.2f)
                {
                    ++grass;
                    if (blockAt(under.x, under.y + 1) && ++buriedGrass <= 5)
                        ADD_FAILURE() << "grass at pixel (" << px << ", " << py << ") under the block above ("
                                      << under.x << ", " << under.y + 1 << ")";
                }
            }
        EXPECT_EQ(0, stray);
        EXPECT_EQ(0, buriedGrass);
        if (std::string(test.name).compare(0, 6, "Middle") != 0)
        {
            EXPECT_GT(grass, 0) << "the top and ground pieces are grassy";
        }
        EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
    }
}
