/*
 * Drives a list through edits and compares the exact change records its subscribers hear,
 * including the silence after a refused or empty edit. The same list is then read through an
 * untyped handle, which yields each item as a Value. The last test covers Value itself: checked
 * conversion to C++ types, equality, and the passage to and from JSON.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/binding/ObservableList.h"
#include "platform/scene/JsonCodec.h"

namespace precinct::platform {
namespace {

TEST(ObservableListTest, EachChangeIsAnnouncedWithItsIndices) {
    ObservableList<std::string> list;
    std::vector<ListChange> heard;
    auto sub = list.Changed().Subscribe([&](const ListChange& c) { heard.push_back(c); });

    list.Add("a");
    list.Add("b");
    list.Insert(0, "z");            // z a b
    // The index in the record is the destination, counted in the finished list: z goes from 0 to
    // 2, and 2 is reported.
    list.Move(0, 2);                // a b z
    list.Set(1, "B");               // a B z
    EXPECT_TRUE(list.Remove("a"));  // B z
    // A value that isn't found gives false and adds no record, which is why the expected list goes
    // straight from Remove 0 to Remove 1.
    EXPECT_FALSE(list.Remove("nope"));
    list.RemoveAt(1);  // B
    list.Reset({"x", "y"});
    // Clear is announced as a Reset, so a listener has to read the list again to learn that it is
    // empty.
    list.Clear();

    using K = ListChangeKind;
    EXPECT_EQ(heard, (std::vector<ListChange>{{K::Add, 0, 0},
                                              {K::Add, 1, 0},
                                              {K::Insert, 0, 0},
                                              {K::Move, 2, 0},
                                              {K::Replace, 1, 0},
                                              {K::Remove, 0, 0},
                                              {K::Remove, 1, 0},
                                              {K::Reset, 0, 0},
                                              {K::Reset, 0, 0}}));
    EXPECT_TRUE(list.Empty());
}

// With two items, 2 is the first bad index for At, RemoveAt and the target of Move; Insert is
// tried with 3. The check has to come before any edit or notification, since both the items and
// the counter must stay as they were.
TEST(ObservableListTest, BadIndicesThrowAndChangeNothing) {
    ObservableList<int> list(std::vector<int>{1, 2});
    int changes = 0;
    auto sub = list.Changed().Subscribe([&](const ListChange&) { ++changes; });
    EXPECT_THROW(list.At(2), std::out_of_range);
    EXPECT_THROW(list.Insert(3, 9), std::out_of_range);
    EXPECT_THROW(list.RemoveAt(2), std::out_of_range);
    EXPECT_THROW(list.Move(0, 2), std::out_of_range);
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(list.Items(), (std::vector<int>{1, 2}));
    list.Move(1, 1);  // no move, no notification
    EXPECT_EQ(changes, 0);
}

TEST(ObservableListTest, TheUntypedViewReadsItemsAsValuesAndTheHandleKnowsTheListIsGone) {
    // Declared outside the block so that it outlives the list and can be asked again afterwards.
    ListHandle handle;
    {
        ObservableList<int> list(std::vector<int>{7, 8});
        handle = list.Handle();
        ASSERT_NE(handle.Get(), nullptr);
        EXPECT_EQ(handle.Get()->Count(), 2u);
        EXPECT_EQ(handle.Get()->ItemAt(1), Value(8));
    }
    EXPECT_EQ(handle.Get(), nullptr);
}

TEST(ValueTest, ConversionsAreCheckedAndComparisonsFollowTheRules) {
    EXPECT_EQ(FromValue<int>(Value(41)), 41);
    // 300 doesn't fit the int8_t maximum of 127, so the conversion throws instead of wrapping.
    EXPECT_THROW(FromValue<std::int8_t>(Value(300)), BindingError);
    EXPECT_THROW(FromValue<bool>(Value("true")), BindingError);
    EXPECT_EQ(FromValue<double>(Value(3)), 3.0);  // whole numbers read as numbers
    // Unlike plain floating-point comparison, a NaN Value equals another NaN Value.
    EXPECT_EQ(Value(std::nan("")), Value(std::nan("")));
    // Equality also looks at the kind of number, although the conversion to double above accepts a
    // whole one.
    EXPECT_NE(Value(1), Value(1.0));
    EXPECT_EQ(FromValue<std::optional<std::string>>(Value()), std::nullopt);
    EXPECT_EQ(FromJson(Json(2.5)), Value(2.5));
    // A list handle has no JSON form, even when it refers to no list.
    EXPECT_THROW(ToJson(Value(ListHandle())), BindingError);
    try {
        (void)Value("x").AsInt();
    } catch (const BindingError& e) {
        EXPECT_STREQ(e.what(), "expected a whole number, got a text (\"x\")");
    }
}

}  // namespace
}  // namespace precinct::platform
