// An upper-sky building in the running program: the area east of the east island made from
// the upper layer's descriptor, its building's rooms covered until the player finds a way
// in. Once the player stands in a furnished room, the room is revealed, its cover fades, and
// the room's furniture shows: the pixels over a piece of furniture change when it is
// hidden. Played at 5, 15 and 60 frames a second.

#include "../../UI/MenuProgramFixture.h"

#include "Game/GameObject/Character/PlayerCharacter.h"
#include "Game/GameObject/Island/RoomOccluder.h"
#include "Game/GameObject/Island/WorldArea.h"
#include "Game/GameObject/Placeable/PlaceableObject.h"
#include "Game/States/MainGameState.h"
#include "Game/World/GameView.h"
#include "Game/World/GameWorld.h"

#include <string>
#include <utility>
#include <vector>

namespace
{
class BuildingRoomRevealPlayTest : public NewGamePlayTest, public ::testing::WithParamInterface<int>
{
protected:
    // A piece of furniture standing in a covered room of the current area, and the room.
    struct FurnishedRoom
    {
        RoomOccluder* room = nullptr;
        PlaceableObject* furniture = nullptr;
    };

    // Every placeable whose middle cell lies in a room's cells, other than doors and roofs.
    std::vector<FurnishedRoom> FurnishedRooms() const
    {
        std::vector<FurnishedRoom> found;
        WorldArea* area = world->GetCurrentArea();
        for (RoomOccluder* room : area->GetOccluders().GetAll())
            for (PlaceableObject* placeable : area->GetPlaceableSlots().GetSlots())
            {
                if (!placeable || placeable->IsDestroyed())
                    continue;
                const std::wstring& item = placeable->GetItemName();
                if (item == L"Door" || item.find(L"Roof") != std::wstring::npos)
                    continue;
                const IntVector2 middle(placeable->GetBottomLeftCoords().x + placeable->GetNumCellsX() / 2,
                                        placeable->GetBottomLeftCoords().y + placeable->GetNumCellsY() / 2);
                if (middle.x >= room->GetCellMin().x && middle.y >= room->GetCellMin().y &&
                    middle.x <= room->GetCellMax().x && middle.y <= room->GetCellMax().y)
                    found.push_back(FurnishedRoom{room, placeable});
            }
        return found;
    }
};
} // namespace

TEST_P(BuildingRoomRevealPlayTest, ARevealedRoomOfAnUpperSkyBuildingShowsItsFurniture)
{
    const int rate = GetParam();
    ASSERT_NO_FATAL_FAILURE(EnterTheWildArea(30, L"../Data/Areas/Descriptors/UpperArea.lua"));
    const std::vector<FurnishedRoom> rooms = FurnishedRooms();
    ASSERT_FALSE(rooms.empty()) << "the building has a furnished room";
    const FurnishedRoom& chosen = rooms.front();
    SCOPED_TRACE(WideToUtf8(chosen.furniture->GetItemName()));
    EXPECT_FALSE(chosen.room->IsRevealed()) << "a room is covered until the player finds a way in";

    // The player in the room, beside the furniture.
    WorldArea* area = world->GetCurrentArea();
    const IntVector2 low = chosen.furniture->GetBottomLeftCoords();
    const Vector3 floor = area->GetCellCentre(IntVector2(low.x, low.y)) + area->GetCollisionOffset();
    player->SetPosition(Vector3(floor.x, floor.y + 1.5f, 0.0f));
    // Revealed within two seconds, then half a second of fading and as much again.
    for (int frame = 0; frame < 2 * rate && !chosen.room->IsRevealed(); ++frame)
        FrameAt(rate);
    ASSERT_TRUE(chosen.room->IsRevealed());
    for (int frame = 0; frame < rate; ++frame)
        FrameAt(rate);
    EXPECT_EQ(0.0f, chosen.room->GetAlpha());

    // A grid of points over the furniture's picture, as the camera shows them.
    Camera* camera = GameView::GetCamera();
    ASSERT_NE(nullptr, camera);
    const AABB box = chosen.furniture->GetAABB();
    ASSERT_TRUE(box.IsValid());
    std::vector<std::pair<float, float>> points;
    for (int i = 1; i <= 5; ++i)
        for (int j = 1; j <= 5; ++j)
        {
            const Vector3 at(box.min.x + (box.max.x - box.min.x) * i / 6.0f,
                             box.min.y + (box.max.y - box.min.y) * j / 6.0f, 0.0f);
            std::pair<float, float> shown;
            if (OnScreen(*camera, at, shown))
                points.push_back(shown);
        }
    ASSERT_GE(points.size(), 10u);
    const std::vector<std::vector<int>> shown = PixelsAt(points);
    chosen.furniture->SetVisible(false);
    const std::vector<std::vector<int>> hidden = PixelsAt(points);
    chosen.furniture->SetVisible(true);
    int changed = 0;
    for (size_t k = 0; k < points.size(); ++k)
        changed += shown[k] != hidden[k] ? 1 : 0;
    EXPECT_GE(changed, static_cast<int>(points.size()) / 4) << "of " << points.size() << " points over the furniture";
}

INSTANTIATE_TEST_SUITE_P(FrameRates, BuildingRoomRevealPlayTest, ::testing::Values(5, 15, 60));
