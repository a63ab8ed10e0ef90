#pragma once
// Spawns the effects of hits and destruction where the camera sees them, at most
// PosGameEffectLimiter::DefaultMaxCount at once, and keeps the floating item pick-up
// display. Its world is the one of the main game state.
//
// So far the item display is the list of lines it shows; drawing them comes with the
// display effects.

#include "Core/Math/Vector3.h"
#include "Core/Singleton/Singleton.h"
#include "Core/STL/STLTypes.h"
#include "Game/DamageModelling/DamageDesc.h"
#include "Game/GameEffects/PosGameEffectLimiter.h"
#include "Game/World/GameObjectId.h"

#include <string>

class GameWorld;
struct DamageEffectInfo;

class GameEffectManager : public Singleton<GameEffectManager>
{
public:
    // One line of the item pick-up display.
    struct ItemPickupLine
    {
        std::wstring name;
        int32_t count;
        Vector3 position;
        float age;
    };
    // Seconds a line stays on the display.
    static constexpr float ItemPickupLineTime = 2.0f;
    // One money change shown.
    struct MoneyShown
    {
        Vector3 position;
        int32_t amount;
    };
    // The money changes kept (the oldest goes first).
    static constexpr size_t MoneyShownLimit = 16;

    // An effect is spawned only when a sphere of this radius around it is in view.
    static constexpr float SpawnViewRadius = 2.0f;

    GameEffectManager() {}
    ~GameEffectManager() override {}

    // Once per frame from the main game state: display lines age, then the limiter drops
    // ended and unseen effects.
    void Update(float dt);
    // The effect file as a positional effect at the info's position and rotation, when a
    // sphere of radius 2 around it is in the camera's view and the limiter lets one more
    // live (evicting the oldest if need be). The limiter, not the effect, decides when it
    // ends. Nothing without a main game state's world.
    void SpawnEffect(const DamageEffectInfo& info, const std::wstring& effectFile);
    // Destroys every spawned effect and empties the display.
    void Clear();
    // The world is deleting its objects: the manager forgets the effects it spawned there.
    void OnWorldCleared(const GameWorld* world) { m_limiter.ForgetWorld(world); }
    // Adds a line with the picked-up name and count near the position.
    void ShowItemPickup(const Vector3& position, const std::wstring& name, int32_t count);
    // A signed money change at the position. So far the change is recorded; the floating
    // number comes with the value displays.
    void ShowMoney(const Vector3& position, int32_t amount);

    // Floating numbers over objects: what a hit took off a creature, and the like.
    enum ValueKind : int32_t
    {
        ValueKind_Damage = 0,
    };
    struct ShownValue
    {
        float value;
        DamageDesc damage;
        GameObjectId objectId;
        int32_t kind;
        Vector3 position;
    };
    // The most floating numbers kept; the oldest goes first.
    static constexpr size_t MaxShownValues = 64;
    // Shows the value over the object; a value of the same object and kind still shown takes
    // it in (the values add up, the newest attack and position are kept).
    void ShowValue(float value, const DamageDesc& damage, GameObjectId objectId, int32_t kind,
                   const Vector3& position);
    const Vector<ShownValue>& GetShownValues() const { return m_shownValues; }

    const PosGameEffectLimiter& GetLimiter() const { return m_limiter; }
    const Vector<ItemPickupLine>& GetItemPickupLines() const { return m_itemPickupLines; }
    // The latest money changes, oldest first; emptied by Clear.
    const Vector<MoneyShown>& GetMoneyShown() const { return m_moneyShown; }

private:
    GameEffectManager(const GameEffectManager&) = delete;
    GameEffectManager& operator=(const GameEffectManager&) = delete;

    static GameWorld* CurrentWorld();

    PosGameEffectLimiter m_limiter;
    Vector<ItemPickupLine> m_itemPickupLines;
    Vector<MoneyShown> m_moneyShown;
    Vector<ShownValue> m_shownValues;
};
