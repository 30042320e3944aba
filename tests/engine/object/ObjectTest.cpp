/*
 * Exercises the object system: handles and slots, pooled memory, class descriptions, delegates,
 * events and values. The small classes below describe their members in Describe, and the tests
 * make them with CreateObject. Destruction has two steps: DestroyImmediate ends the object for
 * handles and searches at once, and FreeDestroyedObjects then lets its slot and memory be used
 * again. Living objects are shared by the whole process, so a test that counts them must allow for
 * what others left behind.
 */
#include "engine/object/Object.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/base/Error.h"
#include "engine/object/ObjectSlots.h"

namespace {

using namespace engine;

// The gap before 5 makes a value differ from its position in the list, so a mix-up of the two
// would show.
enum class Mood { Calm, Angry = 5 };

class Counter : public Object {
    BRASK_CLASS(Counter, Object)

public:
    void Add(int amount) { total += amount; }
    std::string Greet(std::string_view name, Mood mood) const { return std::string(name) + ":" + EnumName(mood); }
    void Absorb(Counter& other) { total += other.total; }

    int total = 0;
};

class Pebble : public Object {
    BRASK_CLASS(Pebble, Object)
};

// Defaults belongs to the method named just before it. Both parameters of Greet get one, so it can
// be called with no arguments, one or two.
void Counter::Describe(ClassBuilder<Counter>& type) {
    BRASK_ENUM(Mood, Calm, Angry);
    type.Field("total", &Counter::total, Saved)
        .Method("Absorb", &Counter::Absorb, ByName)
        .Method("Greet", &Counter::Greet, ByName)
        .Defaults({"you", Mood::Angry});
}

/// Laid out by cache line, as a transform is: the pools hand it blocks of whole lines.
class Tile : public Object {
    BRASK_CLASS(Tile, Object)

public:
    // Sixteen ints of 4 bytes fill exactly one line of 64.
    alignas(64) int lanes[16] = {};
};

/// Over-aligned, but not to a line, which the pools leave to the general heap.
class Slab : public Object {
    BRASK_CLASS(Slab, Object)

public:
    alignas(32) int lanes[8] = {};
};

/// Looks for itself in its slot while it is being made.
class Shy : public Object {
    BRASK_CLASS(Shy, Object)

public:
    // The Object base is already built here, so Id() can be used. The flag turns true if either
    // lookup finds something in the slot before construction has finished.
    Shy() : seenInConstructor(ObjectInSlot(Id().slot) || ClassInSlot(Id().slot)) {}

    bool seenInConstructor;
};

/// Made by one test alone, with a class derived from it, so that it knows every living one.
class Stone : public Object {
    BRASK_CLASS(Stone, Object)
};

class Flint : public Stone {
    BRASK_CLASS(Flint, Stone)
};

void Pebble::Describe(ClassBuilder<Pebble>&) {}
void Stone::Describe(ClassBuilder<Stone>&) {}
void Flint::Describe(ClassBuilder<Flint>&) {}
void Shy::Describe(ClassBuilder<Shy>&) {}
void Tile::Describe(ClassBuilder<Tile>&) {}
void Slab::Describe(ClassBuilder<Slab>&) {}

template <class T>
bool IsAligned(const Handle<T>& object) {
    // The address must be a multiple of the class's own alignment, 64 for Tile and 32 for Slab.
    return reinterpret_cast<uintptr_t>(object.Get()) % alignof(T) == 0;
}

// A handle must not come back to life when a new object moves into its slot. Slot numbers alone
// cannot tell the two apart, which is why the test first asserts that they are equal and only then
// that the handles differ. Using the dead handle throws, and a cast to an unrelated class gives an
// empty one.
TEST(Handle, StaysDeadWhenItsSlotIsReused) {
    const Handle<Counter> first = CreateObject<Counter>();
    DestroyImmediate(first);
    FreeDestroyedObjects();
    const Handle<Counter> second = CreateObject<Counter>();

    ASSERT_EQ(first.Id().slot, second.Id().slot);
    EXPECT_FALSE(first);
    EXPECT_TRUE(first == nullptr);
    EXPECT_NE(first, second);
    EXPECT_THROW(first->Add(1), Error);
    EXPECT_FALSE(Handle<Object>(second).As<Pebble>());
}

TEST(Object, TheSlotWalkFindsEachLivingObjectWithItsClass) {
    const Handle<Counter> counter = CreateObject<Counter>();
    const Handle<Pebble> pebble = CreateObject<Pebble>();
    const Handle<Shy> shy = CreateObject<Shy>();
    // Collects each filled slot with its class. The walk starts at 1, leaving out slot 0.
    const auto walk = [] {
        std::vector<std::pair<Handle<Object>, const Class*>> found;
        for (uint32_t slot = 1; slot < ObjectSlotCount(); ++slot) {
            if (const Class* type = ClassInSlot(slot)) {
                found.emplace_back(ObjectInSlot(slot), type);
            }
        }
        return found;
    };

    EXPECT_FALSE(shy->seenInConstructor);
    std::vector<std::pair<Handle<Object>, const Class*>> expected;
    for (const Handle<Object> object : FindAllObjects(ClassOf<Object>())) {
        expected.emplace_back(object, &object->GetClass());
    }
    // Both lists are sorted because a walk by slot and a search need not give the same order.
    std::ranges::sort(expected);
    auto found = walk();
    std::ranges::sort(found);
    EXPECT_EQ(found, expected);
    // The count itself is one past the last slot, and asking for it yields null rather than
    // reading out of range.
    EXPECT_EQ(ObjectInSlot(ObjectSlotCount()), nullptr);
    EXPECT_EQ(ClassInSlot(ObjectSlotCount()), nullptr);

    // Noted now, as the slot is still needed once the pebble is gone.
    const uint32_t slot = pebble.Id().slot;
    DestroyImmediate(pebble);
    EXPECT_EQ(ObjectInSlot(slot), nullptr) << "gone before its memory is freed";
    EXPECT_EQ(ClassInSlot(slot), nullptr);
    FreeDestroyedObjects();
    const Handle<Counter> next = CreateObject<Counter>();
    ASSERT_EQ(next.Id().slot, slot);
    // The slot held a Pebble before, so this also shows that its class was replaced along with the
    // object.
    EXPECT_EQ(ClassInSlot(slot), &ClassOf<Counter>());
    EXPECT_EQ(ObjectInSlot(slot), next.Get());
    for (const Handle<Object> object : {Handle<Object>(counter), Handle<Object>(shy), Handle<Object>(next)}) {
        DestroyImmediate(object);
    }
}

TEST(Object, FindAllObjectsTakesTheClassAndItsDerivedOnesInTheOrderOfCreation) {
    // Relies on no other test leaving a Stone or Flint alive; the exact lists below depend on it.
    EXPECT_TRUE(FindAllObjects(ClassOf<Stone>()).empty());
    std::vector<Handle<Object>> made;
    for (int index = 0; index < 6; ++index) {
        // Odd places get a Flint, even ones a Stone. Both branches are converted to Handle<Object>
        // because the conditional operator needs a common type.
        made.push_back(index % 2 == 1 ? Handle<Object>(CreateObject<Flint>()) : Handle<Object>(CreateObject<Stone>()));
    }
    DestroyImmediate(made[0]);
    DestroyImmediate(made[3]);
    FreeDestroyedObjects();
    // These take the freed slots, before the older stones.
    const Handle<Object> late = CreateObject<Flint>();
    const Handle<Object> counter = CreateObject<Counter>();
    // Without a lower slot for the newest object, the order of slots and the order of creation
    // would agree and the lists below would prove nothing.
    ASSERT_LT(late.Id().slot, made[5].Id().slot);

    using Found = std::vector<Handle<Object>>;
    EXPECT_EQ(FindAllObjects(ClassOf<Stone>()), (Found{made[1], made[2], made[4], made[5], late}));
    EXPECT_EQ(FindAllObjects(ClassOf<Flint>()), (Found{made[1], made[5], late}));
    // Other tests may leave counters alive, so only the last place, that of the newest, can be
    // checked.
    EXPECT_EQ(FindAllObjects(ClassOf<Counter>()).back(), counter);

    for (const Handle<Object> object : {made[1], made[2], made[4], made[5], late, counter}) {
        DestroyImmediate(object);
    }
    EXPECT_TRUE(FindAllObjects(ClassOf<Stone>()).empty()) << "gone before their memory is freed";
    FreeDestroyedObjects();
    EXPECT_TRUE(FindAllObjects(ClassOf<Flint>()).empty());
}

TEST(Object, AnOverAlignedClassGetsWholeAlignedBlocksAlsoWhenTheyAreReused) {
    // More than a chunk of blocks, among objects of the default alignment, made again after all were freed, so that
    // blocks come from fresh chunks and from the free lists alike.
    for (int round = 0; round < 2; ++round) {
        std::vector<Handle<Object>> all;
        std::vector<Handle<Tile>> tiles;
        for (int index = 0; index < 150; ++index) {
            all.push_back(CreateObject<Pebble>());
            const Handle<Tile> tile = CreateObject<Tile>();
            const Handle<Slab> slab = CreateObject<Slab>();
            ASSERT_TRUE(IsAligned(tile) && IsAligned(slab)) << "object " << index << " of round " << round;
            // Each object is filled with its own number and the tiles are read back only after all
            // are made. A block that overlapped a tile would have overwritten some of its lanes by
            // then.
            std::ranges::fill(tile->lanes, index);
            std::ranges::fill(slab->lanes, index);
            tiles.push_back(tile);
            all.insert(all.end(), {tile, slab});
        }
        for (int index = 0; index < std::ssize(tiles); ++index) {
            EXPECT_TRUE(std::ranges::all_of(tiles[index]->lanes, [&](int lane) { return lane == index; }))
                << "tile " << index << " shares memory with another";
        }
        for (const Handle<Object>& object : all) {
            DestroyImmediate(object);
        }
        // Hands the blocks back, so that the second round is served from reused memory.
        FreeDestroyedObjects();
    }
}

TEST(Delegate, IsComparableAndSkippedOnceItsOwnerHasDied) {
    const Handle<Counter> counter = CreateObject<Counter>();
    const Action<int> add = Bind(counter, &Counter::Add);
    // Binding through a handle or through the raw pointer gives equal delegates; the same method
    // on another object does not.
    EXPECT_EQ(add, Action<int>(Bind(counter.Get(), &Counter::Add)));
    EXPECT_NE(add, Action<int>(Bind(CreateObject<Counter>(), &Counter::Add)));

    int calls = 0;
    auto lifetime = std::make_unique<Lifetime>();
    auto shared = std::make_shared<int>();
    // One delegate for each kind of owner: an engine object, a Lifetime and a shared pointer.
    const Action<> all[] = {Bind(counter, [&] { ++calls; }), Bind(*lifetime, [&] { ++calls; }),
                            Bind(shared, [&] { ++calls; })};
    const auto callAll = [&] {
        for (const Action<>& each : all) {
            each();
        }
    };
    callAll();
    DestroyImmediate(counter);
    lifetime.reset();
    // This was the only shared pointer. The delegate must not keep the int alive, or its call
    // would still count.
    shared.reset();
    callAll();
    // All three ran in the first round and none in the second.
    EXPECT_EQ(calls, 3);
}

// The first listener removes the second, adds a third and destroys the event, all during the call.
// The call must still finish with the list it began with: "b" runs although removed, and "c" does
// not run.
TEST(Event, ReachesThoseListedWhenTheCallBegan) {
    auto event = std::make_unique<Event<>>();
    std::string calls;
    const Action<> second = [&] { calls += "b"; };
    event->Add([&] {
        calls += "a";
        event->Remove(second);
        event->Add([&] { calls += "c"; });
        event.reset();
    });
    event->Add(second);
    (*event)();
    EXPECT_EQ(calls, "ab");
}

// Changes to the original after copying must not reach the copy, nor the other way round. The
// original ends up empty and adds nothing, while the copy calls both, giving "ab".
TEST(Event, ACopyKeepsItsOwnListenersAndTheDeadAreSkipped) {
    std::string calls;
    Event<> original;
    const Action<> first = [&] { calls += "a"; };
    original += first;
    Event<> copy = original;
    copy += [&] { calls += "b"; };
    original -= first;
    original();
    copy();
    EXPECT_EQ(calls, "ab");

    calls.clear();
    std::vector<Handle<Counter>> owners;
    for (int index = 0; index < 100; ++index) {
        owners.push_back(CreateObject<Counter>());
        original += Bind(owners.back(), [&calls, index] { calls += std::to_string(index % 10); });
        // Only owners 3, 13 and so on up to 93 survive, ten in all, and each adds a "3".
        if (index % 10 != 3) {
            DestroyImmediate(owners.back());
        }
    }
    original();
    EXPECT_EQ(calls, "3333333333");
    EXPECT_EQ(original.Count(), 10);
}

// Invoke turns loosely typed arguments into the types the method declares and fills in missing
// ones from the defaults. What cannot be converted throws instead of reaching the method.
TEST(Member, ConvertsArgumentsAndAddsDefaults) {
    const Handle<Counter> counter = CreateObject<Counter>();
    const Class& description = ClassOf<Counter>();
    // The number asks for a method callable with that many arguments. Zero fits thanks to the
    // defaults, while three, below, is too many and gives null.
    const Member& greet = *description.FindMethod("Greet", 0);
    EXPECT_EQ(greet.Invoke(counter).As<std::string>(), "you:Angry");
    // The number 0.0 becomes the enum value 0, Calm.
    EXPECT_EQ(greet.Invoke(counter, std::vector<Value>{"Ann", 0.0}).As<std::string>(), "Ann:Calm");
    EXPECT_THROW(greet.Invoke(counter, std::vector<Value>{3}), Error);
    EXPECT_EQ(description.FindMethod("Greet", 3), nullptr);

    description.FindMember("total")->Set(counter, 7.9f);
    const Member& absorb = *description.FindMethod("Absorb", 1);
    absorb.Invoke(counter, std::vector<Value>{counter});
    // The float 7.9 was cut to 7 when set, and absorbing itself doubles that to 14.
    EXPECT_EQ(counter->total, 14);
    EXPECT_THROW(absorb.Invoke(counter, std::vector<Value>{CreateObject<Pebble>()}), Error);
    // Absorb takes a reference, so null has nothing to bind to and must be refused.
    EXPECT_THROW(absorb.Invoke(counter, std::vector<Value>{nullptr}), Error);
}

/// A mark's class: its constructor takes the mark's arguments.
struct Range {
    BRASK_RECORD(Range)

    float low = 0;
    float high = 0;
};

struct Ranged {
    BRASK_RECORD(Ranged)

    int first = 0;
    float level = 0;
};

struct MoreRanged : Ranged {
    BRASK_RECORD(MoreRanged, Ranged)

    std::string label;
    static inline int s_count = 0;
};

void Range::Describe(ClassBuilder<Range>& type) {
    type.Constructor<float, float>().Field("low", &Range::low, Scripted).Field("high", &Range::high, Scripted);
}

void Ranged::Describe(ClassBuilder<Ranged>& type) {
    // A mark belongs to the field named just before it, here level.
    type.Field("first", &Ranged::first, Saved).Field("level", &Ranged::level, Saved).Mark("Range", {0.5f, 2.0f});
}

void MoreRanged::Describe(ClassBuilder<MoreRanged>& type) {
    // No class called Unknown exists, yet describing the mark does no harm; only making it throws.
    // The plus sign turns the lambda into an ordinary function pointer.
    type.Field("label", &MoreRanged::label, Saved)
        .Mark("Unknown", {1})
        .Field("s_count", &MoreRanged::s_count, Scripted)
        .Method("Touch", +[] {}, ByName);
}

TEST(Class, WalksFieldsBasesFirstAndMakesTheirMarks) {
    // The mark stores just the name "Range" and its arguments. Registering the class lets Make
    // find it by that name.
    Class::Register(ClassOf<Range>());
    std::vector<std::string_view> names;
    for (const Member* field : ClassOf<MoreRanged>().Fields()) {
        names.push_back(field->name);
    }
    // The fields of the base come first. The static s_count is described too but is not listed.
    EXPECT_EQ(names, (std::vector<std::string_view>{"first", "level", "label"}));

    const Member& level = *ClassOf<MoreRanged>().FindMember("level");
    const Range range = level.FindMark("Range")->Make().As<Range>();
    EXPECT_EQ(range.low, 0.5f);
    EXPECT_EQ(range.high, 2.0f);
    EXPECT_THROW(ClassOf<MoreRanged>().FindMember("label")->FindMark("Unknown")->Make(), Error);
}

// A plain C++ cast of NaN or an out-of-range double to an integer is undefined, so Value must
// settle these cases itself. NaN becomes 0 and 1e300 stops at the largest int64. 4294967295 keeps
// its low 32 bits, all ones, which is -1 as an int. The last number is 2^53 + 1, which a double
// cannot hold, so integers must not pass through one.
TEST(Value, NarrowsNumbersWithoutUndefinedBehaviour) {
    EXPECT_EQ(Value(std::nan("")).As<int>(), 0);
    EXPECT_EQ(Value(1e300).As<int64_t>(), INT64_MAX);
    EXPECT_EQ(Value(4294967295.0).As<int>(), -1);
    EXPECT_EQ(Value(int64_t{9007199254740993}).As<uint64_t>(), 9007199254740993u);
}

}  // namespace
