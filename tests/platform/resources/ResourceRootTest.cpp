/*
 * Checks reading resources by relative path below a root directory, and how that directory is
 * found. Each test gets a temporary tree with one resource inside the root and a file named secret
 * beside it. The outcomes are kept apart: a missing resource gives false, none or an error
 * depending on the call, while a path that could leave the root throws from all of them.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

#include "fixtures/TestEnvironment.h"
#include "platform/resources/ResourceRoot.h"

namespace precinct::platform {
namespace {

using ::testing::HasSubstr;
using ::testing::StrEq;
using testing::TempDir;
using ::testing::ThrowsMessage;

void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

class ResourceRootTest : public ::testing::Test {
protected:
    ResourceRootTest() {
        // Nine characters of JSON, a NUL and a byte that is not valid UTF-8, 11 in all. The
        // explicit length keeps the NUL, so a read that stops there or alters bytes is noticed.
        WriteFile(Dir() / "BinConfigs" / "config", std::string("[{\"a\":1}]\0\xff", 11));
        // Really exists, so the escaping paths below would reach a readable file if they were not
        // refused.
        WriteFile(_temp.Path() / "secret", "outside");
    }
    std::filesystem::path Dir() const { return _temp.Path() / "resources"; }

    TempDir _temp;
};

TEST_F(ResourceRootTest, ReadsFilesByRelativePath) {
    const ResourceRoot root(Dir());
    const std::string expected("[{\"a\":1}]\0\xff", 11);
    EXPECT_EQ(root.ReadText("BinConfigs/config"), expected);
    EXPECT_EQ(root.ReadBytes("BinConfigs/config"), std::vector<std::uint8_t>(expected.begin(), expected.end()));
    // A leading dot and a doubled slash stay inside the root and name the same file.
    EXPECT_EQ(root.TryReadText("./BinConfigs//config"), expected);
    EXPECT_TRUE(root.Exists("BinConfigs/config"));
    EXPECT_FALSE(root.Exists("BinConfigs"));
    WriteFile(Dir() / "empty", "");
    EXPECT_EQ(root.ReadText("empty"), "");
}

TEST_F(ResourceRootTest, MissingResourceIsAnErrorOrNone) {
    const ResourceRoot root(Dir());
    // A name that does not exist, a directory, and a path that runs through a file as if it were a
    // directory all count as missing.
    for (const char* path : {"BinConfigs/Locales", "BinConfigs", "BinConfigs/config/inner"}) {
        SCOPED_TRACE(path);
        EXPECT_FALSE(root.Exists(path));
        EXPECT_EQ(root.TryReadBytes(path), std::nullopt);
        EXPECT_THAT(
            [&] { root.ReadText(path); },
            ThrowsMessage<ResourceError>(StrEq("resource " + std::string(path) + " not found in " + Dir().string())));
    }
}

TEST_F(ResourceRootTest, PathsThatCouldLeaveTheRootAreRefused) {
    const ResourceRoot root(Dir());
    const std::string absolute = (_temp.Path() / "secret").string();
    // "BinConfigs/../../secret" goes one level down and two up, so it lands on the secret file
    // although it starts inside the root. The last path hides a NUL, where a C string would end.
    for (const std::string& path : {absolute, std::string("../secret"), std::string("BinConfigs/../../secret"),
                                    std::string(".."), std::string(""), std::string("a\0b", 3)}) {
        SCOPED_TRACE(path);
        EXPECT_THAT([&] { root.ReadBytes(path); }, ThrowsMessage<ResourceError>(HasSubstr("is refused")));
        // The Try form gives none only for missing files; a refused path throws here too.
        EXPECT_THAT([&] { root.TryReadText(path); }, ThrowsMessage<ResourceError>(HasSubstr("is refused")));
        EXPECT_THAT([&] { root.Exists(path); }, ThrowsMessage<ResourceError>(HasSubstr("is refused")));
    }
}

TEST_F(ResourceRootTest, RootIsTheGivenDirectoryElseTheOneBesideTheBuild) {
    // Only the path matters and no such file is created. Three levels above the program's
    // directory entry lies build/debug, where the resources are expected.
    const auto executable = _temp.Path() / "build" / "debug" / "src" / "app" / "precinct";
    EXPECT_THAT(
        [&] { FindResourceDirectory(std::nullopt, executable); },
        ThrowsMessage<ResourceError>(HasSubstr("looked in: " + (_temp.Path() / "build/debug/resources").string())));
    std::filesystem::create_directories(_temp.Path() / "build/debug/resources");
    EXPECT_EQ(FindResourceDirectory(std::nullopt, executable), _temp.Path() / "build/debug/resources");
    // The directory beside the build exists by now, so this shows that a given directory takes
    // precedence.
    EXPECT_EQ(FindResourceDirectory(Dir(), executable), Dir());
    // A given directory that is missing is an error, with no fallback to the one beside the build.
    EXPECT_THAT([&] { FindResourceDirectory(_temp.Path() / "none", executable); },
                ThrowsMessage<ResourceError>(
                    StrEq("resources directory " + (_temp.Path() / "none").string() + " does not exist")));
    EXPECT_THROW(ResourceRoot(_temp.Path() / "none"), ResourceError);
}

TEST(ResourceLocationTest, TheBuildTreeHasItsResourcesWhereTheGameLooks) {
    // This program is build/<preset>/tests/platform/platform_tests; the game sits in the same tree.
    const auto self = CurrentExecutable();
    ASSERT_EQ(self.filename(), "platform_tests");
    // Two levels up from build/<preset>/tests/platform is build/<preset>. Normalizing removes the
    // dots so that the paths compare equal.
    const auto buildTree = (self.parent_path() / ".." / "..").lexically_normal();
    EXPECT_EQ(ResourcesBesideBuild(buildTree / "src" / "app" / "precinct"), buildTree / "resources");
}

}  // namespace
}  // namespace precinct::platform
