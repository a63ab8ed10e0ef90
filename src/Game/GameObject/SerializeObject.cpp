/*
 * Writes a game object as a header followed by tagged properties and an end tag, and reads the
 * properties back by dispatching on each tag. Subclasses list their tags in RegisterProperties and
 * handle them in SerializeProperty and UnserializeProperty, passing those they don't know to their
 * base until they arrive here. A tag's data has no stored length, so reader and writer must agree
 * exactly, and a tag nobody recognises ends the load. The object also keeps a text id, built from
 * name and number, and tells its world when that changes.
 */
#include "Game/GameObject/SerializeObject.h"

#include "Box2D/PhysicsController.h"
#include "Core/Archive/InputArchive.h"
#include "Core/Archive/OutputArchive.h"
#include "Core/Assert.h"
#include "Core/WideFormat.h"
#include "Game/World/GameWorld.h"

#include <algorithm>

namespace
{
// The serialize id is built in a buffer of this many wide characters, terminator included.
constexpr size_t SerializeIdBufferSize = 256;
} // namespace

SerializeObject::SerializeObject(ScriptTableAccessor& table) : GameObject(table)
{
}

SerializeObject::SerializeObject(const wchar_t* name) : GameObject(name)
{
}

// The tag list and its flag are copied together: a copy with the list but not the flag would
// register every tag again and save each twice.
SerializeObject::SerializeObject(const SerializeObject& other)
    : GameObject(other), PhysicsOwner(other), m_properties(other.m_properties), m_propertiesRegistered(other.m_propertiesRegistered),
      m_serializeId(other.m_serializeId)
{
}

SerializeObject::~SerializeObject()
{
}

SerializeObject* SerializeObject::OwnerOf(const PhysicsController* controller)
{
    // Every owner of a controller is a game object that saves itself.
    return controller ? static_cast<SerializeObject*>(controller->GetOwner()) : nullptr;
}

// The base call must come first, because the serialize id is built from the id it sets.
void SerializeObject::Initialize(GameObjectId id, GameWorld* world, const Vector3* position, float rotation)
{
    GameObject::Initialize(id, world, position, rotation);
    BuildSerializeId();
}

bool SerializeObject::ShouldSerialize(bool fullSave)
{
    (void)fullSave;
    return true;
}

// The end of the chain of overrides. Basic carries no data, so there is nothing to read; any other
// tag arriving here was handled by no class, and the flag makes Unserialize give up.
void SerializeObject::UnserializeProperty(InputArchive& archive, SerialProperty property)
{
    (void)archive;
    if (property == SerialProperty::Basic)
        return;
    m_unknownPropertyRead = true;
    ASSERT(false, L"Trying to unserialize unknown property %s", GetSerialPropertyName(property));
}

void SerializeObject::SerializeProperty(SaveKind saveKind, OutputArchive& archive, SerialProperty property)
{
    (void)saveKind;
    (void)archive;
    if (property == SerialProperty::Basic)
        return;
    ASSERT(false, L"Trying to serialize unknown property %s", GetSerialPropertyName(property));
}

void SerializeObject::RegisterProperties()
{
    AddProperty(SerialProperty::Basic);
}

// An object named "Tree" with id 12 gets "Tree12". Text beyond 255 characters is cut, which drops
// the number at the end first, so long names could then share an id.
void SerializeObject::BuildSerializeId()
{
    std::wstring text = FormatWide(L"%s%d", GetNameString(), GetId());
    ASSERT(text.size() < SerializeIdBufferSize - 1, L"Serialize ID may have been clipped");
    if (text.size() > SerializeIdBufferSize - 1)
        text.resize(SerializeIdBufferSize - 1);
    SetSerializeId(text);
}

void SerializeObject::SetSerializeId(const std::wstring& serializeId)
{
    if (serializeId == m_serializeId)
        return;
    // The old id is kept because the world is told of the change only after the member holds the
    // new one.
    const std::wstring previous = m_serializeId;
    m_serializeId = serializeId;
    if (GameWorld* world = GetWorld())
        world->OnSerializeIdChanged(this, previous);
}

// Registration waits until the first save or load because RegisterProperties is virtual, and a
// call from this base constructor would not reach the subclass.
void SerializeObject::EnsurePropertiesRegistered()
{
    if (m_propertiesRegistered)
        return;
    RegisterProperties();
    m_propertiesRegistered = true;
}

void SerializeObject::Serialize(OutputArchive& archive, SaveKind saveKind)
{
    ASSERT(!m_serializeId.empty(), L"Serialize Id needs to be defined for serialization");
    ASSERT(!GetObjectFile().empty(), L"Object file needs to be defined for serialization");
    // Returns before anything is written, so an object without an id or object file leaves no
    // partial record in the archive.
    if (m_serializeId.empty() || GetObjectFile().empty())
        return;

    EnsurePropertiesRegistered();

    // The header's order is part of the save format: tag, id, serialize id, object file, name,
    // item flag. Changing it makes existing saves unreadable.
    archive.WriteInt32(static_cast<int32_t>(SerialProperty::GameObject));
    archive.WriteInt32(GetId());
    archive.WriteWString(m_serializeId);
    archive.WriteWString(GetObjectFile());
    archive.WriteWString(GetNameString());
    archive.WriteInt8(HasItemSetup() ? 1 : 0);
    for (SerialProperty property : m_properties)
    {
        archive.WriteInt32(static_cast<int32_t>(property));
        SerializeProperty(saveKind, archive, property);
    }
    archive.WriteInt32(static_cast<int32_t>(SerialProperty::GameObjectEnd));
}

// Expects the archive to stand at the first property tag, so the caller must already have read the
// header that Serialize writes. On false the object may be partly loaded, since values are applied
// as they are read.
bool SerializeObject::Unserialize(InputArchive& archive)
{
    EnsurePropertiesRegistered();
    m_unknownPropertyRead = false;
    m_recordRefused = false;
    m_recordRefusal.clear();

    // How often each tag was read: the writer writes each registered tag once (a tag a
    // class registers twice, twice), so a tag read more often is a record no writer made.
    uint8_t timesRead[SerialPropertyCount] = {};
    uint8_t timesWritten[SerialPropertyCount] = {};
    for (SerialProperty property : m_properties)
    {
        const int32_t index = static_cast<int32_t>(property);
        // The cap keeps the 8-bit counter from wrapping round to 0.
        if (index >= 0 && index < SerialPropertyCount && timesWritten[index] < 255)
            ++timesWritten[index];
    }
    int32_t tag = archive.ReadInt32();
    // A broken archive stops the loop as well as its end does: every turn reads a tag, so
    // a stream that no longer moves must not be read again.
    while (archive.GetStatus() == ArchiveOk && archive.Tell() < archive.Size() &&
           tag != static_cast<int32_t>(SerialProperty::GameObjectEnd))
    {
        // Numbers outside the enumeration cannot index the counters; they go uncounted to
        // UnserializeProperty.
        if (tag >= 0 && tag < SerialPropertyCount)
        {
            // With Position registered once, the first is read at count 0 and a second, at count
            // 1, is refused. The minimum of 1 lets a tag this class did not register through once,
            // leaving the decision to UnserializeProperty.
            if (timesRead[tag] >= std::max<uint8_t>(1, timesWritten[tag]))
            {
                LogError(L"Object record '%s' holds its property %s more than once.", m_serializeId,
                         GetSerialPropertyName(static_cast<SerialProperty>(tag)));
                RefuseRecord(L"an object in it holds one of its values twice.");
                return false;
            }
            ++timesRead[tag];
        }
        UnserializeProperty(archive, static_cast<SerialProperty>(tag));
        // The length of the unknown data can't be known, so the next tag can't be found and
        // reading must stop.
        if (m_unknownPropertyRead)
        {
            LogError(L"Object record '%s' holds the unknown property tag %d.", m_serializeId, tag);
            return false;
        }
        // Cleared before the loop, so if set here it was set while this property was being read.
        if (m_recordRefused)
        {
            LogError(L"Object record '%s' is refused at its property %s.", m_serializeId,
                     GetSerialPropertyName(static_cast<SerialProperty>(tag)));
            return false;
        }
        tag = archive.ReadInt32();
    }
    // The loop also ends when the data runs out, so the end tag is checked again. A record whose
    // end tag is the archive's last value still succeeds.
    return archive.GetStatus() == ArchiveOk && tag == static_cast<int32_t>(SerialProperty::GameObjectEnd);
}
