// The three forms of a type's name, which error texts and configuration "$type" texts depend on.
#include <gtest/gtest.h>

#include <string>
#include <typeinfo>

#include "platform/log/TypeName.h"

namespace precinct::platform {
namespace {

struct Plain {};
struct Outer {
    struct Inner {};
};
template <class T>
struct Box {};

struct NameCase {
    const std::type_info* Type;
    std::string Full;
    std::string Short;
    std::string Simple;
};

TEST(TypeNameTest, FullShortAndSimpleForms) {
    const std::string ns = "precinct::platform::(anonymous namespace)::";
    const NameCase cases[] = {
        {&typeid(Plain), ns + "Plain", "Plain", "Plain"},
        {&typeid(Outer::Inner), ns + "Outer::Inner", "Inner", "Inner"},
        // Template arguments stay whole in the short form and go in the simple one.
        {&typeid(Box<Outer::Inner>), ns + "Box<" + ns + "Outer::Inner>", "Box<" + ns + "Outer::Inner>", "Box"},
        // Names inside parentheses are not the outermost name.
        {&typeid(void (*)(Plain)), "void (*)(" + ns + "Plain)", "void (*)(" + ns + "Plain)",
         "void (*)(" + ns + "Plain)"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DemangleTypeName(*c.Type), c.Full);
        EXPECT_EQ(ShortTypeName(*c.Type), c.Short) << c.Full;
        EXPECT_EQ(SimpleTypeName(*c.Type), c.Simple) << c.Full;
    }
    EXPECT_EQ(TypeName<Box<Plain>>(), ns + "Box<" + ns + "Plain>");
    EXPECT_EQ(ShortTypeName<Box<Plain>>(), "Box<" + ns + "Plain>");
    EXPECT_EQ(SimpleTypeName<Box<Plain>>(), "Box");
}

}  // namespace
}  // namespace precinct::platform
