/*
 * Checks how the data directory is chosen: an absolute base directory wins, a null, empty or
 * relative one gives way to .local/share under the home directory, and having neither throws.
 */
#include <gtest/gtest.h>

#include "platform/prefs/DataDirectory.h"
#include "platform/prefs/Preferences.h"

namespace precinct::platform {
namespace {

TEST(DataDirectoryTest, FollowsTheBaseDirectoryConvention) {
    EXPECT_EQ(DefaultDataDirectory("/x/data", "/home/p"), "/x/data/precinct");
    EXPECT_EQ(DefaultDataDirectory(nullptr, "/home/p"), "/home/p/.local/share/precinct");
    EXPECT_EQ(DefaultDataDirectory("", "/home/p"), "/home/p/.local/share/precinct");
    EXPECT_EQ(DefaultDataDirectory("relative", "/home/p"), "/home/p/.local/share/precinct");
    EXPECT_THROW(DefaultDataDirectory(nullptr, nullptr), PreferencesError);
}

}  // namespace
}  // namespace precinct::platform
