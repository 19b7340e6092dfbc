// Draft interface; the platform work fills it in.
#pragma once

namespace pv {

class TrackingService {
public:
    virtual ~TrackingService() = default;
};

}  // namespace pv
