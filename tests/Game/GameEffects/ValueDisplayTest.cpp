// Floating numbers and the picked-up item list: how hits merge into one number and when
// they do not, healing and money texts, the sorted item lines, the size of a total that
// does not fit an int, and displays the world deleted on its own.

#include "GameObjectTestSupport.h"

#include "Core/Memory/MemoryManager.h"
#include "Game/DamageModelling/DamageDesc.h"
#include "Game/GameEffects/GameEffectManager.h"
#include "Game/GameEffects/ItemDisplayEffect.h"
#include "Game/GameEffects/ValueDisplayEffect.h"
#include "Game/World/ActiveWorld.h"
#include "Game/World/GameView.h"
#include "Render/OrthoCamera.h"
#include "Render/TextRenderTextureObject.h"

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Values within 0.5 s merge; a number fades over 1 s. No font manager runs here, so the
// texts are laid out by nobody, but they are set.
const char* const ValueFile = "objectType = 'ValueDisplayEffect'\nname = 'Value'\n"
                              "minVerticalSize = 0.5\nmaxVerticalSize = 1\nmaxFloatOffset = 1\nmaxDamage = 100\n"
                              "maxFadeTime = 1\ntimeToAddDamage = 0.5\nmaxMoney = 100\n"
                              "normalDamageColor = { 1, 1, 1, 1 }\nfireDamageColor = { 1, 0.5, 0, 1 }\n"
                              "chemicalDamageColor = { 0, 1, 0, 1 }\nhealingColor = { 0, 1, 0.5, 1 }\n"
                              "moneyColor = { 1, 1, 0, 1 }\nfont = { name = 'F', description = 'F.fnt', atlas = 'F.tga' }\n";
// The list test depends on these times: a line drops out after 1.5 s without a new pick-up, and
// the whole list is gone after a fade of 2 s.
const char* const ItemFile = "objectType = 'ItemDisplayEffect'\nname = 'Items'\nscale = 0.02\nmaxFloatOffset = 1\n"
                             "maxFadeTime = 2\nitemDisplayTime = 1.5\nnormalColor = { 1, 1, 1, 1 }\n"
                             "font = { name = 'F', description = 'F.fnt', atlas = 'F.tga' }\n";

// Drives the effect manager in a bare world, without the running program. Each test feeds hits,
// money or items to the manager, moves time on with Run and then reads the records, their texts or
// the world's objects. The manager and the world both hold on to the same displays, so the tests
// check what each keeps after a fade, a clear or a deletion.
class ValueDisplayTest : public GameWorldTest
{
protected:
    void SetUp() override
    {
        GameWorldTest::SetUp();
        // A fatal assertion in the base set-up leaves just that function, so the failure has to be
        // checked here before its results are used.
        if (HasFatalFailure())
            return;
        // The definitions are written before the manager exists, so they are in place for the
        // first display it makes.
        WriteData("../Data/GameEffects/ValueDisplayEffect.lua", ValueFile);
        WriteData("../Data/GameEffects/ItemDisplayEffect.lua", ItemFile);
        MakeWorld();
        GameEffectManager::Create();
        camera.reset(ENGINE_NEW OrthoCamera(1000.0f, 1000.0f));
        GameView::SetCameraOverride(camera.get());
        ActiveWorld::SetMain(world);
    }
    void TearDown() override
    {
        // The manager goes first, while the world that holds its displays still exists.
        GameEffectManager::Destroy();
        ActiveWorld::SetMain(nullptr);
        // GameView was given a raw pointer to the fixture's camera, so the override is taken back
        // before the camera is freed.
        GameView::SetCameraOverride(nullptr);
        camera.reset();
        GameWorldTest::TearDown();
    }

    // The texts of the live numbers, in record order.
    static std::vector<std::wstring> Texts()
    {
        std::vector<std::wstring> texts;
        // A record without a text yields a placeholder, so the comparison fails readably instead
        // of going through a null pointer.
        for (const GameEffectManager::ValueDisplayRecord& record : GameEffectManager::GetInstance()->GetValueRecords())
            texts.push_back(record.effect->GetText() ? record.effect->GetText()->GetText() : L"(no text)");
        return texts;
    }

    // Lets the world (and its displays) and the manager run for a while.
    void Run(float seconds)
    {
        // The small slack absorbs rounding in the summed steps, so that 0.6 s takes six steps and
        // not a seventh. In each step the displays move on before the manager looks at them.
        for (float t = 0.0f; t < seconds - 1e-4f; t += 0.1f)
        {
            world->Update(0.1f);
            GameEffectManager::GetInstance()->Update(0.1f);
        }
    }

    std::unique_ptr<OrthoCamera> camera;
};

// The amounts here say what kind of hit it is; the number shown is passed to ShowValue separately.
// A shot with a physical amount of 1 can therefore show 7.
DamageDesc Attack(int32_t type, float physical, float elemental = 0.0f, float chemical = 0.0f)
{
    DamageDesc damage;
    damage.attackType = type;
    damage.physicalDamage = physical;
    damage.elementalDamage = elemental;
    damage.chemicalDamage = chemical;
    return damage;
}
} // namespace

TEST_F(ValueDisplayTest, HitsHealsAndMoneyShowAsTheRightNumbers)
{
    enum Kind
    {
        Value,
        Money,
        Wait
    };
    // For a wait, value is the number of seconds. The damage, key and cell flag matter to value
    // steps alone.
    struct Step
    {
        Kind kind;
        float x;
        float value;
        DamageDesc damage;
        int32_t key;
        bool hasCell;
    };
    const DamageDesc shot = Attack(AttackType_Projectile, 1.0f);
    const DamageDesc fire = Attack(AttackType_Projectile, 0.0f, 1.0f);
    const DamageDesc poison = Attack(AttackType_Poison, 0.0f, 0.0f, 1.0f);
    struct Case
    {
        const char* what;
        std::vector<Step> steps;
        std::vector<std::wstring> texts;
        float x; // where the first number stands
    };
    // The mean position is not weighted by damage: hits at 0 and 2 give 1, though 7 and 5 differ.
    // Poison takes the last position instead, 4 and not 2. The 0.6 s wait exceeds the merge time
    // of 0.5 s but not the fade of 1 s, so both numbers are still alive. Money is summed with its
    // sign and shown without it: -30 + 10 is -20 and reads $20.
    const Case cases[] = {
        {"7 and 5 merge at the mean", {{Value, 0, 7, shot, 1, false}, {Value, 2, 5, shot, 1, false}}, {L"12"}, 1.0f},
        {"a hit after the merge time starts a new number",
         {{Value, 0, 7, shot, 1, false}, {Wait, 0, 0.6f, shot, 0, false}, {Value, 2, 5, shot, 1, false}},
         {L"7", L"5"},
         0.0f},
        {"fire after a normal hit splits", {{Value, 0, 7, shot, 1, false}, {Value, 0, 5, fire, 1, false}}, {L"7", L"5"}, 0.0f},
        {"other objects split", {{Value, 0, 7, shot, 1, false}, {Value, 0, 5, shot, 2, false}}, {L"7", L"5"}, 0.0f},
        {"a heal over an object", {{Value, 0, -5, DamageDesc(), 1, false}}, {L"+5"}, 0.0f},
        {"a heal over a cell", {{Value, 0, -5, DamageDesc(), 1, true}}, {L"+"}, 0.0f},
        {"poison stays at the latest tick", {{Value, 0, 2, poison, 1, false}, {Value, 4, 2, poison, 1, false}}, {L"4"}, 4.0f},
        {"money +30 -10", {{Money, 0, 30, shot, 0, false}, {Money, 0, -10, shot, 0, false}}, {L"$20"}, 0.0f},
        {"money -30 +10", {{Money, 0, -30, shot, 0, false}, {Money, 0, 10, shot, 0, false}}, {L"$20"}, 0.0f},
        {"money and damage never merge", {{Money, 0, 30, shot, 0, false}, {Value, 0, 5, shot, -1, false}}, {L"$30", L"5"}, 0.0f},
    };
    GameEffectManager* effects = GameEffectManager::GetInstance();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        for (const Step& step : c.steps)
        {
            const Vector3 at(step.x, 3.0f, 0.0f);
            // The same cell is passed every time, so the flag alone decides whether a heal shows
            // its amount or a bare plus.
            if (step.kind == Value)
                effects->ShowValue(at, step.value, step.damage, step.key, step.hasCell, IntVector2(4, 5));
            else if (step.kind == Money)
                effects->ShowMoney(at, static_cast<int32_t>(step.value));
            else
                Run(step.value);
        }
        EXPECT_EQ(c.texts, Texts());
        // This must stop the test when there are no records, because front() on an empty list is
        // undefined.
        ASSERT_FALSE(effects->GetValueRecords().empty());
        EXPECT_FLOAT_EQ(c.x, effects->GetValueRecords().front().effect->GetAnchor().x);
        // No time passes between cases, so a leftover number for object 1 could swallow the next
        // case's first hit.
        effects->Clear();
        world->ProcessPendingDestruction();
    }
}

TEST_F(ValueDisplayTest, ANumberRisesFadesAndLeavesTheWorld)
{
    GameEffectManager* effects = GameEffectManager::GetInstance();
    effects->ShowValue(Vector3(1.0f, 2.0f, 0.0f), 10.0f, Attack(AttackType_Projectile, 10.0f, 0.0f, 2.0f), 7, false,
                       IntVector2(-1, -1));
    ASSERT_EQ(1u, effects->GetValueRecords().size());
    ValueDisplayEffect* number = effects->GetValueRecords()[0].effect;
    // The chemical part decides the display type even though it is 2 against a physical 10.
    EXPECT_EQ(ValueDisplayEffect::ChemicalDamageDisplay, number->GetDisplayType());
    Run(0.5f);
    // Half the fade left: alpha sqrt(0.5), a quarter of the float offset below the anchor.
    EXPECT_NEAR(std::sqrt(0.5f), number->GetColour().w, 1e-3f);
    EXPECT_NEAR(2.0f - 0.25f, number->GetPosition().y, 1e-3f);
    // This brings the age to 1.1 s, past the 1 s fade, so the pointer to the number must not be
    // used from here on.
    Run(0.6f);
    EXPECT_TRUE(effects->GetValueRecords().empty());
    // Destruction is deferred, so it has to be carried out before the world's objects are
    // searched.
    world->ProcessPendingDestruction();
    for (const auto& entry : world->GetObjects())
        EXPECT_EQ(nullptr, dynamic_cast<ValueDisplayEffect*>(entry.second));
}

TEST_F(ValueDisplayTest, ATotalBeyondTheIntRangeShowsTheLargestIntAndNaNShowsZero)
{
    // The fraction is cut off and the sign dropped, so -12.9 shows 12. Converting a float outside
    // the int range, or NaN, straight to int is undefined in C++, hence the fixed results for
    // those rows.
    const struct
    {
        float total;
        int32_t shown;
    } cases[] = {
        {12.9f, 12},
        {-12.9f, 12},
        {3.0e9f, std::numeric_limits<int32_t>::max()},
        {-1.0e30f, std::numeric_limits<int32_t>::max()},
        {std::numeric_limits<float>::infinity(), std::numeric_limits<int32_t>::max()},
        {std::nanf(""), 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.shown, ValueDisplayEffect::ShownNumber(c.total)) << c.total;

    GameEffectManager* effects = GameEffectManager::GetInstance();
    effects->ShowValue(Vector3(), 3.0e9f, Attack(AttackType_Projectile, 1.0f), 1, false, IntVector2(-1, -1));
    // Two of the largest ints add up to 4294967294, which an int cannot hold; the merged record
    // must show the limit rather than a wrapped sum. The NaN hit uses another object, so it gets a
    // record of its own.
    effects->ShowMoney(Vector3(), std::numeric_limits<int32_t>::max());
    effects->ShowMoney(Vector3(), std::numeric_limits<int32_t>::max());
    effects->ShowValue(Vector3(), std::nanf(""), Attack(AttackType_Projectile, 1.0f), 2, false, IntVector2(-1, -1));
    EXPECT_EQ((std::vector<std::wstring>{L"2147483647", L"$2147483647", L"0"}), Texts());
}

TEST_F(ValueDisplayTest, PickedUpItemsListByNameWithTheirCounts)
{
    GameEffectManager* effects = GameEffectManager::GetInstance();
    effects->ShowItemPickup(Vector3(1.0f, 2.0f, 0.0f), L"Rope", L"Rope", 2);
    effects->ShowItemPickup(Vector3(1.0f, 2.0f, 0.0f), L"Apple", L"Red apple", 1);
    effects->ShowItemPickup(Vector3(1.0f, 2.0f, 0.0f), L"Rope", L"Rope", 3);
    ItemDisplayEffect* display = effects->GetItemDisplay();
    ASSERT_NE(nullptr, display);
    ASSERT_NE(nullptr, display->GetText());
    // Both rope pick-ups share one line, 2 + 3 = 5, and a single item is listed without a count.
    EXPECT_EQ(L"Red apple\nRope (5)\n", display->GetText()->GetText());

    // The apple's line runs out first; it leaves the text at the next pick-up.
    Run(1.0f);
    effects->ShowItemPickup(Vector3(1.0f, 2.0f, 0.0f), L"Rope", L"Rope", 1);
    Run(1.0f);
    effects->ShowItemPickup(Vector3(1.0f, 2.0f, 0.0f), L"Zinc", L"Zinc", 1);
    // The apple is now 2 s old, past its 1.5 s, while the rope was renewed 1 s ago and grew to 5 +
    // 1 = 6.
    EXPECT_EQ(L"Rope (6)\nZinc\n", display->GetText()->GetText());
    // Later pick-ups go into the same display object, so the pointer taken at the start stays
    // usable.
    EXPECT_EQ(display, effects->GetItemDisplay());

    // Once the list has faded its lines are gone.
    Run(2.1f);
    EXPECT_TRUE(display->GetLines().empty());
}

TEST_F(ValueDisplayTest, DisplaysTheWorldDeletedAreForgottenNotTouched)
{
    GameEffectManager* effects = GameEffectManager::GetInstance();
    const DamageDesc shot = Attack(AttackType_Projectile, 1.0f);
    effects->ShowValue(Vector3(), 7.0f, shot, 1, false, IntVector2(-1, -1));
    effects->ShowItemPickup(Vector3(), L"Rope", L"Rope", 1);
    ASSERT_EQ(1u, effects->GetValueRecords().size());

    // The world deletes the number by itself: the next hit on the same object starts anew.
    world->DestroyObject(effects->GetValueRecords()[0].effect);
    world->ProcessPendingDestruction();
    // No time has passed and the object is the same, so a record still in use would have merged
    // this to 12.
    effects->ShowValue(Vector3(), 5.0f, shot, 1, false, IntVector2(-1, -1));
    EXPECT_EQ(std::vector<std::wstring>{L"5"}, Texts());

    // An area unload: the world says it cleared, and its objects go.
    effects->OnWorldCleared(world);
    // The manager has to drop its pointers on the notice itself, since the world is deleted right
    // afterwards.
    EXPECT_TRUE(effects->GetValueRecords().empty());
    EXPECT_EQ(nullptr, effects->GetItemDisplay());
    delete world;
    world = nullptr;
    MakeWorld();
    // The active world still pointed at the deleted one, so it is set again before the manager
    // runs.
    ActiveWorld::SetMain(world);
    // An update with nothing on show would reach freed displays if any pointer had been kept.
    effects->Update(0.1f);
    effects->ShowItemPickup(Vector3(), L"Rope", L"Rope", 2);
    ASSERT_NE(nullptr, effects->GetItemDisplay());
    // The count starts at 2 and not at 1 + 2 = 3, so the old list's lines went with its world.
    EXPECT_EQ(L"Rope (2)\n", effects->GetItemDisplay()->GetText()->GetText());
    effects->Clear();
}
