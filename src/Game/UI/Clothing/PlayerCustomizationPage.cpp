/*
 * Lets the player choose a new character's look, town and name, then applies the choice to the
 * world's player. The constructor reads the towns and hair colours into two lists, and
 * HandleAction moves an index through each of them. Refresh and DressRepresentation carry the
 * current indices over to the labels and the preview figure. Approval only starts a timer; Update
 * counts it down and calls FinishCharacter, which changes the real player and runs the finishing
 * script last. Until then the choices touch nothing but the page and its figure.
 */
#include "Game/UI/Clothing/PlayerCustomizationPage.h"

#include "Core/Assert.h"
#include "Core/Math/Vector2.h"
#include "Core/Memory/MemoryManager.h"
#include "Core/String/StringUtilities.h"
#include "Game/Events/ScriptedEvent.h"
#include "Game/GameObject/Character/Character.h"
#include "Game/GameObject/Character/CharacterModel.h"
#include "Game/Items/Inventory.h"
#include "Game/Items/InventoryItem.h"
#include "Game/Items/ItemFactory.h"
#include "Game/UI/Clothing/UIPlayerRepresentation.h"
#include "Game/UI/GamePageHost.h"
#include "Game/World/GameWorld.h"
#include "Game/World/PlayerMessages.h"
#include "Lua/ScriptTableAccessor.h"
#include "UI/UIImage.h"
#include "UI/UILabel.h"
#include "UI/UIManager.h"
#include "UI/UITextInput.h"

namespace
{
// Action names are matched without regard to case.
bool Is(const std::string& action, const char* name)
{
    return CaseInsensitiveEqual(action, std::string(name));
}
} // namespace

PlayerCustomizationPage::PlayerCustomizationPage(ScriptTableAccessor& table) : UIPage(table)
{
    const std::string event = table.GetString("finishedPlayerEvent", std::string(), true);
    // Owned by the page and deleted in its destructor.
    m_finishedEvent = ENGINE_NEW ScriptedEvent(event.c_str());
    m_startingInventory = table.GetWString("startingInventory", std::wstring(), true);
    ScriptTableAccessor data;
    if (table.GetTable("PlayerCustomizationData", data))
        ReadCustomizationData(data);
    FindPageElements();
}

PlayerCustomizationPage::~PlayerCustomizationPage()
{
    delete m_finishedEvent;
}

// Fills both lists in the order of the script tables; m_hometown and m_hairColor are positions in
// them. Each entry is completed before it is appended, because push_back stores a copy.
void PlayerCustomizationPage::ReadCustomizationData(ScriptTableAccessor& data)
{
    ScriptTableAccessor towns;
    if (data.GetTable("Hometowns", towns))
        towns.ForEachTableEntry(
            [this](ScriptTableAccessor& entry) {
                Hometown town;
                town.name = entry.GetWString("name", std::wstring(), true);
                town.occupation = entry.GetWString("occupation", std::wstring(), true);
                town.info = entry.GetWString("info", std::wstring(), true);
                ScriptTableAccessor clothing;
                // A town without a clothing list is valid and leaves the list empty.
                if (entry.IsTable("clothing") && entry.GetTable("clothing", clothing))
                {
                    ScriptTableIterator item(clothing, ScriptTableIterator::ListElements);
                    while (item.Next())
                        town.clothing.push_back(item.GetWString(std::wstring(), true));
                }
                ScriptTableAccessor traits;
                CharacterStats& stats = town.stats;
                // Resets the statistics before the few that are set here. The air supply rate is
                // not read from the script; each town gets 1.
                stats = CharacterStats();
                stats.airSupplyDecreaseRate = 1.0f;
                if (entry.GetTable("startTraits", traits))
                {
                    // Two script names differ from the fields they fill: "vitality" goes to health
                    // and "wisdom" to intelligence. A trait left out counts as 0.
                    stats.health = traits.GetFloat("vitality", 0.0f, false);
                    stats.strength = traits.GetFloat("strength", 0.0f, false);
                    stats.agility = traits.GetFloat("agility", 0.0f, false);
                    stats.intelligence = traits.GetFloat("wisdom", 0.0f, false);
                }
                else
                    LogError(L"Failed to get trait bonus");
                // The town is kept even without "startTraits"; it then has just the reset
                // statistics and the air supply rate.
                m_hometowns.push_back(town);
            },
            [] {});
    ScriptTableAccessor colours;
    if (data.GetTable("HairColors", colours))
        colours.ForEachTableEntry(
            [this](ScriptTableAccessor& entry) {
                HairColor colour;
                colour.name = entry.GetWString("name", std::wstring(), true);
                colour.colour = entry.GetVector4("value", Vector4(1.0f, 1.0f, 1.0f, 1.0f), true);
                m_hairColors.push_back(colour);
            },
            [] {});
}

// The last argument marks whether the page needs the element. Users of these pointers test them
// for null in either case.
void PlayerCustomizationPage::FindPageElements()
{
    m_container = FindElement(L"PageContainer", true);
    m_background = FindElement(L"BackgroundColor", true);
    m_genderLabel = FindElementT<UILabel>(L"GenderLabel", false);
    m_hairLabel = FindElementT<UILabel>(L"HairLabel", false);
    m_townLabel = FindElementT<UILabel>(L"TownLabel", false);
    m_jobLabel = FindElementT<UILabel>(L"JobLabel", false);
    m_infoLabel = FindElementT<UILabel>(L"InfoLabel", false);
    m_nameInput = FindElementT<UITextInput>(L"PlayerNameInput", true);
    m_approveStamp = FindElementT<UIImage>(L"ApproveStamp", true);
    m_customPlayer = FindElementT<UIPlayerRepresentation>(L"CustomPlayer", false);
}

// Picks the smaller of the two ratios, so that the design area fits the window whole. 950 x 1080
// is narrower than the design shape and gives 950 / 1900 = 0.5; 1920 x 1080 is wider and gives
// 1080 / 1080 = 1. A height of 0 skips the division and gives 0.
float PlayerCustomizationPage::ScaleFor(int32_t width, int32_t height)
{
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    if (h > 0.0f && w / h < DesignWidth / DesignHeight)
        return w / DesignWidth;
    return h / DesignHeight;
}

void PlayerCustomizationPage::OnShow(int32_t width, int32_t height)
{
    const float scale = ScaleFor(width, height);
    if (m_container)
        m_container->SetLocalScale(Vector2(scale, scale));
    if (m_customPlayer)
        m_customPlayer->SetDisplayScale(scale);
    // The background is stretched to the window on each axis on its own, unlike the container,
    // which keeps its proportions.
    if (m_background)
        m_background->SetLocalScale(Vector2(static_cast<float>(width), static_cast<float>(height)));
}

void PlayerCustomizationPage::SetVisible(bool visible)
{
    UIPage::SetVisible(visible);
    // Counted down by Update, which enters the sub-state on the second update after this.
    m_showCountdown = 2;
    if (!visible)
        return;
    Refresh();
    // Refresh dresses the figure only when the gender changed, so the first outfit has to be put
    // on here.
    DressRepresentation();
    if (m_approveStamp)
        m_approveStamp->SetVisible(false);
}

void PlayerCustomizationPage::Refresh()
{
    if (m_genderLabel)
        m_genderLabel->SetText(m_male ? L"MALE" : L"FEMALE");
    // SetGender returns true when it has replaced the figure. The new one wears nothing yet, so it
    // is dressed at once.
    if (m_customPlayer && m_customPlayer->SetGender(m_male))
        DressRepresentation();
    // The index can be -1 when the list is empty, hence the test of both ends; the label and the
    // colour then stay as they were.
    if (m_hairColor >= 0 && static_cast<size_t>(m_hairColor) < m_hairColors.size())
    {
        const HairColor& hair = m_hairColors[static_cast<size_t>(m_hairColor)];
        if (m_hairLabel)
            m_hairLabel->SetText(hair.name);
        if (m_customPlayer)
            m_customPlayer->SetColour(hair.colour.x, hair.colour.y, hair.colour.z, hair.colour.w);
    }
    if (m_townLabel && m_jobLabel && m_infoLabel && m_hometown >= 0 &&
        static_cast<size_t>(m_hometown) < m_hometowns.size())
    {
        const Hometown& town = m_hometowns[static_cast<size_t>(m_hometown)];
        m_townLabel->SetText(town.name);
        m_jobLabel->SetText(town.occupation);
        m_infoLabel->SetText(town.info);
    }
}

void PlayerCustomizationPage::DressRepresentation()
{
    Character* figure = m_customPlayer ? m_customPlayer->GetCharacter() : nullptr;
    if (!figure)
        return;
    // Stripping comes first so that the former town's clothing does not stay on under the new one.
    figure->DestroyAllItems();
    if (m_hometown < 0 || static_cast<size_t>(m_hometown) >= m_hometowns.size())
        return;
    for (const std::wstring& item : m_hometowns[static_cast<size_t>(m_hometown)].clothing)
        m_customPlayer->WearItem(item);
}

bool PlayerCustomizationPage::HandleAction(const std::string& action, const Vector<std::string>& params)
{
    // The choices wrap around at both ends: with 3 towns, left from 0 gives 2 and right from 2
    // gives 0. With an empty list, left gives -1 and right gives 0; the readers of the index check
    // its range and accept either.
    const int32_t towns = static_cast<int32_t>(m_hometowns.size());
    const int32_t hairs = static_cast<int32_t>(m_hairColors.size());
    bool dress = false;
    // With two genders both arrows do the same. The figure is replaced by the Refresh at the end.
    if (Is(action, "GenderLeft") || Is(action, "GenderRight"))
        m_male = !m_male;
    else if (Is(action, "HairLeft"))
        m_hairColor = m_hairColor <= 0 ? hairs - 1 : m_hairColor - 1;
    else if (Is(action, "HairRight"))
        m_hairColor = m_hairColor >= hairs - 1 ? 0 : m_hairColor + 1;
    else if (Is(action, "TownLeft"))
    {
        m_hometown = m_hometown <= 0 ? towns - 1 : m_hometown - 1;
        dress = true;
    }
    else if (Is(action, "TownRight"))
    {
        m_hometown = m_hometown >= towns - 1 ? 0 : m_hometown + 1;
        dress = true;
    }
    else if (Is(action, "CharacterApprove"))
    {
        if (m_nameInput && !m_nameInput->GetText().empty())
        {
            // Approving again before the time is up starts the delay anew.
            m_approvalTimer = ApprovalDelay;
            m_approved = true;
            if (m_approveStamp)
                m_approveStamp->SetVisible(true);
        }
        else if (m_nameInput)
            PlayerMessages::ShowInformation(EmptyNameMessage, EmptyNameMessageSeconds);
    }
    else
        return UIPage::HandleAction(action, params);
    // Only a change of town needs new clothing here; for a change of gender Refresh sees to it.
    if (dress)
        DressRepresentation();
    Refresh();
    return true;
}

void PlayerCustomizationPage::Update(float dt)
{
    UIPage::Update(dt);
    if (m_showCountdown > 0)
    {
        --m_showCountdown;
        GamePageHost* host = GamePageHost::Get();
        if (m_showCountdown == 0 && host)
            host->EnterOwnPage(MainGameSubState::PlayerCustomization);
    }
    if (!m_approved)
        return;
    // The timer has to fall below 0: from 0.5 with updates of 0.25 it reaches exactly 0 on the
    // second and finishes on the third.
    m_approvalTimer -= dt;
    if (m_approvalTimer < 0.0f)
        FinishCharacter();
}

void PlayerCustomizationPage::FinishCharacter()
{
    // Cleared before anything can return, so that one approval leads to one attempt, even when
    // there is no player.
    m_approved = false;
    GamePageHost* host = GamePageHost::Get();
    Character* player = host ? host->GetPlayer() : nullptr;
    if (!player)
    {
        LogError(L"There is no player to make into the new character.");
        return;
    }
    if (m_nameInput)
        player->SetCreatureName(m_nameInput->GetText());
    // Only the look needs the figure; everything else of the new character is made
    // without it.
    Character* figure = m_customPlayer ? m_customPlayer->GetCharacter() : nullptr;
    if (figure && figure->GetModel())
    {
        // The figure's model is scaled for the page on its updates. Its own scale has to be back
        // before the model is handed to the player, or the page's size would go with it.
        m_customPlayer->RestoreModelScale();
        player->SetCharacterType(*figure->GetModel());
    }
    // The old items go before the starting inventory is loaded, so that nothing held before is
    // mixed with it.
    player->DestroyAllItems();
    SetVisible(false);
    Inventory* inventory = player->GetInventory();
    const bool townKnown = m_hometown >= 0 && static_cast<size_t>(m_hometown) < m_hometowns.size();
    if (inventory)
    {
        inventory->LoadFromLuaFile(m_startingInventory.c_str());
        GameWorld* world = player->GetWorld();
        // A player without a world still gets its clothing, from the main factory.
        ItemFactory* factory = world ? world->GetItemFactory() : ItemFactory::GetMain();
        if (townKnown && factory)
            for (const std::wstring& name : m_hometowns[static_cast<size_t>(m_hometown)].clothing)
            {
                InventoryItem* item = factory->CreateItem(name.c_str(), 1);
                if (!item)
                    continue;
                // AddItem returns the item as the inventory holds it, and that one is equipped
                // rather than the one just created.
                if (InventoryItem* held = inventory->AddItem(item))
                    inventory->EquipItem(held);
            }
    }
    if (townKnown)
    {
        // The base statistics have to be in place before the recalculation, which is what brings
        // the totals in line with them.
        player->GetTraitHandler().SetBaseStats(m_hometowns[static_cast<size_t>(m_hometown)].stats);
        player->GetTraitHandler().RecalculateStats();
    }
    // Runs last, so that the script finds the player with its name, items and statistics complete.
    if (m_finishedEvent)
        m_finishedEvent->Run();
}
