// Advertising: readiness and the two kinds of advert play. The only implementation shows nothing
// and simulates loading, so advert flows can be exercised without an advertising network.
#pragma once

#include <exception>
#include <stdexcept>
#include <string_view>

#include "platform/log/Log.h"

namespace precinct::framework {

enum class AdsType { Interstitial = 0, Rewarded = 1 };

std::string_view AdsTypeName(AdsType type);

// A play that needed a load while the service was not ready.
class AdsNotReadyError : public std::runtime_error {
public:
    AdsNotReadyError() : std::runtime_error("Ads Service is not ready! Check your connection") {}
};

// The outcome of a play, complete when it is returned: no play waits.
struct AdsPlayResult {
    std::exception_ptr Error;  // null when the advert was played

    bool Ok() const { return !Error; }
    // Rethrows the play's error, if any.
    void Get() const {
        if (Error) std::rethrow_exception(Error);
    }
};

class IAdsService {
public:
    virtual ~IAdsService() = default;
    virtual bool IsRewardedLoaded() const = 0;
    virtual bool IsInterstitialLoaded() const = 0;
    virtual bool IsReady() const = 0;
    // The call itself does not throw; a failure is carried by the result.
    virtual AdsPlayResult PlayRewarded() = 0;
    virtual AdsPlayResult PlayInterstitial() = 0;
};

// A simulated load serves two plays of its kind; the two kinds count independently.
class DummyAdsService final : public IAdsService {
public:
    explicit DummyAdsService(platform::ILog& log);

    bool IsRewardedLoaded() const override { return _loadedRewarded > 0; }
    bool IsInterstitialLoaded() const override { return _loadedInterstitial > 0; }
    bool IsReady() const override { return _isReady; }
    void SetIsReady(bool ready) { _isReady = ready; }
    AdsPlayResult PlayRewarded() override { return Play(AdsType::Rewarded); }
    AdsPlayResult PlayInterstitial() override { return Play(AdsType::Interstitial); }

    // Always true: there is nothing to connect to.
    bool InitService() { return true; }
    // Throws AdsNotReadyError when the service is not ready.
    void LoadingNextAds(AdsType adsType);
    void ShutDownConnection() { _isReady = false; }
    void Connect() { _isReady = true; }

private:
    AdsPlayResult Play(AdsType adsType);
    int& Counter(AdsType adsType) { return adsType == AdsType::Rewarded ? _loadedRewarded : _loadedInterstitial; }

    platform::ILog& _log;
    int _loadedRewarded = 0;
    int _loadedInterstitial = 0;
    bool _isReady = false;
};

}  // namespace precinct::framework
