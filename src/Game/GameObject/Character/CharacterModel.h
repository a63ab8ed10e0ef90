#pragma once
// The visible body of a character: two segmented models, the legs and the torso hanging
// on them. The two play their animations separately (the legs run while the torso aims)
// or together as one full-body animation. The model keeps the character's type (male or
// female avatar), its skin and hair colours and the torso's aiming pose: while aiming,
// the torso holds the frame of its aiming animation that points at the aim point.
//
// Read from the character's table:
//   characterType = "MaleAvatar"             -- "FemaleAvatar", "RandomAvatar"
//   torsoConfig = "../Data/Animations/Avatar/MaleAvatar/Torso.lua"
//   legsConfig = "../Data/Animations/Avatar/MaleAvatar/Legs.lua"
//   characterModelOffset = {0, -0.1, 0}      -- z is the drawing depth
//   characterDefaultAimOffset = 0.2
//   skinColour = {1, 0.8, 0.7, 1}
//   hairColour = {0.3, 0.2, 0.1, 1}
//   enlargement = 1.1                        -- the legs' scale
//   defaultItems = { Shirt = "Red Shirt" }   -- clothing worn by default, by location
//
// Each part's own art (segment animations and images) is loaded from its model file's
// folder. Owners write the world matrix each frame, then call Update and AddToRenderQueue.

#include "Core/Math/Matrix44.h"
#include "Core/Math/Vector3.h"
#include "Core/Math/Vector4.h"
#include "Core/STL/STLTypes.h"

#include <cstdint>
#include <string>

class Anim2DModel;
class Anim2DModelSegment;
class CharacterModelAimHelper;
class ClothingItem;
class EquipInfo;
class Frustum;
class ItemFactory;
class RenderQueue;
class ScriptTableAccessor;
class SpriteCollection;

enum CharacterTypes : int32_t
{
    CharacterType_Invalid = -1,
    CharacterType_MaleAvatar = 0,
    CharacterType_FemaleAvatar = 1,
    CharacterType_RandomAvatar = 2,
};

// Exact names; anything else logs "CharacterTypes type not found for: %S" and gives -1.
int32_t CharacterTypesFromName(const char* name);
// "" for a value outside the table.
const char* CharacterTypesToName(int32_t type);

enum EquipLocation : int32_t
{
    EquipLocation_Invalid = -1,
    EquipLocation_Head = 0,
    EquipLocation_Helmet,
    EquipLocation_Shirt,
    EquipLocation_Pants,
    EquipLocation_Hands,
    EquipLocation_Feet,
    EquipLocation_PrimaryItem,
    EquipLocation_SecondaryItem,
    EquipLocation_Pocket1,
    EquipLocation_Pocket10 = EquipLocation_Pocket1 + 9,
    EquipLocation_NumLocations,
};

// Exact names ("Head" .. "Pocket10", "NumLocations"); anything else logs
// "EquipLocation type not found for: %S" and gives -1.
int32_t EquipLocationFromName(const char* name);

class CharacterModel
{
public:
    // The default clothing comes from the main game world's item catalogue.
    explicit CharacterModel(ScriptTableAccessor& table);
    // The default clothing comes from items (none without it).
    CharacterModel(ScriptTableAccessor& table, ItemFactory* items);
    // Copies both models and the look. A model whose type was drawn at random draws again.
    CharacterModel(const CharacterModel& other);
    virtual ~CharacterModel();

    // Both parts, as one full-body animation.
    void PlayAnimation(const std::wstring& name, int32_t startFrame, bool force, float speed, bool facingLeft);
    // The torso alone; aiming makes it hold the pose pointing at the aim point.
    void PlayTorsoAnimation(const std::wstring& name, int32_t startFrame, bool force, float speed, bool facingLeft,
                            bool aiming);
    // The legs alone. A new animation replaces the current one only when forced or once
    // the hold time of the current one has run out.
    void PlayLegsAnimation(const std::wstring& name, int32_t startFrame, bool force, float holdTime, float speed,
                           bool facingLeft);
    void SetAnimationDirection(bool forward);
    void SetAnimationPaused(bool paused);
    // True outside full-body mode, or when both parts finished.
    bool IsFullBodyAnimationDone() const;
    // The torso's current animation moves the segment, or else the legs' does.
    bool IsSegmentAnimated(const std::wstring& segment) const;
    // Rebuilds the segment in both parts from the file in this character type's folder.
    void ReplaceSegmentAnimation(const std::wstring& segment, const std::wstring& file);

    // Puts the item's segments on the model: for each segment either part has, its
    // animations and images from this character type's folders, tinted with the item's
    // colours. Null does nothing.
    void AddEquipment(const EquipInfo* equip);
    // Gives the item's segments back their own art.
    void RemoveEquipment(const EquipInfo* equip);

    // Sprites that follow a segment and are drawn just before it (a held weapon); not
    // owned. Null removes the segment's sprites.
    void SetSegmentOverride(const std::wstring& segment, SpriteCollection* sprites);
    void RemoveSegmentOverride(const std::wstring& segment);

    // The hair colour, also given to the hair segment.
    void SetTint(float r, float g, float b, float a);
    // The segment whose direction defines the aim frames, and the aim point's lowering.
    void SetItemAnimation(const std::wstring& segment, float aimOffset);
    void ClearItemAnimation();
    void SetAimAngleLimits(float minAngle, float maxAngle, bool enabled);
    // The torso's segment, else the legs'; logs and gives the identity for neither.
    Matrix44 GetSegmentTransform(const std::wstring& segment) const;

    void Update(float dt);
    void AddToRenderQueue(const Frustum& frustum, RenderQueue* queue);

    // "<directory>/<type name>/<file>": every character type has its own folder of art.
    std::wstring GetTypePath(const std::wstring& directory, const std::wstring& file) const;

    Anim2DModel* GetTorso() const { return m_torso; }
    Anim2DModel* GetLegs() const { return m_legs; }
    int32_t GetCharacterType() const { return m_characterType; }
    bool IsRandomType() const { return m_randomType; }
    const Vector3& GetModelOffset() const { return m_modelOffset; }
    void SetDepth(float depth) { m_modelOffset.z = depth; }
    float GetDefaultAimOffset() const { return m_defaultAimOffset; }
    const Vector4& GetSkinColour() const { return m_skinColour; }
    const Vector4& GetHairColour() const { return m_hairColour; }
    bool IsTorsoFacingLeft() const { return m_torsoFacingLeft; }
    bool IsLegsFacingLeft() const { return m_legsFacingLeft; }
    const std::wstring& GetTorsoAnimation() const { return m_torsoAnimation; }
    const std::wstring& GetLegsAnimation() const { return m_legsAnimation; }
    const std::wstring& GetAimSegment() const { return m_aimSegment; }
    void SetAimSegmentMirrored(bool mirrored) { m_aimSegmentMirrored = mirrored; }
    float GetAimOffset() const { return m_aimOffset; }
    const Matrix44& GetWorldMatrix() const { return m_worldMatrix; }
    void SetWorldMatrix(const Matrix44& world) { m_worldMatrix = world; }
    const Vector3& GetAimPoint() const { return m_aimPoint; }
    void SetAimPoint(const Vector3& point) { m_aimPoint = point; }
    bool IsWholeBody() const { return m_wholeBody; }
    bool IsTorsoAiming() const { return m_torsoAims; }
    float GetAimAngleMin() const { return m_aimAngleMin; }
    float GetAimAngleMax() const { return m_aimAngleMax; }
    bool AreAimLimitsEnabled() const { return m_aimLimitsEnabled; }
    float GetLegsHoldTime() const { return m_legsHoldTime; }
    // The clothing worn by default at a location 0..17; null when none or out of range.
    ClothingItem* GetDefaultItem(int32_t location) const;
    // The torso's progress through its aiming animation after the last update.
    float GetAimProgress() const { return m_aimProgress; }
    const Map<std::wstring, CharacterModelAimHelper*>& GetAimFrameSets() const { return m_aimFrameSets; }
    const Map<std::wstring, SpriteCollection*>& GetSegmentOverrides() const { return m_segmentSprites; }

private:
    CharacterModel& operator=(const CharacterModel&) = delete;

    static int32_t DrawRandomType();
    void LoadDefaultItems(ScriptTableAccessor& table, ItemFactory* items);
    static std::wstring FolderOf(const std::wstring& modelFile);
    static void LoadOwnArt(Anim2DModel* part, const std::wstring& folder);
    static void LoadOwnSegmentArt(Anim2DModel* part, const std::wstring& segment, const std::wstring& folder);
    void ClearAimFrameSets();
    void UpdateAimPose();
    void UpdatePart(Anim2DModel* model, bool mirrored, const Matrix44& placement, float dt);

    Anim2DModel* m_torso = nullptr;
    Anim2DModel* m_legs = nullptr;
    int32_t m_characterType = CharacterType_Invalid;
    bool m_randomType = false;
    // The folders of the parts' own art: beside their model files.
    std::wstring m_legsFolder;
    std::wstring m_torsoFolder;
    Vector3 m_modelOffset;
    float m_defaultAimOffset = 0.0f;
    Vector4 m_skinColour;
    Vector4 m_hairColour;
    ClothingItem* m_defaultItems[EquipLocation_NumLocations] = {};
    bool m_torsoFacingLeft = false;
    bool m_legsFacingLeft = false;
    std::wstring m_torsoAnimation;
    std::wstring m_legsAnimation;
    std::wstring m_aimSegment;
    bool m_aimSegmentMirrored = false;
    float m_aimOffset = 0.0f;
    Matrix44 m_worldMatrix;
    Vector3 m_aimPoint;
    bool m_wholeBody = false;
    bool m_torsoAims = false;
    float m_aimAngleMin;
    float m_aimAngleMax;
    bool m_aimLimitsEnabled = true;
    float m_legsHoldTime = 0.0f;
    float m_aimProgress = 0.0f;
    // One per torso animation name, made on first use.
    Map<std::wstring, CharacterModelAimHelper*> m_aimFrameSets;
    // The entry of the current torso animation, once looked up; not owned.
    CharacterModelAimHelper* m_currentAimFrames = nullptr;
    // The torso is stopped on its aiming animation; only its progress changes.
    bool m_aimPoseHeld = false;
    // Sprites drawn at a segment, by segment name; they belong to the items that set them.
    Map<std::wstring, SpriteCollection*> m_segmentSprites;
    // Draw-order scratch, kept to spare allocations every frame.
    Vector<Anim2DModelSegment*> m_torsoOrder;
    Vector<Anim2DModelSegment*> m_legsOrder;
};
