/*
 * Tests singletons that are created, found and destroyed through a registry keyed by class. Create
 * registers an instance, GetInstance and Find look it up, and Destroy deletes it and takes it out
 * again. Wrong use is reported in the error log without stopping the program, so the tests compare
 * messages as well as pointers and the number of living objects.
 */
#include "Core/Singleton/Singleton.h"
#include "TestSupport.h"

namespace
{
// Shared by AlphaManager and GammaManager; BetaManager does not count. Each test must bring it
// back to 0, because the next one expects absolute values.
int g_liveManagers = 0;

class AlphaManager : public Singleton<AlphaManager>
{
public:
    AlphaManager() { ++g_liveManagers; }
    ~AlphaManager() override { --g_liveManagers; }
    int value = 1;
};

class BetaManager : public Singleton<BetaManager>
{
};

struct Base
{
    virtual ~Base() {}
    // With this member and the virtual destructor, Base takes up room at the front of the object,
    // so the address of the Singleton part differs from that of the whole.
    int padding = 0;
};
// The singleton part is the second base: deletion must go through it.
class GammaManager : public Base, public Singleton<GammaManager>
{
public:
    GammaManager() { ++g_liveManagers; }
    ~GammaManager() override { --g_liveManagers; }
};
} // namespace

using SingletonRegistryTest = SingletonTest;

TEST_F(SingletonRegistryTest, CreateFindDestroy)
{
    AlphaManager::Create();
    GammaManager::Create();
    ASSERT_NE(AlphaManager::GetInstance(), nullptr);
    EXPECT_EQ(AlphaManager::GetInstance()->value, 1);
    EXPECT_NE(GammaManager::GetInstance(), nullptr);
    EXPECT_EQ(g_liveManagers, 2);
    GammaManager::Destroy();
    AlphaManager::Destroy();
    EXPECT_EQ(g_liveManagers, 0);
    EXPECT_TRUE(ReadErrorLog().empty()) << ReadErrorLog();
}

TEST_F(SingletonRegistryTest, MisuseIsReported)
{
    // Destroying what was never created gives two messages, one from the lookup and one from the
    // registry. The second Create below gives two as well.
    BetaManager::Destroy();
    AlphaManager::Create();
    AlphaManager* first = AlphaManager::Find();
    AlphaManager::Create(); // replaces the first one, which the registry loses
    std::vector<std::string> expected{
        "Singleton BetaManager instance has not been created.",
        "Singleton BetaManager has not been registered",
        "Singleton AlphaManager instance has already been created.",
        "Singleton AlphaManager has already been registered",
    };
    EXPECT_EQ(ErrorLogMessages(), expected);
    // Destroys only the second instance, the one the registry knows. The first is still alive and
    // has to be deleted through the pointer saved earlier.
    AlphaManager::Destroy();
    EXPECT_EQ(g_liveManagers, 1);
    delete first;
}

TEST_F(SingletonRegistryTest, EarlyLookupIsReportedButDoesNotHideTheLaterInstance)
{
    EXPECT_EQ(BetaManager::GetInstance(), nullptr);
    // Asked twice so that each failed lookup is seen to be reported, and neither may leave behind
    // a null that hides the instance created next.
    EXPECT_EQ(BetaManager::GetInstance(), nullptr);
    BetaManager::Create();
    EXPECT_NE(BetaManager::GetInstance(), nullptr);
    EXPECT_EQ(ErrorLogCount("Singleton BetaManager instance has not been created."), 2);
    BetaManager::Destroy();
}

TEST_F(SingletonRegistryTest, DestroyedInstanceIsNeverHandedOut)
{
    AlphaManager::Create();
    ASSERT_NE(AlphaManager::GetInstance(), nullptr);
    AlphaManager::Destroy();
    AlphaManager::Create();
    // Reads the registry directly to get the address that GetInstance must match. Comparing with
    // the first instance would prove nothing, since the heap may reuse its address.
    AlphaManager* second = static_cast<AlphaManager*>(SingletonManager::Find(typeid(AlphaManager).name()));
    EXPECT_EQ(AlphaManager::GetInstance(), second);
    AlphaManager::Destroy();
    EXPECT_EQ(AlphaManager::GetInstance(), nullptr);
    EXPECT_EQ(ErrorLogCount("Singleton AlphaManager instance has not been created."), 1);
}

TEST_F(AppDataTest, RegistryMisuseWithoutAMap)
{
    // This test uses the plain fixture because it needs to start without a map. Register, Find and
    // Destroy each report that, and the fourth message comes from the second Create.
    SingletonManager::Register("x", nullptr);
    EXPECT_EQ(SingletonManager::Find("x"), nullptr);
    SingletonManager::Destroy();
    SingletonManager::Create();
    SingletonManager::Create(); // replaced by a new empty map
    SingletonManager::Destroy();
    std::vector<std::string> expected{
        "Singleton map does not exist",
        "Singleton map does not exist",
        "Singleton map does not exist",
        "SingletonManager::Create has already been called",
    };
    EXPECT_EQ(ErrorLogMessages(), expected);
}

TEST_F(SingletonRegistryTest, KeysAreClassIdentitiesNotText)
{
    // Two arrays are certain to have different addresses, while equal string literals may be
    // merged into one. The keys are told apart by address, so the same text leads to two entries.
    static const char nameA[] = "Same";
    static const char nameB[] = "Same";
    int a = 1, b = 2;
    SingletonManager::Register(nameA, &a);
    SingletonManager::Register(nameB, &b);
    EXPECT_EQ(SingletonManager::Find(nameA), &a);
    EXPECT_EQ(SingletonManager::Find(nameB), &b);
}
