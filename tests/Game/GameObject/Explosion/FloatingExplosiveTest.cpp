// Floating mines and force fields: what sets a mine off (a ship, not the area's own island),
// the second blast of a mine its own blast has broken, a mine without an effect file, the
// director's list of dangerous objects, and a field pushing once per touching pair.

#include "../Island/GridTestSupport.h"
#include "../../../Support/GameObjectTestSupport.h"

#include "Box2D/Box2DController.h"
#include "Core/Archive/MemoryInputArchive.h"
#include "Core/Archive/MemoryOutputArchive.h"
#include "Core/Math/MathUtils.h"
#include "Core/Memory/MemoryManager.h"
#include "Game/AI/GameDirector/GameDirector.h"
#include "Game/GameObject/Explosion/Explosion.h"
#include "Game/GameObject/Explosion/FloatingExplosive.h"
#include "Game/GameObject/Explosion/ForceField.h"
#include "Game/GameObject/Island/WorldArea.h"
#include "Lua/ScriptSpace.h"
#include "Lua/ScriptTableAccessor.h"

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>

#include <cstring>
#include <string>

namespace
{
// A physical object that counts the pushes it gets.
class PushCounter : public TestObjectOf<PhysicalObject>
{
public:
    using TestObjectOf<PhysicalObject>::TestObjectOf;
    // The copy is again a PushCounter, so an object cloned through a base pointer keeps the
    // counting ApplyForce. The implicit copy constructor also carries over pushes and last, so a
    // clone starts at zero only if its source was never pushed.
    GameObject* Clone() const override { return ENGINE_NEW PushCounter(*this); }
    void ApplyForce(const Vector3& force, const Vector3& point) override
    {
        // Counted before the force is handed on to the base, so the object still reacts as a
        // normal physical object.
        ++pushes;
        last = force;
        PhysicalObject::ApplyForce(force, point);
    }
    int pushes = 0;
    // Only the latest push is kept; two pushes in one update leave the second one here.
    Vector3 last;
};
} // namespace

// Drives mines and fields by hand: contact reports built from real controllers go straight to the
// handlers and Update is called directly, so no physics step has to bring bodies together. Blasts
// are counted through the effect objects they leave in the world.
class FloatingExplosiveTest : public GridWorldTest
{
protected:
    void SetUp() override
    {
        GridWorldTest::SetUp();
        // A fatal assertion in the base SetUp only returns from that function, so without this
        // check the lines below could use a world that was never made.
        if (HasFatalFailure())
            return;
        // Every mine with an effect points at this file, and its name is the one Booms() searches
        // for.
        WriteText("Boom.lua", "objectType = 'Explosion'\nname = 'Boom'\nlooping = false\n");
        // Maps the objectType text used in Box.lua to the test class, so the world can build a
        // PushCounter from a file like any other type.
        RegisterBlueprint(gameWorld->GetFactory().GetObjectTypes(), "PushCounter",
                          &CreateBlueprint<GameObject, PushCounter>);
    }
    void TearDown() override
    {
        // gtest runs TearDown even after a failed SetUp, hence the null check. The world must let
        // go of the area before the area is deleted below.
        if (gameWorld)
            gameWorld->SetCurrentArea(nullptr);
        if (area)
        {
            // The area was initialised with this world, so it is uninitialised and deleted while
            // the world is still there, ahead of the base TearDown.
            area->Uninitialize();
            delete area;
            area = nullptr;
        }
        GridWorldTest::TearDown();
    }

    // Lua text for a mine with a solid 1 by 1 box and a 2 by 2 sensor around it, which reaches 0.5
    // past the hull on each side. The sensor's fixtureId and explosiveFixtureId must stay equal.
    // The effect argument is a whole Lua line with its newline, or empty to leave the key out.
    // Tests count on the 10 hit points and the danger level of 2.
    std::string MineKeys(const std::string& effect)
    {
        return "objectType = 'FloatingExplosive'\nname = 'Mine'\n"
               "physics = { objectType = 'b2_dynamicBody', fixtures = { { shapeType = 'box', halfExtentX = 0.5, "
               "halfExtentY = 0.5, density = 1 } } }\n"
               "explosiveSensor = { objectType = 'b2_staticBody', fixtures = { { shapeType = 'box', halfExtentX = 1, "
               "halfExtentY = 1, sensor = true, fixtureId = 1 } } }\nexplosiveFixtureId = 1\n" +
               effect + "splashRadius = 3\ndamage = { physicalDamage = 5 }\nhitpoints = 10\ndangerLevel = 2\n";
    }

    // Writes the file, creates the mine from it and adds it to the world. Returns null if either
    // step fails, so callers assert on the result before using it.
    FloatingExplosive* Mine(const std::string& effect, const Vector3& at)
    {
        // A file of its own for each kind: the world keeps one prototype per file.
        const std::string file = effect.empty() ? "QuietMine.lua" : "Mine.lua";
        WriteText(file, MineKeys(effect));
        FloatingExplosive* mine = gameWorld->CreateObjectOfType<FloatingExplosive>(WidePath(file), &at, 0.0f);
        if (mine && !gameWorld->AddObject(mine))
        {
            // A mine the world did not accept has no other owner, so it is discarded here.
            GameWorld::DiscardObject(mine);
            return nullptr;
        }
        return mine;
    }

    // The area's own island: a world area with a body, made current.
    WorldArea* MakeCurrentArea()
    {
        // Has to outlive the accessor and the WorldArea constructor, which read the globals held
        // in it.
        ScriptSpace space;
        // EXPECT rather than ASSERT, because gtest's fatal assertions only compile in functions
        // returning void.
        EXPECT_TRUE(space.RunFile("../Data/Objects/WorldArea.lua"));
        ScriptTableAccessor globals;
        globals.InitFromGlobals(space);
        area = ENGINE_NEW WorldArea(globals);
        if (!area)
            return nullptr;
        // The area is initialised but not handed over with AddObject. The fixture owns it and
        // TearDown deletes it, so call this once per test: the member holds a single area.
        area->Initialize(nextId++, gameWorld, nullptr, 0.0f);
        area->Resize(8, 8);
        gameWorld->SetCurrentArea(area);
        return area;
    }

    // The first fixture of the object's body stands for the whole object. The result is null if
    // the controller is not a Box2D one or has no body yet; dynamic_cast passes a null controller
    // through as null.
    static b2Fixture* FixtureOf(PhysicalObject* object)
    {
        Box2DController* controller = dynamic_cast<Box2DController*>(object->GetController());
        return controller && controller->GetBody() ? controller->GetBody()->GetFixtureList() : nullptr;
    }

    // Builds a report as the mine or field would receive it: the "other" fields describe the
    // object that touched it, and the fields not set here keep their defaults.
    static ContactReport Contact(PhysicalObject* other, int kind = ContactBegin)
    {
        ContactReport report;
        report.kind = kind;
        report.otherController = other->GetController();
        report.otherFixture = FixtureOf(other);
        return report;
    }

    // Counts blasts by destroying each effect found, so a second call sees only those made since
    // the first. The loop ends because a destroyed object is no longer found by name, even before
    // the pending destruction is processed.
    int Booms()
    {
        int count = 0;
        while (GameObject* boom = gameWorld->FindAnyObjectByName(L"Boom"))
        {
            ++count;
            gameWorld->DestroyObject(boom);
        }
        return count;
    }

    // Looks up by id, so it can be asked about an object whose pointer may no longer be valid.
    bool Alive(GameObjectId id) { return gameWorld->FindObjectById(id) != nullptr; }

    // Owned by the fixture; null unless the test called MakeCurrentArea().
    WorldArea* area = nullptr;
};

TEST_F(FloatingExplosiveTest, TheAreasOwnIslandNeverSetsAMineOffAShipDoes)
{
    const std::string effect = "explosiveEffect = '" + Path("Boom.lua") + "'\n";
    FloatingExplosive* mine = Mine(effect, Vector3(0, 20, 0));
    ASSERT_NE(nullptr, mine);
    ASSERT_NE(nullptr, MakeCurrentArea());
    // Makes sure the area's report carries a real fixture; otherwise the mine might stay quiet
    // just because the fixture was null.
    ASSERT_NE(nullptr, FixtureOf(area));
    BlockGridObject* ship = MakeBodyGrid(6, 4, false);
    ASSERT_NE(nullptr, ship);

    // The qualified name calls ContactExplosive's own handler directly, without virtual dispatch.
    mine->ContactExplosive::OnContactBegin(Contact(area));
    EXPECT_FALSE(mine->IsTriggered());
    mine->Update(1.0f / 60.0f);
    EXPECT_EQ(0, Booms());

    mine->ContactExplosive::OnContactBegin(Contact(ship));
    EXPECT_TRUE(mine->IsTriggered());
    // The contact only marks the mine as triggered. The blast comes from this Update, which also
    // clears the mark, so one contact gives one blast.
    mine->Update(1.0f / 60.0f);
    EXPECT_EQ(1, Booms());
    EXPECT_FALSE(mine->IsTriggered());
    EXPECT_TRUE(Alive(mine->GetId())) << "a contact blast alone leaves the mine";
}

TEST_F(FloatingExplosiveTest, AMineBrokenByItsOwnBlastExplodesASecondTimeAndGoes)
{
    const std::string effect = "explosiveEffect = '" + Path("Boom.lua") + "'\n";
    struct Case
    {
        const char* what;
        // Whether a ship's contact sets the mine off before the damage arrives.
        bool contactFirst;
        // Blasts expected over the whole case, the contact blast included.
        int booms;
    };
    const Case cases[] = {
        {"shot to pieces: one blast, then gone", false, 1},
        {"a contact blast, then broken by it: a second blast, then gone", true, 2},
    };
    BlockGridObject* ship = MakeBodyGrid(6, 4, false);
    ASSERT_NE(nullptr, ship);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        FloatingExplosive* mine = Mine(effect, Vector3(0, 20, 0));
        ASSERT_NE(nullptr, mine);
        // Taken now because the mine may be gone by the time the test asks whether it is alive.
        const GameObjectId id = mine->GetId();
        int booms = 0;
        if (c.contactFirst)
        {
            mine->ContactExplosive::OnContactBegin(Contact(ship));
            mine->Update(1.0f / 60.0f);
            // Collects and removes the contact blast, so the later count adds only the blast of
            // the breaking: 1 + 1 = 2 for the second case.
            booms += Booms();
        }
        // Stands in for the splash of a blast: 50 damage against 10 hit points, and the hit points
        // stop at 0 instead of going to -40.
        DamageDesc blast;
        blast.attackType = AttackType_Explosion;
        blast.physicalDamage = 50.0f;
        HitInfo hit;
        hit.hitPosition = mine->GetPosition();
        mine->ApplyDamage(blast, hit);
        EXPECT_FLOAT_EQ(0.0f, mine->GetHitpoints());
        // Damage alone does not remove the mine. This Update sees it broken, makes the last blast
        // and takes it out of the world.
        mine->Update(1.0f / 60.0f);
        booms += Booms();
        EXPECT_EQ(c.booms, booms);
        EXPECT_FALSE(Alive(id));
        // Finishes the removal before the next case puts a new mine at the same place.
        gameWorld->ProcessPendingDestruction();
    }

    // Without an effect file there is never a blast, but a broken mine still goes (the
    // missing key is reported).
    ClearErrorLog();
    // The empty effect also selects QuietMine.lua, so this mine does not come from the prototype
    // of the mines above, which has an effect.
    FloatingExplosive* quiet = Mine("", Vector3(0, 20, 0));
    ASSERT_NE(nullptr, quiet);
    EXPECT_TRUE(ErrorLogHas("Error getting string")) << ReadErrorLog();
    const GameObjectId quietId = quiet->GetId();
    DamageDesc shot;
    shot.attackType = AttackType_Projectile;
    shot.physicalDamage = 100.0f;
    // The cast selects the overload that takes an attacker instead of a HitInfo; null means nobody
    // fired the shot.
    quiet->ApplyDamage(shot, static_cast<GameObject*>(nullptr));
    quiet->Update(1.0f / 60.0f);
    EXPECT_EQ(0, Booms());
    EXPECT_FALSE(Alive(quietId));
}

TEST_F(FloatingExplosiveTest, TheDirectorListsMinesAndSeesThoseThatAreGone)
{
    // Created before the mine, which then shows up in the list without any director Update in
    // between.
    GameDirector director(gameWorld);
    const std::string effect = "explosiveEffect = '" + Path("Boom.lua") + "'\n";
    FloatingExplosive* mine = Mine(effect, Vector3(0, 20, 0));
    ASSERT_NE(nullptr, mine);
    ASSERT_EQ(1u, director.GetDangerousObjects().size());
    EXPECT_EQ(mine->GetId(), director.GetDangerousObjects()[0].id);
    // Despite its name, lastSeen holds the mine's secondary danger level at this point, not a
    // time.
    EXPECT_FLOAT_EQ(mine->GetSecondaryDangerLevel(), director.GetDangerousObjects()[0].lastSeen);
    EXPECT_FLOAT_EQ(2.0f, mine->GetDangerLevel());

    // Gone while listed: the entry is no longer live and its pointer is not followed (it is
    // dropped by the director's next tracking pass, which needs an active scenario).
    gameWorld->DestroyObject(mine);
    // From here on the mine pointer must not be used; the checks below go through the director's
    // entry only.
    gameWorld->ProcessPendingDestruction();
    director.Update(0.1f);
    ASSERT_EQ(1u, director.GetDangerousObjects().size());
    EXPECT_FALSE(director.IsLive(director.GetDangerousObjects()[0]));
}

TEST_F(FloatingExplosiveTest, AForceFieldPushesOncePerTouchingPairAndForgetsWhatIsGone)
{
    WriteText("Field.lua", "objectType = 'ForceField'\nname = 'Field'\nphysics = { objectType = 'b2_staticBody', "
                           "fixtures = { { shapeType = 'box', halfExtentX = 2, halfExtentY = 2, sensor = true } } }\n"
                           "relativeForce = { 0, 300 }\n");
    WriteText("Box.lua", "objectType = 'PushCounter'\nname = 'Box'\nphysics = { objectType = 'b2_dynamicBody', "
                         "fixtures = { { shapeType = 'box', halfExtentX = 0.5, halfExtentY = 0.5, density = 1 } } }\n");
    const Vector3 at(0, 0, 0);
    // All three objects share the origin, but the world is never stepped here, so the field knows
    // only the contacts reported to it below.
    ForceField* field = gameWorld->CreateObjectOfType<ForceField>(WidePath("Field.lua"), &at, 0.0f);
    PushCounter* twice = gameWorld->CreateObjectOfType<PushCounter>(WidePath("Box.lua"), &at, 0.0f);
    PushCounter* once = gameWorld->CreateObjectOfType<PushCounter>(WidePath("Box.lua"), &at, 0.0f);
    ASSERT_TRUE(field && twice && once);
    ASSERT_TRUE(gameWorld->AddObject(field) && gameWorld->AddObject(twice) && gameWorld->AddObject(once));
    EXPECT_NEAR(300.0f, field->GetRelativeForce().y, 1e-5f);

    // Two fixture pairs of one object, one of the other.
    field->OnContactBegin(Contact(twice));
    field->OnContactBegin(Contact(twice));
    field->OnContactBegin(Contact(once));
    field->Update(1.0f / 60.0f);
    EXPECT_EQ(2, twice->pushes);
    EXPECT_EQ(1, once->pushes);
    EXPECT_NEAR(300.0f, twice->last.y, 1e-3f);

    // A turned field pushes along its own axis.
    field->SetRotation(Pi * 0.5f);
    field->Update(1.0f / 60.0f);
    EXPECT_NEAR(-300.0f, twice->last.x, 1e-2f);

    // One pair ends; an object destroyed while listed is forgotten without being pushed.
    field->OnContactEnd(Contact(twice, ContactEnd));
    const int before = twice->pushes;
    gameWorld->DestroyObject(once);
    gameWorld->ProcessPendingDestruction();
    // Of the two entries left, the destroyed box's is dropped and the other gives one push, which
    // leaves a list of one.
    field->Update(1.0f / 60.0f);
    EXPECT_EQ(before + 1, twice->pushes);
    EXPECT_EQ(1u, field->GetTouching().size());
}

namespace
{
// Writes the low byte first whatever the host's byte order: 258 becomes 02 01 00 00. The shift
// works on the unsigned value, so negative numbers give their two's complement bytes, and -1 gives
// four FF.
void PutInt32(std::string& bytes, int32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes.push_back(static_cast<char>((static_cast<uint32_t>(value) >> (8 * i)) & 0xFFu));
}
void PutFloat(std::string& bytes, float value)
{
    uint32_t bits = 0;
    // Copies the bit pattern instead of converting the number: 1.0f is 0x3F800000 and is written
    // as 00 00 80 3F.
    std::memcpy(&bits, &value, 4);
    PutInt32(bytes, static_cast<int32_t>(bits));
}
// A count of UTF-16 units, then the units (ASCII text here).
void PutText(std::string& bytes, const std::wstring& text)
{
    PutInt32(bytes, static_cast<int32_t>(text.size()));
    for (wchar_t c : text)
    {
        // Two bytes per character, low byte first, even where wchar_t is wider. "Mine" takes 4
        // bytes of count and 8 of text.
        bytes.push_back(static_cast<char>(c & 0xFF));
        bytes.push_back(static_cast<char>((c >> 8) & 0xFF));
    }
}
// The record of a saved physical object: its header, position, gravity flag, velocity, the
// empty basic tag and the end tag.
std::string PhysicalRecord(int32_t id, const std::wstring& name, const std::wstring& file, const Vector3& position,
                           bool gravity, const Vector3& velocity)
{
    std::string bytes;
    PutInt32(bytes, 0);
    PutInt32(bytes, id);
    // The serialize id is the name with the id appended, so the record depends on the object's id,
    // and a copy must have the same id to give the same bytes.
    PutText(bytes, name + std::to_wstring(id));
    PutText(bytes, file);
    PutText(bytes, name);
    bytes.push_back('\0');
    // From here each value follows an int32 tag: 2 for the position, 4 for gravity, 3 for
    // velocity. The tags are not in numeric order, and as the test compares bytes, this order is
    // part of the expected format.
    PutInt32(bytes, 2);
    PutFloat(bytes, position.x);
    PutFloat(bytes, position.y);
    PutFloat(bytes, position.z);
    PutInt32(bytes, 4);
    // The flag takes a single byte, unlike the tags around it.
    bytes.push_back(gravity ? '\x01' : '\0');
    PutInt32(bytes, 3);
    PutFloat(bytes, velocity.x);
    PutFloat(bytes, velocity.y);
    PutFloat(bytes, velocity.z);
    // Tag 5 has nothing after it here, and tag 1 closes the record.
    PutInt32(bytes, 5);
    PutInt32(bytes, 1);
    return bytes;
}
std::string Bytes(MemoryOutputArchive& out)
{
    // The size is passed explicitly because the record is full of zero bytes, which would end a C
    // string early.
    return std::string(reinterpret_cast<const char*>(out.GetBuffer()), static_cast<size_t>(out.Size()));
}
} // namespace

TEST_F(FloatingExplosiveTest, SavedMinesAndFieldsKeepTheirPhysicalRecordAndComeBack)
{
    const std::string effect = "explosiveEffect = '" + Path("Boom.lua") + "'\n";
    WriteText("Field.lua", "objectType = 'ForceField'\nname = 'Field'\nphysics = { objectType = 'b2_dynamicBody', "
                           "fixtures = { { shapeType = 'box', halfExtentX = 2, halfExtentY = 2, sensor = true } } }\n"
                           "relativeForce = { 0, 300 }\n");
    FloatingExplosive* mine = Mine(effect, Vector3(2.0f, 3.0f, 0.0f));
    const Vector3 fieldAt(-4.0f, 1.5f, 0.0f);
    ForceField* field = gameWorld->CreateObjectOfType<ForceField>(WidePath("Field.lua"), &fieldAt, 0.0f);
    ASSERT_TRUE(mine && field);
    ASSERT_TRUE(gameWorld->AddObject(field));
    mine->SetVelocity(Vector3(1.0f, 0.0f, 0.0f));
    // Damages the mine before saving, 10 - 4 = 6, to show that hit points are not part of the
    // record: the loaded mine is back at 10.
    DamageDesc scratch;
    scratch.attackType = AttackType_Projectile;
    scratch.physicalDamage = 4.0f;
    mine->ApplyDamage(scratch, static_cast<GameObject*>(nullptr));
    ASSERT_FLOAT_EQ(6.0f, mine->GetHitpoints());

    struct Case
    {
        SerializeObject* object;
        std::string file;
        std::wstring name;
        Vector3 position, velocity;
    };
    const Case cases[] = {
        {mine, "Mine.lua", L"Mine", Vector3(2.0f, 3.0f, 0.0f), Vector3(1.0f, 0.0f, 0.0f)},
        {field, "Field.lua", L"Field", fieldAt, Vector3()},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.file);
        MemoryOutputArchive out(256);
        c.object->Serialize(out, SaveKind_FullSave);
        // Built by hand from the expected values rather than by a second save, so a change in the
        // saved layout fails here even if saving and loading still agree.
        const std::string golden =
            PhysicalRecord(c.object->GetId(), c.name, WidePath(c.file), c.position, false, c.velocity);
        ASSERT_EQ(golden, Bytes(out));

        // Loaded into a fresh object of the same file and id, and saved again: the same bytes.
        const Vector3 origin;
        // Takes the original's id, without which the second save would differ. The copy starts at
        // the origin, so its position can only come from the record. It is never added to the
        // world, where the original already uses that id.
        SerializeObject* copy = dynamic_cast<SerializeObject*>(
            gameWorld->CreateObject(WidePath(c.file), &origin, 0.0f, c.object->GetId()));
        ASSERT_NE(nullptr, copy);
        MemoryInputArchive in(golden.data(), static_cast<int32_t>(golden.size()));
        std::wstring skipped;
        // Unserialize starts after the header, so the two integers, three strings and one byte
        // that PhysicalRecord writes first are read off here.
        in.ReadInt32();
        in.ReadInt32();
        in.ReadWString(skipped);
        in.ReadWString(skipped);
        in.ReadWString(skipped);
        in.ReadInt8();
        EXPECT_TRUE(copy->Unserialize(in));
        EXPECT_NEAR(c.position.x, copy->GetPosition().x, 1e-5f);
        EXPECT_NEAR(c.position.y, copy->GetPosition().y, 1e-5f);
        MemoryOutputArchive again(256);
        copy->Serialize(again, SaveKind_FullSave);
        EXPECT_EQ(golden, Bytes(again));
        if (FloatingExplosive* loadedMine = dynamic_cast<FloatingExplosive*>(copy))
        {
            EXPECT_FLOAT_EQ(10.0f, loadedMine->GetHitpoints()) << "hit points start full";
        }

        // A record cut short leaves the object where it was.
        const Vector3 before = copy->GetPosition();
        // Forty bytes end inside the object file's path: 8 for the two integers, then a count and
        // two bytes per character of the serialize id, then the path's own count. The position tag
        // is never reached.
        MemoryInputArchive cut(golden.data(), 40);
        cut.ReadInt32();
        cut.ReadInt32();
        cut.ReadWString(skipped);
        // The return value is left unchecked; the rule tested is only that the position stays.
        copy->Unserialize(cut);
        EXPECT_NEAR(before.x, copy->GetPosition().x, 1e-5f);
        // The copy was never added to the world, so the test has to dispose of it.
        GameWorld::DiscardObject(copy);
    }
}
