/*
 * Offers four buttons that drive the simulated ads service, each logging once its call has
 * returned.
 */
#include "cheats/classes/AdsServiceCheats.h"

namespace precinct::cheats {

framework::CheatClass<AdsServiceCheats> AdsServiceCheats::DescribeCheats() {
    using C = AdsServiceCheats;
    // One marker shared by the four entries, so that they fall under the same group.
    const framework::CheatGroupMarker group{"Ads Service", "Ads Service"};
    return {.Name = "Ads service",
            .Methods = {{&C::ShutDownConnection, "disable_ads_connection", "Shut Down Connection", {.Group = group}},
                        {&C::Connect, "enable_ads_connection", "Connect", {.Group = group}},
                        {&C::ShowRewarded, "show_rewarded", "Show Rewarded", {.Group = group}},
                        {&C::ShowInterstitial, "show_interstitial", "Show Interstitial", {.Group = group}}}};
}

void AdsServiceCheats::ShutDownConnection() {
    _ads.ShutDownConnection();
    _log.Info("[ADS]: Connection closed");
}

void AdsServiceCheats::Connect() {
    _ads.Connect();
    _log.Info("[ADS]: Connection restored");
}

void AdsServiceCheats::ShowRewarded() {
    // Get comes before the log line, so a failure thrown by the service skips the message and
    // reaches the caller instead of being logged as a played advert.
    _ads.PlayRewarded().Get();
    _log.Info("[ADS]: Played rewarded Ads");
}

void AdsServiceCheats::ShowInterstitial() {
    _ads.PlayInterstitial().Get();
    _log.Info("[ADS]: Played interstitial Ads");
}

}  // namespace precinct::cheats
