// The publisher's settings (draft; the platform work fills it in).
#pragma once

#include <string>

namespace pv {

struct Config {
    std::string adMobBanner;
    std::string adMobInterstitial;
    std::string adMobReward;
    std::string feedBaseUrl;
    std::string appStoreId;
    std::string siblingStoreId;
};

}  // namespace pv
