// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// FarmVariant: the two farm classes differ only in the parcel class the art gives them and
// in the holder's frame label that rebuilds the farm (replay, next day). The holder's frame
// "Replay" holds the second farm and "Replay2" the first, so each rebuild moves the holder
// away from the frame it shows and a fresh farm is made.
#pragma once

namespace pv::activities::farm {

struct FarmVariant {
    const char* farmClass;
    const char* parcelClass;
    const char* rebuildLabel;
};

inline constexpr FarmVariant FirstFarm{"FarmEngine", "ParcelEngine", "Replay"};
inline constexpr FarmVariant SecondFarm{"FarmEngine2", "ParcelEngine2", "Replay2"};
inline constexpr FarmVariant FarmVariants[] = {FirstFarm, SecondFarm};

}  // namespace pv::activities::farm
