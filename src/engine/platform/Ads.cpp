// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
#include "engine/platform/Ads.h"

namespace pv {

const char* maxAdContentRatingName(MaxAdContentRating r) {
    switch (r) {
        case MaxAdContentRating::G: return "G";
        case MaxAdContentRating::PG: return "PG";
        case MaxAdContentRating::T: return "T";
        case MaxAdContentRating::MA: return "MA";
    }
    return "?";
}

}  // namespace pv
