#pragma once
// Spawns the effects of hits and destruction where the camera sees them, at most
// PosGameEffectLimiter::DefaultMaxCount at once, and keeps the floating numbers (damage,
// healing, money) and the list of items just picked up. Its world is the one of the main
// game state, which owns every display; the manager keeps their ids and checks them before
// use, and forgets them when the world clears its objects.
//
//   effects->ShowValue(hit.hitPosition, lost, damage, GetId(), false, IntVector2(-1, -1));
//   effects->ShowMoney(player->GetPosition(), +30);

#include "Core/Math/IntVector2.h"
#include "Core/Math/Vector3.h"
#include "Core/Singleton/Singleton.h"
#include "Core/STL/STLTypes.h"
#include "Game/DamageModelling/DamageDesc.h"
#include "Game/GameEffects/PosGameEffectLimiter.h"
#include "Game/World/GameObjectId.h"

#include <string>

class GameWorld;
class ItemDisplayEffect;
class ValueDisplayEffect;
struct DamageEffectInfo;

class GameEffectManager : public Singleton<GameEffectManager>
{
public:
    static constexpr const wchar_t* ValueDisplayFile = L"../Data/GameEffects/ValueDisplayEffect.lua";
    static constexpr const wchar_t* ItemDisplayFile = L"../Data/GameEffects/ItemDisplayEffect.lua";

    // One live floating number: the display (owned by the world; its id checked before
    // use), what it is over (an object id, -1 for money; a block cell when hasCell), the
    // sum and count of the positions merged into it, and whether it shows money.
    struct ValueDisplayRecord
    {
        ValueDisplayEffect* effect;
        GameObjectId effectId;
        int32_t key;
        bool hasCell;
        IntVector2 cell;
        Vector3 positionSum;
        int32_t count;
        bool isMoney;
    };

    // An effect is spawned only when a sphere of this radius around it is in view.
    static constexpr float SpawnViewRadius = 2.0f;

    GameEffectManager() {}
    ~GameEffectManager() override {}

    // Once per frame from the main game state: faded numbers leave the world, then the
    // limiter drops ended and unseen effects.
    void Update(float dt);
    // The effect file as a positional effect at the info's position and rotation, when a
    // sphere of radius 2 around it is in the camera's view and the limiter lets one more
    // live (evicting the oldest if need be). The limiter, not the effect, decides when it
    // ends. Nothing without a main game state's world.
    void SpawnEffect(const DamageEffectInfo& info, const std::wstring& effectFile);
    // Destroys every spawned effect and display.
    void Clear();
    // The world is deleting its objects: the manager forgets the effects and displays it
    // made there.
    void OnWorldCleared(const GameWorld* world);

    // A damage number (positive value) or a healing number (negative) over the thing with
    // the key (an object id) and, with hasCell, the block cell; only where the camera
    // sees. A young number of the same thing and kind takes the value in, shown at the
    // mean of the merged positions (poison ticks: at the latest).
    void ShowValue(const Vector3& position, float value, const DamageDesc& damage, int32_t key, bool hasCell,
                   const IntVector2& cell);
    // A signed money change, merged with a young money number.
    void ShowMoney(const Vector3& position, int32_t amount);
    // Adds count of the item named name (shown as displayName) to the one item list.
    void ShowItemPickup(const Vector3& position, const std::wstring& name, const std::wstring& displayName,
                        int32_t count);

    const PosGameEffectLimiter& GetLimiter() const { return m_limiter; }
    const Vector<ValueDisplayRecord>& GetValueRecords() const { return m_values; }
    // The item list display while it lives in the world; null otherwise.
    ItemDisplayEffect* GetItemDisplay() const;

private:
    GameEffectManager(const GameEffectManager&) = delete;
    GameEffectManager& operator=(const GameEffectManager&) = delete;

    static GameWorld* CurrentWorld();
    // A new number in the world at the position; null (reported) on failure.
    ValueDisplayEffect* CreateValueDisplay(GameWorld* world, const Vector3& position);
    // Whether the record's display is still the world's live object.
    bool IsAlive(const ValueDisplayRecord& record) const;
    // Drops records whose display the world no longer has.
    void ForgetDeadRecords();

    PosGameEffectLimiter m_limiter;
    Vector<ValueDisplayRecord> m_values;
    // The world the records and the item display live in.
    GameWorld* m_displayWorld = nullptr;
    ItemDisplayEffect* m_itemDisplay = nullptr;
    GameObjectId m_itemDisplayId = InvalidGameObjectId;
};
