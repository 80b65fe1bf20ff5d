/*
 * Shows that the hash provider gets a platform wrapper from its factory and returns that wrapper's
 * hash, which the log line helper puts after a fixed prefix.
 */
#include <gtest/gtest.h>

#include "framework/services/sdk/HashProvider.h"

namespace precinct::framework {
namespace {

TEST(HashProviderTest, DesktopBuildLogsAnEmptyHash) {
    WrapperFactory factory;
    HashProvider provider(factory);
    EXPECT_EQ(PackageHashLogLine(provider.GetHash()), "[HashProvider] PackageHash: ");
}

TEST(HashProviderTest, AsksTheFactoryOnceAtCreation) {
    struct CountingFactory final : WrapperFactory {
        std::unique_ptr<IPlatformWrapper> Create() const override {
            ++created;
            struct Fixed final : IPlatformWrapper {
                std::string GetHash() override { return "abc"; }
            };
            return std::make_unique<Fixed>();
        }
        // Mutable because Create is const.
        mutable int created = 0;
    } factory;
    HashProvider provider(factory);
    EXPECT_EQ(provider.GetHash(), "abc");
    EXPECT_EQ(provider.GetHash(), "abc");
    // Fetching a wrapper on each GetHash would have raised the count to at least 2.
    EXPECT_EQ(factory.created, 1);
}

}  // namespace
}  // namespace precinct::framework
