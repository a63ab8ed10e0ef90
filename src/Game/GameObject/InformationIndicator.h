#pragma once
// A small sprite hovering above a character (a crew member's status icon). Not a game
// object: its owner builds it from an indicator file, keeps it, calls UpdateOffset and
// Update, and draws it through AddToRenderQueue.
//
//   indicator = ENGINE_NEW InformationIndicator(this, L"../Data/UI/Indicators/Crew.lua");
//   indicator->UpdateOffset();         // after the body or the sprite changed size
//   indicator->Update();               // every frame, after the owner moved

#include "Core/Math/Vector3.h"
#include "Render/SceneObject.h"

#include <string>

class GameObject;
class Sprite;

class InformationIndicator : public SceneObject
{
public:
    // Runs the file in a script state of its own; a sprite from its table "sprite" when
    // there is one. The owner is not owned.
    InformationIndicator(GameObject* owner, const std::wstring& file);
    // The offset and a copy of the source's sprite, over another owner.
    InformationIndicator(const InformationIndicator& source, GameObject* owner);
    ~InformationIndicator() override;

    void AddToRenderQueue(const Frustum& frustum, RenderQueue* queue) override;
    // Moves the sprite to the owner's position plus the offset.
    void Update();
    // Puts the sprite just above the owner's body: (0, body height + sprite height, 0).
    void UpdateOffset();

    Sprite* GetSprite() const { return m_sprite; }
    GameObject* GetOwner() const { return m_owner; }
    const Vector3& GetOffset() const { return m_offset; }

private:
    InformationIndicator(const InformationIndicator&) = delete;
    InformationIndicator& operator=(const InformationIndicator&) = delete;

    Sprite* m_sprite = nullptr;
    GameObject* m_owner = nullptr;
    Vector3 m_offset;
};
