// The simulated advertising service: cut or restore its connection, play an advert of each kind.
#pragma once

#include "framework/cheats/CheatClass.h"
#include "framework/services/ads/AdsService.h"
#include "platform/log/Log.h"

namespace precinct::cheats {

class AdsServiceCheats {
public:
    AdsServiceCheats(framework::DummyAdsService& ads, platform::ILog& log) : _ads(ads), _log(log) {}
    static framework::CheatClass<AdsServiceCheats> DescribeCheats();

    void ShutDownConnection();
    void Connect();
    // The service's failure ("Ads Service is not ready! ...") ends the action and reaches the panel.
    void ShowRewarded();
    void ShowInterstitial();

private:
    framework::DummyAdsService& _ads;
    platform::ILog& _log;
};

}  // namespace precinct::cheats
