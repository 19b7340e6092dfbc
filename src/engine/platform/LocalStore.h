// Draft interface; the platform work fills it in.
#pragma once

namespace pv {

class StoreService {
public:
    virtual ~StoreService() = default;
};

}  // namespace pv
