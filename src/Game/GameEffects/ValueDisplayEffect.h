#pragma once
// One floating number in the world: what a hit took off a creature, a placeable or a
// block cell, what a heal gave back, or a money change over the player. Values added while
// the number is young sum into it; it starts below its anchor, rises, slows down and fades
// out over maxFadeTime after the last value. Made from "../Data/GameEffects/
// ValueDisplayEffect.lua" by the GameEffectManager, which merges hits and drops faded
// numbers; the world owns it.
//
//   effect->AddValue(hitPosition, 7.0f, damage, true);   // "7"
//   effect->AddValue(hitPosition, 5.0f, damage, true);   // "12"

#include "Core/Math/Vector3.h"
#include "Core/Math/Vector4.h"
#include "Game/GameObject/GameObject.h"

class DamageDesc;
class TextRenderTextureObject;

class ValueDisplayEffect : public GameObject
{
public:
    enum ValueDisplayType : int32_t
    {
        UnsetDisplay = 0,
        NormalDamageDisplay = 1,
        FireDamageDisplay = 2,
        ChemicalDamageDisplay = 3,
        HealingDisplay = 4,
        MoneyDisplay = 5,
    };

    // The GameObject keys, the sizes, times and colours (all required) and the "font" table.
    explicit ValueDisplayEffect(ScriptTableAccessor& table);
    // The copy draws with a text object of its own, a copy of the source's.
    ValueDisplayEffect(const ValueDisplayEffect& other);
    ~ValueDisplayEffect() override;

    // The type a value gets: healing below 0, else chemical, elemental (fire) or normal by
    // the attack's parts.
    static ValueDisplayType TypeOf(float value, const DamageDesc& damage);
    // The size of a total as shown: |total| clamped to the int range; NaN shows 0.
    static int32_t ShownNumber(float total);

    // Adds a damage (positive) or healing (negative) value and shows the new total rising
    // from the position. Without showNumber a heal shows a bare "+" (block cells).
    void AddValue(const Vector3& position, float value, const DamageDesc& damage, bool showNumber);
    // As AddValue for a signed money change, shown as "$" and the size of the sum.
    void AddMoney(const Vector3& position, float amount);
    // Whether a value of this attack may still add to the number: always while no value
    // came; never once timeToAddDamage has passed since the last; else when the type
    // matches.
    bool CanMerge(const DamageDesc& damage, float value) const;

    void AddToRenderQueue(const Frustum& frustum, RenderQueue* queue) override;
    GameObject* Clone() const override;
    // Id and world; the anchor and the text's translation at the position.
    void Initialize(GameObjectId id, GameWorld* world, const Vector3* position, float rotation) override;
    // Rises and fades while time remains; nothing while the world is paused.
    void Update(float dt) override;
    // The text's translation (zero without text).
    Vector3 GetPosition() const override;
    void SetPosition(const Vector3& position) override;
    // Not supported: reported; 0.
    float GetRotation() const override;
    void SetRotation(float rotation) override;
    AABB GetAABB() const override;

    ValueDisplayType GetDisplayType() const { return m_displayType; }
    float GetTotal() const { return m_total; }
    float GetRemaining() const { return m_remaining; }
    const Vector4& GetColour() const { return m_colour; }
    const Vector3& GetAnchor() const { return m_anchor; }
    float GetMaxFadeTime() const { return m_maxFadeTime; }
    float GetTimeToAddDamage() const { return m_timeToAddDamage; }
    float GetMaxFloatOffset() const { return m_maxFloatOffset; }
    // Null when the file had no "font" table.
    TextRenderTextureObject* GetText() const { return m_text; }

private:
    ValueDisplayEffect& operator=(const ValueDisplayEffect&) = delete;

    // Colour, text, fade time and size after the total changed.
    void ShowTotal(const wchar_t* format, float sizeOfFull);
    void ApplyColour();

    float m_minVerticalSize = 1.0f;
    float m_maxVerticalSize = 1.0f;
    float m_maxFloatOffset = 1.0f;
    float m_maxDamage = 1.0f;
    float m_maxFadeTime = 1.0f;
    float m_timeToAddDamage = 0.0f;
    float m_maxMoney = 1.0f;
    Vector4 m_normalDamageColor = Vector4(1.0f, 1.0f, 1.0f, 1.0f);
    Vector4 m_fireDamageColor = Vector4(1.0f, 1.0f, 1.0f, 1.0f);
    Vector4 m_chemicalDamageColor = Vector4(1.0f, 1.0f, 1.0f, 1.0f);
    Vector4 m_healingColor = Vector4(1.0f, 1.0f, 1.0f, 1.0f);
    Vector4 m_moneyColor = Vector4(1.0f, 1.0f, 1.0f, 1.0f);
    TextRenderTextureObject* m_text = nullptr;
    ValueDisplayType m_displayType = UnsetDisplay;
    float m_total = 0.0f;
    float m_remaining = 0.0f;
    Vector4 m_colour = Vector4(1.0f, 1.0f, 1.0f, 1.0f);
    Vector3 m_anchor = Vector3(0.0f, 0.0f, 0.0f);
};
