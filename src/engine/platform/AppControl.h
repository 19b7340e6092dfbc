// Draft interface; the platform work fills it in.
#pragma once

namespace pv {

class AppControl {
public:
    virtual ~AppControl() = default;
};

}  // namespace pv
