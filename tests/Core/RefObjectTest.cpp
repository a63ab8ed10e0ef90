/*
 * Checks the life cycle of reference-counted objects and the container helpers that delete or
 * remove raw pointers. The small test types add to a counter owned by the test when they are
 * destroyed, so deletion can still be observed once the object is gone.
 */
#include "Core/Containers/ContainerUtils.h"
#include "Core/RefObject.h"
#include "Core/STL/STLTypes.h"
#include "TestSupport.h"

namespace
{
// The counter is held by address and written in the destructor, so it has to outlive the object.
struct Tracked : RefObject
{
    explicit Tracked(int* deaths) : deaths(deaths) {}
    ~Tracked() override { ++*deaths; }
    int* deaths;
};

struct Plain
{
    explicit Plain(int* deaths) : deaths(deaths) {}
    virtual ~Plain() { ++*deaths; }
    int* deaths;
};
} // namespace

using RefObjectTest = AppDataTest;

TEST_F(RefObjectTest, LastReferenceDeletes)
{
    int deaths = 0;
    Tracked* object = ENGINE_NEW Tracked(&deaths);
    ASSERT_NE(object, nullptr);
    // A new object already counts its creator's reference. Adding and removing one goes from 1 to
    // 2 and back, and only the following removal reaches 0 and deletes.
    EXPECT_EQ(object->GetReferenceCount(), 1);
    object->AddReference();
    object->RemoveReference();
    EXPECT_EQ(deaths, 0);
    object->RemoveReference();
    EXPECT_EQ(deaths, 1);
    EXPECT_TRUE(ReadErrorLog().empty());
}

TEST_F(RefObjectTest, MisuseIsReported)
{
    int deaths = 0;
    Tracked* object = ENGINE_NEW Tracked(&deaths);
    delete object; // still referenced: reported, still deleted
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(ErrorLogMessages(),
              std::vector<std::string>{"Deleting reference counted object with non-zero reference count"});
}

TEST_F(RefObjectTest, ReplaceReferenceMovesTheCount)
{
    int deaths = 0;
    Tracked* a = ENGINE_NEW Tracked(&deaths);
    Tracked* b = ENGINE_NEW Tracked(&deaths);
    Tracked* held = nullptr;
    ReplaceReference(held, a);
    EXPECT_EQ(a->GetReferenceCount(), 2);
    ReplaceReference(held, b);
    EXPECT_EQ(a->GetReferenceCount(), 1);
    EXPECT_EQ(b->GetReferenceCount(), 2);
    // Storing null drops the reference of held, which leaves a and b with just their creators'
    // references, so one removal each deletes them.
    ReplaceReference(held, static_cast<Tracked*>(nullptr));
    a->RemoveReference();
    b->RemoveReference();
    EXPECT_EQ(deaths, 2);
}

TEST(ContainerUtilsTest, DeleteAllAndClearSkipsNullsAndEmpties)
{
    int deaths = 0;
    Vector<Plain*> vector{new Plain(&deaths), nullptr, new Plain(&deaths)};
    size_t capacity = vector.capacity();
    DeleteAllAndClear(vector);
    EXPECT_EQ(deaths, 2);
    EXPECT_TRUE(vector.empty());
    // Clearing must keep the vector's storage for reuse; only the pointed-to objects go.
    EXPECT_EQ(vector.capacity(), capacity);

    Map<int, Plain*> map;
    map[2] = new Plain(&deaths);
    map[1] = nullptr;
    DeleteAllAndClear(map);
    EXPECT_EQ(deaths, 3);
    EXPECT_TRUE(map.empty());
    map[5] = nullptr; // still usable
    EXPECT_EQ(map.size(), 1u);
}

TEST(ContainerUtilsTest, RemoveElementUnordered)
{
    int a, b, c;
    struct Case
    {
        Vector<int*> before;
        int* remove;
        Vector<int*> after;
    };
    // The gap is filled with the last element, so order is not kept: removing a from {a, b, c}
    // gives {c, b}. With duplicates only the first match goes, and an absent element changes
    // nothing. Only the addresses of the ints are used, never their values.
    Case cases[] = {
        {{&a, &b, &c}, &a, {&c, &b}},
        {{&a, &b, &c}, &c, {&a, &b}},
        {{&a, &b}, &c, {&a, &b}},
        {{&b, &a, &b}, &b, {&b, &a}},
        {{}, &a, {}},
    };
    for (Case& test : cases)
    {
        RemoveElementUnordered(test.before, test.remove);
        EXPECT_EQ(test.before, test.after);
    }
}
