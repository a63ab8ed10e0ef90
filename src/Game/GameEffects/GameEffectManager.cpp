#include "Game/GameEffects/GameEffectManager.h"

#include "Game/GameEffects/DamageEffectInfo.h"
#include "Game/GameEffects/PositionalGameEffect.h"
#include "Game/GameObject/GameObject.h"
#include "Game/World/ActiveWorld.h"
#include "Game/World/GameView.h"
#include "Game/World/GameWorld.h"

GameWorld* GameEffectManager::CurrentWorld()
{
    return ActiveWorld::GetMain();
}

void GameEffectManager::Update(float dt)
{
    size_t i = 0;
    while (i < m_itemPickupLines.size())
    {
        m_itemPickupLines[i].age += dt;
        if (m_itemPickupLines[i].age >= ItemPickupLineTime)
            m_itemPickupLines.erase(m_itemPickupLines.begin() + static_cast<std::ptrdiff_t>(i));
        else
            ++i;
    }
    m_limiter.Update(CurrentWorld());
}

void GameEffectManager::SpawnEffect(const DamageEffectInfo& info, const std::wstring& effectFile)
{
    GameWorld* world = CurrentWorld();
    if (!world || !GameView::IsSphereInView(info.position, SpawnViewRadius))
        return;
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
    m_itemPickupLines.clear();
    m_moneyShown.clear();
    m_shownValues.clear();
}

void GameEffectManager::ShowItemPickup(const Vector3& position, const std::wstring& name, int32_t count)
{
    m_itemPickupLines.push_back(ItemPickupLine{name, count, position, 0.0f});
}

void GameEffectManager::ShowMoney(const Vector3& position, int32_t amount)
{
    if (m_moneyShown.size() >= MoneyShownLimit)
        m_moneyShown.erase(m_moneyShown.begin());
    m_moneyShown.push_back(MoneyShown{position, amount});
}

void GameEffectManager::ShowValue(float value, const DamageDesc& damage, GameObjectId objectId, int32_t kind,
                                  const Vector3& position)
{
    for (ShownValue& shown : m_shownValues)
    {
        if (shown.objectId == objectId && shown.kind == kind)
        {
            shown.value += value;
            shown.damage = damage;
            shown.position = position;
            return;
        }
    }
    if (m_shownValues.size() >= MaxShownValues)
        m_shownValues.erase(m_shownValues.begin());
    m_shownValues.push_back(ShownValue{value, damage, objectId, kind, position});
}
