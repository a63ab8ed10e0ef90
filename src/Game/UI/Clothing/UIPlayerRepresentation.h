#pragma once
// The element that shows a live character figure on a page (the new-character page): a
// character built from the male or female template, standing idle, dressed by WearItem
// and tinted with the hair colour, drawn where the element's "localPosition" stands times
// the display scale, the model scaled by 35 times that (times its own part scales).
//
// The figure belongs to the element alone: it is made by the played world's object
// factory but never added to the world, so nothing counts, saves or mistakes it for a
// player; its body stays switched off, and the element deletes it.
//
// Keys: "localPosition" (required).

#include "Core/Math/Vector2.h"
#include "Core/Math/Vector3.h"
#include "Core/Math/Vector4.h"
#include "UI/UIElement.h"

#include <string>

class Character;

class UIPlayerRepresentation : public UIElement
{
public:
    static constexpr const wchar_t* MaleTemplate = L"../Data/Objects/Characters/NPC/MaleTemplate.lua";
    static constexpr const wchar_t* FemaleTemplate = L"../Data/Objects/Characters/NPC/FemaleTemplate.lua";
    // How many UI units one world unit of the figure takes at display scale 1.
    static constexpr float ModelScale = 35.0f;

    explicit UIPlayerRepresentation(ScriptTableAccessor& table);
    ~UIPlayerRepresentation() override;

    void Update(float dt) override;
    void AddSelfToRenderQueue(const Frustum& frustum, RenderQueue* queue) override;

    // Stores the colour and tints the figure's hair with it.
    void SetColour(float r, float g, float b, float a);
    // Rebuilds the figure from the other template; false when there is no figure or the
    // gender is the same.
    bool SetGender(bool male);
    // Makes the item, puts it into the figure's inventory and onto its model.
    void WearItem(const std::wstring& itemName);

    // The figure's model at its own scale again (its parts' scales as its file gave them)
    // and unskewed: the look the player takes over.
    void RestoreModelScale();

    Character* GetCharacter() const { return m_character; }
    bool IsMale() const { return m_male; }
    float GetDisplayScale() const { return m_displayScale; }
    void SetDisplayScale(float scale) { m_displayScale = scale; }
    const Vector3& GetPosition() const { return m_position; }
    const Vector4& GetColour() const { return m_colour; }

private:
    // A figure from the template (null when it cannot be made), standing for display.
    static Character* CreateFigure(const wchar_t* path);
    static void DeleteFigure(Character* character);
    // The figure's model at the display scale, unskewed, in the colour.
    void ApplyModelLook();
    // Remembers the scales of the figure's model parts as made.
    void RememberModelScale();

    Character* m_character = nullptr;
    float m_displayScale = 1.0f;
    Vector3 m_position;
    Vector4 m_colour = Vector4(1.0f, 1.0f, 1.0f, 1.0f);
    // The torso's and the legs' own scales (the legs may be drawn enlarged).
    Vector2 m_torsoScale = Vector2(1.0f, 1.0f);
    Vector2 m_legsScale = Vector2(1.0f, 1.0f);
    bool m_male = true;
};
