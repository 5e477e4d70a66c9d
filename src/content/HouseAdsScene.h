#pragma once

#include <string>

namespace content {

// The name of the screen that tries the house adverts out on their own.
inline const std::string houseAdsSceneName = "HouseAdsScene";

// Creates the objects of the house adverts' screen: a camera, the advert manager
// and the storage helper (both kept across screens), and a canvas with the advert
// panel, hidden until an advert shows: the picture, which opens the promoted game's
// store page, and a close button.
void BuildHouseAdsScene();

}
