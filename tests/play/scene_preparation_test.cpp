// Choosing a scene's elements: repeatable from the seed, copies gathered by name, and the
// limits that keep every chosen element findable.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "play/ScenePreparation.h"
#include "shell/util/Random.h"

namespace tortivane {
namespace {

// The one string serves as both name and image. Elements are gathered by name, so two calls with
// the same string give two copies of a single element.
TObjectInfo Object(const std::string& english, int32_t kind = KindSearch, int32_t copies = 1) {
    TObjectInfo object;
    object.kind = kind;
    object.copies = copies;
    object.englishName = english;
    object.image = english;
    return object;
}

// A scene of `names` different kind-1 objects asking for `elementCount` of them.
TMapLoader Scene(int names, int elementCount) {
    // Each name occurs once, so every object is an element of its own and its index in the list
    // identifies that element.
    TMapLoader map;
    map.info.elementCount = elementCount;
    for (int i = 0; i < names; ++i) map.objects.push_back(Object("thing" + std::to_string(i)));
    return map;
}

// Each call makes and seeds its own generator and fills a fresh state, so the result depends only
// on the map, the seed and the ticket flag. That is what lets two calls be compared with each
// other.
TSceneState Prepare(const TMapLoader& map, uint32_t seed, bool ticket = false) {
    TRandom random;
    random.Seed(seed);
    TSceneState state;
    ChooseSceneElements(map, ticket, random, state);
    return state;
}

// An element is represented by the object in its first copy slot. The order of the draw is kept,
// so two equal lists mean the same elements in the same places.
std::vector<int> ChosenObjects(const TSceneState& state) {
    std::vector<int> chosen;
    for (int e = 0; e < state.elementCount; ++e) chosen.push_back(state.elements[size_t(e)].copies[0].objectIndex);
    return chosen;
}

TEST(ScenePreparation, TheSameSeedChoosesTheSameAndOtherSeedsChooseOtherwise) {
    const TMapLoader map = Scene(18, 10);
    const TSceneState first = Prepare(map, 1234);
    EXPECT_EQ(first, Prepare(map, 1234));
    const std::vector<int> chosen = ChosenObjects(first);
    ASSERT_EQ(chosen.size(), 10u);
    EXPECT_EQ(std::set<int>(chosen.begin(), chosen.end()).size(), 10u) << "ten different elements";
    for (const uint32_t seed : {1u, 2u, 99u})
        EXPECT_NE(ChosenObjects(Prepare(map, seed)), chosen) << "seed " << seed;
    // Preparing twice from one generator gives independent choices.
    TRandom random;
    // The generator is seeded once for both calls: the second continues where the first left off.
    // Seeding again in between would make the two states equal.
    random.Seed(5);
    TSceneState a, b;
    ChooseSceneElements(map, false, random, a);
    ChooseSceneElements(map, false, random, b);
    EXPECT_NE(ChosenObjects(a), ChosenObjects(b));
}

TEST(ScenePreparation, ObjectsOfOneNameAreCopiesOfOneElement) {
    TMapLoader map;
    map.info.elementCount = 2;
    // By index, Cup is objects 0 and 2 and Pear is 1 and 4. The blocking Vase at 3 starts no
    // element, so an element count of 2 takes in both names whatever the seed.
    map.objects = {Object("Cup", KindSearch, 2), Object("Pear"), Object("Cup", KindSearch, 7), Object("Vase", KindBlocking),
                   Object("Pear", KindPassive)};
    const TSceneState state = Prepare(map, 3, true);
    ASSERT_EQ(state.elementCount, 2);
    EXPECT_EQ(state.elementsToFind, 2);
    for (int e = 0; e < 2; ++e) {
        const TElementSlot& element = state.elements[size_t(e)];
        // The draw decides which element comes first, so each is recognised by its first object: 0
        // for Cup, 1 for Pear.
        const bool cup = element.copies[0].objectIndex == 0;
        SCOPED_TRACE(cup ? "Cup" : "Pear");
        EXPECT_EQ(element.found, 0);
        // Copies follow file order; an object of any kind with the name is a copy.
        EXPECT_EQ(element.copies[0], (TCopySlot{cup ? 0 : 1, 0}));
        EXPECT_EQ(element.copies[1], (TCopySlot{cup ? 2 : 4, 0}));
        // An unused slot holds no object (-1) and already counts as found, so it never looks like
        // a copy still to find.
        EXPECT_EQ(element.copies[2], (TCopySlot{-1, 1}));
        // The count comes from the element's first object.
        EXPECT_EQ(element.copiesToFind, cup ? 2 : 1);
    }
    // The flag and the state run opposite ways: true leaves 0 in the state, false leaves 1.
    EXPECT_EQ(state.ticket, 0);
    EXPECT_EQ(state.extra2, 10);
    EXPECT_EQ(state.extra3, 0);
    EXPECT_EQ(Prepare(map, 3, false).ticket, 1);
}

TEST(ScenePreparation, ElementCountZeroAsksForNothing) {
    // The state is filled with three elements first, to show that choosing again clears what an
    // earlier choice left behind.
    TSceneState state = Prepare(Scene(5, 3), 8);
    state.extra3 = 4;
    TRandom random;
    ChooseSceneElements(Scene(5, 0), false, random, state);
    EXPECT_EQ(state.elementCount, 0);
    EXPECT_EQ(state.elementsToFind, 0);
    EXPECT_EQ(state.extra3, 0);
    for (const TElementSlot& element : state.elements) {
        EXPECT_EQ(element.found, 1);
        for (const TCopySlot& copy : element.copies) EXPECT_EQ(copy, (TCopySlot{-1, 1}));
    }
}

TEST(ScenePreparation, LimitsKeepEveryElementFindable) {
    struct TCase {
        const char* what;
        TMapLoader map;
        int wantCount;
        int wantCopiesToFind;  // of the element of object 0, when chosen
        int wantSlots;
    };
    // All the objects share one name, so there is a single element and object 0 is its first copy.
    auto many = [](int objects, int copies) {
        TMapLoader map;
        map.info.elementCount = 1;
        for (int i = 0; i < objects; ++i) map.objects.push_back(Object("Cup", KindSearch, copies));
        return map;
    };
    // The count is the smallest of what is asked, the number of names and 21: 10 asked of 6 names
    // gives 6, 25 of 30 gives 21. An element has at most four slots, and its copies to find stay
    // between 1 and the slots filled: 4 asked of 2 objects gives 2, and 0 asked of 3 gives 1.
    const TCase cases[] = {
        {"count above the names there are", Scene(6, 10), 6, 1, 1},
        {"count above 21", Scene(30, 25), 21, 1, 1},
        {"six objects of one name", many(6, 4), 1, 4, 4},
        {"copies above the objects", many(2, 4), 1, 2, 2},
        {"copies of 0", many(3, 0), 1, 1, 3},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        const TSceneState state = Prepare(c.map, 11);
        EXPECT_EQ(state.elementCount, c.wantCount);
        for (int e = 0; e < state.elementCount; ++e) {
            const TElementSlot& element = state.elements[size_t(e)];
            // With 21 chosen out of 30 names, object 0 may be left out; the copy checks then have
            // nothing to look at.
            if (element.copies[0].objectIndex != 0) continue;
            EXPECT_EQ(element.copiesToFind, c.wantCopiesToFind);
            int slots = 0;
            for (const TCopySlot& copy : element.copies) slots += copy.objectIndex >= 0;
            EXPECT_EQ(slots, c.wantSlots);
        }
    }
}

}  // namespace
}  // namespace tortivane
