#pragma once
// An ordered list of named sprites, each placed by an offset matrix relative to one
// collection transform. Composite visuals move the collection as a whole and address
// single sprites by name (without case) or by index.

#include "Core/Math/AABB.h"
#include "Core/Math/Matrix44.h"
#include "Core/Math/Vector3.h"
#include "Core/Math/Vector4.h"
#include "Core/STL/STLTypes.h"
#include "Render/SceneObject.h"

#include <cstdint>
#include <string>

class ScriptTableAccessor;
class Sprite;

class SpriteCollection : public SceneObject
{
public:
    struct Entry
    {
        std::wstring name;
        Matrix44 offset;
        Sprite* sprite;
    };

    SpriteCollection() {}
    // One sprite per value of the table that is itself a sprite table with "name" and
    // "offset".
    explicit SpriteCollection(ScriptTableAccessor& table);
    SpriteCollection(const SpriteCollection& other);
    ~SpriteCollection() override;

    void AddToRenderQueue(const Frustum& frustum, RenderQueue* queue) override;
    // Places every sprite (offset first, then the collection transform) and advances its
    // animation.
    void Update(float dt);

    // Takes ownership; a name already present is reported, and the sprite is added anyway.
    void AddSprite(const std::wstring& name, Sprite* sprite);
    // Hands the sprite of the first match back to the caller; null (logged) without one.
    Sprite* RemoveSprite(const std::wstring& name);
    Sprite* GetFirstSprite() const;
    Sprite* GetSprite(int32_t index) const;
    Sprite* FindSprite(const std::wstring& name) const;
    void SetSpriteOffset(const std::wstring& name, const Matrix44& offset);
    void SetSpriteOffset(int32_t index, const Matrix44& offset);
    Matrix44 GetSpriteOffset(const std::wstring& name) const;
    Matrix44 GetSpriteOffset(int32_t index) const;

    void SetAnimation(int32_t index, bool restart);
    void StopAnimations();
    void PlayAnimationsForward();
    bool AreAnimationsStopped() const;
    void SetRenderObjectData(void* data);
    void GetBoundingBox(AABB& out) const;
    void SetColor(const Vector4& color);
    void SetAlpha(float alpha);
    // Sets uCharacterCenter on every sprite whose material has it; the others are skipped.
    void SetCharacterCenter(const Vector3& centre);
    // Sets the colour parameters named nameA and nameB of every effect of every sprite;
    // nothing when a name is empty. Effects without such a parameter are skipped.
    void SetEffectColours(const std::string& nameA, const Vector4& colourA, const std::string& nameB,
                          const Vector4& colourB);

    size_t GetCount() const { return m_entries.size(); }
    const Vector<Entry>& GetEntries() const { return m_entries; }

    Matrix44 transform;

private:
    SpriteCollection& operator=(const SpriteCollection&) = delete;

    int32_t FindIndex(const std::wstring& name) const;

    Vector<Entry> m_entries;
};
