#pragma once

#include <cstdint>

namespace Halvex::Diving {

// The main window's placement, in pixels, as it was when the window last closed.
struct MainWindowSettings
{
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t maximized = 0; // 1 or 0
    std::int32_t splitterLeft = 0;
    std::int32_t splitterRight = 0;
    std::int32_t chartHeight = 0;

    bool operator==(const MainWindowSettings&) const = default;
};

} // namespace Halvex::Diving
