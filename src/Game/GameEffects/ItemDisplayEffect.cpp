/*
 * Shows recent pickups as one floating block of text. AddItem merges an item into its line by
 * name, rebuilds the whole text and restarts the fade; Update then runs the fade and the drift and
 * deletes the lines when time is up. The effect has no position of its own: it lives in the text
 * object's world matrix, so without a text object there is nothing to move or draw.
 */
#include "Game/GameEffects/ItemDisplayEffect.h"

#include "Core/Assert.h"
#include "Core/Math/Frustum.h"
#include "Core/Math/Matrix44.h"
#include "Core/Memory/MemoryManager.h"
#include "Core/WideFormat.h"
#include "Game/World/GameWorld.h"
#include "Lua/ScriptTableAccessor.h"
#include "Render/RenderQueue.h"
#include "Render/TextRenderTextureObject.h"

#include <algorithm>
#include <cmath>

namespace
{
const Vector4 White(1.0f, 1.0f, 1.0f, 1.0f);
// Each line is formatted into a buffer of this many characters.
constexpr size_t LineBufferLength = 1024;
} // namespace

ItemDisplayEffect::ItemDisplayEffect(ScriptTableAccessor& table) : GameObject(table)
{
    m_scale = table.GetFloat("scale", 1.0f, true);
    m_maxFloatOffset = table.GetFloat("maxFloatOffset", 1.0f, true);
    m_maxFadeTime = table.GetFloat("maxFadeTime", 1.0f, true);
    m_itemDisplayTime = table.GetFloat("itemDisplayTime", 1.0f, true);
    m_normalColor = table.GetVector4("normalColor", White, true);
    ScriptTableAccessor font;
    // Without a font no text object is made, and the methods that need one return early.
    if (!table.GetTable("font", font))
    {
        LogError(L"Couldn't get font table for damage display effect");
        return;
    }
    m_text = ENGINE_NEW TextRenderTextureObject(font);
    if (!m_text)
        return;
    m_text->SetBoxSize(0.0f, 0.0f);
    m_text->SetJustification(TextRenderTextureObject::JustifyCenter, TextRenderTextureObject::JustifyBottom);
}

ItemDisplayEffect::ItemDisplayEffect(const ItemDisplayEffect& other)
    : GameObject(other), m_scale(other.m_scale), m_maxFloatOffset(other.m_maxFloatOffset),
      m_maxFadeTime(other.m_maxFadeTime), m_itemDisplayTime(other.m_itemDisplayTime),
      m_normalColor(other.m_normalColor), m_remaining(other.m_remaining), m_colour(other.m_colour),
      m_anchor(other.m_anchor)
{
    // The copy gets its own text object and lines, because each effect releases its text and
    // deletes its lines when destroyed.
    if (other.m_text)
        m_text = ENGINE_NEW TextRenderTextureObject(*other.m_text);
    for (const auto& entry : other.m_lines)
    {
        ItemDisplayLine* line = ENGINE_NEW ItemDisplayLine(*entry.second);
        if (line)
            m_lines[entry.first] = line;
    }
}

ItemDisplayEffect::~ItemDisplayEffect()
{
    DeleteLines();
    if (m_text)
        m_text->RemoveReference();
    m_text = nullptr;
}

void ItemDisplayEffect::DeleteLines()
{
    // The map holds owning pointers, so the lines must be deleted before it is cleared.
    for (auto& entry : m_lines)
        delete entry.second;
    m_lines.clear();
}

void ItemDisplayEffect::AddItem(const Vector3& position, const std::wstring& name, const std::wstring& displayName,
                                int32_t count)
{
    if (!m_text)
        return;
    m_anchor = Vector3(position.x, position.y, 0.0f);
    m_colour = m_normalColor;
    m_text->SetColor(m_colour);
    // Any pickup restarts the fade of the whole list, while only the picked item's line gets its
    // own time renewed below.
    m_remaining = m_maxFadeTime;

    auto found = m_lines.find(name);
    if (found != m_lines.end())
    {
        // A line whose time has run out still keeps its count until the list fades: 3 from before
        // and 2 now show as 5.
        found->second->count += count;
        found->second->remaining = m_itemDisplayTime;
    }
    else
    {
        ItemDisplayLine* line = ENGINE_NEW ItemDisplayLine{displayName, count, m_itemDisplayTime};
        if (line)
            m_lines[name] = line;
    }

    std::wstring text;
    for (const auto& entry : m_lines)
    {
        const ItemDisplayLine& line = *entry.second;
        // Expired lines are left out here but stay in the map. The text is rebuilt only in this
        // method, so such a line leaves the screen at the next pickup or with the whole list.
        if (line.remaining <= 0.0f)
            continue;
        // A single item is shown without a number, others as in "name (3)".
        std::wstring shown = line.count == 1 ? FormatWide(L"%s\n", line.displayName)
                                             : FormatWide(L"%s (%d)\n", line.displayName, line.count);
        // Cuts a long line to 1023 characters, leaving one place of the buffer length free.
        if (shown.size() >= LineBufferLength)
            shown.resize(LineBufferLength - 1);
        text += shown;
    }
    m_text->SetText(text);
    m_text->UpdateLayout();
}

void ItemDisplayEffect::AddToRenderQueue(const Frustum& frustum, RenderQueue* queue)
{
    if (!m_text || !queue || m_remaining <= 0.0f)
        return;
    if (Frustum::IntersectsSphere(frustum, GetPosition(), 0.0f))
        queue->Add(m_text, m_text->GetMaterial());
}

GameObject* ItemDisplayEffect::Clone() const
{
    return ENGINE_NEW ItemDisplayEffect(*this);
}

void ItemDisplayEffect::Initialize(GameObjectId id, GameWorld* world, const Vector3* position, float rotation)
{
    // The base class takes the id and world first; the rest places the text.
    GameObject::Initialize(id, world, position, rotation);
    const Vector3 at = position ? *position : Vector3(0.0f, 0.0f, 0.0f);
    m_anchor = Vector3(at.x, at.y, 0.0f);
    m_colour = m_normalColor;
    if (!m_text)
        return;
    Matrix44 matrix;
    // Scale goes on the diagonal and the position into elements 12 to 14, the same cells that
    // SetPosition rewrites.
    matrix.SetDiagonal(m_scale, m_scale, m_scale, 1.0f);
    matrix.m[12] = at.x;
    matrix.m[13] = at.y;
    matrix.m[14] = at.z;
    m_text->SetWorldMatrix(matrix);
    m_text->SetColor(m_colour);
}

void ItemDisplayEffect::Update(float dt)
{
    // A paused world stops both the fade and the line timers.
    if ((GetWorld() && GetWorld()->IsPaused()) || !m_text)
        return;
    if (m_remaining > 0.0f)
    {
        m_remaining -= dt;
        // The last step can take the time below zero, and the clamp keeps the square root below
        // from getting a negative number. A fade time of 0 counts as fully faded.
        const float t = m_maxFadeTime > 0.0f ? std::min(1.0f, std::max(0.0f, m_remaining / m_maxFadeTime)) : 0.0f;
        // The root keeps the text clear for longer: with half the time left alpha is still about
        // 0.71.
        m_colour.w = std::sqrt(t);
        m_text->SetColor(m_colour);
        // Starts the full offset away from the anchor and ends on it, fast at first: at half time
        // only 0.25 of the offset is left.
        SetPosition(Vector3(m_anchor.x, m_anchor.y - m_maxFloatOffset * t * t, m_anchor.z));
        for (auto& entry : m_lines)
            entry.second->remaining -= dt;
    }
    // Dropping the lines with the faded list makes the next pickup count from scratch.
    if (m_remaining <= 0.0f && !m_lines.empty())
        DeleteLines();
}

Vector3 ItemDisplayEffect::GetPosition() const
{
    return m_text ? Matrix44::GetTranslation(m_text->GetWorldMatrix()) : Vector3(0.0f, 0.0f, 0.0f);
}

void ItemDisplayEffect::SetPosition(const Vector3& position)
{
    if (!m_text)
        return;
    // Changes only the translation in a copy of the matrix, so the scale set in Initialize
    // survives.
    Matrix44 world = m_text->GetWorldMatrix();
    world.m[12] = position.x;
    world.m[13] = position.y;
    world.m[14] = position.z;
    m_text->SetWorldMatrix(world);
}

float ItemDisplayEffect::GetRotation() const
{
    LogError(L"ItemDisplayEffect::GetRotation hasn't been implemented");
    return 0.0f;
}

void ItemDisplayEffect::SetRotation(float)
{
    LogError(L"ItemDisplayEffect::SetRotation hasn't been implemented");
}

AABB ItemDisplayEffect::GetAABB() const
{
    const Vector3 position = GetPosition();
    // The box has no size: both corners are the position.
    return AABB(position, position);
}
