/*
 * Places hit effects and floating displays in the main game state's world. Hit effects go through
 * the limiter, while numbers and the item list are tracked here by pointer and id. The world can
 * delete a display on its own, so the public methods that use the tracked displays call
 * ForgetDeadRecords first and only then follow a pointer. New values are merged into a fitting
 * live number where possible; otherwise a new display is made and recorded.
 */
#include "Game/GameEffects/GameEffectManager.h"

#include "Core/Assert.h"
#include "Game/GameEffects/DamageEffectInfo.h"
#include "Game/GameEffects/ItemDisplayEffect.h"
#include "Game/GameEffects/PositionalGameEffect.h"
#include "Game/GameEffects/ValueDisplayEffect.h"
#include "Game/GameObject/GameObject.h"
#include "Game/World/ActiveWorld.h"
#include "Game/World/GameView.h"
#include "Game/World/GameWorld.h"

GameWorld* GameEffectManager::CurrentWorld()
{
    return ActiveWorld::GetMain();
}

bool GameEffectManager::IsAlive(const ValueDisplayRecord& record) const
{
    // Asks the world about the id and pointer together and does not follow the pointer, which may
    // be stale.
    return m_displayWorld && record.effect && m_displayWorld->IsObjectAlive(record.effectId, record.effect);
}

ItemDisplayEffect* GameEffectManager::GetItemDisplay() const
{
    if (!m_itemDisplay || !m_displayWorld || !m_displayWorld->IsObjectAlive(m_itemDisplayId, m_itemDisplay))
        return nullptr;
    return m_itemDisplay;
}

void GameEffectManager::ForgetDeadRecords()
{
    // Another world than the one the displays were made in: they are not ours to touch.
    if (m_displayWorld != CurrentWorld())
    {
        m_values.clear();
        m_itemDisplay = nullptr;
        m_itemDisplayId = InvalidGameObjectId;
        m_displayWorld = CurrentWorld();
        return;
    }
    size_t i = 0;
    while (i < m_values.size())
    {
        if (IsAlive(m_values[i]))
        {
            ++i;
            continue;
        }
        // The last record fills the gap and i stays put, so the moved record is checked next. The
        // order of the records is not kept.
        m_values[i] = m_values.back();
        m_values.pop_back();
    }
    if (!GetItemDisplay())
    {
        m_itemDisplay = nullptr;
        m_itemDisplayId = InvalidGameObjectId;
    }
}

void GameEffectManager::Update(float dt)
{
    (void)dt;
    // Must run before the loop, which follows each record's effect pointer without checking it.
    ForgetDeadRecords();
    size_t i = 0;
    while (i < m_values.size())
    {
        if (m_values[i].effect->GetRemaining() > 0.0f)
        {
            ++i;
            continue;
        }
        // The display is destroyed while its record still holds the pointer; the record is then
        // overwritten by the last one.
        m_displayWorld->DestroyObject(m_values[i].effect);
        m_values[i] = m_values.back();
        m_values.pop_back();
    }
    m_limiter.Update(CurrentWorld());
}

void GameEffectManager::SpawnEffect(const DamageEffectInfo& info, const std::wstring& effectFile)
{
    GameWorld* world = CurrentWorld();
    if (!world || !GameView::IsSphereInView(info.position, SpawnViewRadius))
        return;
    // The same time is used to ask the limiter and to register the effect.
    const float now = world->GetWorldTime();
    if (!m_limiter.CanSpawn(world, now))
        return;
    PositionalGameEffect* effect =
        world->CreateObjectOfType<PositionalGameEffect>(effectFile, &info.position, info.rotation);
    if (!effect)
        return;
    effect->SetDestroyWhenFinished(false);
    m_limiter.Register(world, effectFile, effect, now);
}

void GameEffectManager::Clear()
{
    m_limiter.Clear(CurrentWorld());
    // Leaves only live displays of the current world, so nothing already deleted is destroyed
    // again below.
    ForgetDeadRecords();
    for (const ValueDisplayRecord& record : m_values)
        m_displayWorld->DestroyObject(record.effect);
    m_values.clear();
    if (ItemDisplayEffect* display = GetItemDisplay())
        m_displayWorld->DestroyObject(display);
    m_itemDisplay = nullptr;
    m_itemDisplayId = InvalidGameObjectId;
}

void GameEffectManager::OnWorldCleared(const GameWorld* world)
{
    // The limiter is told about whichever world is cleared, but the displays are dropped only if
    // they live in that one.
    m_limiter.ForgetWorld(world);
    // The world deletes the displays with its other objects.
    if (world == m_displayWorld)
    {
        m_values.clear();
        m_itemDisplay = nullptr;
        m_itemDisplayId = InvalidGameObjectId;
    }
}

ValueDisplayEffect* GameEffectManager::CreateValueDisplay(GameWorld* world, const Vector3& position)
{
    GameObject* object = world->CreateObject(ValueDisplayFile, &position, 0.0f);
    if (!object)
    {
        LogError(L"Could not create object:  %s", ValueDisplayFile);
        return nullptr;
    }
    // Until AddObject succeeds the object belongs to this method, so each failure from here on has
    // to discard it. Afterwards the world owns it.
    ValueDisplayEffect* effect = dynamic_cast<ValueDisplayEffect*>(object);
    if (!effect)
    {
        LogError(L"Could convert object to specified type:  %s", ValueDisplayFile);
        GameWorld::DiscardObject(object);
        return nullptr;
    }
    if (!world->AddObject(effect))
    {
        GameWorld::DiscardObject(effect);
        return nullptr;
    }
    return effect;
}

void GameEffectManager::ShowValue(const Vector3& position, float value, const DamageDesc& damage, int32_t key,
                                  bool hasCell, const IntVector2& cell)
{
    GameWorld* world = CurrentWorld();
    // With a radius of 0 the point itself has to be in view.
    if (!world || !GameView::IsSphereInView(position, 0.0f))
        return;
    ForgetDeadRecords();
    for (ValueDisplayRecord& record : m_values)
    {
        // A number is reused only for the same key and, for blocks, the same cell. Money records
        // share the list and are passed over.
        if (record.isMoney || record.key != key || record.hasCell != hasCell)
            continue;
        if (hasCell && (record.cell.x != cell.x || record.cell.y != cell.y))
            continue;
        // The display has the last word on whether this value may join it; if it refuses, the
        // search goes on and may end in a second number for the same thing.
        if (!record.effect->CanMerge(damage, value))
            continue;
        if (damage.attackType == AttackType_PoisonGas || damage.attackType == AttackType_Poison)
        {
            // Poison ticks keep their number where the latest tick was.
            record.positionSum = position;
            // Sum and count restart together, so a later merge of another kind would average from
            // this tick on.
            record.count = 1;
            record.effect->AddValue(position, value, damage, !hasCell);
            return;
        }
        // Keeping the sum and count weighs each merged hit equally: x positions 2 and 4 give 6 / 2
        // = 3, and a third at 9 gives 15 / 3 = 5.
        record.positionSum = record.positionSum + position;
        record.count += 1;
        const float n = static_cast<float>(record.count);
        const Vector3 mean(record.positionSum.x / n, record.positionSum.y / n, record.positionSum.z / n);
        record.effect->AddValue(mean, value, damage, !hasCell);
        return;
    }
    ValueDisplayEffect* effect = CreateValueDisplay(world, position);
    if (!effect)
        return;
    effect->AddValue(position, value, damage, !hasCell);
    // The sum starts from the display's own position, read after AddValue, with a count of 1 to
    // match. Without a cell, (-1, -1) is stored in its place.
    m_values.push_back(ValueDisplayRecord{effect, effect->GetId(), key, hasCell, hasCell ? cell : IntVector2(-1, -1),
                                          effect->GetPosition(), 1, false});
}

void GameEffectManager::ShowMoney(const Vector3& position, int32_t amount)
{
    GameWorld* world = CurrentWorld();
    // Unlike damage numbers, money is shown without a view test.
    if (!world)
        return;
    ForgetDeadRecords();
    for (ValueDisplayRecord& record : m_values)
    {
        if (!record.isMoney)
            continue;
        const ValueDisplayEffect* effect = record.effect;
        // Fade time minus time left is the number's age: with a fade time of 2 and 1.7 left it is
        // 0.3, which is young if the time to add is 0.5.
        const bool young = effect->GetMaxFadeTime() - effect->GetRemaining() < effect->GetTimeToAddDamage();
        // A display with no type set yet is taken whatever its age. An older money number is
        // passed over, so several can be on show at once.
        if (effect->GetDisplayType() == ValueDisplayEffect::UnsetDisplay ||
            (effect->GetDisplayType() == ValueDisplayEffect::MoneyDisplay && young))
        {
            record.positionSum = position;
            record.count = 1;
            record.effect->AddMoney(position, static_cast<float>(amount));
            return;
        }
    }
    ValueDisplayEffect* effect = CreateValueDisplay(world, position);
    if (!effect)
        return;
    effect->AddMoney(position, static_cast<float>(amount));
    m_values.push_back(
        ValueDisplayRecord{effect, effect->GetId(), -1, false, IntVector2(-1, -1), effect->GetPosition(), 1, true});
}

void GameEffectManager::ShowItemPickup(const Vector3& position, const std::wstring& name,
                                       const std::wstring& displayName, int32_t count)
{
    GameWorld* world = CurrentWorld();
    if (!world)
        return;
    ForgetDeadRecords();
    // ForgetDeadRecords has just cleared a dead pointer, so one that is still set can be used.
    if (!m_itemDisplay)
    {
        ItemDisplayEffect* display = world->CreateObjectOfType<ItemDisplayEffect>(ItemDisplayFile, &position, 0.0f);
        if (!display || !world->AddObject(display))
        {
            // Reached both when creation failed and when the world refused the display; only the
            // second leaves an object to discard.
            if (display)
                GameWorld::DiscardObject(display);
            LogError(L"Couldn't create item display effect");
            return;
        }
        // Remembered only once the world has accepted it, so a failed attempt leaves the next
        // pickup free to try again.
        m_itemDisplay = display;
        m_itemDisplayId = display->GetId();
    }
    m_itemDisplay->AddItem(position, name, displayName, count);
}
