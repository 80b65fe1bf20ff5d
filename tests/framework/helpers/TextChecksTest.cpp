// The tests of optional or empty texts.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

#include "framework/helpers/TextChecks.h"

namespace precinct::framework {
namespace {

// A null pointer, an unset optional and a zero-length text all count as empty.
TEST(UtilsText, NullOrEmpty) {
    // The typed variable makes this a null C string, which a bare nullptr would not say.
    const char* none = nullptr;
    EXPECT_TRUE(Utils::IsNullOrEmpty(none));
    EXPECT_TRUE(Utils::IsNullOrEmpty(""));
    EXPECT_TRUE(Utils::IsNullOrEmpty(std::optional<std::string>{}));
    EXPECT_TRUE(Utils::NotNullOrEmpty(std::string("a")));
    EXPECT_FALSE(Utils::NotNullOrEmpty(std::string_view{}));
}

}  // namespace
}  // namespace precinct::framework
