/*
 * Maps a tracking-authorisation status to fixed text; the switch has no default, so a value
 * outside the four enumerators reaches the final "?".
 */
#include "engine/platform/Tracking.h"

namespace pv {

const char* trackingStatusName(TrackingAuthorisationStatus s) {
    switch (s) {
        case TrackingAuthorisationStatus::NotDetermined: return "notDetermined";
        case TrackingAuthorisationStatus::Restricted: return "restricted";
        case TrackingAuthorisationStatus::Denied: return "denied";
        case TrackingAuthorisationStatus::Authorised: return "authorised";
    }
    return "?";
}

}  // namespace pv
