/*
 * Builds a character out of two segmented models and keeps them in step. The constructors load the
 * legs, hang the torso on them, lay each part's own art and then dress the result in default
 * clothing. Play calls choose animations and facings per part. Update then places the legs first,
 * works out the torso's aiming pose against them, places the torso, and moves the attached sprites
 * last. Drawing merges both parts' segments by depth. Aim helpers are cached per torso animation
 * and dropped when the aim segment changes.
 */
#include "Game/GameObject/Character/CharacterModel.h"

#include "Core/Assert.h"
#include "Core/Math/MathUtils.h"
#include "Core/Math/Random.h"
#include "Core/Memory/MemoryManager.h"
#include "Core/String/StringUtilities.h"
#include "Core/WideFormat.h"
#include "Game/GameObject/Character/CharacterModelAimHelper.h"
#include "Game/GameObject/GameObject.h"
#include "Game/Items/ClothingItem.h"
#include "Game/Items/EquipInfo.h"
#include "Game/Items/ItemFactory.h"
#include "Lua/ScriptTableAccessor.h"
#include "Render/Animation/Anim2DModel.h"
#include "Render/Animation/Anim2DModelSegment.h"
#include "Render/Animation/Anim2DSegmentSprite.h"
#include "Render/SpriteCollection.h"

#include <cmath>
#include <cstring>

namespace
{
// Indexed by type + 1, since the enum starts at -1: "Invalid" is entry 0 and "FemaleAvatar", entry
// 2, is type 1. The order must match CharacterTypes.
const char* const CharacterTypeNames[] = {"Invalid", "MaleAvatar", "FemaleAvatar", "RandomAvatar"};

// Also shifted by one against its enum: "Shirt" is entry 3 and location 2. The last entry,
// "NumLocations", gives 18, which is a count and not a slot, so callers that index by location
// must reject it.
const char* const EquipLocationNames[] = {
    "Invalid", "Head",    "Helmet",  "Shirt",   "Pants",   "Hands",   "Feet",    "PrimaryItem",
    "SecondaryItem", "Pocket1", "Pocket2", "Pocket3", "Pocket4", "Pocket5", "Pocket6", "Pocket7",
    "Pocket8", "Pocket9", "Pocket10", "NumLocations",
};

const Vector4 White(1.0f, 1.0f, 1.0f, 1.0f);

// The segments' skew follows the character in play; only a page showing the model still
// turns it off, after the model's update.
const bool SkewEnabled = true;

// A mirror about the model's vertical axis: the image of the x axis is negated.
void MirrorX(Matrix44& matrix)
{
    // The other entries stay as they are, so the origin does not move, and a second mirroring
    // restores the matrix.
    matrix.m[0] = -matrix.m[0];
    matrix.m[1] = -matrix.m[1];
    matrix.m[2] = -matrix.m[2];
    matrix.m[3] = -matrix.m[3];
}
} // namespace

// Searches the table with a case-sensitive comparison. The name "Invalid" is itself found and
// gives -1 without logging; a null name skips the search and is logged like an unknown one.
int32_t CharacterTypesFromName(const char* name)
{
    if (name)
        for (int32_t i = 0; i < 4; ++i)
            if (std::strcmp(name, CharacterTypeNames[i]) == 0)
                return i - 1;
    // The empty string stands in for null so that the formatter is never handed a null pointer.
    LogError(L"CharacterTypes type not found for: %S", name ? name : "");
    return CharacterType_Invalid;
}

const char* CharacterTypesToName(int32_t type)
{
    // The range is checked before the table is read; the valid types -1 to 2 map to entries 0 to
    // 3.
    if (type < CharacterType_Invalid || type > CharacterType_RandomAvatar)
        return "";
    return CharacterTypeNames[type + 1];
}

int32_t EquipLocationFromName(const char* name)
{
    // The bound is taken from the table's size, so added names are searched without touching the
    // loop. They must still follow the enum's order, because the result is the index minus one.
    if (name)
        for (int32_t i = 0; i < static_cast<int32_t>(sizeof(EquipLocationNames) / sizeof(EquipLocationNames[0])); ++i)
            if (std::strcmp(name, EquipLocationNames[i]) == 0)
                return i - 1;
    LogError(L"EquipLocation type not found for: %S", name ? name : "");
    return EquipLocation_Invalid;
}

CharacterModel::CharacterModel(ScriptTableAccessor& table) : CharacterModel(table, ItemFactory::GetMain())
{
}

// The order of the steps matters: the type is settled before any type folder is named, both models
// exist before art is loaded, and clothing goes on last so that the parts' own art does not
// overwrite it. The aim limits start as the full circle, -Pi to Pi.
CharacterModel::CharacterModel(ScriptTableAccessor& table, ItemFactory* items)
    : m_skinColour(White), m_hairColour(White), m_aimAngleMin(-Pi), m_aimAngleMax(Pi)
{
    m_characterType = CharacterTypesFromName(table.GetString("characterType", "Invalid", true).c_str());
    if (m_characterType == CharacterType_RandomAvatar)
    {
        // RandomAvatar is replaced by a real type at once, because GetTypePath uses the type's
        // name as a folder. The flag remembers the draw so that copies draw again.
        m_characterType = DrawRandomType();
        m_randomType = true;
    }
    const std::wstring torsoConfig = table.GetWString("torsoConfig", L"", true);
    const std::wstring legsConfig = table.GetWString("legsConfig", L"", true);
    // The torso takes the legs as its parent, so the legs come first and a torso never exists
    // without them.
    m_legs = ENGINE_NEW Anim2DModel(legsConfig, nullptr);
    if (m_legs)
        m_torso = ENGINE_NEW Anim2DModel(torsoConfig, m_legs);
    // Each part's own art lies beside its model file.
    m_legsFolder = FolderOf(legsConfig);
    m_torsoFolder = FolderOf(torsoConfig);
    LoadOwnArt(m_legs, m_legsFolder);
    LoadOwnArt(m_torso, m_torsoFolder);
    // The legs (and with them where the torso hangs) may be drawn larger than their art.
    const float enlargement = table.GetFloat("enlargement", 1.0f, false);
    if (m_legs)
        m_legs->SetScale(Vector2(enlargement, enlargement));
    m_modelOffset = table.GetVector3("characterModelOffset", Vector3(), true);
    m_defaultAimOffset = table.GetFloat("characterDefaultAimOffset", 0.0f, true);
    // Both colours are read before the clothing is loaded, because AddEquipment hands this model
    // to the item's colour getters.
    m_skinColour = table.GetVector4("skinColour", White, true);
    m_hairColour = table.GetVector4("hairColour", White, true);
    LoadDefaultItems(table, items);
    m_aimOffset = m_defaultAimOffset;
}

// Each entry pairs a location name with an item name: Shirt = "Red Shirt" fills slot 2. The model
// owns the items it stores. A bad entry is skipped and the rest are still loaded; with no factory
// every valid location ends in the error branch and its slot stays empty.
void CharacterModel::LoadDefaultItems(ScriptTableAccessor& table, ItemFactory* items)
{
    ScriptTableAccessor defaults;
    if (!table.GetTable("defaultItems", defaults))
        return;
    ScriptTableIterator entry(defaults);
    while (entry.Next())
    {
        const std::string locationName = entry.GetKeyString(std::string(), true);
        const std::wstring itemName = entry.GetWString(std::wstring(), true);
        // Only the locations that have a slot: an unknown name (-1, already reported) and
        // the count of locations are passed over.
        const int32_t location = EquipLocationFromName(locationName.c_str());
        if (location < 0 || location >= EquipLocation_NumLocations)
            continue;
        ClothingItem*& slot = m_defaultItems[location];
        ASSERT(slot == nullptr, L"Already loaded a default item of type '%s'", NarrowToWide(locationName));
        // The slot is emptied before the new item is made, so a failure below leaves null behind
        // and not a pointer to a deleted item.
        delete slot;
        slot = nullptr;
        InventoryItem* item = items ? items->CreateItem(itemName.c_str(), 1) : nullptr;
        // The factory returns a general inventory item. A failed creation and an item of another
        // kind both give null here, and deleting a null item below does nothing.
        ClothingItem* clothing = dynamic_cast<ClothingItem*>(item);
        if (!clothing)
        {
            LogError(L"Default item is not a clothing item.");
            delete item;
            continue;
        }
        slot = clothing;
        AddEquipment(clothing->GetEquipInfo());
    }
}

// The model keeps ownership; the pointer must not be deleted or used after the model is gone.
ClothingItem* CharacterModel::GetDefaultItem(int32_t location) const
{
    if (location < 0 || location >= EquipLocation_NumLocations)
        return nullptr;
    return m_defaultItems[location];
}

// Models, aim helpers and clothing are duplicated, so that each model can delete its own. Segment
// override sprites are not carried over, since they belong to whoever set them. The current aim
// helper also starts as null and is looked up again in the copied set on the next aimed update.
CharacterModel::CharacterModel(const CharacterModel& other)
    : m_characterType(other.m_characterType), m_randomType(other.m_randomType), m_legsFolder(other.m_legsFolder),
      m_torsoFolder(other.m_torsoFolder), m_modelOffset(other.m_modelOffset),
      m_defaultAimOffset(other.m_defaultAimOffset), m_skinColour(other.m_skinColour),
      m_hairColour(other.m_hairColour), m_torsoFacingLeft(other.m_torsoFacingLeft),
      m_legsFacingLeft(other.m_legsFacingLeft), m_torsoAnimation(other.m_torsoAnimation),
      m_legsAnimation(other.m_legsAnimation), m_aimSegment(other.m_aimSegment),
      m_aimSegmentMirrored(other.m_aimSegmentMirrored), m_aimOffset(other.m_aimOffset),
      m_worldMatrix(other.m_worldMatrix), m_aimPoint(other.m_aimPoint), m_wholeBody(other.m_wholeBody),
      m_torsoAims(other.m_torsoAims), m_aimAngleMin(other.m_aimAngleMin), m_aimAngleMax(other.m_aimAngleMax),
      m_aimLimitsEnabled(other.m_aimLimitsEnabled), m_legsHoldTime(other.m_legsHoldTime)
{
    // Must come before the clothing is put on below, because the type selects the art folders.
    if (m_randomType)
        m_characterType = DrawRandomType();
    if (other.m_legs)
    {
        // The copied torso must hang on this model's legs, not on the source's, so the legs are
        // copied first and passed in as its parent.
        m_legs = ENGINE_NEW Anim2DModel(*other.m_legs, nullptr);
        if (m_legs && other.m_torso)
            m_torso = ENGINE_NEW Anim2DModel(*other.m_torso, m_legs);
    }
    for (const auto& entry : other.m_aimFrameSets)
    {
        if (!entry.second)
            continue;
        CharacterModelAimHelper* copy = ENGINE_NEW CharacterModelAimHelper(*entry.second);
        if (copy)
            m_aimFrameSets[entry.first] = copy;
    }
    // The clothing again, on this model's (possibly newly drawn) type.
    for (int32_t i = 0; i < EquipLocation_NumLocations; ++i)
    {
        if (!other.m_defaultItems[i])
            continue;
        InventoryItem* copy = other.m_defaultItems[i]->Clone();
        ClothingItem* clothing = dynamic_cast<ClothingItem*>(copy);
        if (!CHECK(clothing != nullptr, L"Error cloning clothing item."))
        {
            // A clone that is not clothing has no slot to own it, so it is released here.
            delete copy;
            continue;
        }
        m_defaultItems[i] = clothing;
        AddEquipment(clothing->GetEquipInfo());
    }
}

// The torso goes before the legs it was built on. Override sprites are left alone, as the model
// does not own them.
CharacterModel::~CharacterModel()
{
    for (ClothingItem*& item : m_defaultItems)
    {
        delete item;
        item = nullptr;
    }
    ClearAimFrameSets();
    delete m_torso;
    delete m_legs;
}

// Cuts at the last slash of either kind: "../Data/Avatar/Torso.lua" gives "../Data/Avatar". A bare
// file name gives ".", the current folder.
std::wstring CharacterModel::FolderOf(const std::wstring& modelFile)
{
    const size_t slash = modelFile.find_last_of(L"/\\");
    return slash == std::wstring::npos ? std::wstring(L".") : modelFile.substr(0, slash);
}

void CharacterModel::LoadOwnArt(Anim2DModel* part, const std::wstring& folder)
{
    if (!part)
        return;
    for (const auto& segment : part->GetSegments())
        LoadOwnSegmentArt(part, segment.first, folder);
}

// One folder supplies both the segment's animations and its images. Construction and
// RemoveEquipment share this, so a removed item leaves the same art that the part began with.
void CharacterModel::LoadOwnSegmentArt(Anim2DModel* part, const std::wstring& segment, const std::wstring& folder)
{
    part->SetSegment(segment, folder);
    part->SetSegmentTexture(segment, folder);
}

// Gives only the two concrete types, never RandomAvatar, so the result can be used directly in a
// path.
int32_t CharacterModel::DrawRandomType()
{
    return (RandomNext() % 2) == 1 ? CharacterType_MaleAvatar : CharacterType_FemaleAvatar;
}

// The current helper points at an object owned by the map, so it is reset along with it or it
// would dangle. Dropping the held pose makes the next aimed update stop the torso afresh.
void CharacterModel::ClearAimFrameSets()
{
    for (auto& entry : m_aimFrameSets)
        delete entry.second;
    m_aimFrameSets.clear();
    m_currentAimFrames = nullptr;
    m_aimPoseHeld = false;
}

// May be called every frame: with the same name and no force, the animation runs on and only the
// facing, aiming flag and speed are taken over. Names are compared without regard to case.
void CharacterModel::PlayTorsoAnimation(const std::wstring& name, int32_t startFrame, bool force, float speed,
                                        bool facingLeft, bool aiming)
{
    m_wholeBody = false;
    m_torsoFacingLeft = facingLeft;
    m_torsoAims = aiming;
    if (!m_torso)
        return;
    if (force || !CaseInsensitiveEqual(name, m_torsoAnimation))
    {
        m_torso->PlayAnimation(name);
        // Progress is a fraction of the animation, so frame 5 of 20 starts at 0.25. An animation
        // without frames is left at its start to avoid dividing by zero.
        const int32_t frames = m_torso->GetAnimationFrameCount(name);
        if (frames > 0)
            m_torso->SetAnimationProgress(name, static_cast<float>(startFrame) / static_cast<float>(frames));
        m_torsoAnimation = name;
        // The helper belonged to the previous animation; null makes UpdateAimPose look up the one
        // for the new name.
        m_currentAimFrames = nullptr;
        m_aimPoseHeld = false;
    }
    m_torso->SetSpeed(speed);
}

void CharacterModel::PlayLegsAnimation(const std::wstring& name, int32_t startFrame, bool force, float holdTime,
                                       float speed, bool facingLeft)
{
    m_wholeBody = false;
    m_legsFacingLeft = facingLeft;
    if (!m_legs)
        return;
    if (force || (!CaseInsensitiveEqual(name, m_legsAnimation) && m_legsHoldTime <= 0.0f))
    {
        m_legs->PlayAnimation(name);
        const int32_t frames = m_legs->GetAnimationFrameCount(name);
        if (frames > 0)
            m_legs->SetAnimationProgress(name, static_cast<float>(startFrame) / static_cast<float>(frames));
        m_legsAnimation = name;
        m_legsHoldTime = holdTime;
    }
    m_legs->SetSpeed(speed);
}

// The full-body flag is set last because both calls before it clear it. The legs get no hold time,
// so a later legs animation can replace this one at once.
void CharacterModel::PlayAnimation(const std::wstring& name, int32_t startFrame, bool force, float speed,
                                   bool facingLeft)
{
    PlayTorsoAnimation(name, startFrame, force, speed, facingLeft, false);
    PlayLegsAnimation(name, startFrame, force, 0.0f, speed, facingLeft);
    m_wholeBody = true;
}

void CharacterModel::SetAnimationDirection(bool forward)
{
    // The held pose is given up, so the next aimed update plays, positions and stops the torso's
    // animation again.
    m_aimPoseHeld = false;
    if (m_torso)
        m_torso->SetAnimationForward(m_torsoAnimation, forward);
    if (m_legs)
        m_legs->SetAnimationForward(m_legsAnimation, forward);
}

void CharacterModel::SetAnimationPaused(bool paused)
{
    // Resuming would set the stopped torso segments playing, so an aiming torso has to be stopped
    // again on the next update.
    m_aimPoseHeld = false;
    // Only the segments that play the part's current animation are stopped or resumed.
    const std::pair<Anim2DModel*, const std::wstring*> parts[] = {{m_torso, &m_torsoAnimation},
                                                                   {m_legs, &m_legsAnimation}};
    for (const auto& part : parts)
    {
        if (!part.first)
            continue;
        for (const auto& entry : part.first->GetSegments())
            if (entry.second && CaseInsensitiveEqual(entry.second->GetCurrentAnimation(), *part.second))
                entry.second->SetPlaying(!paused);
    }
}

// A part that does not exist counts as finished, so a caller waiting for the end is not held up by
// it.
bool CharacterModel::IsFullBodyAnimationDone() const
{
    if (!m_wholeBody)
        return true;
    return (!m_torso || m_torso->IsAnimationFinished()) && (!m_legs || m_legs->IsAnimationFinished());
}

// The part that has the segment decides, torso first. If the torso has it but its animation does
// not use it, the legs are not asked.
bool CharacterModel::IsSegmentAnimated(const std::wstring& segment) const
{
    if (m_torso && m_torso->HasSegment(segment))
        return m_torso->IsSegmentInAnimation(segment, m_torsoAnimation);
    if (m_legs && m_legs->HasSegment(segment))
        return m_legs->IsSegmentInAnimation(segment, m_legsAnimation);
    return false;
}

// For a female avatar, "Data/Hats" and "Cap" give "Data/Hats/FemaleAvatar/Cap".
std::wstring CharacterModel::GetTypePath(const std::wstring& directory, const std::wstring& file) const
{
    return directory + L"/" + NarrowToWide(CharacterTypesToName(m_characterType)) + L"/" + file;
}

void CharacterModel::ReplaceSegmentAnimation(const std::wstring& segment, const std::wstring& file)
{
    // The file names a folder of segment art under the type's own folder.
    const size_t slash = file.find_last_of(L"/\\");
    // The type folder goes in before the last component: for a male avatar "Guns/Fire" becomes
    // "Guns/MaleAvatar/Fire", and plain "Fire" becomes "./MaleAvatar/Fire".
    const std::wstring path =
        slash == std::wstring::npos ? GetTypePath(L".", file) : GetTypePath(file.substr(0, slash), file.substr(slash + 1));
    if (m_torso && m_torso->HasSegment(segment))
        m_torso->SetSegment(segment, path);
    if (m_legs && m_legs->HasSegment(segment))
        m_legs->SetSegment(segment, path);
}

// Nothing about the item is remembered here, so RemoveEquipment has to be given the same segments
// to undo it. Where two items cover one segment, the one added last replaces the art it loads.
void CharacterModel::AddEquipment(const EquipInfo* equip)
{
    if (!equip)
        return;
    for (int32_t i = 0; i < equip->GetSegmentCount(); ++i)
    {
        const std::wstring name = equip->GetSegmentName(i);
        const std::wstring textures = GetTypePath(equip->GetTextureBaseDir(), equip->GetSegmentTexture(i));
        const std::wstring animations = GetTypePath(equip->GetAnimationBaseDir(), equip->GetSegmentAnimation(i));
        for (Anim2DModel* part : {m_torso, m_legs})
        {
            if (!part || !part->HasSegment(name))
                continue;
            // Animations and images are replaced independently, so an item can bring new images
            // alone and leave the segment's movement as it was.
            if (equip->SegmentLoadsAnimations(i))
                part->SetSegment(name, animations);
            if (equip->SegmentLoadsTextures(i))
            {
                part->SetSegmentTexture(name, textures);
                part->SetSegmentColors(name, equip->GetPrimaryColour(this), equip->GetSecondaryColour(this));
            }
        }
    }
    // A step of zero time places the new segments straight away without advancing the legs' hold
    // time.
    Update(0.0f);
}

// Restores the body's own art and not that of another item worn on the same segment; such an item
// would have to be added again.
void CharacterModel::RemoveEquipment(const EquipInfo* equip)
{
    if (!equip)
        return;
    for (int32_t i = 0; i < equip->GetSegmentCount(); ++i)
    {
        const std::wstring name = equip->GetSegmentName(i);
        // Each part is paired with its own folder, because the torso and legs files may lie in
        // different places.
        const std::pair<Anim2DModel*, const std::wstring*> parts[] = {{m_torso, &m_torsoFolder},
                                                                       {m_legs, &m_legsFolder}};
        for (const auto& part : parts)
        {
            if (!part.first || !part.first->HasSegment(name))
                continue;
            part.first->ResetSegment(name);
            LoadOwnSegmentArt(part.first, name, *part.second);
        }
    }
}

// One collection per segment: a new one replaces the old without deleting it. The sprites must
// outlive their entry, since Update and AddToRenderQueue use the pointer, so remove the override
// before destroying them.
void CharacterModel::SetSegmentOverride(const std::wstring& segment, SpriteCollection* sprites)
{
    if (!sprites)
    {
        RemoveSegmentOverride(segment);
        return;
    }
    m_segmentSprites[segment] = sprites;
}

void CharacterModel::RemoveSegmentOverride(const std::wstring& segment)
{
    m_segmentSprites.erase(segment);
}

void CharacterModel::SetTint(float r, float g, float b, float a)
{
    m_hairColour = Vector4(r, g, b, a);
    for (Anim2DModel* part : {m_torso, m_legs})
    {
        if (!part)
            continue;
        // The hair segment may sit in either part, so both are asked. It gets the same colour as
        // primary and secondary.
        if (Anim2DModelSegment* hair = part->GetHairSegment())
            part->SetSegmentColors(hair->GetName(), m_hairColour, m_hairColour);
    }
}

void CharacterModel::SetItemAnimation(const std::wstring& segment, float aimOffset)
{
    // The cached helpers were built for the old segment and would give wrong poses for another. A
    // change of offset alone keeps them, as the offset only moves the aim point.
    if (segment != m_aimSegment)
        ClearAimFrameSets();
    m_aimSegment = segment;
    m_aimOffset = aimOffset;
}

void CharacterModel::ClearItemAnimation()
{
    SetItemAnimation(L"", m_defaultAimOffset);
}

// Pass a minimum no greater than the maximum; the order is not checked. The enabled flag does not
// switch the angle clamping, which UpdateAimPose applies in either case; it decides whether the
// torso turns by itself towards the aim point.
void CharacterModel::SetAimAngleLimits(float minAngle, float maxAngle, bool enabled)
{
    m_aimAngleMin = Clamp(minAngle, -Pi, Pi);
    m_aimAngleMax = Clamp(maxAngle, -Pi, Pi);
    m_aimLimitsEnabled = enabled;
}

Matrix44 CharacterModel::GetSegmentTransform(const std::wstring& segment) const
{
    if (m_torso && m_torso->HasSegment(segment))
        return m_torso->GetSegmentTransform(segment);
    if (m_legs && m_legs->HasSegment(segment))
        return m_legs->GetSegmentTransform(segment);
    // Update asks for every override's segment, so an override on a segment that neither part has
    // logs this each time and leaves its sprites at the identity transform.
    LogError(L"Could not find segment transform for segment '%s'", segment);
    return Matrix44();
}

// Turns the aim point into a progress through the torso's animation. The point is lowered by the
// aim offset, taken into the space where the torso hangs, flipped to suit the facing, limited in
// angle and handed to the helper. Both parts must exist, and the legs must already be updated this
// frame, because their segment's transform is read here.
void CharacterModel::UpdateAimPose()
{
    // The frames of the current animation are looked up by name only when it changes.
    if (!m_currentAimFrames)
    {
        // The lookup inserts a null entry for a new name, and the reference lets the new helper be
        // stored straight into it. If the allocation fails the entry stays null, the pose is left
        // alone and the next update tries again.
        CharacterModelAimHelper*& helper = m_aimFrameSets[m_torsoAnimation];
        if (!helper)
            helper = ENGINE_NEW CharacterModelAimHelper(m_torso, m_torsoAnimation, m_aimSegment, m_aimSegmentMirrored);
        m_currentAimFrames = helper;
    }
    CharacterModelAimHelper* helper = m_currentAimFrames;
    if (!helper)
        return;

    // The torso hangs on the legs' segment named by its origin segment: the target is
    // taken in that segment's space (which carries the legs' facing), relative to it.
    Matrix44 attachment = m_worldMatrix;
    if (m_legsFacingLeft)
        MirrorX(attachment);
    // The mirrored world matrix above remains in use only when the torso names no parent segment.
    if (const Anim2DModelSegment* origin = m_torso->GetParentOriginSegment())
        attachment = m_legs->GetSegmentTransform(origin);
    // A placement in the plane (the usual case) is undone from its 2x2 part; only one
    // that mixes in z takes the full inverse.
    const Vector3 aim(m_aimPoint.x, m_aimPoint.y - m_aimOffset, 0.0f);
    Vector3 target;
    if (!Matrix44::InverseTransformPointXY(attachment, aim, target))
    {
        Matrix44 toAttachment = attachment;
        Matrix44::Invert(toAttachment);
        target = Matrix44::TransformPoint(toAttachment, aim);
        target.z = 0.0f;
    }

    // The target's x is relative to the legs, whose mirroring reverses it. With the legs facing
    // left, x = 3 lies to the left and the torso faces left too; with them facing right, x = -3
    // turns the torso left. At exactly 0 the torso keeps the legs' facing, which avoids an
    // arbitrary turn.
    if (m_aimLimitsEnabled)
        m_torsoFacingLeft = m_legsFacingLeft ? target.x >= 0.0f : target.x < 0.0f;
    const bool poseFacingLeft = m_aimSegmentMirrored ? !m_torsoFacingLeft : m_torsoFacingLeft;
    // A torso turned against the legs is mirrored when placed, so the target is mirrored to match.
    // With the legs facing right, the torso left and an unmirrored aim segment, x = -3 becomes 3,
    // in front of the torso. A mirrored aim segment reverses the choice.
    if (poseFacingLeft != m_legsFacingLeft)
        target.x = -target.x;

    // The length is kept so that limiting the angle swings the target round without bringing it
    // nearer. At length 5, an angle cut to 0.5 gives about (4.39, 2.40).
    const float length = target.Length();
    const float angle = Clamp(SafeAtan2(target.x, target.y), m_aimAngleMin, m_aimAngleMax);
    target = Vector3(std::cos(angle) * length, std::sin(angle) * length, 0.0f);

    const float progress = helper->GetProgress(target);
    // The torso is stopped on its animation once; after that only a changed progress is
    // written (the segments sample a stopped animation at its time every update).
    if (!m_aimPoseHeld)
    {
        m_torso->PlayAnimation(m_torsoAnimation);
        m_torso->SetAnimationProgress(m_torsoAnimation, progress);
        m_torso->StopAnimation(m_torsoAnimation);
        // Stays set until the animation, aim segment, direction or pause state is changed; each of
        // those clears it so that the stop is repeated.
        m_aimPoseHeld = true;
    }
    else if (progress != m_aimProgress)
    {
        m_torso->SetAnimationProgress(m_torsoAnimation, progress);
    }
    m_aimProgress = progress;
}

// The model must not be null. The character centre comes from the world matrix for both parts,
// even though the torso's own placement is the identity.
void CharacterModel::UpdatePart(Anim2DModel* model, bool mirrored, const Matrix44& placement, float dt)
{
    Matrix44 transform = placement;
    if (mirrored)
        MirrorX(transform);
    model->SetTransform(transform);
    // Update places the segments from the new transform itself, and gives them the
    // character centre and skew on the way.
    model->UpdateCharacter(dt, Matrix44::GetTranslation(m_worldMatrix), SkewEnabled);
}

// The legs go first, since the torso's aim and position depend on their segments.
void CharacterModel::Update(float dt)
{
    if (m_legs)
        UpdatePart(m_legs, m_legsFacingLeft, m_worldMatrix, dt);
    if (m_torso)
    {
        // Aiming may change the torso's facing, so it runs before the facings are compared below.
        // Only a difference mirrors the torso: when both face left, the legs' mirrored transform
        // already carries it.
        if (m_torsoAims && m_legs)
            UpdateAimPose();
        // The torso is placed by the legs; its own transform only turns it round when it
        // faces the other way.
        UpdatePart(m_torso, m_torsoFacingLeft != m_legsFacingLeft, Matrix44(), dt);
    }
    // Done after both parts are placed, so the sprites take this frame's segment transforms and do
    // not trail by one.
    for (auto& entry : m_segmentSprites)
    {
        entry.second->transform = GetSegmentTransform(entry.first);
        entry.second->Update(dt);
    }
    if (m_legsHoldTime > 0.0f)
        m_legsHoldTime -= dt;
}

// Merges two lists, relying on each being in ascending depth order already. At equal depth the
// legs go first: torso depths 1 and 4 with legs depths 1 and 3 are queued as legs 1, torso 1, legs
// 3, torso 4.
void CharacterModel::AddToRenderQueue(const Frustum& frustum, RenderQueue* queue)
{
    // The two parts' segments interleave by depth.
    m_torsoOrder.clear();
    m_legsOrder.clear();
    if (m_torso)
        m_torso->GetDrawOrder(m_torsoOrder);
    if (m_legs)
        m_legs->GetDrawOrder(m_legsOrder);
    size_t t = 0, l = 0;
    while (t < m_torsoOrder.size() || l < m_legsOrder.size())
    {
        Anim2DModelSegment* segment;
        if (l >= m_legsOrder.size() ||
            (t < m_torsoOrder.size() &&
             m_torsoOrder[t]->GetCurrentDepthValue() < m_legsOrder[l]->GetCurrentDepthValue()))
            segment = m_torsoOrder[t++];
        else
            segment = m_legsOrder[l++];
        if (!m_segmentSprites.empty())
        {
            // The override is queued whether or not the segment has a sprite of its own, so an
            // empty segment can still carry a held item.
            auto sprites = m_segmentSprites.find(segment->GetName());
            if (sprites != m_segmentSprites.end())
                sprites->second->AddToRenderQueue(frustum, queue);
        }
        if (segment->GetSprite())
            Anim2DSegmentSprite::AddToRenderQueue(segment->GetSprite(), frustum, queue);
    }
}
