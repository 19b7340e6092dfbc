// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// The operating system's tracking-authorisation service (the advertising-identifier
// permission). A device without it has a TrackingService whose isSupported() is false;
// a Runtime whose Services::tracking is nullptr means the same.
//
// Notifications are delivered on the main thread between frame ticks, never from inside
// the call that caused them.
#pragma once

#include <string>

#include "engine/events/Notifier.h"

namespace pv {

enum class TrackingAuthorisationStatus { NotDetermined, Restricted, Denied, Authorised };

struct AdvertisingId {
    std::string identifier;
    bool isLimitAdTrackingEnabled = true;
};

class TrackingService {
public:
    virtual ~TrackingService() = default;

    // The availability flag.
    virtual bool isSupported() const = 0;
    // The service's version ("" when unsupported).
    virtual std::string version() const = 0;
    // Asks the user (once; later calls answer with the stored decision): authorisationCompleted.
    virtual void requestAuthorisation() = 0;
    virtual TrackingAuthorisationStatus status() const = 0;
    // Asks for the advertising identifier: advertisingIdReceived. Without authorisation the
    // identifier is all zeros and the limit flag is set.
    virtual void requestAdvertisingId() = 0;

    Notifier<TrackingAuthorisationStatus> authorisationCompleted;
    Notifier<AdvertisingId> advertisingIdReceived;
};

}  // namespace pv
