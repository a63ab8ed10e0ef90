// Examining ship parts: which kinds can be examined, what the two panels of the examine
// screen say about a part and its ship, and a part that goes before the screen shows.

#include "../../GameObject/Ship/ShipWorldFixture.h"
#include "../Inventory/InventoryUITestSupport.h"
#include "FakePageHost.h"

#include "Game/GameObject/Ship/Components/AirPurifierShipComponent.h"
#include "Game/GameObject/Ship/Components/ArtilleryShipComponent.h"
#include "Game/GameObject/Ship/Components/BalloonShipComponent.h"
#include "Game/GameObject/Ship/Components/ControlPanelShipComponent.h"
#include "Game/GameObject/Ship/Components/GrinderShipComponent.h"
#include "Game/GameObject/Ship/Components/PropellerShipComponent.h"
#include "Game/GameObject/Ship/Components/RocketShipComponent.h"
#include "Game/UI/Examine/ExaminePage.h"
#include "Game/World/PlayControl.h"
#include "Render/TextRenderTextureObject.h"
#include "UI/UILabel.h"
#include "UI/UIManager.h"

#include <cwchar>
#include <memory>

namespace
{
// Each wide character is cut down to one char, so this suits plain ASCII text only. The tests
// compare narrowed strings so that a failed comparison prints readable text.
std::string Narrow(const std::wstring& text)
{
    return std::string(text.begin(), text.end());
}

// The flow's answer to an examine request, recorded.
class RecordingPlayControl : public PlayControl
{
public:
    // The object installs itself for as long as it lives and leaves no control registered when it
    // goes, so a test needs no clean-up of its own.
    RecordingPlayControl() { PlayControl::Register(this); }
    ~RecordingPlayControl() override { PlayControl::Register(nullptr); }

    // The answer given to the next examine request: true accepts it, false refuses it as if
    // another state were running.
    bool inMainState = true;
    PlaceableObject* examined = nullptr;
    int requests = 0;

protected:
    bool DoIsPlayPaused() const override { return false; }
    bool DoOpenCraftingScreen() override { return false; }
    bool DoRequestGameOver() override { return false; }
    // Every request is counted, but the part is recorded only when accepted. A refused request
    // leaves the former value of examined in place, so a test must reset it before relying on
    // null.
    bool DoRequestExamine(PlaceableObject* placeable) override
    {
        ++requests;
        if (inMainState)
            examined = placeable;
        return inMainState;
    }
};
} // namespace

class ExaminePageTest : public ShipWorldTest
{
protected:
    // Builds a part that stands on no grid yet. The log is cleared afterwards, so messages from
    // building the part are not counted by a later check.
    template <typename Part>
    Part* Make()
    {
        Part* part = MakePart<Part>("Part.lua");
        ClearErrorLog();
        return part;
    }
    // Stands the part on the ship's upper row at column x; the ship owns it from then on.
    void Place(PlaceableObject* part, Airship* ship, int32_t x)
    {
        // Row 1 is the upper row of the two-row ships used here, the one left empty for parts.
        part->PlaceOnGrid(IntVector2(x, 1), Vector2(0.0f, 1.0f), ship, -0.5f, false);
        ASSERT_EQ(ship, part->GetGrid());
        // The ship deletes its parts, so the fixture's pointer must let go or the part would be
        // deleted twice. Releasing leaves an empty entry in the list. When the assertion above
        // fails, this loop is not reached and the fixture still owns the part.
        for (std::unique_ptr<PlaceableObject>& owned : parts)
            if (owned.get() == part)
                owned.release();
    }
    // Takes the part off the ship; the test owns it again.
    void TakeOff(PlaceableObject* part, Airship* ship)
    {
        // The part stays alive after leaving the ship, so ownership has to return to the fixture's
        // list or it would leak.
        ship->RemovePlaceable(part);
        parts.emplace_back(part);
    }
    // Builds a page from a script that gives just a type and a name, with no panels or labels.
    // That is enough to follow which part the page remembers; the wording is tested through the
    // static Describe functions, and the real layout in the last test.
    std::unique_ptr<ExaminePage> MakePage()
    {
        ScriptSpace space;
        EXPECT_EQ(0, space.RunString("objectType = 'ExaminePage' name = 'ExaminePage'"));
        ScriptTableAccessor table;
        table.InitFromGlobals(space);
        return std::unique_ptr<ExaminePage>(ENGINE_NEW ExaminePage(table));
    }
};

TEST_F(ExaminePageTest, FiveKindsCanBeExaminedAndAskTheFlowToShowThem)
{
    struct Case
    {
        const char* kind;
        // Held by the base type, since the calls under test are made through it for parts of every
        // kind.
        InteractiveObject* object;
        bool examinable;
    };
    const Case cases[] = {
        {"engine", MakeEngine(5.0f), true},
        {"propeller", Make<PropellerShipComponent>(), true},
        {"grinder", Make<GrinderShipComponent>(), true},
        {"artillery", Make<ArtilleryShipComponent>(), true},
        {"air purifier", Make<AirPurifierShipComponent>(), true},
        {"balloon", Make<BalloonShipComponent>(), false},
        {"rocket", Make<RocketShipComponent>(), false},
        {"control panel", Make<ControlPanelShipComponent>(), false},
        {"plain placeable", Make<PlaceableObject>(), false},
    };
    RecordingPlayControl control;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.kind);
        ASSERT_NE(nullptr, c.object);
        EXPECT_EQ(c.examinable, c.object->CanBeExamined());
        // Both records are reset for each kind, so the counts below belong to this one call.
        control.examined = nullptr;
        control.requests = 0;
        ClearErrorLog();
        c.object->Examine(nullptr);
        // A kind that cannot be examined must not ask at all: zero requests, rather than one that
        // is refused.
        EXPECT_EQ(c.examinable ? 1 : 0, control.requests);
        EXPECT_EQ(c.examinable, control.examined != nullptr);
        if (c.examinable)
        {
            EXPECT_EQ(dynamic_cast<PlaceableObject*>(c.object), control.examined);
        }
        EXPECT_EQ(0, ErrorLogCount(""));
    }

    // Outside the main game state (or with no flow at all) it is reported and nothing opens.
    control.inMainState = false;
    // The last kind in the loop cannot be examined, so examined is already null here and the check
    // below shows that the refusal did not set it.
    ClearErrorLog();
    cases[0].object->Examine(nullptr);
    EXPECT_EQ(1, ErrorLogCount("Current state must be the main game state to examine objects."));
    EXPECT_EQ(nullptr, control.examined);
    // Now there is no control to ask. The log is not cleared in between, so the same message is
    // expected a second time and the count goes from 1 to 2.
    PlayControl::Register(nullptr);
    cases[1].object->Examine(nullptr);
    EXPECT_EQ(2, ErrorLogCount("Current state must be the main game state to examine objects."));
    PlayControl::Register(&control);
}

TEST_F(ExaminePageTest, TheShipPanelNamesTheOwnerMassPowerAndNetThrust)
{
    struct Case
    {
        const char* what;
        const wchar_t* name;
        // -1 stands for a ship without a dock place; the docked case uses 3 and expects the owner
        // "You".
        int32_t dockId;
        float liftShare; // of the ship's weight
        // At 0 no thruster is added to the ship.
        float verticalForce;
        const char* title;
        const char* owner;
        bool climbs; // the vertical thrust beats the weight left
    };
    const Case cases[] = {
        {"no dock and no crew", L"", -1, 0.0f, 0.0f, "Ship Info:", "None", false},
        {"docked", L"Gull", 3, 0.0f, 0.0f, "Info for Ship:  Gull", "You", false},
        {"lighter than air", L"", -1, 2.0f, 50.0f, "Ship Info:", "None", true},
        {"too heavy to climb", L"", -1, 0.0f, 1.0f, "Ship Info:", "None", false},
    };
    float x = 0.0f;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Airship* ship = MakeFreeShip({"..", "##"}, Vector3(x, 20.0f, 0.0f));
        // The ships stand 20 apart, as those of earlier cases are still in the world.
        x += 20.0f;
        ASSERT_NE(nullptr, ship);
        ship->SetName(c.name);
        ship->SetDockId(c.dockId);
        EngineShipComponent* engine = MakeEngine(7.0f);
        Place(engine, ship, 0);
        ConnectedComponentCluster* cluster = ship->GetCluster();
        const float weight = std::fabs(ship->GetMassSum() * -70.0f);
        cluster->AddPlaceable(MakePart<StandInPropulsion>("Part.lua", Vector2(0, 1), 1.0f, 0.0f,
                                                          weight * c.liftShare, 0.0f, ShipComponent_Balloon));
        if (c.verticalForce > 0.0f)
            cluster->AddPlaceable(MakePart<StandInPropulsion>("Part.lua", Vector2(0, 1), c.verticalForce, 2.0f,
                                                              0.0f, 0.0f));
        // No frame runs between here and the comparison, so the panel's text and the expected
        // figures are read from the same state of the ship.
        Frames(1);

        std::wstring title, text;
        ASSERT_TRUE(ExaminePage::DescribeOwner(*engine, title, text));
        EXPECT_EQ(c.title, Narrow(title));
        const Vector2 thrust = cluster->GetTotalThrust();
        // Lift is taken from the weight first and stops at zero, so spare lift does not count as
        // thrust. What is left is taken from the upward thrust, also down to zero. With thrust 50,
        // weight 30 and lift 60 the net weight is 0 and 50 is shown; with thrust 1 and no lift, 1
        // - 30 is shown as 0.
        const float netWeight = std::max(0.0f, cluster->GetWeight() - cluster->GetLift());
        const int32_t vertical = static_cast<int32_t>(std::max(0.0f, thrust.y - netWeight));
        EXPECT_EQ(c.climbs, vertical > 0) << thrust.y << " against " << netWeight;
        // The expected mass is that of the ship's body, not the mass sum used for the lift above.
        // The casts to whole numbers drop the fraction.
        const std::wstring expected =
            FormatWString(L"Owner:  %S\n\nMass:  %.2f\n", c.owner, static_cast<double>(BodyOf(ship)->GetMass())) +
            FormatWString(L"Power Available:  %d\nPower Required:  %d\n", static_cast<int32_t>(cluster->GetProducedPower()),
                          static_cast<int32_t>(cluster->GetRequiredPower())) +
            FormatWString(L"Vertical Thrust:  %d\nHorizontal Thrust:  %d\n", vertical,
                          static_cast<int32_t>(std::max(0.0f, thrust.x)));
        EXPECT_EQ(Narrow(expected), Narrow(text));
        // The expected text is built from the cluster's own getters, so an error there would match
        // on both sides. The engine's fixed output of 7 pins the figure down.
        EXPECT_NE(std::wstring::npos, text.find(L"Power Available:  7\n"));
    }
}

TEST_F(ExaminePageTest, TheObjectPanelDescribesEachKindInItsOwnWay)
{
    Airship* ship = MakeFreeShip({"....", "####"}, Vector3(0.0f, 20.0f, 0.0f));
    ASSERT_NE(nullptr, ship);
    ship->SetName(L"Gull");
    EngineShipComponent* intact = MakeEngine(12.0f);
    // Built with the same output as the intact engine, so the expected 0 comes from its being
    // broken alone.
    EngineShipComponent* broken = MakeEngine(12.0f, PlaceableObject::Broken);
    StandInConsumer* consumer = MakePart<StandInConsumer>("Part.lua", 10.0f);
    PlaceableObject* plain = Make<PlaceableObject>();
    int32_t column = 0;
    // The casts give the list a single element type. The parts take columns 0 to 3 in this order,
    // filling the ship's upper row.
    for (PlaceableObject* part : {static_cast<PlaceableObject*>(intact), static_cast<PlaceableObject*>(broken),
                                  static_cast<PlaceableObject*>(consumer), plain})
        Place(part, ship, column++);
    Frames(1);

    struct Case
    {
        const char* what;
        PlaceableObject* part;
        std::wstring text;
    };
    std::wstring consumerText;
    // The part's own text is the expected one: the panel must pass it on unchanged. Its content is
    // checked separately after the loop.
    consumer->AppendExamineText(consumerText);
    const Case cases[] = {
        {"intact engine", intact, FormatWString(L"Mass:  %.2f\n\nPower Produced:  12\n", static_cast<double>(intact->GetMass()))},
        {"broken engine", broken, FormatWString(L"Mass:  %.2f\n\nPower Produced:  0\n", static_cast<double>(broken->GetMass()))},
        {"powered part", consumer, consumerText},
        {"anything else", plain, L"No information is avilable for this item."},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::wstring title, text;
        ExaminePage::DescribeObject(*c.part, title, text);
        EXPECT_EQ(Narrow(c.part->GetNameString() + L" Info:"), Narrow(title));
        EXPECT_EQ(Narrow(c.text), Narrow(text));
        // The ship panel describes the ship whatever the part.
        EXPECT_TRUE(ExaminePage::DescribeOwner(*c.part, title, text));
        EXPECT_EQ("Info for Ship:  Gull", Narrow(title));
    }
    EXPECT_NE(std::wstring::npos, consumerText.find(L"Power Required:  10\n"));

    // A part on no ship or building describes no owner.
    std::wstring title = L"x", text = L"x";
    // Both strings start as "x", so finding them empty shows that a refusal clears them instead of
    // leaving old text behind.
    EXPECT_FALSE(ExaminePage::DescribeOwner(*Make<PlaceableObject>(), title, text));
    EXPECT_TRUE(title.empty() && text.empty());
}

TEST_F(ExaminePageTest, APartGoneBeforeTheScreenShowsLeavesItEmptyAndSaysSo)
{
    FakePageHost host;
    host.world = gameWorld;
    Airship* ship = MakeFreeShip({"..", "##"}, Vector3(0.0f, 20.0f, 0.0f));
    ASSERT_NE(nullptr, ship);
    EngineShipComponent* engine = MakeEngine(3.0f);
    Place(engine, ship, 0);
    std::unique_ptr<ExaminePage> page = MakePage();
    ASSERT_NE(nullptr, page);

    page->SetObjectToExamine(engine);
    EXPECT_EQ(engine, page->GetObjectToExamine());
    ClearErrorLog();
    page->SetVisible(true);
    EXPECT_EQ(0, ErrorLogCount(""));
    page->SetVisible(false);
    // Since hiding drops the part, it has to be set again before each further showing.
    EXPECT_EQ(nullptr, page->GetObjectToExamine()) << "hiding forgets the part";

    page->SetObjectToExamine(engine);
    // The engine is still alive, now owned by the fixture, yet the page must answer null: being
    // off the ship is enough to count as gone.
    TakeOff(engine, ship);
    EXPECT_EQ(nullptr, page->GetObjectToExamine());
    page->SetVisible(true);
    EXPECT_EQ(1, ErrorLogCount("The object to examine no longer exists"));
    page->SetVisible(false);

    // The ship itself gone: the same.
    EngineShipComponent* second = MakeEngine(3.0f);
    Place(second, ship, 1);
    page->SetObjectToExamine(second);
    EXPECT_EQ(second, page->GetObjectToExamine());
    // The ship owns the second engine and takes it along, so the pointer must not be followed
    // after this; only the page's answer is checked.
    gameWorld->DestroyObject(ship);
    Frames(1);
    EXPECT_EQ(nullptr, page->GetObjectToExamine());
}

// The examine screen as the game loads it, in the test window: each panel's lines stay
// inside their panel, under its title, whatever the part and ship say.
class ExaminePageLayoutTest : public InventoryUITest
{
protected:
    void SetUp() override
    {
        InventoryUITest::SetUp();
        // A fatal failure in the base SetUp returns from that function only, so it has to be
        // checked here before ui is used.
        if (HasFatalFailure())
            return;
        ui->ShowPage(PagePath);
        page = dynamic_cast<ExaminePage*>(ui->GetPage(PagePath));
        ASSERT_NE(nullptr, page);
        // Shown with nothing to examine, the page says so: that is not this test's concern.
        ClearErrorLog();
    }
    void TearDown() override
    {
        // SetUp may have stopped early, so both pointers are checked. The page is unloaded before
        // the base class tears down, and the pointer is cleared because the page does not belong
        // to the test.
        if (ui && page)
            ui->UnloadPage(PagePath);
        page = nullptr;
        InventoryUITest::TearDown();
    }

    static constexpr const char* PagePath = "../Data/UI/Pages/ExaminePage.lua";
    FakePageHost host;
    ExaminePage* page = nullptr;
};

TEST_F(ExaminePageLayoutTest, EachPanelsLinesStandInsideItUnderItsTitle)
{
    // A ship's lines as the screen shows them, and a part's; the widest line is the longest
    // a part gives.
    const struct
    {
        const wchar_t* panel;
        const wchar_t* title;
        const wchar_t* text;
        const wchar_t* lines;
    } cases[] = {
        {L"ShipPanel", L"ShipInfoTitleLabel", L"ShipInfoTextLabel",
         L"Owner:  You\n\nMass:  28.20\nPower Available:  100\nPower Required:  60\nVertical Thrust:  1200\n"
         L"Horizontal Thrust:  600\n"},
        {L"ObjectPanel", L"ObjectInfoTitleLabel", L"ObjectInfoTextLabel",
         L"Mass:  0.80\n\nPower Required:  5\nPower Received:  5\n\nShots Per Second:  8.33\n"},
        {L"ObjectPanel", L"ObjectInfoTitleLabel", L"ObjectInfoTextLabel", L"A"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.text, c.text + wcslen(c.text)));
        UIElement* panel = page->FindElement(c.panel, true);
        UILabel* title = dynamic_cast<UILabel*>(page->FindElement(c.title, true));
        UILabel* text = dynamic_cast<UILabel*>(page->FindElement(c.text, true));
        ASSERT_TRUE(panel && title && text);
        title->SetText(L"Info for Ship:  StarterShip");
        text->SetText(c.lines);
        // The new texts go through a frame before anything is measured.
        Frame();

        const AABB outline = panel->GetBoundingBox(false);
        // The panel is 620 wide as designed: the page's scale for this window.
        const float scale = (outline.max.x - outline.min.x) / 620.0f;
        const TextRenderTextureObject* object = text->GetTextObject();
        ASSERT_NE(nullptr, object);
        const Vector3 at = text->GetWorldPosition();
        const float left = at.x + object->GetLineLeft(0) * scale;
        // The width of the whole text is added to the first line's left edge, which takes the
        // lines to start at the same left edge.
        const float right = left + object->GetTextWidth() * scale;
        // The first line's top and the last line's foot, as drawn.
        const size_t lines = object->GetLines().size();
        // The number of lines is a divisor below, and lines - 1 would wrap around at zero.
        ASSERT_GT(lines, 0u);
        const float lineHeight = (object->GetTextHeight() / static_cast<float>(lines)) * scale;
        const float top = at.y + object->GetLineBottom(0) * scale + lineHeight;
        // For the one-line text this is the same line as above, so top and foot lie exactly one
        // line height apart.
        const float foot = at.y + object->GetLineBottom(lines - 1) * scale;
        EXPECT_GE(left, outline.min.x);
        EXPECT_LE(right, outline.max.x);
        EXPECT_LE(top, title->GetWorldPosition().y);
        EXPECT_GE(foot, outline.min.y);
    }
}
