/*
 * Tests Name<T>, which interns strings into one table per tag type T and pairs the table index
 * with an instance number, where -1 means no particular instance. Indexes count from 0 in order of
 * first use, and lookups are case-sensitive. A name with instance -1 matches any instance of its
 * index. Names sort by index, then by signed instance, and numbered hands out instances 0, 1, 2
 * and so on for each string.
 */
#include "engine/core/Name.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace
{
// Each test gets name spaces of its own, since the tables live for the whole process.
struct CaseSpace {};
struct FirstSpace {};
struct SecondSpace {};
struct OrderSpace {};
struct NodeSpace {};
} // namespace

TEST(Name, InternsCaseSensitivelyAndKeepsTheText)
{
    Name<CaseSpace> lower("menu/ok");
    Name<CaseSpace> upper("Menu/OK");
    Name<CaseSpace> again(std::string("menu/ok"));

    // menu/ok was interned first, so it takes index 0 and Menu/OK takes index 1.
    EXPECT_EQ(lower, Name<CaseSpace>(0, -1));
    EXPECT_EQ(upper, Name<CaseSpace>(1, -1));
    EXPECT_EQ(again, lower);
    EXPECT_EQ(upper.str(), "Menu/OK");
    EXPECT_EQ(Name<CaseSpace>::groupList().size(), 2u);
    EXPECT_EQ(Name<CaseSpace>::groupList()[1]->index(), 1);
}

TEST(Name, EachTypeHasItsOwnTable)
{
    Name<FirstSpace> a1("alpha");
    Name<SecondSpace> b1("beta");
    Name<SecondSpace> b2("alpha");
    Name<FirstSpace> a2("beta");

    EXPECT_EQ(a1.index, 0);
    EXPECT_EQ(b1.index, 0);
    EXPECT_EQ(b2.index, 1);
    EXPECT_EQ(a2.index, 1);
    EXPECT_EQ(Name<FirstSpace>(0, -1).str(), "alpha");
    EXPECT_EQ(Name<SecondSpace>(0, -1).str(), "beta");
}

TEST(Name, MatchesAndOrdersByIndexThenSignedInstance)
{
    typedef Name<OrderSpace> N;
    struct Case
    {
        N a, b;
        bool matches, less;
    };
    // -1 matches 0, 3 and 7 of the same index and sorts before them. Two concrete instances match
    // only when they are equal.
    const Case cases[] = {
        {N(5, -1), N(5, 3), true, true},
        {N(5, -1), N(5, 7), true, true},
        {N(5, 3), N(5, 7), false, true},
        {N(5, 3), N(4, 9), false, false},
        {N(4, 9), N(5, 3), false, true},
        {N(5, -1), N(5, 0), true, true},
        {N(5, 3), N(5, 3), true, false},
        {N(5, -1), N(6, -1), false, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "{" << c.a.index << "," << c.a.instance << "} vs {" << c.b.index
                                        << "," << c.b.instance << "}");
        EXPECT_EQ(c.a.matches(c.b), c.matches);
        EXPECT_EQ(c.b.matches(c.a), c.matches);
        EXPECT_EQ(c.a < c.b, c.less);
        EXPECT_EQ(c.a == c.b, !c.less && !(c.b < c.a));
    }

    // Sorted order is (4,9), (5,-1), (5,3), (5,7), so the values come out as 0 to 3.
    std::map<N, int> keyed{{N(5, 7), 3}, {N(5, -1), 1}, {N(4, 9), 0}, {N(5, 3), 2}};
    int expected = 0;
    for (const auto& entry : keyed)
        EXPECT_EQ(entry.second, expected++);
}

TEST(Name, NumbersInstancesPerStringFromZero)
{
    Name<NodeSpace> door("door");
    Name<NodeSpace> window("window");

    EXPECT_EQ(door.numbered(), Name<NodeSpace>(door.index, 0));
    EXPECT_EQ(window.numbered().instance, 0);
    // A separately built door name shares the same counter and gets 1.
    EXPECT_EQ(Name<NodeSpace>("door").numbered().instance, 1);
    Name<NodeSpace> third = door.numbered();
    EXPECT_EQ(third.instance, 2);
    EXPECT_TRUE(door.matches(third));
    EXPECT_EQ(third.str(), "door");
}

namespace
{
struct DefaultSpace {};
}

TEST(Name, ADefaultNameAnswersAsTheEmptyName)
{
    // Index -1 (and any index past the table) has no record of its own: the empty string's serves.
    Name<DefaultSpace> none;
    Name<DefaultSpace> pastTheEnd(7, 2);
    EXPECT_EQ(none.group().name(), "");
    EXPECT_EQ(pastTheEnd.group().name(), "");
    const Name<DefaultSpace> empty("");
    EXPECT_EQ(&none.group(), &empty.group());
    // All three draw from the empty string's counter, so they get instances 0, 1 and 2 in call
    // order.
    EXPECT_EQ(none.numbered(), Name<DefaultSpace>(empty.index, 0));
    EXPECT_EQ(pastTheEnd.numbered(), Name<DefaultSpace>(empty.index, 1));
    EXPECT_EQ(empty.numbered(), Name<DefaultSpace>(empty.index, 2));
}
