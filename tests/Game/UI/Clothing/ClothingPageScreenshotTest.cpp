// The inventory screen as drawn in play: pixels of its panels, the player between them and
// the scene where the screen leaves it open. The frame is saved for people to look at
// (build/Testing/InventoryScreen.png).

#include "ClothingPageTestFixture.h"

#include "Game/UI/Inventory/ItemListEntry.h"
#include "UI/UIContainer.h"
#include "UI/UIImage.h"
#include "UI/UIScrollableList.h"

#include <cstdlib>

namespace
{
bool Near(const std::vector<int>& pixel, int r, int g, int b, int tolerance)
{
    return pixel.size() >= 3 && std::abs(pixel[0] - r) <= tolerance && std::abs(pixel[1] - g) <= tolerance &&
           std::abs(pixel[2] - b) <= tolerance;
}
} // namespace

TEST_F(ClothingPageTest, TheScreenDrawsItsPanelsAroundThePlayer)
{
    // The scene at the middle of the window before the screen opens.
    const std::vector<std::vector<int>> before = PixelsAt({{-500.0f, 200.0f}, {630.0f, 150.0f}});
    ClothingPage* page = Open();
    ASSERT_NE(nullptr, page);
    Frames(2);
    probe->savePath = TestSupport::BuildDir() + "/Testing/InventoryScreen.png";
    Frame();

    UIElement* marker = page->GetCharacterPosition();
    ASSERT_NE(nullptr, marker);
    const Vector3 at = marker->GetWorldPosition();
    UIScrollableList* list = page->GetItemList();
    ASSERT_NE(nullptr, list);
    // The first aid kit's row: its icon is a light box with a cross.
    UIImage* kit = nullptr;
    for (UIElement* child : list->GetContainer()->GetChildren())
        if (ItemListEntry* row = dynamic_cast<ItemListEntry*>(child))
            if (row->GetItem() && row->GetItem()->GetName() == L"FirstAidKit")
                kit = row->GetItemIcon();
    ASSERT_NE(nullptr, kit);
    const Vector3 icon = kit->GetWorldPosition();
    // Below the left arm of the cross: the kit's white box (its middle is the red cross).
    const AABB iconBox = kit->GetBoundingBox(false);
    const Vector3 onBox(icon.x - (iconBox.max.x - iconBox.min.x) * 0.3f,
                        icon.y - (iconBox.max.y - iconBox.min.y) * 0.15f, 0.0f);
    const std::vector<std::vector<int>> pixels =
        PixelsAt({{-500.0f, 200.0f},                  // the left panel, beside the filters
                  {630.0f, 150.0f},                   // the equipment box
                  {at.x, at.y},                       // the player's middle
                  {at.x, at.y + 150.0f},              // above the player: the scene
                  {onBox.x, onBox.y},                 // the kit's icon, off its cross
                  {icon.x - 30.0f, icon.y}});         // the row beside the icon
    ASSERT_EQ(6u, pixels.size());
    // The panels cover what was there with their dark face.
    for (int i = 0; i < 2; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_FALSE(Near(pixels[i], before[i][0], before[i][1], before[i][2], 6)) << "covered";
        EXPECT_LT(pixels[i][0] + pixels[i][1] + pixels[i][2], 200) << "a dark face";
        EXPECT_GT(pixels[i][2], pixels[i][0]) << "blue-grey";
    }
    // The player stands at the marker: not the colour of the scene just above its head.
    EXPECT_FALSE(Near(pixels[2], pixels[3][0], pixels[3][1], pixels[3][2], 10));
    // The kit's row shows its picture: light on the dark row.
    EXPECT_GT(pixels[4][0] + pixels[4][1] + pixels[4][2], 450) << "light";
    EXPECT_LT(pixels[5][0] + pixels[5][1] + pixels[5][2], 250) << "dark";
    EXPECT_TRUE(ErrorLogMessagesOutsideDrawing().empty()) << ReadErrorLog();
}
