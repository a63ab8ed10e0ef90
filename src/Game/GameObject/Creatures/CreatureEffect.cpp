/*
 * Gives the fixed number of saved bytes for an effect kind, so CreatureEffectHandler::Unserialize
 * can step over a record.
 */
#include "Game/GameObject/Creatures/CreatureEffect.h"

int32_t CreatureEffect::SavedDataSize(int32_t type)
{
    switch (type)
    {
    case LightPoisonEffect:
    case DeadlyPoisonEffect:
    case BurningEffect:
        return static_cast<int32_t>(sizeof(float));
    case PickupEffect:
    case PotionEffect:
        return 0;
    default:
        return -1;
    }
}
