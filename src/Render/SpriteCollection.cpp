/*
 * Keeps an ordered list of named sprites, each with an offset matrix, and moves, animates, colours
 * and queues them as one object. Update combines the collection's transform with each offset and
 * stores the result in the sprite, so a changed transform or offset shows in drawing and in the
 * bounding box only after the next Update. The collection owns its sprites: the destructor deletes
 * them, and RemoveSprite hands one back to the caller. Names are compared without regard to case,
 * and lookups return the first match. An entry may hold a null sprite, which the loops step over.
 */
#include "Render/SpriteCollection.h"

#include "Core/Assert.h"
#include "Core/Memory/MemoryManager.h"
#include "Core/String/StringUtilities.h"
#include "Lua/ScriptTableAccessor.h"
#include "Render/Material/EffectParameters/ValueParameters.h"
#include "Render/MaterialAnimController.h"
#include "Render/MaterialAnimation.h"
#include "Render/Material/GraphicsEffect.h"
#include "Render/Material/GraphicsMaterial.h"
#include "Render/Quad.h"
#include "Render/Sprite.h"

namespace
{
// Two names are equal when neither sorts before the other, so "Hero" matches "HERO".
bool SameName(const std::wstring& a, const std::wstring& b)
{
    return !CaseInsensitiveLess(a, b) && !CaseInsensitiveLess(b, a);
}

// Gives null when the sprite, its controller or a selected animation is absent, so callers need a
// single test.
MaterialAnimation* CurrentAnimation(const Sprite* sprite)
{
    MaterialAnimController* controller = sprite ? sprite->GetAnimationController() : nullptr;
    return controller ? controller->GetCurrentAnimation() : nullptr;
}
} // namespace

// Adds one sprite for each value that is itself a table, in the order the iterator gives them. The
// same table serves the Sprite constructor and the name and offset read here.
SpriteCollection::SpriteCollection(ScriptTableAccessor& table)
{
    ScriptTableIterator step(table);
    while (step.Next())
    {
        ScriptTableAccessor entryTable;
        if (!step.GetTable(entryTable))
            continue;
        Entry entry;
        entry.sprite = ENGINE_NEW Sprite(entryTable);
        entry.name = entryTable.GetWString("name", std::wstring(), true);
        const Vector3 offset = entryTable.GetVector3("offset", Vector3(), true);
        // Elements 12 to 14 are the translation, so a table offset shifts the sprite without
        // turning or scaling it. An offset of (2, 3, 0) puts 2 in m[12] and 3 in m[13].
        entry.offset.m[12] = offset.x;
        entry.offset.m[13] = offset.y;
        entry.offset.m[14] = offset.z;
        if (entry.sprite)
            m_entries.push_back(entry);
    }
}

// Copies every sprite, so both collections can delete their own.
SpriteCollection::SpriteCollection(const SpriteCollection& other) : SceneObject(), transform(other.transform)
{
    for (size_t i = 0; i < other.m_entries.size(); ++i)
    {
        Entry entry;
        entry.name = other.m_entries[i].name;
        entry.offset = other.m_entries[i].offset;
        entry.sprite = other.m_entries[i].sprite ? ENGINE_NEW Sprite(*other.m_entries[i].sprite) : nullptr;
        // Entries with a null sprite are kept too, so an index means the same entry in both
        // collections.
        m_entries.push_back(entry);
    }
}

SpriteCollection::~SpriteCollection()
{
    for (size_t i = 0; i < m_entries.size(); ++i)
        delete m_entries[i].sprite;
    m_entries.clear();
}

// Each sprite does its own culling, so part of a collection can be queued.
void SpriteCollection::AddToRenderQueue(const Frustum& frustum, RenderQueue* queue)
{
    for (size_t i = 0; i < m_entries.size(); ++i)
    {
        if (m_entries[i].sprite)
            m_entries[i].sprite->AddToRenderQueue(frustum, queue);
    }
}

void SpriteCollection::Update(float dt)
{
    for (size_t i = 0; i < m_entries.size(); ++i)
    {
        Sprite* sprite = m_entries[i].sprite;
        if (!sprite)
            continue;
        // The offset acts first, then the collection transform.
        Matrix44 world = transform;
        // The product goes into the first argument, hence the copy: transform itself must not pick
        // up the offsets of successive sprites. With pure translations, an offset of 1 in x under
        // a transform of 10 puts the sprite at 11.
        Matrix44::Multiply(world, m_entries[i].offset);
        sprite->SetTransform(world);
        sprite->Update(dt);
    }
}

// A linear search whose -1 result the callers test before they use it as an index.
int32_t SpriteCollection::FindIndex(const std::wstring& name) const
{
    for (size_t i = 0; i < m_entries.size(); ++i)
    {
        if (SameName(m_entries[i].name, name))
            return static_cast<int32_t>(i);
    }
    return -1;
}

// Takes ownership of the sprite. The name should be new, because lookups stop at the first match
// and would not reach a second entry. The entry gets the default offset, which SetSpriteOffset can
// change afterwards.
void SpriteCollection::AddSprite(const std::wstring& name, Sprite* sprite)
{
    ASSERT(FindIndex(name) < 0, L"Sprite (%s) added twice to the SpriteCollection", name);
    Entry entry;
    entry.name = name;
    entry.sprite = sprite;
    m_entries.push_back(entry);
}

// The caller owns the returned sprite and has to delete it. Later entries move down by one, so
// after removing index 1 the former index 2 is found at 1, and stored indices need refreshing.
Sprite* SpriteCollection::RemoveSprite(const std::wstring& name)
{
    const int32_t index = FindIndex(name);
    if (index < 0)
    {
        LogError(L"Could not find sprite '%s' within collection", name);
        return nullptr;
    }
    Sprite* sprite = m_entries[static_cast<size_t>(index)].sprite;
    m_entries.erase(m_entries.begin() + index);
    return sprite;
}

// Goes through GetSprite, so an empty collection fails the range check and gives null.
Sprite* SpriteCollection::GetFirstSprite() const
{
    return GetSprite(0);
}

Sprite* SpriteCollection::GetSprite(int32_t index) const
{
    // The sign is tested before the cast, since a negative index would turn into a huge unsigned
    // value.
    if (!CHECK(index >= 0 && static_cast<size_t>(index) < m_entries.size(),
               L"Index %d is out of range for the SpriteCollection", index))
        return nullptr;
    return m_entries[static_cast<size_t>(index)].sprite;
}

// A missing name gives null without a log, so this can be used to ask whether a sprite is present.
Sprite* SpriteCollection::FindSprite(const std::wstring& name) const
{
    const int32_t index = FindIndex(name);
    return index < 0 ? nullptr : m_entries[static_cast<size_t>(index)].sprite;
}

// Changes every entry with a matching name, unlike the lookups that stop at the first, and does
// nothing when there is none.
void SpriteCollection::SetSpriteOffset(const std::wstring& name, const Matrix44& offset)
{
    for (size_t i = 0; i < m_entries.size(); ++i)
    {
        if (SameName(m_entries[i].name, name))
            m_entries[i].offset = offset;
    }
}

void SpriteCollection::SetSpriteOffset(int32_t index, const Matrix44& offset)
{
    if (index >= 0 && static_cast<size_t>(index) < m_entries.size())
        m_entries[static_cast<size_t>(index)].offset = offset;
    else
        LogError(L"Could not set sprite in SpriteCollection (Bad index)");
}

// An unknown name is logged and gives a default matrix, so the result alone doesn't show the
// failure.
Matrix44 SpriteCollection::GetSpriteOffset(const std::wstring& name) const
{
    const int32_t index = FindIndex(name);
    if (index < 0)
    {
        LogError(L"Could not find sprite '%s' in SpriteCollection", name);
        return Matrix44();
    }
    return m_entries[static_cast<size_t>(index)].offset;
}

Matrix44 SpriteCollection::GetSpriteOffset(int32_t index) const
{
    if (index >= 0 && static_cast<size_t>(index) < m_entries.size())
        return m_entries[static_cast<size_t>(index)].offset;
    LogError(L"Could not find sprite in SpriteCollection (Bad index)");
    return Matrix44();
}

// The same index goes to every controller; sprites without one are left as they are.
void SpriteCollection::SetAnimation(int32_t index, bool restart)
{
    for (size_t i = 0; i < m_entries.size(); ++i)
    {
        Sprite* sprite = m_entries[i].sprite;
        if (sprite && sprite->GetAnimationController())
            sprite->GetAnimationController()->SetAnimation(index, restart);
    }
}

// Clears the playing flag of each selected animation and leaves its position and direction alone.
void SpriteCollection::StopAnimations()
{
    for (size_t i = 0; i < m_entries.size(); ++i)
    {
        if (MaterialAnimation* animation = CurrentAnimation(m_entries[i].sprite))
            animation->playing = false;
    }
}

// Changes the direction alone; an animation that was stopped stays stopped.
void SpriteCollection::PlayAnimationsForward()
{
    for (size_t i = 0; i < m_entries.size(); ++i)
    {
        if (MaterialAnimation* animation = CurrentAnimation(m_entries[i].sprite))
            animation->reverse = false;
    }
}

// One playing animation is enough for false. Sprites without an animation don't count, so an empty
// or unanimated collection reports true.
bool SpriteCollection::AreAnimationsStopped() const
{
    for (size_t i = 0; i < m_entries.size(); ++i)
    {
        MaterialAnimation* animation = CurrentAnimation(m_entries[i].sprite);
        if (animation && animation->playing)
            return false;
    }
    return true;
}

// Every quad receives the same pointer.
void SpriteCollection::SetRenderObjectData(void* data)
{
    for (size_t i = 0; i < m_entries.size(); ++i)
    {
        if (m_entries[i].sprite && m_entries[i].sprite->GetQuad())
            m_entries[i].sprite->GetQuad()->SetRenderObjectData(data);
    }
}

// Grows from the empty box, so the result encloses the quads' boxes and stays empty when there are
// none.
void SpriteCollection::GetBoundingBox(AABB& out) const
{
    out = AABB::Empty();
    for (size_t i = 0; i < m_entries.size(); ++i)
    {
        if (m_entries[i].sprite && m_entries[i].sprite->GetQuad())
            out.Merge(m_entries[i].sprite->GetQuad()->GetBoundingBox());
    }
}

void SpriteCollection::SetColor(const Vector4& color)
{
    for (size_t i = 0; i < m_entries.size(); ++i)
    {
        if (m_entries[i].sprite)
            m_entries[i].sprite->SetColor(color);
    }
}

// Each sprite keeps its own colour and takes just the new alpha, whereas SetColor replaces both.
void SpriteCollection::SetAlpha(float alpha)
{
    for (size_t i = 0; i < m_entries.size(); ++i)
    {
        if (m_entries[i].sprite)
            m_entries[i].sprite->SetAlpha(alpha);
    }
}

void SpriteCollection::SetCharacterCenter(const Vector3& centre)
{
    for (size_t i = 0; i < m_entries.size(); ++i)
    {
        if (!m_entries[i].sprite)
            continue;
        // Only pictures drawn around their holder take the centre; the others have no such
        // parameter, and asking them every frame is no fault.
        if (Vec3Parameter* parameter = m_entries[i].sprite->GetParameter<Vec3Parameter>("uCharacterCenter", true))
            parameter->SetValue(centre);
    }
}

// Both names must be given, or nothing is changed. Unlike SetCharacterCenter this visits every
// effect, and a parameter an effect lacks is passed over without a log. If both names are the
// same, colourB is written last and stays.
void SpriteCollection::SetEffectColours(const std::string& nameA, const Vector4& colourA, const std::string& nameB,
                                        const Vector4& colourB)
{
    if (nameA.empty() || nameB.empty())
        return;
    for (const Entry& entry : m_entries)
    {
        GraphicsMaterial* material = entry.sprite ? entry.sprite->GetMaterial() : nullptr;
        if (!material)
            continue;
        for (GraphicsEffect* effect : material->GetEffects())
        {
            if (!effect)
                continue;
            if (Vec4Parameter* a = effect->GetParameter<Vec4Parameter>(nameA))
                a->SetValue(colourA);
            if (Vec4Parameter* b = effect->GetParameter<Vec4Parameter>(nameB))
                b->SetValue(colourB);
        }
    }
}
