/*
 * Checks the list helpers: stepping through a list in a circle, and removing empty elements from a
 * list in place. Plain pointers cover the ordinary cases, and a fixture with the engine running
 * covers references to scene objects that have been destroyed.
 */
#include "core/ListExtensions.h"

#include "support/EngineTest.h"

#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Ref.h"

#include <array>
#include <functional>
#include <list>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

using ZentikCore::Extensions::ListExtensions;

namespace {

TEST(ListExtensionsTest, GetNextInCycleWrapsAndStartsOverForAStranger)
{
    const std::vector<std::string> list = {"a", "b", "c"};
    const struct {
        std::string element;
        std::string expected;
    } cases[] = {{"a", "b"}, {"b", "c"}, {"c", "a"}, {"x", "a"}};
    // Both "c", the last element, and "x", which is not in the list, lead to "a": the caller
    // cannot tell a wrap from a miss.
    for (const auto& c : cases)
        EXPECT_EQ(ListExtensions::GetNextInCycle(list, c.element), c.expected) << c.element;
    EXPECT_EQ(ListExtensions::GetNextInCycle(std::vector<int>{7}, 7), 7);
}

TEST(ListExtensionsTest, GetNextInCycleOnAnEmptyListIsOutOfRange)
{
    EXPECT_THROW(ListExtensions::GetNextInCycle(std::vector<int>{}, 1), std::out_of_range);
}

TEST(ListExtensionsTest, RemoveEmptyElementsTakesOutEveryRunOfEmptiesInPlace)
{
    int a = 1, b = 2, c = 3;
    const struct {
        std::vector<int*> source;
        std::vector<int*> expected;
    } cases[] = {
        {{&a, nullptr, nullptr, &b}, {&a, &b}},
        {{nullptr, nullptr, &a, nullptr, &b, nullptr, nullptr, nullptr, &c, nullptr}, {&a, &b, &c}},
        {{nullptr, nullptr, nullptr}, {}},
        {{&c, &b, &a}, {&c, &b, &a}},
        {{}, {}},
    };
    for (const auto& testCase : cases) {
        // The cases are const and the removal changes its argument, so it works on a copy. The
        // result must be that same list's address, not a new list.
        std::vector<int*> list = testCase.source;
        EXPECT_EQ(ListExtensions::RemoveEmptyElements(&list), &list);
        EXPECT_EQ(list, testCase.expected);
    }
}

TEST(ListExtensionsTest, RemoveEmptyElementsOfNothingIsNothing)
{
    // The casts name the list type, which a bare nullptr would leave the template unable to
    // deduce.
    EXPECT_EQ(ListExtensions::RemoveEmptyElements(static_cast<std::vector<int*>*>(nullptr)), nullptr);
    EXPECT_EQ(ListExtensions::RemoveEmptyElements(static_cast<std::set<int*>*>(nullptr)), nullptr);
}

TEST(ListExtensionsTest, RemoveEmptyElementsNeedsAnIndexableList)
{
    int a = 1;
    std::set<int*> set = {&a, nullptr};
    std::list<int*> linked = {&a, nullptr};
    // An array can be indexed but cannot shrink, so it is refused like the set and the linked
    // list.
    std::array<int*, 2> fixed = {&a, nullptr};
    for (const auto& call : std::vector<std::function<void()>>{
             [&] { ListExtensions::RemoveEmptyElements(&set); },
             [&] { ListExtensions::RemoveEmptyElements(&linked); },
             [&] { ListExtensions::RemoveEmptyElements(&fixed); },
         }) {
        try {
            call();
            ADD_FAILURE() << "a source that is not an indexable list was accepted";
        } catch (const std::logic_error& error) {
            EXPECT_STREQ(error.what(), "Cannot RemoveEmptyElements");
        }
    }
    // The refusal comes before anything is removed: the null entries are still there.
    EXPECT_EQ(set.size(), 2u);
    EXPECT_EQ(linked.size(), 2u);
}

class ListExtensionsEngineTest : public EngineTest {};

TEST_F(ListExtensionsEngineTest, DestroyedSceneObjectsCountAsEmpty)
{
    engine::GameObject* kept = engine::GameObject::Create("kept");
    engine::GameObject* gone = engine::GameObject::Create("gone");
    // Of the four entries, the destroyed object and the null one go. The object listed twice stays
    // twice, since removal does not merge duplicates.
    std::vector<engine::Ref<engine::GameObject>> objects = {kept, gone, nullptr, kept};
    engine::Object::DestroyImmediate(gone);
    ListExtensions::RemoveEmptyElements(&objects);
    EXPECT_EQ(objects, (std::vector<engine::Ref<engine::GameObject>>{kept, kept}));
}

}
