// Draft interface; the platform work fills it in.
#pragma once

namespace pv {

class UrlOpener {
public:
    virtual ~UrlOpener() = default;
};

}  // namespace pv
