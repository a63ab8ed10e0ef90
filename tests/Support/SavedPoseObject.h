/*
 * Holds a pose in two fields and moves it through an archive one property at a time.
 * RegisterProperties lists what is saved; the write and read methods then each branch on the
 * property they are given and pass those they do not handle to SerializeObject.
 */
#pragma once
// A plain saved object for the programs that read and write object records without the
// game's classes (fuzz targets, benchmarks): it saves a position, a rotation and what
// every serialisable object saves. SavedPoseObjectFile is an object file that makes one.

#include "Core/Archive/InputArchive.h"
#include "Core/Archive/OutputArchive.h"
#include "Core/Memory/MemoryManager.h"
#include "Game/GameObject/SerializeObject.h"

class SavedPoseObject : public SerializeObject
{
public:
    explicit SavedPoseObject(ScriptTableAccessor& table) : SerializeObject(table) {}
    // Clone copies through here, so a field added to the class must be added to this list too, or
    // clones get its default value.
    SavedPoseObject(const SavedPoseObject& other) : SerializeObject(other), m_position(other.m_position), m_rotation(other.m_rotation) {}

    GameObject* Clone() const override { return ENGINE_NEW SavedPoseObject(*this); }
    void AddToRenderQueue(const Frustum&, RenderQueue*) override {}
    void Update(float) override {}
    Vector3 GetPosition() const override { return m_position; }
    void SetPosition(const Vector3& position) override { m_position = position; }
    float GetRotation() const override { return m_rotation; }
    void SetRotation(float rotation) override { m_rotation = rotation; }
    // A default-made box that does not follow m_position.
    AABB GetAABB() const override { return AABB(); }

    void RegisterProperties() override
    {
        // A property added here needs a branch in both methods below; without one it falls through
        // to the base class.
        AddProperty(SerialProperty::Position);
        AddProperty(SerialProperty::Rotation);
        SerializeObject::RegisterProperties();
    }
    void SerializeProperty(SaveKind saveKind, OutputArchive& archive, SerialProperty property) override
    {
        if (property == SerialProperty::Position)
            archive.WriteVector3(m_position);
        else if (property == SerialProperty::Rotation)
            archive.WriteFloat(m_rotation);
        else
            SerializeObject::SerializeProperty(saveKind, archive, property);
    }
    void UnserializeProperty(InputArchive& archive, SerialProperty property) override
    {
        // Must mirror the write: a vector for the position, one float for the rotation.
        if (property == SerialProperty::Position)
            archive.ReadVector3(m_position);
        else if (property == SerialProperty::Rotation)
            m_rotation = archive.ReadFloat();
        else
            SerializeObject::UnserializeProperty(archive, property);
    }

private:
    Vector3 m_position;
    float m_rotation = 0.0f;
};

// An array, so sizeof counts the terminating zero as well as the text.
inline const char SavedPoseObjectFile[] = "objectType = \"SavedPoseObject\"\nname = \"Crate\"\n";
