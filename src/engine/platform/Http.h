// Draft interface; the platform work fills it in.
#pragma once

namespace pv {

class HttpService {
public:
    virtual ~HttpService() = default;
};

}  // namespace pv
