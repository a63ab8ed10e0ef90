// Object records: the serialize id, the exact bytes of one record, reading it back into a
// live object, and records that do not match their reader.

#include "GameObjectTestSupport.h"

#include "Core/Archive/MemoryInputArchive.h"
#include "Core/Archive/MemoryOutputArchive.h"
#include "Game/GameObject/Creatures/Creature.h"
#include "Game/GameObject/UnSerializeGameObject.h"

#include <string>
#include <vector>

namespace
{
// Saves its position under Position, then the base's Basic; counts item setups.
class SavedCrate : public TestObject
{
public:
    explicit SavedCrate(ScriptTableAccessor& table) : TestObject(table) {}
    explicit SavedCrate(const wchar_t* name) : TestObject(name) {}
    SavedCrate(const SavedCrate& other) : TestObject(other) {}

    GameObject* Clone() const override { return ENGINE_NEW SavedCrate(*this); }
    void RestoreItemSetup() override { ++itemSetups; }

    void RegisterProperties() override
    {
        AddProperty(SerialProperty::Position);
        SerializeObject::RegisterProperties();
    }
    void SerializeProperty(SaveKind saveKind, OutputArchive& archive, SerialProperty property) override
    {
        if (property == SerialProperty::Position)
            archive.WriteVector3(GetPosition());
        else
            SerializeObject::SerializeProperty(saveKind, archive, property);
    }
    void UnserializeProperty(InputArchive& archive, SerialProperty property) override
    {
        if (property == SerialProperty::Position)
        {
            Vector3 position;
            archive.ReadVector3(position);
            SetPosition(position);
        }
        else
        {
            SerializeObject::UnserializeProperty(archive, property);
        }
    }

    int itemSetups = 0;
};

// Little-endian helpers for byte tables.
void PutInt32(std::vector<unsigned char>& bytes, int32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes.push_back(static_cast<unsigned char>((static_cast<uint32_t>(value) >> (8 * i)) & 0xFF));
}
void PutWide(std::vector<unsigned char>& bytes, const char* ascii)
{
    PutInt32(bytes, static_cast<int32_t>(std::string(ascii).size()));
    for (const char* c = ascii; *c; ++c)
    {
        bytes.push_back(static_cast<unsigned char>(*c));
        bytes.push_back(0);
    }
}

std::vector<unsigned char> BytesOf(MemoryOutputArchive& archive)
{
    return std::vector<unsigned char>(archive.GetBuffer(), archive.GetBuffer() + archive.Size());
}

class SerializeObjectTest : public GameWorldTest
{
protected:
    void SetUp() override
    {
        GameWorldTest::SetUp();
        if (HasFatalFailure())
            return;
        MakeWorld();
        RegisterTestClass<SavedCrate>("SavedCrate");
        // The file the record names; its own name is replaced by the archived one.
        WriteData("../Data/Objects/C.lua", "objectType = \"SavedCrate\"\nname = \"FromFile\"\n");
    }

    // Reads the record's opening tag and the rest of it into an object of class T.
    template <typename T>
    T* Load(const std::vector<unsigned char>& bytes)
    {
        MemoryInputArchive archive(bytes.data(), static_cast<int32_t>(bytes.size()));
        EXPECT_EQ(0, archive.ReadInt32());
        return UnSerializeGameObjectT<T>(archive, world);
    }
};

TEST_F(SerializeObjectTest, TheSerializeIdIsTheNameFollowedByTheId)
{
    struct Case
    {
        const wchar_t* name;
        GameObjectId id;
        std::wstring expected;
    };
    const Case cases[] = {
        {L"Box", 17, L"Box17"},
        {L"", 4, L"4"},
        {L"Door", 0, L"Door0"},
    };
    for (const Case& c : cases)
    {
        TestObject object(c.name);
        object.Initialize(c.id, nullptr, nullptr, 0.0f);
        EXPECT_EQ(c.expected, object.GetSerializeId());
    }
    EXPECT_TRUE(ErrorLogMessages().empty());

    TestObject longName(std::wstring(300, L'n').c_str());
    longName.Initialize(5, nullptr, nullptr, 0.0f);
    EXPECT_EQ(1, ErrorLogCount("Serialize ID may have been clipped"));
    EXPECT_EQ(255u, longName.GetSerializeId().size());
}

TEST_F(SerializeObjectTest, OneRecordHasItsExactBytesAndReadsBackTheSame)
{
    const Vector3 place(1.5f, -2.0f, 0.0f);
    GameObject* created = world->CreateObject(L"../Data/Objects/C.lua", &place, 0.0f, 17);
    SavedCrate* crate = dynamic_cast<SavedCrate*>(created);
    ASSERT_NE(nullptr, crate);
    crate->SetName(L"Box");
    crate->BuildSerializeId();
    crate->SetHasItemSetup(true);

    MemoryOutputArchive out(16);
    crate->Serialize(out, SaveKind_FullSave);

    std::vector<unsigned char> expected;
    PutInt32(expected, 0);        // GameObject
    PutInt32(expected, 17);       // id
    PutWide(expected, "Box17");   // serialize id
    PutWide(expected, "../Data/Objects/C.lua");   // object file
    PutWide(expected, "Box");     // name
    expected.push_back(1);        // hasItemSetup
    PutInt32(expected, 2);        // Position
    for (unsigned char b : {0x00, 0x00, 0xC0, 0x3F, 0x00, 0x00, 0x00, 0xC0, 0x00, 0x00, 0x00, 0x00})
        expected.push_back(b);    // 1.5, -2.0, 0.0
    PutInt32(expected, 5);        // Basic
    PutInt32(expected, 1);        // GameObjectEnd
    EXPECT_EQ(expected, BytesOf(out));

    // Back into a live object: archived id, name, serialize id, item setup and position.
    SavedCrate* loaded = Load<SavedCrate>(expected);
    ASSERT_NE(nullptr, loaded);
    EXPECT_EQ(17, loaded->GetId());
    EXPECT_EQ(world, loaded->GetWorld());
    EXPECT_EQ(L"Box", loaded->GetNameString());
    EXPECT_EQ(L"Box17", loaded->GetSerializeId());
    EXPECT_EQ(L"../Data/Objects/C.lua", loaded->GetObjectFile());
    EXPECT_TRUE(loaded->HasItemSetup());
    EXPECT_EQ(1, loaded->itemSetups);
    EXPECT_FLOAT_EQ(1.5f, loaded->GetPosition().x);
    EXPECT_FLOAT_EQ(-2.0f, loaded->GetPosition().y);
    // Not in the world until the caller adds it.
    EXPECT_TRUE(world->GetObjects().empty());

    MemoryOutputArchive again(16);
    loaded->Serialize(again, SaveKind_FullSave);
    EXPECT_EQ(expected, BytesOf(again));
    EXPECT_TRUE(ErrorLogMessages().empty());

    for (GameObject* object : {static_cast<GameObject*>(crate), static_cast<GameObject*>(loaded)})
    {
        object->Uninitialize();
        delete object;
    }
}

TEST_F(SerializeObjectTest, AnObjectWithoutSerializeIdOrFileWritesNothing)
{
    SavedCrate noFile(L"Box");
    noFile.Initialize(3, world, nullptr, 0.0f);
    MemoryOutputArchive out(16);
    noFile.Serialize(out, SaveKind_FullSave);
    EXPECT_EQ(0, out.Size());
    EXPECT_EQ(1, ErrorLogCount("Object file needs to be defined for serialization"));
    EXPECT_EQ(0, ErrorLogCount("Serialize Id needs to be defined for serialization"));

    SavedCrate noId(L"Box");
    noId.SetObjectFile(L"../Data/Objects/C.lua");
    noId.Serialize(out, SaveKind_FullSave);
    EXPECT_EQ(0, out.Size());
    EXPECT_EQ(1, ErrorLogCount("Serialize Id needs to be defined for serialization"));
}

TEST_F(SerializeObjectTest, RecordsThatDoNotMatchTheirReaderAreRefusedWhole)
{
    auto header = [](std::vector<unsigned char>& bytes, int32_t id) {
        PutInt32(bytes, 0);
        PutInt32(bytes, id);
        PutWide(bytes, "Box9");
        PutWide(bytes, "../Data/Objects/C.lua");
        PutWide(bytes, "Box");
        bytes.push_back(0);
    };
    auto position = [](std::vector<unsigned char>& bytes) {
        PutInt32(bytes, 2);
        for (unsigned char b : {0x00, 0x00, 0x80, 0x40, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00})
            bytes.push_back(b); // 4.0, 0, 0
        PutInt32(bytes, 5);
    };

    // A whole record: the position is read.
    std::vector<unsigned char> whole;
    header(whole, 9);
    position(whole);
    PutInt32(whole, 1);
    SavedCrate* first = Load<SavedCrate>(whole);
    ASSERT_NE(nullptr, first);
    EXPECT_FLOAT_EQ(4.0f, first->GetPosition().x);
    EXPECT_EQ(0, first->itemSetups);
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();

    // Ends at the end of the archive, without its end tag: cut, so nothing is made.
    std::vector<unsigned char> unterminated;
    header(unterminated, 9);
    position(unterminated);
    EXPECT_EQ(nullptr, Load<SavedCrate>(unterminated));

    // A tag this class does not save: its length is unknown, so what follows cannot be
    // read; the record is refused at the first one.
    std::vector<unsigned char> extra;
    header(extra, 10);
    PutInt32(extra, 34); // Rotation
    PutInt32(extra, 5);
    PutInt32(extra, 36); // UpDir
    PutInt32(extra, 1);
    ClearErrorLog();
    EXPECT_EQ(nullptr, Load<SavedCrate>(extra));
    EXPECT_EQ(1, ErrorLogCount("Trying to unserialize unknown property Rotation"));
    EXPECT_EQ(0, ErrorLogCount("Trying to unserialize unknown property UpDir"));
    EXPECT_EQ(1, ErrorLogCount("Object record 'Box9' holds the unknown property tag 34.")) << ReadErrorLog();

    // A negative text count is no empty text: the record is damaged and nothing is made
    // (the file is never run).
    std::vector<unsigned char> negativeName;
    PutInt32(negativeName, 0);
    PutInt32(negativeName, 11);
    PutWide(negativeName, "Box11");
    PutWide(negativeName, "../Data/Objects/C.lua");
    PutInt32(negativeName, -3);
    PutInt32(negativeName, 5);
    PutInt32(negativeName, 1);
    ClearErrorLog();
    EXPECT_EQ(nullptr, Load<SavedCrate>(negativeName));
    EXPECT_EQ(1, ErrorLogCount("Object record holds a text of negative length -3.")) << ReadErrorLog();

    // A live object under the archived id is logged; the object is made all the same.
    ASSERT_TRUE(world->AddObject(first));
    ClearErrorLog();
    SavedCrate* twin = Load<SavedCrate>(whole);
    ASSERT_NE(nullptr, twin);
    EXPECT_EQ(1, ErrorLogCount("Duplicate object id during UnSerializeGameObjectT"));
    EXPECT_FALSE(world->AddObject(twin));

    // Cut short inside the header: the object file is incomplete and nothing is made.
    ClearErrorLog();
    std::vector<unsigned char> cut(whole.begin(), whole.begin() + 20);
    EXPECT_EQ(nullptr, Load<SavedCrate>(cut));
    EXPECT_EQ(1, ErrorLogCount("Object File found in archive is empty"));

    twin->Uninitialize();
    delete twin;
}

TEST_F(SerializeObjectTest, AnObjectOfTheWrongClassIsDiscarded)
{
    std::vector<unsigned char> bytes;
    PutInt32(bytes, 0);
    PutInt32(bytes, 4);
    PutWide(bytes, "Box4");
    PutWide(bytes, "../Data/Objects/C.lua");
    PutWide(bytes, "Box");
    bytes.push_back(0);
    PutInt32(bytes, 1);
    EXPECT_EQ(nullptr, Load<Creature>(bytes));
    EXPECT_EQ(1, ErrorLogCount("Unserialized object is not the proper type: '../Data/Objects/C.lua'"));
    EXPECT_EQ(1, journal.Count("uninit 4"));
    EXPECT_EQ(1, journal.Count("delete 4"));
}

TEST_F(SerializeObjectTest, PropertyNamesFollowTheirValues)
{
    EXPECT_EQ(L"GameObject", GetSerialPropertyName(SerialProperty::GameObject));
    EXPECT_EQ(L"Basic", GetSerialPropertyName(SerialProperty::Basic));
    EXPECT_EQ(L"SingleIslandStampRenderObject", GetSerialPropertyName(29));
    EXPECT_EQ(L"AreaCacheManager", GetSerialPropertyName(55));
    EXPECT_EQ(L"PlayerName", GetSerialPropertyName(56));
    EXPECT_TRUE(ErrorLogMessages().empty());
    EXPECT_EQ(L"", GetSerialPropertyName(57));
    EXPECT_EQ(L"", GetSerialPropertyName(-1));
    EXPECT_EQ(1, ErrorLogCount("Invalid property: 57"));
    EXPECT_EQ(1, ErrorLogCount("Invalid property: -1"));

    // The base saves Basic alone and refuses every other tag, reading and writing nothing.
    TestObject plain(L"Plain");
    plain.RegisterProperties();
    ASSERT_EQ(1u, plain.GetProperties().size());
    EXPECT_EQ(SerialProperty::Basic, plain.GetProperties()[0]);
    MemoryOutputArchive out(16);
    plain.SerializeProperty(SaveKind_FullSave, out, SerialProperty::Inventory);
    EXPECT_EQ(0, out.Size());
    EXPECT_EQ(1, ErrorLogCount("Trying to serialize unknown property Inventory"));
}
} // namespace
