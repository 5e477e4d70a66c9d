#pragma once

namespace services {

// A banner's size. The smart banner adapts its height and spans the screen's width.
enum class AdSize { SmartBanner = 0 };

}
