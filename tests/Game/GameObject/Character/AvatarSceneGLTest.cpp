// A male and a female avatar under the window's GL context: the legs play Idle and Run
// while the torso aims a pistol at the cursor through its aim frames, both wearing their
// default shirt and trousers from the item catalogue; a striped shirt then re-skins the
// torso and arms. Pixel probes check what is where; the frame is saved as
// <build>/Testing/AvatarScene.png for people to look at.

#include "../../../Render/SpriteTestSupport.h"

#include "Game/GameObject/Character/CharacterModel.h"
#include "Game/Items/ClothingItem.h"
#include "Game/Items/EquipInfo.h"
#include "Game/Items/ItemFactory.h"
#include "Render/Animation/Anim2DModel.h"
#include "Render/Animation/Anim2DModelSegment.h"
#include "Render/Animation/AnimationManager.h"
#include "Render/BasicRenderQueue.h"
#include "Render/RenderTarget/BackBufferRenderTarget.h"
#include "Render/RenderTestHooks.h"
#include "Render/SceneRenderTask.h"

#include <memory>
#include <string>
#include <vector>

namespace
{
// Builds two character models from Lua text, draws them into a small window and judges the picture
// by counting pixels of given colours inside boxes. The fixture copies the repository's animation
// and clothing files to the relative paths that the Lua text names, then creates the item factory
// and loads the animations, all before a model is made. Draw puts the models, wrapped in
// AvatarObject, into a list scene, and the probes that follow read the frame it drew last. The
// models live in the test body and are gone before TearDown releases the animations.
template <typename Test>
int CountPixels(int x0, int y0, int x1, int y1, Test test)
{
    // The box takes in x0 and y0 but not x1 and y1, so 10, 28, 24, 42 covers 14 by 14, or 196,
    // pixels. Boxes that share an edge, such as the trousers' y 20 to 28 and the shirt's 28 to 42,
    // count no pixel twice.
    int count = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            count += test(TestSupport::ReadPixel(x, y)) ? 1 : 0;
    return count;
}

std::string AvatarTable(const char* type)
{
    // The type is used as characterType and as the folder name in both config paths, so it has to
    // match a folder under Animations/Avatar. The default items have to be names that Catalogue
    // lists.
    return std::string("characterType = '") + type + "'\n" + "torsoConfig = '../Data/Animations/Avatar/" + type +
           "/Torso.lua'\n" + "legsConfig = '../Data/Animations/Avatar/" + type + "/Legs.lua'\n" +
           "characterModelOffset = {0, 0, 0}\n"
           "characterDefaultAimOffset = 0\n"
           "skinColour = {1, 0.85, 0.7, 1}\n"
           "hairColour = {0.35, 0.2, 0.1, 1}\n"
           "defaultItems = { Shirt = 'Red Shirt', Pants = 'Blue Trousers' }\n";
}

// The game's clothing configuration files, coloured by catalogue entries of the test.
const char* Catalogue =
    "local setup = { pickupIconFile = 'Icon.tga', pickupType = 'TwoColorPickupType', iconPrimaryColor = 'White',\n"
    "  iconSecondaryColor = 'White', weight = 1, itemDisplayName = 'Clothes', pickupSound = '', pickupScript = '',\n"
    "  inventoryIconFile = 'Icon.tga', maxStackAmount = 1, buyPrice = 0, sellPrice = 0, ingredientName = '',\n"
    "  storeItemType = 'NotForSale', itemDescription = '', zoomLevel = 0.065 }\n"
    "ItemList = {\n"
    "  { objectType = 'ClothingItem', name = 'Red Shirt', inventorySetupInfo = setup,\n"
    "    configFile = '../Data/Objects/Items/Clothing/Shirt.lua',\n"
    "    equipSetupInfo = { primaryColorName = 'Custom', primaryColor = {0.9, 0.15, 0.1, 1},\n"
    "                       secondaryColorName = 'Custom', secondaryColor = {0.9, 0.15, 0.1, 1},\n"
    "                       characterTraits = {}, airSupplyDecreaseRate = 1 } },\n"
    "  { objectType = 'ClothingItem', name = 'Blue Trousers', inventorySetupInfo = setup,\n"
    "    configFile = '../Data/Objects/Items/Clothing/Trousers.lua',\n"
    "    equipSetupInfo = { primaryColorName = 'Custom', primaryColor = {0.1, 0.1, 0.3, 1},\n"
    "                       secondaryColorName = 'Custom', secondaryColor = {0.1, 0.1, 0.3, 1},\n"
    "                       characterTraits = {}, airSupplyDecreaseRate = 1 } },\n"
    "  { objectType = 'ClothingItem', name = 'Striped Shirt', inventorySetupInfo = setup,\n"
    "    configFile = '../Data/Objects/Items/Clothing/StripedShirt.lua',\n"
    "    equipSetupInfo = { primaryColorName = 'Custom', primaryColor = {0.15, 0.3, 0.95, 1},\n"
    "                       secondaryColorName = 'Custom', secondaryColor = {0.95, 0.85, 0.1, 1},\n"
    "                       characterTraits = {}, airSupplyDecreaseRate = 1 } },\n"
    "}\n";

// The avatar as a scene object.
class AvatarObject : public SceneObject
{
public:
    explicit AvatarObject(CharacterModel* model) : m_model(model) {}
    void AddToRenderQueue(const Frustum& frustum, RenderQueue* queue) override
    {
        m_model->AddToRenderQueue(frustum, queue);
    }

private:
    // Not owned: a unique_ptr in the test body holds the model, which has to outlive this wrapper.
    CharacterModel* m_model;
};
} // namespace

class AvatarSceneGLTest : public SpriteManagersTest
{
protected:
    void SetUp() override
    {
        const std::string repoRoot = TestSupport::RepoRoot();
        SpriteManagersTest::SetUp();
        // The steps are joined with &&, so a failed mkdir or copy gives a non-zero status and the
        // assertion below stops the set-up. The single quotes keep a repository path with spaces
        // in one piece.
        std::string copy = "mkdir -p ../Data/Animations ../Data/Objects/Items && cp -r '" + repoRoot +
                           "/Data/Animations/Avatar' ../Data/Animations/ && cp -r '" + repoRoot +
                           "/Data/Objects/Items/Clothing' ../Data/Objects/Items/";
        ASSERT_EQ(std::system(copy.c_str()), 0);
        // Written before the factory is built, because the factory is given this path.
        TestSupport::WriteFileBytes("../Data/Objects/TestClothing.lua", Catalogue);
        items.reset(new ItemFactory(L"../Data/Objects/TestClothing.lua"));
        AnimationManager::Create();
        AnimationManager::GetInstance()->LoadAll();
    }

    void TearDown() override
    {
        items.reset();
        // TearDown runs even when SetUp stopped at its assertion, and then the manager has not
        // been created.
        if (AnimationManager::GetInstance())
        {
            AnimationManager::GetInstance()->ReleaseAll();
            AnimationManager::Destroy();
        }
        SpriteManagersTest::TearDown();
    }

    std::unique_ptr<CharacterModel> Make(const char* type, float x)
    {
        std::unique_ptr<CharacterModel> model;
        // The model is built inside the callback, where the table is handed over; the captured
        // unique_ptr carries it out.
        WithGlobals(AvatarTable(type),
                    [&](ScriptTableAccessor& table) { model.reset(new CharacterModel(table, items.get())); });
        // 10 pixels a unit, the hip a little below the window's middle.
        Matrix44 placement;
        // Elements 12 and 13 are the translation. An x of -15 puts the male around pixel -15 + 32
        // = 17, and the -4 puts the hip at pixel 28, where the trousers' boxes end and the shirts'
        // begin.
        placement.SetDiagonal(10.0f, 10.0f, 1.0f, 1.0f);
        placement.m[12] = x;
        placement.m[13] = -4.0f;
        model->SetWorldMatrix(placement);
        return model;
    }

    void Draw(std::vector<SceneObject*> objects, const char* picture)
    {
        // The task gets the address of this local scene, so queueing, rendering and letting go of
        // the task all happen before Draw returns.
        ListScene scene;
        scene.objects = objects;
        BackBufferRenderTarget* target = ENGINE_NEW BackBufferRenderTarget(WindowSize, WindowSize);
        SceneRenderTask* task =
            ENGINE_NEW SceneRenderTask(target, SceneRenderTask::Clear_Color | SceneRenderTask::Clear_Depth, true,
                                       ENGINE_NEW BasicRenderQueue(), camera.get(), &scene);
        // In 8 bits a channel this is 0.85 * 255 = 217, 0.9 * 255 = 230 and 0.8 * 255 = 204, the
        // background colour the test looks for at pixel 2, 62.
        task->SetClearColor(0.85f, 0.9f, 0.8f, 1.0f);
        task->BuildQueue();
        task->Render();
        RenderGL::Test::ReadFromBackBuffer();
        EXPECT_TRUE(Renderer::CheckGLError(L"Avatars"));
        EXPECT_TRUE(TestSupport::SaveFrame(WindowSize, WindowSize, TestSupport::BuildDir() + "/Testing/" + picture, 800));
        // Draw gives up its own references here, the task's before that of the target it renders
        // to.
        task->RemoveReference();
        target->RemoveReference();
    }

    std::unique_ptr<ItemFactory> items;
};

TEST_F(AvatarSceneGLTest, TwoAvatarsAimAtTheCursorAndChangeShirts)
{
    std::unique_ptr<CharacterModel> male = Make("MaleAvatar", -15.0f);
    std::unique_ptr<CharacterModel> female = Make("FemaleAvatar", 15.0f);
    std::unique_ptr<InventoryItem> stripedItem(items->CreateItem(L"Striped Shirt", 1));
    // CreateItem hands back the base type; the cast is null unless the catalogue entry made a
    // ClothingItem.
    ClothingItem* striped = dynamic_cast<ClothingItem*>(stripedItem.get());
    ASSERT_NE(nullptr, striped);
    ASSERT_NE(nullptr, striped->GetEquipInfo());
    for (CharacterModel* model : {male.get(), female.get()})
    {
        // The change of shirts further down dereferences the default shirt, so a missing one has
        // to end the test here.
        ASSERT_NE(nullptr, model->GetDefaultItem(EquipLocation_Shirt));
        ASSERT_NE(nullptr, model->GetDefaultItem(EquipLocation_Pants));
    }
    // The cursor is between them, above their heads.
    const Vector3 cursor(0.0f, 24.0f, 0.0f);
    struct Avatar
    {
        CharacterModel* model;
        const wchar_t* legs;
    };
    const Avatar avatars[] = {{male.get(), L"Idle"}, {female.get(), L"Run"}};
    for (const Avatar& a : avatars)
    {
        // The same values as hairColour in AvatarTable.
        a.model->SetTint(0.35f, 0.2f, 0.1f, 1.0f);
        a.model->SetItemAnimation(L"R_arm", 0.0f);
        a.model->PlayLegsAnimation(a.legs, 0, false, 0.0f, 1.0f, false);
        a.model->PlayTorsoAnimation(L"Pistol_Aiming", 0, false, 1.0f, false, true);
        // The cursor is at x 0 and the avatars are at -15 and 15, so it lies to the right of the
        // male and to the left of the female.
        a.model->SetAimPoint(cursor);
        // Eight steps of 1/30 second, about 0.27 seconds in all, bring the models to the pose that
        // is checked and drawn.
        for (int frame = 0; frame < 8; ++frame)
            a.model->Update(1.0f / 30.0f);
    }
    EXPECT_EQ(CharacterType_MaleAvatar, male->GetCharacterType());
    EXPECT_EQ(CharacterType_FemaleAvatar, female->GetCharacterType());
    // Each turns to the cursor's side and raises the pistol (the first half of the fan
    // points above the shoulder).
    EXPECT_FALSE(male->IsTorsoFacingLeft());
    EXPECT_TRUE(female->IsTorsoFacingLeft());
    for (const Avatar& a : avatars)
    {
        EXPECT_GT(a.model->GetAimProgress(), 0.05f);
        EXPECT_LT(a.model->GetAimProgress(), 0.45f);
        EXPECT_TRUE(a.model->GetTorso()->HasSegment(L"Hair"));
        EXPECT_TRUE(a.model->GetLegs()->HasSegment(L"L_lower_boot"));
    }

    AvatarObject maleObject(male.get()), femaleObject(female.get());
    Draw({&maleObject, &femaleObject}, "AvatarScene.png");
    // The limits leave room for shading. The red shirt's 0.9, 0.15, 0.1 is about 230, 38, 26 at
    // full brightness, while the hair's 0.35, 0.2, 0.1 is about 89, 51, 26 and so counts neither
    // as red nor as gun.
    auto redPixel = [](const std::vector<int>& p) { return p[0] > 120 && p[1] < 80 && p[2] < 80; };
    auto bluePixel = [](const std::vector<int>& p) { return p[2] > 120 && p[0] < 80; };
    auto yellowPixel = [](const std::vector<int>& p) { return p[0] > 150 && p[1] > 130 && p[2] < 80; };
    auto gunPixel = [](const std::vector<int>& p) { return p[0] < 60 && p[1] < 60 && p[2] < 70; };
    // Window pixel = world + 32: the male's shirt left of the middle, the female's right.
    const int maleShirt = CountPixels(10, 28, 24, 42, redPixel);
    const int femaleShirt = CountPixels(40, 28, 54, 42, redPixel);
    EXPECT_GT(maleShirt, 15);
    EXPECT_GT(femaleShirt, 15);
    // The default trousers: dark blue just below the hip.
    auto navyPixel = [](const std::vector<int>& p) { return p[0] < 50 && p[1] < 50 && p[2] > 60; };
    // The trousers' 0.1, 0.1, 0.3 comes to about 26, 26, 77: blue enough for this test, too blue
    // for gunPixel and too dark for bluePixel.
    EXPECT_GT(CountPixels(10, 20, 24, 28, navyPixel), 2) << "male's trousers";
    EXPECT_GT(CountPixels(40, 20, 54, 28, navyPixel), 2) << "female's trousers";
    // The pistols point up towards the middle: dark pixels above the shoulders, inside.
    EXPECT_GT(CountPixels(18, 38, 32, 56, gunPixel), 0) << "male's pistol";
    // This box is the male's mirrored about the middle: 18 to 32 becomes 32 to 46.
    EXPECT_GT(CountPixels(32, 38, 46, 56, gunPixel), 0) << "female's pistol";
    EXPECT_TRUE(ColourNear(TestSupport::ReadPixel(2, 62), 217, 230, 204)) << "background";

    // The striped shirt: blue with yellow bands where the red one was.
    for (const Avatar& a : avatars)
    {
        a.model->RemoveEquipment(a.model->GetDefaultItem(EquipLocation_Shirt)->GetEquipInfo());
        a.model->AddEquipment(striped->GetEquipInfo());
        // No time passes, so the same probe boxes still fit the second picture.
        a.model->Update(0.0f);
    }
    Draw({&maleObject, &femaleObject}, "AvatarSceneStriped.png");
    // The whole 64 by 64 window is searched, so a sleeve left in the old shirt's red would show up
    // too.
    EXPECT_EQ(0, CountPixels(0, 0, 64, 64, redPixel));
    EXPECT_GT(CountPixels(10, 28, 24, 42, bluePixel), 5);
    EXPECT_GT(CountPixels(10, 28, 24, 42, yellowPixel), 3);
    EXPECT_GT(CountPixels(40, 28, 54, 42, bluePixel), 5);
    EXPECT_GT(CountPixels(40, 28, 54, 42, yellowPixel), 3);
    EXPECT_TRUE(ErrorLogMessages().empty());
}
