/*
 * Drives the dummy ads service and checks it through its log lines and loaded flags. One test
 * follows rewarded plays through loading and using up a batch, then plays an interstitial. The
 * other cuts the connection and shows at which play that is felt. A failed play does not throw by
 * itself: the result carries the error until Get is called.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "framework/services/ads/AdsService.h"

namespace precinct::framework {
namespace {

using ::testing::ElementsAre;

TEST(DummyAdsServiceTest, EachLoadServesTwoPlaysOverAFourPlayCycle) {
    struct Step {
        std::vector<std::string> lines;
        bool loadedAfter;
    };
    // Play 1 finds nothing loaded, loads 2 and uses one, so an ad is left; play 2 uses the last.
    // Plays 3 and 4 repeat the pattern.
    const std::vector<Step> cycle = {
        {{"[ADS]: Loading next Rewarded dummy ads. Loaded 2 more ads", "[ADS]: Playing Rewarded dummy ads"}, true},
        {{"[ADS]: Playing Rewarded dummy ads"}, false},
        {{"[ADS]: Loading next Rewarded dummy ads. Loaded 2 more ads", "[ADS]: Playing Rewarded dummy ads"}, true},
        {{"[ADS]: Playing Rewarded dummy ads"}, false},
    };
    platform::CaptureLog log;
    DummyAdsService ads(log);
    EXPECT_TRUE(ads.IsReady());
    EXPECT_FALSE(ads.IsRewardedLoaded());
    for (std::size_t i = 0; i < cycle.size(); ++i) {
        log.Clear();
        EXPECT_TRUE(ads.PlayRewarded().Ok()) << "play " << i + 1;
        EXPECT_EQ(log.Texts(), cycle[i].lines) << "play " << i + 1;
        EXPECT_EQ(ads.IsRewardedLoaded(), cycle[i].loadedAfter) << "play " << i + 1;
        EXPECT_FALSE(ads.IsInterstitialLoaded());
    }
    log.Clear();
    EXPECT_TRUE(ads.PlayInterstitial().Ok());
    EXPECT_THAT(log.Texts(), ElementsAre("[ADS]: Loading next Interstitial dummy ads. Loaded 2 more ads",
                                         "[ADS]: Playing Interstitial dummy ads"));
    // Interstitials load separately, so the one left over does not count as a rewarded ad.
    EXPECT_FALSE(ads.IsRewardedLoaded());
}

TEST(DummyAdsServiceTest, NotReadyFailsOnlyThePlayThatNeedsALoad) {
    platform::CaptureLog log;
    DummyAdsService ads(log);
    ASSERT_TRUE(ads.PlayRewarded().Ok());
    ads.ShutDownConnection();
    EXPECT_TRUE(ads.PlayRewarded().Ok());  // still loaded

    // The first play loaded 2 and the second used up the last, so this third play is the first to
    // need the connection.
    log.Clear();
    const AdsPlayResult failed = ads.PlayRewarded();
    EXPECT_FALSE(failed.Ok());
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_FALSE(ads.IsRewardedLoaded());
    try {
        failed.Get();
        FAIL() << "the play should carry its error";
    } catch (const AdsNotReadyError& e) {
        EXPECT_STREQ(e.what(), "Ads Service is not ready! Check your connection");
    }

    ads.Connect();
    EXPECT_TRUE(ads.PlayRewarded().Ok());
    EXPECT_TRUE(ads.IsRewardedLoaded());
}

}  // namespace
}  // namespace precinct::framework
