#include "core/popup/PopupEvent.h"
#include "testsupport/ErrorLogCapture.h"
#include "testsupport/PopupLog.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using namespace Halvex::Diving;
using Halvex::TestSupport::ErrorLogCapture;

// A popup goes to whoever listens; raised while nobody does, its text goes to the error log instead
// of nowhere.
TEST(PopupEventTest, APopupNobodyShowsIsLogged)
{
    const ErrorLogCapture log;
    std::optional<PopupLog> window;
    window.emplace();
    PopupEvent(Popup(Popup::INFORMATION, "Transfer completed successfully!", Popup::OK, nullptr));
    ASSERT_EQ(window->shown.size(), 1u);
    EXPECT_EQ(window->shown[0].text, "Transfer completed successfully!");
    EXPECT_TRUE(log.lines().empty()) << log.text();

    window.reset();
    PopupEvent(Popup(Popup::ERROR, "Failed to save /tmp/dive.hfx", Popup::OK, nullptr));
    EXPECT_EQ(log.lines(), std::vector<std::string>{"A message was raised while no window shows messages "
                                                    "(type 1): Failed to save /tmp/dive.hfx"});
}
