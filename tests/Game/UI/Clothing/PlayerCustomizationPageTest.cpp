// The new-character page as a new game brings it up: the choices wrap, the live figure
// stays out of the world, and approving makes the player that character once.

#include "../Crafting/PagesInPlayFixture.h"

#include "Game/GameObject/Character/CharacterModel.h"
#include "Game/Quest/NarrativeSection.h"
#include "Render/Animation/Anim2DModel.h"
#include "Game/Quest/QuestManager.h"
#include "Game/UI/Clothing/PlayerCustomizationPage.h"
#include "Game/UI/Clothing/UIPlayerRepresentation.h"
#include "Game/UI/Hud/InformationPage.h"
#include "Game/World/PlayerMessages.h"
#include "UI/UILabel.h"
#include "UI/UITextInput.h"

namespace
{
// Keeps the information texts the player would be shown.
class RecordingMessages : public PlayerMessages
{
public:
    std::vector<std::wstring> shown;

protected:
    void DoShowInformation(const std::wstring& text, float) override { shown.push_back(text); }
    void DoHideInformation() override {}
    void DoShowFriendlyError(const std::wstring&) override {}
};
} // namespace

class PlayerCustomizationPageTest : public PagesInPlayTest
{
protected:
    void SetUp() override
    {
        makeCharacter = false;
        startGame = false;
        PagesInPlayTest::SetUp();
        if (HasFatalFailure())
            return;
        ClickOn(ui->GetPage(MenuState::MainMenuPagePath)->FindElement(L"NewGameButton", true));
        ASSERT_TRUE(RunUntil([&] { return InPlay(MainGameSubState::PlayerCustomization); }, 240));
        page = CustomizationPage();
        ASSERT_NE(nullptr, page);
        player = play->GetPlayerCharacter();
        ASSERT_NE(nullptr, player);
        inventory = player->GetInventory();
    }
    void Act(const char* action) { page->HandleAction(action, Vector<std::string>()); }
    std::wstring LabelText(const wchar_t* name)
    {
        UILabel* label = page->FindElementT<UILabel>(name, false);
        return label ? label->GetText() : std::wstring(L"<none>");
    }

    PlayerCustomizationPage* page = nullptr;
};

TEST_F(PlayerCustomizationPageTest, ANewGameWaitsPausedWithoutTheHudAndTheChoicesWrap)
{
    EXPECT_TRUE(game->IsPaused());
    ASSERT_EQ(3u, page->GetHometowns().size());
    ASSERT_EQ(5u, page->GetHairColors().size());
    EXPECT_EQ(L"MALE", LabelText(L"GenderLabel"));
    EXPECT_EQ(L"Harbour", LabelText(L"TownLabel"));
    Act("TownLeft");
    EXPECT_EQ(L"Windmere", LabelText(L"TownLabel"));
    EXPECT_EQ(L"Cartographer", LabelText(L"JobLabel"));
    Act("HairLeft");
    EXPECT_EQ(L"Silver", LabelText(L"HairLabel"));
    Act("HairRight");
    EXPECT_EQ(L"Chestnut", LabelText(L"HairLabel"));

    // The figure is rebuilt for each gender, dressed in the town's clothing, and never
    // enters the world.
    UIPlayerRepresentation* figure = page->GetRepresentation();
    ASSERT_NE(nullptr, figure);
    Character* male = figure->GetCharacter();
    ASSERT_NE(nullptr, male);
    Act("GenderLeft");
    EXPECT_EQ(L"FEMALE", LabelText(L"GenderLabel"));
    Character* female = figure->GetCharacter();
    ASSERT_NE(nullptr, female);
    EXPECT_FALSE(figure->IsMale());
    EXPECT_NE(nullptr, female->GetInventory()->FindItem(L"StripedShirt"));
    for (const auto& entry : play->GetWorld()->GetObjects())
        EXPECT_NE(static_cast<GameObject*>(female), entry.second);
    EXPECT_EQ(player, game->GetFirstCharacter());
    Act("GenderRight");
    EXPECT_TRUE(figure->IsMale());
    EXPECT_NE(nullptr, figure->GetCharacter()->GetInventory()->FindItem(L"PilotHelmet"));

    // Scale for the window: by width on narrow windows, by height on wide ones.
    EXPECT_FLOAT_EQ(1.0f, PlayerCustomizationPage::ScaleFor(1900, 1080));
    EXPECT_FLOAT_EQ(0.5f, PlayerCustomizationPage::ScaleFor(2400, 540));
    EXPECT_FLOAT_EQ(0.5f, PlayerCustomizationPage::ScaleFor(950, 1080));
}

TEST_F(PlayerCustomizationPageTest, ApprovingMakesThePlayerTheChosenCharacterOnce)
{
    // An empty name approves nothing, and the player is told why.
    PlayerMessages* gameMessages = PlayerMessages::Get();
    RecordingMessages messages;
    PlayerMessages::Register(&messages);
    Act("CharacterApprove");
    PlayerMessages::Register(gameMessages);
    EXPECT_FALSE(page->IsApproved());
    EXPECT_EQ(std::vector<std::wstring>{PlayerCustomizationPage::EmptyNameMessage}, messages.shown);

    Act("TownRight"); // Highcliff
    Act("HairRight");
    Act("HairRight"); // Blond
    page->GetNameInput()->SetText(L"Aria");
    SavePicture("PlayerCustomizationPage");
    Act("CharacterApprove");
    Act("CharacterApprove"); // twice within the half second: still one finish
    EXPECT_TRUE(page->IsApproved());
    ASSERT_TRUE(RunUntil([&] { return InPlay(); }, 120));
    EXPECT_FALSE(game->IsPaused());

    EXPECT_EQ(std::wstring(L"Aria"), player->GetName());
    // The town's statistics replace the base statistics.
    const CharacterStats& stats = player->GetTraitHandler().GetBaseStats();
    EXPECT_FLOAT_EQ(10.0f, stats.strength);
    EXPECT_FLOAT_EQ(10.0f, stats.health);
    EXPECT_FLOAT_EQ(0.0f, stats.agility);
    EXPECT_FLOAT_EQ(0.0f, stats.intelligence);
    EXPECT_FLOAT_EQ(110.0f, player->GetMaxHealth());
    EXPECT_FLOAT_EQ(0.0f, stats.armour);
    // The town's clothing is worn; the starting inventory is carried.
    InventoryItem* shirt = inventory->FindItem(L"HomespunShirt");
    ASSERT_NE(nullptr, shirt);
    EXPECT_EQ(shirt, inventory->GetEquippedAt(EquipLocation_Shirt));
    EXPECT_NE(nullptr, inventory->FindItem(L"WorkTrousers"));
    EXPECT_NE(nullptr, inventory->FindItem(L"DiamondDrill"));
    EXPECT_EQ(nullptr, inventory->FindItem(L"SuspenderShirt"));
    // The chosen hair colour reached the player's model.
    ASSERT_NE(nullptr, player->GetModel());
    EXPECT_NEAR(0.93f, player->GetModel()->GetHairColour().x, 1e-4f);
    // At its own scale: the avatar's legs keep their enlargement, not the page's scale.
    ASSERT_NE(nullptr, player->GetModel()->GetLegs());
    EXPECT_FLOAT_EQ(1.4f, player->GetModel()->GetLegs()->GetScale().x);
    // The finishing script ran: the story moved on, and the page is gone.
    QuestManager* quests = QuestManager::Find();
    ASSERT_NE(nullptr, quests);
    ASSERT_NE(nullptr, quests->GetCurrentNarrativeSection());
    EXPECT_EQ(L"Chapter1", quests->GetCurrentNarrativeSection()->GetName());
    EXPECT_EQ(nullptr, CustomizationPage());
    // No figure was left behind in the world.
    for (const auto& entry : play->GetWorld()->GetObjects())
    {
        const std::wstring name = entry.second->GetNameString();
        EXPECT_NE(L"MaleTemplate", name);
        EXPECT_NE(L"FemaleTemplate", name);
    }
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

// The player is told why an empty name approves nothing where the player can read it: the
// information line is drawn after the page, in front of it.
TEST_F(PlayerCustomizationPageTest, TheEmptyNameMessageIsDrawnInFrontOfThePage)
{
    Act("CharacterApprove");
    EXPECT_FALSE(page->IsApproved());
    Frames(2);
    const char* infoPath = "../Data/UI/Pages/InformationPage.lua";
    ASSERT_TRUE(ui->GetPageMap().count(infoPath));
    InformationPage* info = dynamic_cast<InformationPage*>(ui->GetPage(infoPath));
    ASSERT_NE(nullptr, info);
    EXPECT_TRUE(info->IsVisible());
    UILabel* line = info->FindElementT<UILabel>(L"InformationLabel", true);
    ASSERT_NE(nullptr, line);
    EXPECT_EQ(std::wstring(PlayerCustomizationPage::EmptyNameMessage), line->GetText());
    // Pages are drawn one after another in the order of their draw orders.
    EXPECT_GT(info->GetDrawOrder(), page->GetDrawOrder());
}
