/*
 * Shows a running total as floating text: damage, healing or money, coloured by kind and sized by
 * amount. The first value fixes the kind; later ones add to the total and restart the fade, so
 * CanMerge should be asked before adding damage or healing to a display in use. ShowTotal lays out
 * and scales the text, and Update then fades and moves it relative to the anchor. The text
 * object's world matrix holds the actual position, and without a text object the display stays
 * empty.
 */
#include "Game/GameEffects/ValueDisplayEffect.h"

#include "Core/Assert.h"
#include "Core/Math/Frustum.h"
#include "Core/Math/Matrix44.h"
#include "Core/Memory/MemoryManager.h"
#include "Game/DamageModelling/DamageDesc.h"
#include "Game/World/GameWorld.h"
#include "Lua/ScriptTableAccessor.h"
#include "Render/RenderQueue.h"
#include "Render/TextRenderTextureObject.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
const Vector4 White(1.0f, 1.0f, 1.0f, 1.0f);

float Clamp01(float value)
{
    return std::min(1.0f, std::max(0.0f, value));
}
} // namespace

ValueDisplayEffect::ValueDisplayEffect(ScriptTableAccessor& table) : GameObject(table)
{
    m_minVerticalSize = table.GetFloat("minVerticalSize", 1.0f, true);
    m_maxVerticalSize = table.GetFloat("maxVerticalSize", 1.0f, true);
    m_maxFloatOffset = table.GetFloat("maxFloatOffset", 1.0f, true);
    m_maxDamage = table.GetFloat("maxDamage", 1.0f, true);
    m_maxFadeTime = table.GetFloat("maxFadeTime", 1.0f, true);
    m_timeToAddDamage = table.GetFloat("timeToAddDamage", 0.0f, true);
    m_maxMoney = table.GetFloat("maxMoney", 1.0f, true);
    m_normalDamageColor = table.GetVector4("normalDamageColor", White, true);
    m_fireDamageColor = table.GetVector4("fireDamageColor", White, true);
    m_chemicalDamageColor = table.GetVector4("chemicalDamageColor", White, true);
    m_healingColor = table.GetVector4("healingColor", White, true);
    m_moneyColor = table.GetVector4("moneyColor", White, true);
    ScriptTableAccessor font;
    if (!table.GetTable("font", font))
    {
        LogError(L"Couldn't get font table for damage display effect");
        // Leaving here keeps m_text null, which the methods that draw, add or move check for.
        return;
    }
    m_text = ENGINE_NEW TextRenderTextureObject(font);
    if (!m_text)
        return;
    m_text->SetBoxSize(0.0f, 0.0f);
    m_text->SetJustification(TextRenderTextureObject::JustifyCenter, TextRenderTextureObject::JustifyCenter);
}

ValueDisplayEffect::ValueDisplayEffect(const ValueDisplayEffect& other)
    : GameObject(other), m_minVerticalSize(other.m_minVerticalSize), m_maxVerticalSize(other.m_maxVerticalSize),
      m_maxFloatOffset(other.m_maxFloatOffset), m_maxDamage(other.m_maxDamage), m_maxFadeTime(other.m_maxFadeTime),
      m_timeToAddDamage(other.m_timeToAddDamage), m_maxMoney(other.m_maxMoney),
      m_normalDamageColor(other.m_normalDamageColor), m_fireDamageColor(other.m_fireDamageColor),
      m_chemicalDamageColor(other.m_chemicalDamageColor), m_healingColor(other.m_healingColor),
      m_moneyColor(other.m_moneyColor), m_displayType(other.m_displayType), m_total(other.m_total),
      m_remaining(other.m_remaining), m_colour(other.m_colour), m_anchor(other.m_anchor)
{
    // The copy has its own text object, so its wording, colour and matrix change independently.
    if (other.m_text)
        m_text = ENGINE_NEW TextRenderTextureObject(*other.m_text);
}

ValueDisplayEffect::~ValueDisplayEffect()
{
    if (m_text)
        m_text->RemoveReference();
    m_text = nullptr;
}

ValueDisplayEffect::ValueDisplayType ValueDisplayEffect::TypeOf(float value, const DamageDesc& damage)
{
    // The sign is tested first, so a negative value is healing whatever the damage holds. Chemical
    // damage wins over elemental when both are present, and a value of zero counts as damage.
    if (value < 0.0f)
        return HealingDisplay;
    if (damage.chemicalDamage > 0.0f)
        return ChemicalDamageDisplay;
    if (damage.elementalDamage > 0.0f)
        return FireDamageDisplay;
    return NormalDamageDisplay;
}

int32_t ValueDisplayEffect::ShownNumber(float total)
{
    // A float beyond the int range does not convert: clamp before truncating.
    if (std::isnan(total))
        return 0;
    const float size = std::fabs(total);
    // The int maximum rounds up to 2147483648 as a float, so >= catches the first value that would
    // not fit, and infinity too. Below that the fraction is cut off and the sign dropped: -12.7
    // shows as 12.
    if (size >= static_cast<float>(std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(size);
}

void ValueDisplayEffect::ApplyColour()
{
    if (m_text)
        m_text->SetColor(m_colour);
}

// The caller must have checked m_text. A null format keeps the text the caller has already set.
void ValueDisplayEffect::ShowTotal(const wchar_t* format, float sizeOfFull)
{
    ApplyColour();
    if (format)
        m_text->SetTextFormat(format, ShownNumber(m_total));
    // The layout has to be updated before GetTextHeight, or the scale would come from the previous
    // text.
    m_text->UpdateLayout();
    m_remaining = m_maxFadeTime;

    const float size = std::isnan(m_total) ? 0.0f : std::fabs(m_total);
    // The height grows linearly with the total and stops at the maximum. With sizes 0.5 to 2 and a
    // total of 25 out of 100, the ratio is 0.25 and the height 0.875; text laid out 0.35 high is
    // then scaled by 2.5. A full size of zero or less gives the maximum height.
    const float ratio = sizeOfFull > 0.0f ? Clamp01(size / sizeOfFull) : 1.0f;
    const float height = m_minVerticalSize + (m_maxVerticalSize - m_minVerticalSize) * ratio;
    const float laidOut = m_text->GetTextHeight();
    const float scale = laidOut > 0.0f ? height / laidOut : height;
    Matrix44 world = m_text->GetWorldMatrix();
    // Only the diagonal is replaced, so the translation in elements 12 to 14 survives.
    world.m[0] = scale;
    world.m[5] = scale;
    world.m[10] = scale;
    m_text->SetWorldMatrix(world);
}

void ValueDisplayEffect::AddValue(const Vector3& position, float value, const DamageDesc& damage, bool showNumber)
{
    if (!m_text)
        return;
    // Only the anchor moves here; the text follows at the next Update that is not paused.
    m_anchor = Vector3(position.x, position.y, 0.0f);
    if (m_displayType == UnsetDisplay)
        m_displayType = TypeOf(value, damage);
    // Picking the colour again also undoes the alpha that Update has lowered since the last value.
    switch (m_displayType)
    {
    case NormalDamageDisplay: m_colour = m_normalDamageColor; break;
    case FireDamageDisplay: m_colour = m_fireDamageColor; break;
    case ChemicalDamageDisplay: m_colour = m_chemicalDamageColor; break;
    case HealingDisplay: m_colour = m_healingColor; break;
    default: LogError(L"Invalid display type: %d", static_cast<int32_t>(m_displayType)); break;
    }
    // Healing adds up as a negative total and is shown without its sign: -5 and then -3 gives -8,
    // shown as +8.
    m_total += value;
    if (m_displayType == HealingDisplay && !showNumber)
    {
        // The plus sign alone carries no number, but its size still follows the healing total.
        m_text->SetText(L"+");
        ShowTotal(nullptr, m_maxDamage);
        return;
    }
    ShowTotal(m_displayType == HealingDisplay ? L"+%d" : L"%d", m_maxDamage);
}

void ValueDisplayEffect::AddMoney(const Vector3& position, float amount)
{
    if (!m_text)
        return;
    m_anchor = Vector3(position.x, position.y, 0.0f);
    if (m_displayType == UnsetDisplay)
        m_displayType = MoneyDisplay;
    m_colour = m_moneyColor;
    m_total += amount;
    ShowTotal(L"$%d", m_maxMoney);
}

bool ValueDisplayEffect::CanMerge(const DamageDesc& damage, float value) const
{
    if (m_displayType == UnsetDisplay)
        return true;
    // The difference is the time since the last value, as each one resets m_remaining. With a fade
    // of 1.5 and a window of 0.5, a display with 1.25 left accepts (0.25 elapsed) and one with 1.0
    // left refuses. A window of zero refuses every merge.
    if (m_maxFadeTime - m_remaining >= m_timeToAddDamage)
        return false;
    // TypeOf does not return MoneyDisplay, so damage and healing are not merged into a money
    // display.
    return TypeOf(value, damage) == m_displayType;
}

void ValueDisplayEffect::AddToRenderQueue(const Frustum& frustum, RenderQueue* queue)
{
    if (!m_text || !queue || m_remaining <= 0.0f)
        return;
    // A radius of zero tests only the text's position, not its width or height.
    if (Frustum::IntersectsSphere(frustum, GetPosition(), 0.0f))
        queue->Add(m_text, m_text->GetMaterial());
}

GameObject* ValueDisplayEffect::Clone() const
{
    return ENGINE_NEW ValueDisplayEffect(*this);
}

void ValueDisplayEffect::Initialize(GameObjectId id, GameWorld* world, const Vector3* position, float rotation)
{
    GameObject::Initialize(id, world, position, rotation);
    // A null position means the origin. The anchor drops z, so the text keeps the given z only
    // until Update first places it from the anchor.
    const Vector3 at = position ? *position : Vector3(0.0f, 0.0f, 0.0f);
    m_anchor = Vector3(at.x, at.y, 0.0f);
    SetPosition(at);
}

void ValueDisplayEffect::Update(float dt)
{
    // A display that is in no world counts as not paused.
    if (GetWorld() && GetWorld()->IsPaused())
        return;
    if (m_remaining <= 0.0f || !m_text)
        return;
    m_remaining -= dt;
    // The clamp keeps t at zero when the last step overshoots, so the square root below never sees
    // a negative number. A fade time of zero skips the division.
    const float t = m_maxFadeTime > 0.0f ? Clamp01(m_remaining / m_maxFadeTime) : 0.0f;
    m_colour.w = std::sqrt(t);
    ApplyColour();
    // The text starts m_maxFloatOffset short of the anchor in y and closes in on it, fast at first
    // and then slower, while the alpha drops mostly near the end. With a fade of 2 and 0.5 left, t
    // is 0.25: alpha is 0.5 and only a sixteenth of the offset remains.
    SetPosition(Vector3(m_anchor.x, m_anchor.y - m_maxFloatOffset * t * t, m_anchor.z));
}

Vector3 ValueDisplayEffect::GetPosition() const
{
    return m_text ? Matrix44::GetTranslation(m_text->GetWorldMatrix()) : Vector3(0.0f, 0.0f, 0.0f);
}

void ValueDisplayEffect::SetPosition(const Vector3& position)
{
    if (!m_text)
        return;
    // The matrix is read, changed and written back, so the scale set by ShowTotal is kept.
    Matrix44 world = m_text->GetWorldMatrix();
    world.m[12] = position.x;
    world.m[13] = position.y;
    world.m[14] = position.z;
    m_text->SetWorldMatrix(world);
}

float ValueDisplayEffect::GetRotation() const
{
    LogError(L"ValueDisplayEffect::GetRotation hasn't been implemented");
    return 0.0f;
}

void ValueDisplayEffect::SetRotation(float)
{
    LogError(L"ValueDisplayEffect::SetRotation hasn't been implemented");
}

AABB ValueDisplayEffect::GetAABB() const
{
    const Vector3 position = GetPosition();
    // The box has no extent: it marks the text's position, not the area it covers.
    return AABB(position, position);
}
