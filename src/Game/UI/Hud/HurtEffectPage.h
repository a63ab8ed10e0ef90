#pragma once
// A red veil over the view while the player's health is low
// ("../Data/UI/Pages/HurtEffectPage.lua", element "FullScreenHurtEffect", a unit quad that
// OnShow stretches over the window). Below 30 % of the maximum health it pulses once a
// second between 75 % and 100 % of an opacity that grows as health falls, from clear at
// 30 % to full at 0. The pulse stands still while the world is paused; while the bound
// character is not alive, or has no maximum health, the veil is hidden.

#include "Game/UI/PlayPage.h"
#include "Game/World/GameObjectId.h"
#include "UI/UIPage.h"

class Character;
class UIImage;

class HurtEffectPage : public PlayPage
{
public:
    // The share of the maximum health below which the veil shows.
    static constexpr float HurtFraction = 0.3f;

    explicit HurtEffectPage(ScriptTableAccessor& table);
    ~HurtEffectPage() override;

    void SetScriptSpace(ScriptSpace* space) override;
    void Update(float dt) override;
    void OnShow(int32_t width, int32_t height) override;

    void SetBoundCharacter(GameObjectId id, Character* character);
    // Shown in play: bound to the player (none without one).
    void EnterPlayPage(const PlayPageEntry& entry) override;
    const ObjectReference& GetBoundCharacter() const { return m_boundCharacter; }

    UIImage* GetImage() const { return m_image; }
    float GetPulseTime() const { return m_pulseTime; }
    // The opacity last given to the veil.
    float GetAlpha() const { return m_alpha; }

private:
    void UpdatePulse(float dt);
    void Hide();

    ObjectReference m_boundCharacter;
    UIImage* m_image = nullptr;
    float m_pulseTime = 0.0f;
    float m_alpha = 0.0f;
};
