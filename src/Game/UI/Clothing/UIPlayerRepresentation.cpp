/*
 * Keeps a live character as a preview on a UI page, outside the world's own objects. The figure is
 * created from a male or female template, and its model's original scales are remembered straight
 * away. On each update while the game is paused it is placed, animated and given the page's scale
 * and tint. RestoreModelScale undoes the scaling before the model is used elsewhere. Changing
 * gender replaces the whole figure, so its clothing has to be put on again by the caller.
 */
#include "Game/UI/Clothing/UIPlayerRepresentation.h"

#include "Core/Assert.h"
#include "Core/Math/Vector2.h"
#include "Game/GameObject/Character/Character.h"
#include "Game/GameObject/Character/CharacterModel.h"
#include "Game/Items/EquipInfo.h"
#include "Game/Items/Inventory.h"
#include "Game/Items/InventoryItem.h"
#include "Game/Items/ItemFactory.h"
#include "Game/UI/GamePageHost.h"
#include "Game/World/GameWorld.h"
#include "Lua/ScriptTableAccessor.h"
#include "Render/Animation/Anim2DModel.h"

namespace
{
// The world of the running game, or null without a page host; callers then do without a figure or
// an item.
GameWorld* PlayedWorld()
{
    GamePageHost* host = GamePageHost::Get();
    return host ? host->GetWorld() : nullptr;
}
} // namespace

UIPlayerRepresentation::UIPlayerRepresentation(ScriptTableAccessor& table) : UIElement(table)
{
    const Vector2 at = table.GetVector2("localPosition", Vector2(0.0f, 0.0f), true);
    m_position = Vector3(at.x, at.y, 0.0f);
    m_character = CreateFigure(MaleTemplate);
    // Has to follow each creation directly, before an update scales the model.
    RememberModelScale();
}

UIPlayerRepresentation::~UIPlayerRepresentation()
{
    DeleteFigure(m_character);
    m_character = nullptr;
}

Character* UIPlayerRepresentation::CreateFigure(const wchar_t* path)
{
    GameWorld* world = PlayedWorld();
    if (!world)
        return nullptr;
    const Vector3 origin(0.0f, 0.0f, 0.0f);
    // Made and initialised by the world's factory, never registered with the world.
    Character* character = world->CreateObjectOfType<Character>(path, &origin, 0.0f);
    if (!character)
        return nullptr;
    // Deactivated and put into the display state, since the figure is only shown and does not take
    // part in play.
    character->Deactivate();
    character->SetMovementState(CharacterState_UIDisplay);
    return character;
}

void UIPlayerRepresentation::DeleteFigure(Character* character)
{
    if (!character)
        return;
    // The items are destroyed while the figure still has its world pointer, which is cleared
    // below.
    character->DestroyAllItems();
    // The figure was never one of the world's objects, and the world may be gone already
    // (the pages are shut down after it): it leaves without asking the world anything.
    character->SetWorld(nullptr);
    GameWorld::DiscardObject(character);
}

// Returns false when nothing changed. True means the former figure and its items are gone, which
// tells the caller to dress the new one.
bool UIPlayerRepresentation::SetGender(bool male)
{
    if (!m_character || male == m_male)
        return false;
    DeleteFigure(m_character);
    m_character = CreateFigure(male ? MaleTemplate : FemaleTemplate);
    if (!m_character)
        LogError(L"Failed to create new model");
    RememberModelScale();
    m_male = male;
    return true;
}

void UIPlayerRepresentation::SetColour(float r, float g, float b, float a)
{
    // Stored as well as applied, because ApplyModelLook sets the tint again on each paused update
    // and a replaced figure takes it over from here.
    m_colour = Vector4(r, g, b, a);
    if (m_character && m_character->GetModel())
        m_character->GetModel()->SetTint(r, g, b, a);
}

void UIPlayerRepresentation::WearItem(const std::wstring& itemName)
{
    GameWorld* world = PlayedWorld();
    ItemFactory* factory = world ? world->GetItemFactory() : nullptr;
    Inventory* inventory = m_character ? m_character->GetInventory() : nullptr;
    if (!factory || !inventory)
        return;
    InventoryItem* item = factory->CreateItem(itemName.c_str(), 1);
    if (!item)
        return;
    // The stack the item ends in (it may join one already held).
    InventoryItem* held = inventory->AddItem(item);
    const EquipInfo* equip = held ? held->GetEquipInfo() : nullptr;
    // An item without equip information stays in the inventory but does not change the model.
    if (m_character->GetModel() && equip)
        m_character->GetModel()->AddEquipment(equip);
    m_character->RefreshClothing();
    // Only items that carry a weapon type change the stance; plain clothing leaves the current
    // one.
    if (equip && equip->GetWeaponType() != WeaponType_Invalid)
        m_character->SetWeaponType(static_cast<int32_t>(equip->GetWeaponType()));
}

void UIPlayerRepresentation::RememberModelScale()
{
    CharacterModel* model = m_character ? m_character->GetModel() : nullptr;
    if (!model)
        return;
    if (model->GetTorso())
        m_torsoScale = model->GetTorso()->GetScale();
    if (model->GetLegs())
        m_legsScale = model->GetLegs()->GetScale();
}

void UIPlayerRepresentation::ApplyModelLook()
{
    CharacterModel* model = m_character ? m_character->GetModel() : nullptr;
    if (!model)
        return;
    // Works from the remembered scales, not the current ones, so that repeated calls do not add
    // up: an original 2 with a factor of 0.5 gives 1 every time, where scaling the current value
    // would give 1, then 0.5, then 0.25.
    const float scale = m_displayScale * ModelScale;
    if (Anim2DModel* torso = model->GetTorso())
    {
        torso->SetScale(Vector2(m_torsoScale.x * scale, m_torsoScale.y * scale));
        torso->SetSkewEnabled(false);
    }
    if (Anim2DModel* legs = model->GetLegs())
    {
        legs->SetScale(Vector2(m_legsScale.x * scale, m_legsScale.y * scale));
        legs->SetSkewEnabled(false);
    }
    model->SetTint(m_colour.x, m_colour.y, m_colour.z, m_colour.w);
}

// The next paused update scales the model again, so the restored scale has to be used right after
// this call.
void UIPlayerRepresentation::RestoreModelScale()
{
    CharacterModel* model = m_character ? m_character->GetModel() : nullptr;
    if (!model)
        return;
    if (Anim2DModel* torso = model->GetTorso())
    {
        torso->SetScale(m_torsoScale);
        torso->SetSkewEnabled(false);
    }
    if (Anim2DModel* legs = model->GetLegs())
    {
        legs->SetScale(m_legsScale);
        legs->SetSkewEnabled(false);
    }
}

void UIPlayerRepresentation::Update(float dt)
{
    UIElement::Update(dt);
    GamePageHost* host = GamePageHost::Get();
    // The figure moves and follows the page's scale only while the game is paused, the state the
    // customization page puts it in.
    if (!m_character || !host || !host->IsPaused())
        return;
    // The position from the page table is in design units, so it is scaled like the page: (400,
    // 200) at 0.5 becomes (200, 100).
    m_character->SetPosition(m_position * m_displayScale);
    m_character->Update(dt);
    // Applied after the character's own update, so that this scale, skew and tint are the ones
    // drawn.
    ApplyModelLook();
}

// The figure is not registered with the world, so the element queues it for drawing itself.
void UIPlayerRepresentation::AddSelfToRenderQueue(const Frustum& frustum, RenderQueue* queue)
{
    if (m_character)
        m_character->AddToRenderQueue(frustum, queue);
}
