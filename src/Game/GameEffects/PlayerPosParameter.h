#pragma once
// Effect parameter kind "playerPos": hands the player's position to any material that asks
// for it (scenery that reacts to where the player stands). Its value is the centre segment
// of the first player character of the main game state's world, or (0, 0, 0) without one;
// the renderer uploads it as a three-component vector.
//
//   { objectType = "playerPos", name = "uPlayerPos", const = false }

#include "Core/Math/Vector3.h"
#include "Render/Material/EffectParameters/EffectParameter.h"

class MaterialManager;

class PlayerPosParameter : public EffectParameter
{
public:
    explicit PlayerPosParameter(ScriptTableAccessor& table);

    // Registers the kind in the material system's parameter registry.
    static void Register(MaterialManager& manager);
    // What the parameter uploads now.
    static Vector3 GetValue();

    // The copy shares the bound shader and its location.
    EffectParameter* Clone() const override;
    void Apply() override;

private:
    PlayerPosParameter(const PlayerPosParameter&) = default;
};
