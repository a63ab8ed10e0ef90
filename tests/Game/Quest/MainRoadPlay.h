#pragma once
// The main road in the running program: a new game whose tests walk the story's quests,
// with what they share (the story's section and quests, a person's line heard out, a
// teleport to a landmark, the raiders of a defence sunk, a chapter's start saved and loaded).

#include "../UI/MenuProgramFixture.h"

#include "Game/Conversation/Conversation.h"
#include "Game/GameObject/Character/PlayerCharacter.h"
#include "Game/GameObject/Placeable/PlaceableObject.h"
#include "Game/GameObject/Ship/Airship.h"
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
    // The wrecked skiff on the proving ground mended, a balloon and then an engine built onto
    // her deck, each completing its quest; her flight completed by force (no test flies her);
    // then out of the proving ground and home to the harbour, where the third chapter begins.
    void MendTheSkiffAndComeHome(Airship* skiff)
    {
        WorldItems* items = world->GetItems();
        ASSERT_NE(nullptr, items);
        PlaceableObject* balloon = items->CreatePlaceableOfItem(world, L"ZeppelinHydrogenBalloon", true);
        ASSERT_NE(nullptr, balloon);
        balloon->PlaceOnGrid(IntVector2(6, 2), Vector2(0.0f, 1.0f), skiff, -0.5f, false);
        ASSERT_EQ(skiff, balloon->GetGrid());
        ASSERT_TRUE(RunUntil([&] { return StateOf(L"Chapter2RepairSkiff") == QuestState_Completed; }, 60))
            << ReadErrorLog();
        ExpectUnderWay(L"Chapter2ShipEngine");
        PlaceableObject* engine = items->CreatePlaceableOfItem(world, L"BronzeSteamEngine", true);
        ASSERT_NE(nullptr, engine);
        engine->PlaceOnGrid(IntVector2(3, 2), Vector2(0.0f, 1.0f), skiff, -0.5f, false);
        ASSERT_EQ(skiff, engine->GetGrid());
        ASSERT_TRUE(RunUntil([&] { return StateOf(L"Chapter2ShipEngine") == QuestState_Completed; }, 60))
            << ReadErrorLog();
        ExpectUnderWay(L"Chapter2SkiffFlies");

        Run("CompleteQuest('Chapter2SkiffFlies', true)");
        EXPECT_EQ(L"Chapter2CanFlyBackToTown", Section());
        ExpectUnderWay(L"Chapter2EscapeProvingGround");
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
