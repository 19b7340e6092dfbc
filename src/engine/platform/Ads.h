// Draft interface; the platform work fills it in.
#pragma once

namespace pv {

class AdService {
public:
    virtual ~AdService() = default;
};

}  // namespace pv
