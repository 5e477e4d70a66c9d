#pragma once

#include "platform/services/ads/AdPosition.h"

// Where the banner sits: the first ad network's own positions, passed to it
// unchanged. Reached as AdsMediation::PositionBanner.
using PositionBanner = services::AdPosition;
