// Interactive objects (who uses them, their scripts), the list of touching objects that
// contact reports keep, and the crafting tool.

#include "GameObjectTestSupport.h"

#include "Box2D/ContactReport.h"
#include "Box2D/PhysicsController.h"
#include "Core/Memory/MemoryManager.h"
#include "Game/GameObject/ContactTracker.h"
#include "Game/GameObject/InteractiveObject.h"
#include "Game/GameObject/Character/PlayerCharacter.h"
#include "Game/GameObject/Placeable/Kinds/CraftingTool.h"
#include "Lua/GlobalScriptSpace.h"
#include "Lua/ScriptSpace.h"
#include "Lua/ScriptTableAccessor.h"

#include <memory>

namespace
{
typedef TestObjectOf<PlayerCharacter> TestPlayer;

class InteractiveObjectTest : public GameWorldTest
{
protected:
    // An interactive object from a Lua table.
    std::unique_ptr<InteractiveObject> FromTable(const char* chunk)
    {
        // The script space ends with this function, so the object returned can only rely on what
        // its constructor read from the table.
        ScriptSpace space;
        EXPECT_EQ(0, space.RunString(chunk));
        ScriptTableAccessor globals;
        globals.InitFromGlobals(space);
        return std::unique_ptr<InteractiveObject>(ENGINE_NEW InteractiveObject(globals));
    }
};

// A controller whose owner is the object, for contact reports.
class OwnerController : public PhysicsController
{
public:
    // The tracker reaches the touching object through its controller's owner, so that link is all
    // these tests need. The overrides below only make the abstract class usable: they do nothing
    // or return defaults.
    explicit OwnerController(SerializeObject* owner) : PhysicsController(nullptr, owner) {}
    // Returns null, so this controller must not be given to an object that gets cloned.
    PhysicsController* Clone(ObjectContactListener*, PhysicsOwner*) override { return nullptr; }
    void Activate() override {}
    void AddToWorld() override {}
    void RemoveFromWorld() override {}
    AABB GetBoundingBox() override { return AABB(); }
    Vector3 GetPosition() override { return Vector3(); }
    void SetPosition(const Vector3&) override {}
    Vector3 GetLinearVelocity() override { return Vector3(); }
    void SetLinearVelocity(const Vector3&) override {}
    Matrix44 GetRotation() override { return Matrix44(); }
    float GetAngle() override { return 0.0f; }
    void SetAngle(float) override {}
    Matrix44 GetWorldMatrix() override { return Matrix44(); }
    void SetTransform(const Matrix44&) override {}
    void ApplyAngularImpulse(float) override {}
    void ApplyLinearImpulse(const Vector3&, const Vector3&) override {}
    void ApplyForce(const Vector3&, const Vector3&) override {}
    void ApplyTorque(float) override {}
    void SetBodyType(int) override {}
    int GetBodyType() override { return 0; }
    void SetLinearDamping(float) override {}
    void SetAngularDamping(float) override {}
    void SetAngularVelocity(float) override {}
    float GetAngularVelocity() override { return 0.0f; }
    float GetMass() override { return 0.0f; }
    float GetInertia() override { return 0.0f; }
    void DestroyBody() override {}
    void SetCollisionCategory(int) override {}
    void SetAllowRotation(bool) override {}
};

// The x values of normal and point differ from call to call, so a test can tell from a record
// which report it came from. The y values are fixed.
ContactReport Report(PhysicsController* other, float nx, float px)
{
    ContactReport report;
    report.otherController = other;
    report.normal = b2Vec2(nx, 1.0f);
    // Only the first point is filled in, and pointCount has to agree with that.
    report.points[0] = b2Vec2(px, 2.0f);
    report.pointCount = 1;
    return report;
}
} // namespace

TEST_F(InteractiveObjectTest, InteractionsRememberTheUserAndRunNoScriptWithoutOne)
{
    MakeWorld();
    WriteObjectFile("../Data/Objects/User.lua", "User");
    TestObject* user = Spawn(L"../Data/Objects/User.lua");
    ASSERT_NE(nullptr, user);
    std::unique_ptr<InteractiveObject> lever = FromTable("name = 'Lever'");
    EXPECT_TRUE(lever->CanInteract());
    EXPECT_EQ(L"Press 'E' to use", lever->GetInteractionText());

    lever->StartInteraction(user);
    // The record keeps both a pointer and an id.
    EXPECT_EQ(user, lever->GetInteractor().object);
    EXPECT_EQ(user->GetId(), lever->GetInteractor().id);
    // A null user leaves the id of the previous one.
    lever->StartInteraction(nullptr);
    EXPECT_EQ(nullptr, lever->GetInteractor().object);
    EXPECT_EQ(user->GetId(), lever->GetInteractor().id);
    lever->StopInteraction();
    EXPECT_EQ(nullptr, lever->GetInteractor().object);
    // Stopping resets the id as well, unlike a start with a null user.
    EXPECT_EQ(InvalidGameObjectId, lever->GetInteractor().id);

    // A copy has its own record with the same contents.
    lever->StartInteraction(user);
    // Copied while in use, then the original is stopped: if the two shared one record, the copy
    // would lose its user too.
    InteractiveObject copy(*lever);
    lever->StopInteraction();
    EXPECT_EQ(user, copy.GetInteractor().object);
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

TEST_F(InteractiveObjectTest, InteractionScriptsRunWhenTheUseStartsAndStops)
{
    // The script space is a global singleton. It is created here only if there was none, and only
    // then destroyed at the end, so one made elsewhere is left alone.
    const bool ownSpace = GlobalScriptSpace::Find() == nullptr;
    if (ownSpace)
        GlobalScriptSpace::Create();
    ScriptSpace* space = GlobalScriptSpace::GetInstance();
    // Reads a counter from the shared space, with 0 for a global no script has set yet. That case
    // must not log an error, as the empty log is checked at the end.
    auto global = [space](const char* name) {
        ScriptTableAccessor globals;
        globals.InitFromGlobals(*space);
        return globals.GetInt(name, 0, false);
    };

    // The two events are Lua code rather than file names. Each adds one to its own global,
    // counting from 0 while that is still nil, so the value is the number of runs.
    std::unique_ptr<InteractiveObject> door =
        FromTable("interactEvent = 'opened = (opened or 0) + 1' stopInteractEvent = 'closed = (closed or 0) + 1'");
    EXPECT_EQ("opened = (opened or 0) + 1", door->GetInteractScript());
    // The scripts run without a user as well.
    door->StartInteraction(nullptr);
    EXPECT_EQ(1, global("opened"));
    EXPECT_EQ(0, global("closed"));
    door->StopInteraction();
    door->StartInteraction(nullptr);
    // Start, stop, start: two runs of the first script and one of the second.
    EXPECT_EQ(2, global("opened"));
    EXPECT_EQ(1, global("closed"));
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();

    if (ownSpace)
        GlobalScriptSpace::Destroy();
}

TEST_F(InteractiveObjectTest, TheContactTrackerKeepsOneRecordPerTouchingObject)
{
    MakeWorld();
    WriteObjectFile("../Data/Objects/Rock.lua", "Rock");
    // Two objects from one file: the tracker has to tell them apart as objects, not by name or
    // file.
    TestObject* a = Spawn(L"../Data/Objects/Rock.lua");
    TestObject* b = Spawn(L"../Data/Objects/Rock.lua");
    ASSERT_TRUE(a && b);
    OwnerController sideA(a);
    OwnerController sideB(b);
    // Has no owner, so its report names no object and must not become a record.
    OwnerController nobody(nullptr);

    ContactTracker tracker;
    tracker.AddContact(ContactTracker::FromReport(Report(&sideA, 0.1f, 5.0f)));
    tracker.AddContact(ContactTracker::FromReport(Report(&sideB, 0.2f, 6.0f)));
    // The second report for the same object overwrites its record in place, so of the normals 0.1
    // and 0.3 the later one stays. Four reports give two records.
    tracker.AddContact(ContactTracker::FromReport(Report(&sideA, 0.3f, 7.0f)));
    tracker.AddContact(ContactTracker::FromReport(Report(&nobody, 0.4f, 8.0f)));
    ASSERT_EQ(2u, tracker.GetContacts().size());
    // Points into the tracker's own list, so it is read before any record is removed.
    const TrackedContact* first = tracker.FindContact(a);
    ASSERT_NE(nullptr, first);
    EXPECT_FLOAT_EQ(0.3f, first->normal.x);
    EXPECT_FLOAT_EQ(7.0f, first->point.x);
    EXPECT_EQ(a->GetId(), first->other.id);

    // Removing an object not listed changes nothing; removing the first moves the last.
    tracker.RemoveContact(nullptr);
    EXPECT_EQ(2u, tracker.GetContacts().size());
    // The last record fills the gap, so b moves from index 1 to 0 and the order of the list is not
    // kept.
    tracker.RemoveContact(a);
    ASSERT_EQ(1u, tracker.GetContacts().size());
    EXPECT_EQ(b, tracker.GetContacts()[0].other.object);

    // A record whose object left the world is dropped, never followed.
    world->DestroyObject(b);
    // b may no longer be followed after this. RemoveGone is given the world so that it can find
    // out which records are stale.
    world->ProcessPendingDestruction();
    tracker.RemoveGone(*world);
    EXPECT_TRUE(tracker.GetContacts().empty());
}

TEST_F(InteractiveObjectTest, ACraftingToolNamesTheStationAndNeedsTheMainGameState)
{
    MakeWorld();
    // The interactEvent names a script that is not written here, and the test expects it to stay
    // unused.
    WriteData("../Data/Objects/Placeable/Workbench.lua",
              "objectType = 'CraftingTool'\nname = 'Workbench'\ninteractEvent = 'Never.lua'\nnumCellsX = 1\n"
              "numCellsY = 1\nplacementMap = '3'\nisRotatable = false\nisBuildingObject = true\nsprites = {}\n");
    CraftingTool* bench = Spawn<CraftingTool>(L"../Data/Objects/Placeable/Workbench.lua", Vector3(2.0f, 3.0f, 0.0f));
    ASSERT_NE(nullptr, bench) << ReadErrorLog();
    EXPECT_FLOAT_EQ(2.0f, bench->GetPosition().x);
    EXPECT_FLOAT_EQ(3.0f, bench->GetPosition().y);
    // Lives on the stack and is never added to the world; StartInteraction only needs a player to
    // pass the station name to.
    TestPlayer crafter(L"Crafter");

    // Outside the main game (no game manager here) nothing opens; the tool's own start
    // script never runs.
    bench->StartInteraction(&crafter);
    // The station name is set even though crafting then fails because there is no main game state.
    EXPECT_EQ(L"Workbench", crafter.GetCraftingStationName());
    EXPECT_EQ(1, ErrorLogCount("Current state must be the main game state to start crafting."));
    EXPECT_EQ(1u, ErrorLogMessages().size()) << ReadErrorLog();

    // A broken tool cannot be used at all.
    ClearErrorLog();
    // Emptied first, so that a name written by the broken tool would be noticed.
    crafter.SetCraftingStationName(L"");
    bench->SetHealthState(PlaceableObject::Broken);
    EXPECT_FALSE(bench->CanInteract());
    // Refused silently: no station name is set, and the complaint about the game state does not
    // appear either.
    bench->StartInteraction(&crafter);
    EXPECT_EQ(L"", crafter.GetCraftingStationName());
    EXPECT_TRUE(ErrorLogMessages().empty());

    // A copy keeps the scripts and starts intact, as every copy of a placeable does.
    std::unique_ptr<GameObject> copy(bench->Clone());
    CraftingTool* clone = dynamic_cast<CraftingTool*>(copy.get());
    ASSERT_NE(nullptr, clone);
    EXPECT_EQ("Never.lua", clone->GetInteractScript());
    // The source is broken at this point, so the health state is reset by the copy, not carried
    // over.
    EXPECT_EQ(PlaceableObject::Intact, clone->GetHealthState());
}
