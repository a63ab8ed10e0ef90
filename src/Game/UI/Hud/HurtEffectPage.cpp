/*
 * Turns the health of one bound character into the opacity of a full-screen image. SetScriptSpace
 * has to find the image first, since updating and layout both do nothing without it. EnterPlayPage
 * chooses the character, and each Update then works out visibility and opacity afresh; only the
 * pulse time carries over from frame to frame.
 */
#include "Game/UI/Hud/HurtEffectPage.h"

#include "Core/Math/Vector4.h"
#include "Game/GameObject/Character/Character.h"
#include "Game/GameObject/Character/PlayerCharacter.h"
#include "Game/World/ActiveWorld.h"
#include "Game/World/GameWorld.h"
#include "UI/UIImage.h"

#include <cmath>

namespace
{
const float TwoPi = 6.28318530717958647692f;
} // namespace

HurtEffectPage::HurtEffectPage(ScriptTableAccessor& table) : PlayPage(table) {}

HurtEffectPage::~HurtEffectPage()
{
    m_boundCharacter = ObjectReference();
}

void HurtEffectPage::SetScriptSpace(ScriptSpace* space)
{
    UIPage::SetScriptSpace(space);
    m_image = FindElementT<UIImage>(L"FullScreenHurtEffect", true);
    if (m_image)
        m_image->SetVisible(false);
}

void HurtEffectPage::EnterPlayPage(const PlayPageEntry& entry)
{
    SetBoundCharacter(entry.player ? entry.player->GetId() : InvalidGameObjectId, entry.player);
}

void HurtEffectPage::SetBoundCharacter(GameObjectId id, Character* character)
{
    m_boundCharacter = ObjectReference(id, character);
}

// Resetting the time makes the next pulse start at its peak. m_alpha keeps its last value, so it
// does not tell whether the veil is showing.
void HurtEffectPage::Hide()
{
    m_image->SetVisible(false);
    m_pulseTime = 0.0f;
}

void HurtEffectPage::UpdatePulse(float dt)
{
    GameWorld* world = ActiveWorld::Get();
    Character* character = nullptr;
    // The world confirms the reference before the stored pointer is used, because the character
    // may have gone since it was bound.
    if (world && m_boundCharacter.object && world->IsObjectAlive(m_boundCharacter))
        character = static_cast<Character*>(m_boundCharacter.object);
    // Without a living character, or without a maximum to measure health against, there is
    // nothing to show.
    if (!character || !(character->GetMaxHealth() > 0.0f))
    {
        Hide();
        return;
    }
    const float fraction = character->GetHealth() / character->GetMaxHealth();
    // The negated test also hides the veil when the fraction is NaN.
    if (!(fraction < HurtFraction))
    {
        Hide();
        return;
    }
    if (!world->IsPaused())
        m_pulseTime += dt;
    const float phase = m_pulseTime * TwoPi;
    // Maps the cosine from -1..1 to 0.75..1: time 0 gives 1, half a second gives 0.75.
    const float pulse = ((std::cos(phase) + 1.0f) * 0.5f) * 0.25f + 0.75f;
    // With health 15 of 100 the fraction is 0.15, half of HurtFraction, so the opacity swings
    // between 0.375 and 0.5.
    m_alpha = (1.0f - fraction / HurtFraction) * pulse;
    // (An image without a material keeps its colour.)
    m_image->SetColor(Vector4(1.0f, 1.0f, 1.0f, m_alpha));
    m_image->SetVisible(true);
}

void HurtEffectPage::Update(float dt)
{
    if (m_image)
        UpdatePulse(dt);
    UIPage::Update(dt);
}

void HurtEffectPage::OnShow(int32_t width, int32_t height)
{
    if (!m_image)
        return;
    // The image is a unit quad: its scale is its size.
    m_image->SetLocalScale(Vector2(static_cast<float>(width), static_cast<float>(height)));
    m_image->UpdateTransform();
}
