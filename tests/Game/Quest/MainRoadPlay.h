#pragma once
// The main road in the running program: a new game whose tests walk the story's quests,
// with what they share (the story's section and quests, a person's line heard out, a
// teleport to a landmark, the raiders of a defence sunk, a chapter's start saved and loaded).

#include "../UI/MenuProgramFixture.h"

#include "Game/Conversation/Conversation.h"
#include "Game/Dock/DockManager.h"
#include "Game/GameObject/Character/PlayerCharacter.h"
#include "Game/GameObject/Placeable/PlaceableObject.h"
#include "Game/GameObject/Ship/Airship.h"
#include "Game/GameObject/Ship/Components/ControlPanelShipComponent.h"
#include "Game/GameObject/Ship/ConnectedComponentCluster.h"
#include "Game/Items/Inventory.h"
#include "Game/Items/InventoryItem.h"
#include "Game/Items/ItemFactory.h"
#include "Game/Quest/DefendAreaQuest.h"
#include "Game/Quest/NarrativeSection.h"
#include "Game/Quest/Quest.h"
#include "Game/Quest/QuestManager.h"
#include "Game/States/MainGameState.h"
#include "Game/States/MainGameSubStates.h"
#include "Game/UI/Conversation/ConversationPage.h"
#include "Game/World/GameWorld.h"
#include "Game/World/WorldItems.h"
#include "Game/World/WorldMap.h"
#include "Lua/GlobalScriptSpace.h"
#include "UI/UILabel.h"

#include <functional>
#include <sstream>
#include <string>

class MainRoadPlayTest : public NewGamePlayTest
{
protected:
    QuestManager* Quests() const { return QuestManager::GetInstance(); }
    std::wstring Section() const
    {
        const NarrativeSection* section = Quests()->GetCurrentNarrativeSection();
        return section ? section->GetName() : L"(none)";
    }
    QuestState StateOf(const wchar_t* name) const
    {
        const Quest* quest = Quests()->FindQuest(name);
        return quest ? quest->GetState() : static_cast<QuestState>(-1);
    }
    // The quest is handed out and is the one the arrow and the log follow.
    void ExpectUnderWay(const wchar_t* name)
    {
        EXPECT_EQ(QuestState_InProgress, StateOf(name)) << WideToUtf8(name) << "\n" << ReadErrorLog();
        EXPECT_EQ(name, Quests()->GetActiveQuestName());
    }
    void Run(const std::string& script) { ASSERT_EQ(0, GlobalScriptSpace::GetInstance()->RunString(script.c_str())); }
    // A person's line the road opens: shown, in that person's name, until the continue key
    // closes it.
    void HearOut(const wchar_t* conversation, const wchar_t* speaker)
    {
        const char* talkPage = MainGameSubStates::ConversationPagePath;
        ConversationPage* talk = dynamic_cast<ConversationPage*>(Page(talkPage));
        ASSERT_NE(nullptr, talk);
        const auto speaking = [&] { return talk->GetConversation() && talk->GetConversation()->GetName() == conversation; };
        ASSERT_TRUE(RunUntil([&] { return speaking() && InPlay(MainGameSubState::Conversation); }, 120))
            << WideToUtf8(conversation) << "\n" << ReadErrorLog();
        UILabel* name = dynamic_cast<UILabel*>(Element(talkPage, L"CharacterName"));
        ASSERT_NE(nullptr, name);
        EXPECT_EQ(speaker, name->GetText());
        Frames(2);
        Press("E");
        ASSERT_TRUE(RunUntil([&] { return !speaking(); })) << WideToUtf8(conversation);
    }
    void TeleportTo(const wchar_t* landmark)
    {
        WorldMap* map = world->GetWorldMap();
        const AreaCoords there = map->GetLandmarkCoords(landmark);
        Run("TeleportToLandmark('" + WideToUtf8(landmark) + "')");
        ASSERT_TRUE(RunUntil([&] { return InPlay() && world->GetWorldMap()->GetCurrentCoords() == there; }, 600));
        Frames(30);
        player = play->GetPlayerCharacter();
        ASSERT_NE(nullptr, player);
    }
    // The defence's ships lose their crews and go down.
    void SinkTheRaiders(const DefendAreaQuest& defence)
    {
        for (int32_t slot = 0; slot < DefendAreaQuest::ShipCount; ++slot)
            if (Airship* ship = world->GetObjectAs<Airship>(defence.GetShipId(slot), true))
                ship->GetCrew().DestroyWithShip();
    }
    // Every living bandit in the area dies; how many did.
    int KillTheCampsBandits()
    {
        int bandits = 0;
        for (const auto& entry : world->GetObjects())
        {
            Character* bandit = dynamic_cast<Character*>(entry.second);
            if (bandit && !bandit->IsDestroyed() && bandit->GetNameString() == L"Bandit" && !bandit->IsDyingOrDead())
            {
                bandit->Die();
                ++bandits;
            }
        }
        return bandits;
    }
    // The pile the camp heaps the newcomer's gear on, in the current area, or null.
    PlaceableObject* GearPileHere() const
    {
        for (PlaceableObject* placeable : world->GetCurrentArea()->GetPlaceableSlots().GetSlots())
            if (placeable && placeable->GetNameString() == L"GearPile")
                return placeable;
        return nullptr;
    }
    // Trousers and boots on, from the pack or new.
    void Dress()
    {
        Inventory* inventory = player->GetInventory();
        ASSERT_NE(nullptr, inventory);
        for (const wchar_t* clothing : {L"BlueParatrooperPants", L"LeatherBoots"})
        {
            InventoryItem* item = inventory->FindItem(clothing);
            if (!item)
            {
                InventoryItem* spare = world->GetItemFactory()->CreateItem(clothing, 1);
                ASSERT_NE(nullptr, spare) << WideToUtf8(clothing);
                inventory->AddItem(spare);
                item = inventory->FindItem(clothing);
            }
            ASSERT_NE(nullptr, item) << WideToUtf8(clothing);
            inventory->EquipClothing(item);
        }
    }
    // The ship's control panel, or null.
    static ControlPanelShipComponent* PanelOf(Airship& ship)
    {
        for (PlaceableObject* placeable : ship.GetPlaceableSlots().GetSlots())
            if (ControlPanelShipComponent* panel = dynamic_cast<ControlPanelShipComponent*>(placeable))
                return panel;
        return nullptr;
    }
    // The player at the panel of his own ship (the one the docks keep as his), taken with E.
    void TakeTheHelmOfTheOwnShip()
    {
        DockManager* docks = DockManager::Find();
        ASSERT_NE(nullptr, docks);
        Airship* ship = docks->GetActiveShip();
        ASSERT_NE(nullptr, ship) << ReadErrorLog();
        ControlPanelShipComponent* panel = PanelOf(*ship);
        ASSERT_NE(nullptr, panel);
        ASSERT_NO_FATAL_FAILURE(TakeTheControlsAt(panel->GetAnchorPosition()));
        EXPECT_EQ(ship, player->GetControlledAirship());
    }
    // The key held until done, within the frames; whether it was done.
    bool HoldUntil(const char* key, const std::function<bool()>& done, int frames)
    {
        EXPECT_TRUE(Platform::Test::PushKey(window->GetHandle(), key, true));
        const bool reached = RunUntil(done, frames);
        EXPECT_TRUE(Platform::Test::PushKey(window->GetHandle(), key, false));
        return reached;
    }
    // The item's placeable built onto the grid as the player's building would put it: its
    // map, mounted for the normal with its bottom-left cell at the cell, must fit there (the
    // grid grows when it must).
    void BuildOnto(BlockGridObject* grid, const wchar_t* item, const IntVector2& cell, const Vector2& normal)
    {
        WorldItems* items = world->GetItems();
        ASSERT_NE(nullptr, items);
        PlaceableObject* placeable = items->CreatePlaceableOfItem(world, item, true);
        ASSERT_NE(nullptr, placeable) << WideToUtf8(item);
        IntVector2 under;
        bool grows = false;
        const bool fits = PlaceableObject::CanBePlaced(under, grid->GetCellCentre(cell) + grid->GetCollisionOffset(),
                                                       normal, placeable, grid, false, false, grows);
        EXPECT_TRUE(under.x == cell.x && under.y == cell.y) << under.x << ", " << under.y;
        ASSERT_TRUE(fits) << WideToUtf8(item) << " at " << cell.x << ", " << cell.y;
        placeable->PlaceOnGrid(cell, normal, grid, -0.5f, grows);
        ASSERT_EQ(grid, placeable->GetGrid()) << WideToUtf8(item);
    }
    // The wrecked skiff on the proving ground mended as the player builds onto her deck, each
    // part completing its quest: a hydrogen balloon beside her panel, an engine between them,
    // then a propeller on her bow pushing along her length (her grid grows to hold it) and a
    // second balloon left of her panel for the lift to carry it. With a propeller on her deck
    // pushing up, the player flies her from her panel up out of the proving ground, and home
    // in the harbour the third chapter begins.
    void MendTheSkiffAndComeHome(Airship* skiff)
    {
        ASSERT_NE(nullptr, PanelOf(*skiff)) << "her panel came through the crash";
        const Vector2 floor(0.0f, 1.0f);
        ASSERT_NO_FATAL_FAILURE(BuildOnto(skiff, L"ZeppelinHydrogenBalloon", IntVector2(6, 1), floor));
        ASSERT_TRUE(RunUntil([&] { return StateOf(L"Chapter2RepairSkiff") == QuestState_Completed; }, 60))
            << ReadErrorLog();
        ExpectUnderWay(L"Chapter2ShipEngine");
        ASSERT_NO_FATAL_FAILURE(BuildOnto(skiff, L"BronzeSteamEngine", IntVector2(4, 2), floor));
        ASSERT_TRUE(RunUntil([&] { return StateOf(L"Chapter2ShipEngine") == QuestState_Completed; }, 60))
            << ReadErrorLog();
        ExpectUnderWay(L"Chapter2SkiffFlies");
        Frames(10);
        EXPECT_EQ(QuestState_InProgress, StateOf(L"Chapter2SkiffFlies")) << "nothing pushes her along";

        const auto network = [&] {
            std::ostringstream out;
            if (const ConnectedComponentCluster* cluster = skiff->GetCluster())
                out << "thrust " << cluster->GetHorizontalAvailableForce() << " along, "
                    << cluster->GetVerticalAvailableForce() << " up (" << cluster->GetVerticalPushingForce()
                    << " pushing); weight " << cluster->GetWeight() << ", lift " << cluster->GetLift() << "; power "
                    << cluster->GetProducedPower() << " for " << cluster->GetRequiredPower();
            return out.str();
        };
        Inventory* inventory = player->GetInventory();
        ASSERT_NE(nullptr, inventory);
        const int32_t money = inventory->GetMoney();
        ASSERT_NO_FATAL_FAILURE(BuildOnto(skiff, L"ShipPropeller", IntVector2(9, 1), Vector2(1.0f, 0.0f)));
        Frames(10);
        EXPECT_EQ(QuestState_InProgress, StateOf(L"Chapter2SkiffFlies")) << "one balloon: " << network();
        ASSERT_NO_FATAL_FAILURE(BuildOnto(skiff, L"ZeppelinHydrogenBalloon", IntVector2(0, 1), floor));
        ASSERT_TRUE(RunUntil([&] { return StateOf(L"Chapter2SkiffFlies") == QuestState_Completed; }, 60))
            << network() << "\n" << ReadErrorLog();
        EXPECT_EQ(money + 60, inventory->GetMoney());
        EXPECT_EQ(L"Chapter2CanFlyBackToTown", Section());
        ExpectUnderWay(L"Chapter2EscapeProvingGround");
        // The quest counts a balloon's lift as thrust; a balloon pushes nothing, so her climb
        // wants a part that pushes up.
        ASSERT_NO_FATAL_FAILURE(BuildOnto(skiff, L"ShipPropeller", IntVector2(8, 1), floor));

        // Up out of the proving ground at her panel, W held.
        ControlPanelShipComponent* panel = PanelOf(*skiff);
        ASSERT_NE(nullptr, panel);
        ASSERT_NO_FATAL_FAILURE(TakeTheControlsAt(panel->GetAnchorPosition()));
        WorldMap* map = world->GetWorldMap();
        const AreaCoords proving = map->GetLandmarkCoords(L"ProvingGround");
        const float startY = skiff->GetPosition().y;
        ASSERT_TRUE(HoldUntil("w", [&] { return map->GetCurrentCoords() != proving; }, 3000))
            << "the skiff at " << skiff->GetPosition().x << ", " << skiff->GetPosition().y << ", from " << startY
            << "; " << network();
        EXPECT_EQ(AreaCoords(proving.x, proving.y + 1), map->GetCurrentCoords()) << "the sky above";
        EXPECT_EQ(CharacterState_AtControlPanel, player->GetMovementState());
        EXPECT_EQ(skiff, player->GetControlledAirship());
        Frames(60);
        ASSERT_NO_FATAL_FAILURE(TeleportTo(L"Harbour"));
        ASSERT_TRUE(RunUntil([&] { return StateOf(L"Chapter2EscapeProvingGround") == QuestState_Completed; }, 180));
        EXPECT_EQ(L"Chapter3", Section());
        ExpectUnderWay(L"Chapter3GetShipBack");
    }
    size_t Carried() const
    {
        Inventory* inventory = player ? player->GetInventory() : nullptr;
        return inventory ? inventory->GetItems().size() : 0;
    }
};
