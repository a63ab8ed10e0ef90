#pragma once
// The list of items just picked up, floating over the player: one line per item name
// ("Rope", or "Rope (5)" for more than one), sorted by the item's name. A line stays
// itemDisplayTime after its last pick-up; the list rises and fades out over maxFadeTime
// after the last pick-up. Made from "../Data/GameEffects/ItemDisplayEffect.lua" by the
// GameEffectManager, which keeps the one display; the world owns it.

#include "Core/Math/Vector3.h"
#include "Core/Math/Vector4.h"
#include "Core/STL/STLTypes.h"
#include "Game/GameObject/GameObject.h"

#include <string>

class TextRenderTextureObject;

class ItemDisplayEffect : public GameObject
{
public:
    struct ItemDisplayLine
    {
        std::wstring displayName;
        int32_t count;
        float remaining;
    };

    // The GameObject keys, "scale", the times, "normalColor" (all required) and "font".
    explicit ItemDisplayEffect(ScriptTableAccessor& table);
    // The copy draws with a text object of its own; lines are copied.
    ItemDisplayEffect(const ItemDisplayEffect& other);
    ~ItemDisplayEffect() override;

    // Adds count of the item named name (shown as displayName) and shows the list rising
    // from the position.
    void AddItem(const Vector3& position, const std::wstring& name, const std::wstring& displayName, int32_t count);

    void AddToRenderQueue(const Frustum& frustum, RenderQueue* queue) override;
    GameObject* Clone() const override;
    // Id and world; the colour, and the text scaled at the position.
    void Initialize(GameObjectId id, GameWorld* world, const Vector3* position, float rotation) override;
    // Rises and fades, lines age; when the list has faded out its lines go. Nothing while
    // the world is paused.
    void Update(float dt) override;
    Vector3 GetPosition() const override;
    void SetPosition(const Vector3& position) override;
    float GetRotation() const override;
    void SetRotation(float rotation) override;
    AABB GetAABB() const override;

    float GetRemaining() const { return m_remaining; }
    const Vector4& GetColour() const { return m_colour; }
    const Map<std::wstring, ItemDisplayLine*>& GetLines() const { return m_lines; }
    TextRenderTextureObject* GetText() const { return m_text; }

private:
    ItemDisplayEffect& operator=(const ItemDisplayEffect&) = delete;

    void DeleteLines();

    float m_scale = 1.0f;
    float m_maxFloatOffset = 1.0f;
    float m_maxFadeTime = 1.0f;
    float m_itemDisplayTime = 1.0f;
    Vector4 m_normalColor = Vector4(1.0f, 1.0f, 1.0f, 1.0f);
    TextRenderTextureObject* m_text = nullptr;
    float m_remaining = 0.0f;
    Vector4 m_colour = Vector4(1.0f, 1.0f, 1.0f, 1.0f);
    Vector3 m_anchor = Vector3(0.0f, 0.0f, 0.0f);
    Map<std::wstring, ItemDisplayLine*> m_lines;
};
