/*
 * Checks how C++ classes described to the engine behave in Lua scripts, and how Lua values and
 * functions behave in C++. The small shop classes supply one member for each case of the binding,
 * and their Describe functions decide what scripts may see, write or leave out. The fixture
 * registers them once, puts a stall into Lua, and the tests then run snippets that assert in Lua,
 * while the C++ side checks the same objects. Several tests look at lifetime: what a script still
 * holds must raise an error, not read memory, once its C++ owner is gone.
 */
#include <gmock/gmock.h>

#include "engine/base/OrderedMap.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/FrameLoop.h"
#include "engine/script/LuaCallObserver.h"
#include "tests/engine/script/support/LuaFixture.h"

namespace Shop {

using namespace engine;

enum class Quality { Poor = 1, Fine = 5 };

// A plain value: scripts may build one with New or hand over a table with its field names. As it
// holds a list of its own type, tables can nest, which the tests use for views of inner items and
// for the limit on depth.
struct Item {
    BRASK_RECORD(Item)

    std::string name;
    // Not zero, so that a test can tell a price left at its default from one that was lost.
    int price = 7;
    std::vector<Item> parts;
};

void Item::Describe(ClassBuilder<Item>& type) {
    type.Constructor<>()
        .Field("name", &Item::name, Scripted)
        .Field("price", &Item::price, Scripted)
        .Field("parts", &Item::parts, Scripted);
}

// Polymorphic through its destructor, so that a Regular held as a Customer can be recognised for
// what it is at run time.
class Customer {
    BRASK_CLASS(Customer)

public:
    explicit Customer(int coins = 0) : coins(coins) {}
    virtual ~Customer() = default;

    int coins;
};

void Customer::Describe(ClassBuilder<Customer>& type) {
    type.Constructor<int>().Field("coins", &Customer::coins, Scripted);
}

// Its description has no constructor. Tests reach one through a Customer pointer or Stall::Owner
// and read visits, which Customer lacks, to prove that scripts get the run-time class.
class Regular : public Customer {
    BRASK_CLASS(Regular, Customer)

public:
    int visits = 3;
};

void Regular::Describe(ClassBuilder<Regular>& type) {
    type.Field("visits", &Regular::visits, Scripted);
}

class Stall : public Behaviour {
    BRASK_CLASS(Stall, Behaviour)

public:
    static inline int s_taxRate = 10;
    static constexpr int kLimit = 99;

    // Each overload names itself in its result, so a test sees which one the binding chose. The
    // last takes two arguments and is told apart by their count.
    static std::string Kind(int) { return "int"; }
    static std::string Kind(float) { return "float"; }
    static std::string Kind(int64_t) { return "long"; }
    static std::string Kind(std::string_view) { return "text"; }
    static std::string Kind(const Vector2&) { return "vector2"; }
    static std::string Kind(const Vector3&) { return "vector3"; }
    static std::string Kind(Handle<Object>) { return "object"; }
    static std::string Kind(Handle<Transform>) { return "transform"; }
    static std::string Kind(const std::vector<std::string>&) { return "texts"; }
    static std::string Kind(const LuaFunction&, bool) { return "function"; }

    static std::string Label(std::string_view name, int count, std::string_view unit) {
        return fmt::format("{} {}{}", name, count, unit);
    }
    // The two references are outputs, which a script receives as further results after the bool.
    // Division by zero gives a quotient of 0 and false.
    static bool Divide(int a, int b, int& quotient, std::string& note) {
        quotient = b ? a / b : 0;
        note = "done";
        return b != 0;
    }
    // Changes the length as well as the values, so that a caller's container has to shrink too:
    // 10, 20, 30 becomes 20, 40.
    static void DoubleAll(std::vector<int>& numbers) {
        numbers.resize(2);
        for (int& number : numbers) {
            number *= 2;
        }
    }
    static void Shout(std::string& bytes) { bytes += "!"; }
    // Takes ids beyond the range of a signed 64-bit number and beyond what a Lua number holds
    // exactly.
    static uint64_t Next(uint64_t id) { return id + 1; }
    static int CountRest(int, const LuaVarargs& rest) { return static_cast<int>(rest.values.size()); }
    static Value Echo(const Value& value) { return value; }
    static Color32 Pack(const Color32& colour) { return colour; }
    // True for a handle that was given an object which has since been destroyed; an empty handle
    // gives false.
    static bool WasSet(Handle<Object> object) { return object.IsSet() && !object; }
    static void Fail() { throw Error("sold out"); }
    // Goes from Lua into C++ and back into Lua, for the tests of nested calls and of errors that
    // cross both.
    static void Reenter(const LuaFunction& function) { function.Call(); }

    // Returns by value, so a script gets a list of its own, unlike the prices field, which it sees
    // in place.
    std::vector<int> CopyOfPrices() const { return prices; }
    // Returns a reference to a member, so what a script holds is a part of the stall and ends with
    // it.
    Customer& Owner() { return owner; }

    int secret = 1;
    int serial = 4;
    Quality quality = Quality::Poor;
    Item featured;
    std::vector<int> prices = {10, 20, 30};
    std::vector<Item> items;
    OrderedMap<std::string, int> stock;
    std::shared_ptr<Customer> customer;
    Regular owner;
    Delegate<int(int)> discount;
    Event<int, std::string> sold;
};

void Stall::Describe(ClassBuilder<Stall>& type) {
    // Describes the enumeration along with the class that uses it, which lets scripts write
    // Shop.Quality.Fine.
    BRASK_ENUM(Quality, Poor, Fine);
    // Scripted is what opens a member to scripts: secret has just Saved and stays out of their
    // reach. The pointer to the constant kLimit makes limit read-only without a flag.
    // Overload<...> picks one Kind function for each entry. Defaults belongs to the method named
    // before it and fills its last parameters, so Label("salt") runs as Label("salt", 1, "kg").
    type.Field("taxRate", &s_taxRate, Scripted)
        .Field("limit", &kLimit, Scripted)
        .Field("secret", &Stall::secret, Saved)
        .Field("serial", &Stall::serial, Scripted | ReadOnly)
        .Field("quality", &Stall::quality, Scripted)
        .Field("featured", &Stall::featured, Scripted)
        .Field("prices", &Stall::prices, Scripted)
        .Field("items", &Stall::items, Scripted)
        .Field("stock", &Stall::stock, Scripted)
        .Field("customer", &Stall::customer, Scripted)
        .Field("discount", &Stall::discount, Scripted)
        .Field("sold", &Stall::sold, Scripted)
        .Method("Kind", Overload<int>(&Kind), Scripted)
        .Method("Kind", Overload<float>(&Kind), Scripted)
        .Method("Kind", Overload<int64_t>(&Kind), Scripted)
        .Method("Kind", Overload<std::string_view>(&Kind), Scripted)
        .Method("Kind", Overload<const Vector2&>(&Kind), Scripted)
        .Method("Kind", Overload<const Vector3&>(&Kind), Scripted)
        .Method("Kind", Overload<Handle<Object>>(&Kind), Scripted)
        .Method("Kind", Overload<Handle<Transform>>(&Kind), Scripted)
        .Method("Kind", Overload<const std::vector<std::string>&>(&Kind), Scripted)
        .Method("Kind", Overload<const LuaFunction&, bool>(&Kind), Scripted)
        .Method("Label", &Label, Scripted)
        .Defaults({1, "kg"})
        .Method("Divide", &Divide, Scripted)
        .Method("DoubleAll", &DoubleAll, Scripted)
        .Method("Shout", &Shout, Scripted)
        .Method("Next", &Next, Scripted)
        .Method("CountRest", &CountRest, Scripted)
        .Method("Echo", &Echo, Scripted)
        .Method("Pack", &Pack, Scripted)
        .Method("WasSet", &WasSet, Scripted)
        .Method("Fail", &Fail, Scripted)
        .Method("Reenter", &Reenter, Scripted)
        .Method("CopyOfPrices", &Stall::CopyOfPrices, Scripted)
        .Method("Owner", &Stall::Owner, Scripted);
}

/// Counts the writes that reach its watched fields.
class Ledger {
    BRASK_CLASS(Ledger)

public:
    virtual ~Ledger() = default;

    // Called by the binding after a write to a watched field, through the Written entries in
    // Describe.
    void Touched() { ++writes; }

    int total = 0;
    std::vector<int> entries;
    OrderedMap<std::string, int> notes;
    int unwatched = 0;
    int writes = 0;
};

void Ledger::Describe(ClassBuilder<Ledger>& type) {
    // Written applies to the field named just before it, so unwatched, with no such entry, can be
    // written without a call to Touched.
    type.Constructor<>()
        .Field("total", &Ledger::total, Scripted)
        .Written<&Ledger::Touched>()
        .Field("entries", &Ledger::entries, Scripted)
        .Written<&Ledger::Touched>()
        .Field("notes", &Ledger::notes, Scripted)
        .Written<&Ledger::Touched>()
        .Field("unwatched", &Ledger::unwatched, Scripted);
}

/// Known to scripts as a global, outside the shop's namespace.
class Pedlar : public Behaviour {
    BRASK_CLASS(Pedlar, Behaviour)

public:
    static inline int s_licences = 2;

    int Offer(int price) const { return price - discount; }

    int discount = 1;
};

void Pedlar::Describe(ClassBuilder<Pedlar>& type) {
    // Gives the full name by hand, in place of one that would start with Shop, so scripts find the
    // class as plain Pedlar.
    type.Name("Pedlar")
        .Field("licences", &s_licences, Scripted)
        .Field("discount", &Pedlar::discount, Scripted)
        .Method("Offer", &Pedlar::Offer, Scripted);
}

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class BindingTest : public test::LuaFixture {
protected:
    // Customer is not listed, yet the tests use Shop.Customer; it is Regular's base class.
    static void SetUpTestSuite() { Register<Item, Regular, Stall, Pedlar, Ledger>(); }

    BindingTest() {
        SetGlobal("stall", stall);
        Run("Stall = Shop.Stall");
    }

    // Initialised before the constructor's body runs, which hands it to Lua.
    Handle<Stall> stall = GameObject::Create("Stall")->AddComponent<Stall>();
};

TEST_F(BindingTest, OverloadsResolveByCountAndKind) {
    // The close calls: 2^40 is whole but too large for an int, an Int64 stays long although 3
    // would fit, '3' is not turned into a number, and the z decides between the two vectors. A
    // stall is no transform and falls back to the general object overload.
    const std::pair<const char*, const char*> kCases[] = {
        {"3", "int"},
        {"3.5", "float"},
        {"2^40", "long"},
        {"Engine.Int64.New(3)", "long"},
        {"'3'", "text"},
        {"{x = 1, y = 2}", "vector2"},
        {"{x = 1, y = 2, z = 3}", "vector3"},
        {"Engine.Vector3.up", "vector3"},
        {"stall", "object"},
        {"stall.transform", "transform"},
        {"{'a'}", "texts"},
        {"print, true", "function"},
    };
    for (const auto& [arguments, kind] : kCases) {
        EXPECT_EQ(Eval<std::string>(fmt::format("Stall.Kind({})", arguments)), kind) << arguments;
    }
}

TEST_F(BindingTest, MisuseRaisesAnErrorThatNamesTheMember) {
    // Rows worth knowing: a list of three accepts index 4, which appends, so the range is 1 to 4
    // for writing but 1 to 3 for removal. 0/0 is not a number and must fail the range check. The
    // table t contains itself, so its conversion would not end without a limit on depth. A method
    // called with a dot and no object lacks its first argument.
    const std::pair<const char*, const char*> kCases[] = {
        {"Stall.Kind(true)", "invalid arguments to method: Shop.Stall.Kind"},
        {"Stall.Kind({1})", "invalid arguments to method: Shop.Stall.Kind"},
        {"Stall.Label()", "invalid arguments to method: Shop.Stall.Label"},
        {"Stall.Label('a', 1, 'b', 2)", "invalid arguments to method: Shop.Stall.Label"},
        {"Stall.Label('a', {})", "argument 2: "},
        {"Shop.Customer.New('many')", "invalid arguments to ctor method: Shop.Customer.New"},
        {"stall.CopyOfPrices()", "invalid arguments to method: Shop.Stall.CopyOfPrices"},
        {"Stall.CopyOfPrices(stall.transform)", "got Engine.Transform"},
        {"Stall.CopyOfPrices(io.stdout)", "got userdata"},
        {"stall.serial = 1", "Shop.Stall.serial (it is read-only)"},
        {"Stall.limit = 1", "Shop.Stall.limit (it is read-only)"},
        {"stall.secret = 1", "Shop.Stall has no field or property 'secret'"},
        {"stall.prices = {1, 'two'}", "Shop.Stall.prices"},
        {"stall.prices[5] = 1", "index 5 is outside 1 to 4"},
        {"stall.prices:RemoveAt(0/0)", "is outside 1 to 3"},
        {"local t = {} t.parts = {t} stall.featured = t", "nested too deeply"},
        {"Stall.Fail()", "snippet:1: sold out"},
        {"local function f() Stall.Reenter(f) end f()", "stack overflow"},
    };
    for (const auto& [code, message] : kCases) {
        EXPECT_THAT(ErrorOf(code), HasSubstr(message)) << code;
    }
    // The list {1, 'two'} failed at its second entry, and the write past the end failed too;
    // neither left a partial change behind.
    EXPECT_THAT(stall->prices, ElementsAre(10, 20, 30));
}

TEST_F(BindingTest, FieldsStaticsAndEnumerationsAreLive) {
    // A field of a record is reached in place, so featured.price writes into the stall itself.
    // Greet is added to a base class from Lua, and the stall finds it there.
    Run(R"(
        assert(stall.secret == nil and stall.serial == 4 and Stall.limit == 99)
        stall.quality = Shop.Quality.Fine
        Stall.taxRate = Stall.taxRate + 1
        stall.featured.price = 12
        function Engine.Component:Greet() return "hello " .. self.name end
        assert(stall:Greet() == "hello Stall"))");
    EXPECT_EQ(stall->quality, Quality::Fine);
    EXPECT_EQ(Stall::s_taxRate, 11);
    EXPECT_EQ(stall->featured.price, 12);
}

TEST_F(BindingTest, DefaultsOutParametersAndVarargs) {
    // A script passes nil in the places of output parameters and receives their values after the
    // result, here true, 3 and "done". The nils given to CountRest count as arguments, the last
    // one included, hence 3.
    Run(R"(
        assert(Stall.Label("salt") == "salt 1kg" and Stall.Label(7, 2) == "7 2kg")
        local ok, quotient, note = Stall.Divide(7, 2, nil, nil)
        assert(ok == true and quotient == 3 and note == "done")
        assert(Stall.CountRest(0) == 0 and Stall.CountRest(0, nil, "a", nil) == 3))");
}

TEST_F(BindingTest, AChangedArgumentIsTheCallersOwnContainer) {
    // The Lua table is rewritten in place, down to its new length of 2. The raw string leaves \0
    // to Lua, so the bytes are 'a' and a zero; 66 turns the first into 'B' and Shout appends 33,
    // the '!', after the zero byte.
    Run(R"(
        local numbers = {1, 2, 3}
        Stall.DoubleAll(numbers)
        assert(table.concat(numbers, " ") == "2 4")
        Stall.DoubleAll(stall.prices)
        local bytes = Engine.Bytes.New("a\0")
        bytes[1] = 66
        Stall.Shout(bytes)
        assert(#bytes == 3 and bytes[3] == 33 and tostring(bytes) == "B\0!"))");
    EXPECT_THAT(stall->prices, ElementsAre(20, 40));
}

TEST_F(BindingTest, AFieldIsAViewAndAResultIsACopy) {
    stall->stock = {{"z", 1}, {"a", 2}};
    // The list goes from 10, 20, 30 to 10, 21, 30, then 40 is appended, 5 goes in front, and
    // RemoveAt(4) takes out the 30. The write to CopyOfPrices()[1] touches a copy alone. The map
    // keeps the order of insertion, so the walk reads z, a, m although z is removed on the way.
    Run(R"(
        local prices = stall.prices
        stall:CopyOfPrices()[1] = 0
        prices[2] = 21
        prices[#prices + 1] = 40
        prices:Insert(1, 5)
        prices:RemoveAt(4)
        local seen = {}
        for index, price in ipairs(prices) do seen[index] = price end
        assert(table.concat(seen, " ") == "5 10 21 40" and prices[0] == nil and prices[5] == nil)

        stall.stock.m = 3
        local keys = ""
        for key in pairs(stall.stock) do keys = keys .. key; stall.stock.z = nil end
        assert(keys == "zam" and #stall.stock == 2)

        stall.items = {{name = "pot", parts = {{name = "lid"}}}, Shop.Item.New()}
        lid = stall.items[1].parts[1]
        lid.price = 2)");
    EXPECT_THAT(stall->prices, ElementsAre(5, 10, 21, 40));
    EXPECT_EQ(stall->items.at(0).price, 7);
    EXPECT_EQ(stall->items.at(0).parts.at(0).price, 2);

    // Destroys the item that the script's lid looks into. The view has to notice this and raise an
    // error instead of reading freed memory.
    stall->items.clear();
    EXPECT_THAT(ErrorOf("return lid.price"), HasSubstr("no longer exists"));
}

TEST_F(BindingTest, WalkingAMapPassesOverEntriesRemovedBeforeTheirTurn) {
    stall->stock = {{"z", 1}, {"a", 2}, {"m", 3}};
    // The walk is set up by hand so that z can go after pairs() but before the first step. That
    // leaves a to be seen first; m is removed before its turn, and n, which is added meanwhile, is
    // not visited. The map ends with a and n.
    Run(R"(
        local seen = {}
        local walk, map, start = pairs(stall.stock)
        stall.stock.z = nil
        for key, count in walk, map, start do
            seen[#seen + 1] = key .. "=" .. tostring(count)
            stall.stock.m = nil
            stall.stock.n = #seen
        end
        assert(table.concat(seen, " ") == "a=2", table.concat(seen, " ")))");
    EXPECT_EQ(stall->stock.size(), 2u);
}

TEST_F(BindingTest, AWatchedFieldHearsOfEveryWriteAlsoThroughItsViews) {
    const auto ledger = std::make_shared<Ledger>();
    SetGlobal("ledger", ledger);
    // The rows build on each other and must stay in this order: kept, taken in one row, is written
    // in the next, and the entries are emptied before it adds the 9 checked below. Calls that do
    // two writes count 2, and reads or taking a view count 0.
    const std::pair<const char*, int> kCases[] = {
        {"ledger.total = 3", 1},
        {"local seen = ledger.total + #ledger.entries + #ledger.notes", 0},
        {"ledger.unwatched = 1", 0},
        {"ledger.entries = {1, 2}", 1},
        {"ledger.entries[1] = 5", 1},
        {"ledger.entries[#ledger.entries + 1] = 6", 1},
        {"ledger.entries:Add(7) ledger.entries:Insert(1, 8)", 2},
        {"ledger.entries:RemoveAt(1) ledger.entries:Clear()", 2},
        {"kept = ledger.entries", 0},
        {"kept:Add(9)", 1},
        {"ledger.notes.a = 1 ledger.notes.a = nil", 2},
    };
    for (const auto& [script, writes] : kCases) {
        ledger->writes = 0;
        Run(script);
        EXPECT_EQ(ledger->writes, writes) << script;
    }
    EXPECT_THAT(ledger->entries, ElementsAre(9));
    ledger->writes = 0;
    // Writes through the class description, without Lua, which must notify the object just the
    // same.
    ClassOf<Ledger>().FindMember("total")->Set(ledger.get(), Value(4));
    EXPECT_EQ(ledger->writes, 1) << "a write by the description";
    EXPECT_EQ(ledger->total, 4);
}

TEST_F(BindingTest, ValuesOfAnyTypeMakeTheRoundTrip) {
    // Tables and functions equal themselves alone, so Echo has to return the very same ones. The
    // large id is given as text because a Lua number would round it. The last line uses an id as a
    // table key, where Lua ignores any custom equality, so two equal ids have to be one Lua value.
    Run(R"(
        for _, value in ipairs{true, 1.5, "a\0b", {}, print, stall, Stall, Engine.Vector3.up, Engine.Int64.New(-1)} do
            assert(Stall.Echo(value) == value)
        end
        assert(Stall.Echo(nil) == nil)
        assert(Stall.Pack(Engine.Color.red) == Engine.Color32.New(255, 0, 0, 255))
        assert(tostring(Stall.Next("18446744073709551614")) == "18446744073709551615")
        assert(({[Stall.Next(1)] = true})[Engine.Int64.New(2)]))");
}

TEST_F(BindingTest, OneObjectIsOneValueOfItsRunTimeClass) {
    stall->customer = std::make_shared<Regular>();
    // Weak, so that the test can watch the customer without keeping it alive.
    const std::weak_ptr<Customer> regular = stall->customer;
    // Uses rawequal, which skips custom equality, to prove that one object is one Lua value each
    // time it is reached. At the end the field gets a new customer, and the script's kept is what
    // holds the old one.
    Run(R"(
        assert(rawequal(stall, stall.gameObject:GetComponent(Stall)))
        assert(rawequal(stall.customer, stall.customer) and stall.customer.visits == 3)
        assert(stall:Owner().visits == 3)
        kept = stall.customer
        stall.customer = Shop.Customer.New(8))");
    EXPECT_EQ(stall->customer->coins, 8);
    EXPECT_FALSE(regular.expired());
    // Dropping the last Lua reference and collecting gives up Lua's share in the customer, which
    // ends it.
    Run("kept = nil collectgarbage() collectgarbage()");
    EXPECT_TRUE(regular.expired());
}

TEST_F(BindingTest, AClassReachedByNameIsTheOneItsObjectsUse) {
    // The owner is fetched before the script adds Greet to Shop.Regular, so an object already in
    // Lua has to see later additions to its class. An unknown name in the namespace gives nil, not
    // an error.
    Run(R"(
        local owner = stall:Owner()
        function Shop.Regular.Greet(self) return "visits " .. self.visits end
        assert(owner:Greet() == "visits 3" and Shop.Customer.New(2).coins == 2)
        local names = {}
        for name in pairs(Shop) do names[name] = true end
        assert(names.Item and names.Customer and names.Regular and names.Stall and names.Quality)
        assert(Shop.Unknown == nil and Shop.Item.New().price == 7))");
}

TEST_F(BindingTest, AGlobalClassIsWholeWhicheverUseComesFirst) {
    const Handle<Pedlar> pedlar = GameObject::Create("Pedlar")->AddComponent<Pedlar>();
    // Each row is a different way for a script to touch the class first: a read, a write, a walk,
    // or a library call such as rawget and next, which goes past metatables. After any of them the
    // class has to be complete.
    const char* const kFirstUses[] = {
        "function Pedlar.Greet(self) return 'offers ' .. self:Offer(10) end",
        "assert(Pedlar.licences == 2)",
        "Pedlar.licences = 2",
        "assert(Pedlar.New == nil and type(Pedlar.Offer) == 'function')",
        "local kept = Pedlar",
        "for name in pairs(Pedlar) do walked = walked or name == 'Offer' end assert(walked)",
        "assert(getmetatable(Pedlar) and type(rawget(Pedlar, 'Offer')) == 'function')",
        "assert(type(rawget(Pedlar, 'Offer')) == 'function')",
        "assert(next(Pedlar) ~= nil)",
        "assert(debug.getmetatable(Pedlar).__index)",
    };
    for (const char* first : kFirstUses) {
        // A new Lua state for each row, since a class that is already bound could not show what a
        // first use does.
        const test::LuaSnippets lua;
        lua.Run(first);
        lua.SetGlobal("pedlar", pedlar);
        // The pedlar has a discount of 1, so an offer of 10 becomes 9. The same checks follow each
        // first use.
        lua.Run(R"(
            function Pedlar.Greet(self) return 'offers ' .. self:Offer(10) end
            Pedlar.licences = 3
            assert(pedlar:Greet() == 'offers 9' and pedlar.discount == 1 and pedlar.licences == 3)
            assert(Pedlar.licences == 3 and Engine.IsAlive(pedlar) and tostring(pedlar):find('Pedlar'))
        )");
        EXPECT_EQ(Pedlar::s_licences, 3) << first;
        // The field is static and outlives the Lua state; the rows that expect 2 need it back.
        Pedlar::s_licences = 2;
    }

    // The remaining order: the object enters Lua before any script names its class.
    const test::LuaSnippets objectFirst;
    objectFirst.SetGlobal("pedlar", pedlar);
    objectFirst.Run("function Pedlar.Haggle(self) return self:Offer(5) end assert(pedlar:Haggle() == 4)");
}

TEST_F(BindingTest, AMetatableThatAScriptGivesAClassBeforeItsFirstUseStays) {
    const Handle<Pedlar> pedlar = GameObject::Create("Pedlar")->AddComponent<Pedlar>();
    for (const char* set : {"setmetatable", "debug.setmetatable"}) {
        const test::LuaSnippets lua;
        // Doubled braces come out of fmt::format as single ones, so the script gets an ordinary
        // table.
        lua.Run(fmt::format("{}(Pedlar, {{__index = function(_, name) return 'no ' .. name end}})", set));
        lua.SetGlobal("pedlar", pedlar);
        // The class's own members win, and names it lacks still go to the script's __index, so
        // binding must add to the metatable and not replace it.
        lua.Run(
            "assert(type(Pedlar.Offer) == 'function' and pedlar:Offer(10) == 9 and Pedlar.Unknown == 'no Unknown')");
    }
}

TEST_F(BindingTest, TheCallsThatBindAWaitingClassFirstRefuseAMissingArgumentAsLuaDoes) {
    const Handle<Pedlar> pedlar = GameObject::Create("Pedlar")->AddComponent<Pedlar>();
    for (const char* call : {"rawget(Pedlar)", "setmetatable(Pedlar)", "getmetatable()", "next()",
                             "debug.setmetatable(Pedlar)", "debug.getmetatable()"}) {
        const test::LuaSnippets lua;
        lua.SetGlobal("pedlar", pedlar);
        // The format call puts the faulty call in place of the braces. Its error has to read as
        // Lua's own, and afterwards the class must still work, so a refused call may not leave it
        // half bound.
        lua.Run(fmt::format(R"(
            local ok, message = pcall(function() return {} end)
            assert(not ok and message:find('bad argument', 1, true), tostring(message))
            assert(pedlar:Offer(10) == 9 and type(Pedlar.Offer) == 'function')
        )",
                            call));
    }
}

TEST_F(BindingTest, ADestroyedObjectRaisesAndSoDoItsParts) {
    // Takes views of two parts of the stall while it lives; both must fail once it is gone.
    Run("prices, owner = stall.prices, stall:Owner() assert(Engine.IsAlive(stall))");
    DestroyImmediate(stall->GetGameObject());
    FrameLoop::RunFrame(0.02);

    Run("assert(not Engine.IsAlive(stall) and not Engine.IsAlive(nil) and Stall.WasSet(stall))");
    EXPECT_THAT(ErrorOf("return stall.serial"), HasSubstr("Shop.Stall has been destroyed"));
    EXPECT_THAT(ErrorOf("return #prices"), HasSubstr("no longer exists"));
    EXPECT_THAT(ErrorOf("return owner.coins"), HasSubstr("no longer exists"));

    // Lua's entry for the stall outlasts the stall itself and goes with CollectObjects. An object
    // made after that must not be taken for the old one, nor make the old one seem alive.
    EXPECT_EQ(Lua().ObjectCount(), 1);
    Lua().CollectObjects();
    EXPECT_EQ(Lua().ObjectCount(), 0);
    SetGlobal("newcomer", GameObject::Create());
    Run("assert(newcomer ~= stall and not Engine.IsAlive(stall))");
}

TEST_F(BindingTest, AnArgumentThatIsOnlyLentEndsWithTheCall) {
    // A local that Lua does not own. The script writes to it directly during the call, but the
    // reference it keeps ends when the call returns, even though the visitor still exists then.
    Customer visitor(5);
    Eval<LuaFunction>("function(customer) customer.coins = 6; kept = customer end").Call(visitor);
    EXPECT_EQ(visitor.coins, 6);
    EXPECT_THAT(ErrorOf("return kept.coins"), HasSubstr("no longer exists"));
}

TEST_F(BindingTest, FunctionsConvertToDelegatesAndBack) {
    stall->discount = [](int price) { return price - 1; };
    // The second argument of Delegate and Add is passed as self, so Cut takes the clerk's rate of
    // 3 from the price: 5 gives 2 here, and 10 gives 7 when C++ calls it below.
    Run(R"(
        assert(stall.discount(5) == 4)
        clerk = {rate = 3, log = ""}
        function clerk:Cut(price) return price - self.rate end
        function clerk:Note(count, name) self.log = self.log .. count .. name end
        stall.discount = Engine.Delegate(clerk.Cut, clerk)
        assert(stall.discount(5) == 2)
        stall.sold:Add(clerk.Note, clerk)
        stall.sold(1, "a"))");
    EXPECT_EQ(stall->discount(10), 7);
    stall->sold(2, "b");
    // Removal finds the entry by the same function and self that were added. The log holds one
    // entry sold from Lua and one sold from C++.
    Run("stall.sold:Remove(clerk.Note, clerk) assert(stall.sold:Count() == 0 and clerk.log == '1a2b')");

    // The delegate outlives the Lua state that its function lived in; calling it then gives 0
    // instead of reaching into a closed state.
    Lua().Close();
    EXPECT_EQ(stall->discount(10), 0);
}

TEST_F(BindingTest, CallsWorkFromInsideACoroutine) {
    // The callbacks run on the coroutine's own stack, not the main one; anything that a call left
    // there would pile up over 200 passes. The second part sends an error from Lua through C++ to
    // a pcall in the same coroutine.
    Run(R"(
        local calls = 0
        coroutine.wrap(function()
            for _ = 1, 200 do Stall.Reenter(function() calls = calls + 1 end) end
            local ok, message = pcall(Stall.Reenter, function() error("inner") end)
            assert(not ok and message:find("inner"))
        end)()
        assert(calls == 200))");
}

TEST_F(BindingTest, TheObserverHearsOfEveryAccessAlsoWhenItFails) {
    // Writes "<key" at the start of an access and ">" at its end, so a missing end or a nested
    // access would show in the text.
    struct Recorder : LuaCallObserver {
        void OnCallBegin(const std::string& key) override { text += "<" + key; }
        void OnCallEnd(const std::string&) override { text += ">"; }
        std::string text;
    } recorder;
    LuaCallObserver::Install(&recorder);
    Run("Stall.taxRate = stall.serial; pcall(Stall.Fail)");
    // The recorder is a local, so it must be taken out before the test ends and later accesses
    // report to it.
    LuaCallObserver::Install(nullptr);
    // The value on the right is read before the field is written, and the call that throws is
    // closed as well. Fields are keyed with a dot, methods with a colon.
    EXPECT_EQ(recorder.text, "<Shop.Stall.serial><Shop.Stall.taxRate><Shop.Stall:Fail>");
}

}  // namespace
}  // namespace Shop
