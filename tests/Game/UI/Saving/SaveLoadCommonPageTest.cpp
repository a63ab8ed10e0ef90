// The save list the load and save pages share, with more saves than the list shows: it
// starts at its first row, whole, and the wheel brings the last row whole into the list,
// where a click selects it.

#include "../../../UI/UITestFixture.h"

#include "Game/UI/Saving/SaveEntry.h"
#include "Game/UI/Saving/SaveLoadCommonPage.h"
#include "Game/World/SaveManager.h"
#include "UI/UIContainer.h"
#include "UI/UILabel.h"
#include "UI/UIScrollBar.h"
#include "UI/UIScrollableList.h"

#include <cstdio>
#include <string>

namespace
{
class SaveLoadCommonPageTest : public UITest
{
protected:
    SaveLoadCommonPageTest() { managers = GameBringUp::UI().With(GameBringUp::Entry::SaveManager); }

    // What the player sees of a row: its background (a label's box keeps the font's size
    // when the panel is scaled down, and reaches past the row in this small window).
    static AABB RowBox(UIElement* row)
    {
        UIElement* background = row->FindElement(L"RowBackground");
        return background ? background->GetBoundingBox(false) : AABB::Empty();
    }
    // Whole inside the list's box, up to half a unit.
    static bool Inside(const AABB& box, const AABB& view)
    {
        return box.IsValid() && box.min.y >= view.min.y - 0.5f && box.max.y <= view.max.y + 0.5f;
    }
};
} // namespace

TEST_F(SaveLoadCommonPageTest, TheLastOfManySavesScrollsWhollyIntoTheListAndIsSelected)
{
    SaveManager* saves = SaveManager::GetInstance();
    ASSERT_FALSE(saves->GetSaveFolder().empty());
    // Twenty saves; the last in the list's order is "wildmantis.bin".
    const std::string folder = WideToUtf8(saves->GetSaveFolder());
    TestSupport::WriteFileBytes(folder + "Autosave.bin", "save");
    TestSupport::WriteFileBytes(folder + "wildmantis.bin", "save");
    for (int i = 1; i <= 18; ++i)
    {
        char name[32];
        std::snprintf(name, sizeof(name), "Voyage %02d.bin", i);
        TestSupport::WriteFileBytes(folder + name, "save");
    }

    // The load page lists the autosave; the save page does not.
    struct Case
    {
        const char* page;
        size_t rows;
    };
    const Case cases[] = {{"../Data/UI/Pages/LoadPage.lua", 20u}, {"../Data/UI/Pages/SavePage.lua", 19u}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.page);
        ui->ShowPage(c.page);
        SaveLoadCommonPage* page = dynamic_cast<SaveLoadCommonPage*>(ui->GetPage(c.page));
        ASSERT_NE(nullptr, page) << ReadErrorLog();
        Frames(2);
        UIScrollableList* list = page->GetSaveList();
        ASSERT_NE(nullptr, list);
        UIScrollBar* bar = list->GetScrollBar();
        ASSERT_NE(nullptr, bar) << "the list scrolls through its bar";
        const Vector<UIElement*>& rows = list->GetContainer()->GetChildren();
        ASSERT_EQ(c.rows, rows.size());
        SaveEntry* last = dynamic_cast<SaveEntry*>(rows.back());
        ASSERT_NE(nullptr, last);
        ASSERT_EQ(L"wildmantis.bin", last->GetSaveName());
        EXPECT_TRUE(bar->IsVisible());

        // At the start: the first row whole at the list's top, the last one below it, and
        // the bar beside the rows, not over them.
        const AABB view = list->GetBoundingBox(false);
        const AABB first = RowBox(rows.front());
        EXPECT_TRUE(Inside(first, view)) << first.min.y << " " << first.max.y << " in " << view.min.y << " "
                                         << view.max.y;
        EXPECT_NEAR(view.max.y, first.max.y, 0.5f);
        EXPECT_FALSE(Inside(RowBox(last), view));
        EXPECT_GE(bar->GetBoundingBox(true).min.x, first.max.x);
        EXPECT_LE(bar->GetBoundingBox(true).max.x, view.max.x + 0.5f);

        // The wheel over the list, a notch at a time, until the last row is whole inside.
        MoveTo((view.min.x + view.max.x) * 0.5f - 10.0f, (view.min.y + view.max.y) * 0.5f);
        Frame();
        int notches = 0;
        while (notches < 40 && !Inside(RowBox(last), view))
        {
            Wheel(-1);
            Frames(2);
            ++notches;
        }
        const AABB lastBox = RowBox(last);
        ASSERT_TRUE(Inside(lastBox, view)) << lastBox.min.y << " " << lastBox.max.y << " in " << view.min.y << " "
                                           << view.max.y;
        EXPECT_GT(notches, 1);
        EXPECT_NEAR(1.0f, bar->GetTargetPosition(), 1e-4f);
        EXPECT_FALSE(Inside(RowBox(rows.front()), view));

        // A click on it selects it and names it in the details.
        ClickAt((lastBox.min.x + lastBox.max.x) * 0.5f, (lastBox.min.y + lastBox.max.y) * 0.5f);
        EXPECT_EQ(L"wildmantis.bin", page->GetSelectedSave());
        EXPECT_TRUE(last->IsSelectedHighlightShown());
        UILabel* title = page->FindElementT<UILabel>(L"SaveTitle", true);
        ASSERT_NE(nullptr, title);
        EXPECT_EQ(L"wildmantis.bin", title->GetText());
        EXPECT_TRUE(page->FindElement(L"SaveDetailsBackground", true)->IsVisible());
        ui->HidePage(c.page);
        Frame();
    }
    EXPECT_TRUE(ErrorLogMessagesOutsideDrawing().empty()) << ReadErrorLog();
}
