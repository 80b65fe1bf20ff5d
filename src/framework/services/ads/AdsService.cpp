/*
 * Stands in for advert playback with one counter per advert kind: Play loads while its counter is
 * 0, and loads and plays both step the counter.
 */
#include "framework/services/ads/AdsService.h"

#include <string>

namespace precinct::framework {

std::string_view AdsTypeName(AdsType type) { return type == AdsType::Rewarded ? "Rewarded" : "Interstitial"; }

DummyAdsService::DummyAdsService(platform::ILog& log) : _log(log) { _isReady = InitService(); }

void DummyAdsService::LoadingNextAds(AdsType adsType) {
    if (!_isReady) throw AdsNotReadyError();
    _log.Info("[ADS]: Loading next " + std::string(AdsTypeName(adsType)) + " dummy ads. Loaded 2 more ads");
    int& counter = Counter(adsType);
    counter = (counter + 1) % 3;
}

AdsPlayResult DummyAdsService::Play(AdsType adsType) {
    try {
        // A load leaves the counter at 1, which a play then counts on to 2: one load, two plays.
        while (Counter(adsType) <= 0) LoadingNextAds(adsType);
        _log.Info("[ADS]: Playing " + std::string(AdsTypeName(adsType)) + " dummy ads");
        int& counter = Counter(adsType);
        // A play takes the counter from 1 to 2 or from 2 to 0, so the third play loads again.
        counter = (counter + 1) % 3;
        return {};
    } catch (...) {
        // While the service is not ready, a play fails only if it needs a load; the error is then
        // returned, not thrown.
        return {std::current_exception()};
    }
}

}  // namespace precinct::framework
