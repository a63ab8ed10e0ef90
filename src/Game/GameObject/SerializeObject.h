#pragma once
// The base of every game object that goes into a save or the area cache. Each class
// saves a list of property tags: RegisterProperties appends the class's tags (and, as a
// rule, its base's), SerializeProperty writes the data of one tag and
// UnserializeProperty reads exactly those bytes back; both hand the tags they do not own
// to their base. The base knows only SerialProperty::Basic, which has no data.
//
// One object record:
//   int32 0, int32 id, wide serialize id, wide object file, wide name, uint8 hasItemSetup,
//   then for each registered tag in order: int32 tag, the tag's data; then int32 1.

#include "Box2D/PhysicsOwner.h"
#include "Core/STL/STLTypes.h"
#include "Game/GameObject/GameObject.h"
#include "Game/GameObject/SerialProperty.h"

#include <string>

class InputArchive;
class OutputArchive;
class PhysicsController;

class SerializeObject : public GameObject, public PhysicsOwner
{
public:
    explicit SerializeObject(ScriptTableAccessor& table);
    explicit SerializeObject(const wchar_t* name);
    // Copies the property list, its registered flag and the serialize id.
    SerializeObject(const SerializeObject& other);
    ~SerializeObject() override;

    // Stores id and world, then builds the serialize id.
    void Initialize(GameObjectId id, GameWorld* world, const Vector3* position, float rotation) override;

    // Called once on every object of a loaded archive after the whole archive was read.
    virtual void PostLoad() {}
    // Called on every object of an archive read whole, before anything of it is taken over
    // (also when the archive is only checked): the objects it holds by id. False refuses
    // the archive: the object names one of them as what no writer makes it name (logged,
    // with the player's words in refusal).
    virtual bool AcceptsLoadedLinks(const Map<GameObjectId, SerializeObject*>& loaded, std::wstring& refusal)
    {
        (void)loaded;
        (void)refusal;
        return true;
    }
    // False leaves the object out of the archive; fullSave: the kind is a full save.
    virtual bool ShouldSerialize(bool fullSave);
    virtual void UnserializeProperty(InputArchive& archive, SerialProperty property);
    virtual void SerializeProperty(SaveKind saveKind, OutputArchive& archive, SerialProperty property);
    // Appends the class's tags to the property list.
    virtual void RegisterProperties();

    // The name followed by the decimal id ("Box" and 17 give "Box17").
    void BuildSerializeId();
    // Writes the object's record; nothing at all when the serialize id or the object
    // file is empty.
    void Serialize(OutputArchive& archive, SaveKind saveKind);
    // Reads tagged properties up to the end tag; the record's header has been read by the
    // caller. True when the record was whole: it ended in its end tag and held no tag
    // the object does not know (after an unknown tag nothing more can be read, for its
    // length is unknown; it is logged and reading stops there), and no tag more often
    // than the writer writes it (once, or as often as the class registers it).
    bool Unserialize(InputArchive& archive);

    // The object a physics controller belongs to; null for no controller or no owner.
    static SerializeObject* OwnerOf(const PhysicsController* controller);

    // What the last Unserialize refused, in the player's words ("its world area names an
    // area descriptor outside ..."); empty when the record was whole or its reader gave
    // no words for it.
    const std::wstring& GetRecordRefusal() const { return m_recordRefusal; }

    const std::wstring& GetSerializeId() const { return m_serializeId; }
    // Tells the object's world, which looks objects up by serialize id.
    void SetSerializeId(const std::wstring& serializeId);
    const Vector<SerialProperty>& GetProperties() const { return m_properties; }
    bool ArePropertiesRegistered() const { return m_propertiesRegistered; }

protected:
    // For RegisterProperties.
    void AddProperty(SerialProperty property) { m_properties.push_back(property); }
    // For UnserializeProperty: the property just read cannot be taken (a name of a file
    // the save may not name, a value no writer makes). Unserialize stops there and the
    // record is refused whole; the reason has been logged by the caller. The words, when
    // given, are what the player is told of the refusal.
    void RefuseRecord(const std::wstring& words = std::wstring())
    {
        m_recordRefused = true;
        m_recordRefusal = words;
    }
    bool IsRecordRefused() const { return m_recordRefused; }

private:
    SerializeObject& operator=(const SerializeObject&) = delete;

    void EnsurePropertiesRegistered();

    Vector<SerialProperty> m_properties;
    bool m_propertiesRegistered = false;
    std::wstring m_serializeId;
    // Set by the base's UnserializeProperty when a tag reached it that no class knew.
    bool m_unknownPropertyRead = false;
    bool m_recordRefused = false;
    std::wstring m_recordRefusal;
};
