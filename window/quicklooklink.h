#pragma once

#include "passfile/passdescription.h"
#include "places/region.h"
#include "quicklookmarks.h"

#include <cstdint>
#include <functional>
#include <optional>

namespace orbanex {

// The quick look as the main window speaks to it, and what it hears back from the user's hand on
// it. MainWindow links the two windows here; a front end only shows each of them.
class QuickLookLink {
public:
    struct Listener {
        // A mark dragged to a line: its bar is asked to follow, the range coming back through
        // SetRange.
        std::function<void(QuickLookMarks::Mark, std::int32_t)> markDragged;
        // The quick look's Coasts box checked or cleared.
        std::function<void(bool)> coastlinesChosen;
    };

    virtual ~QuickLookLink() = default;
    virtual void Listen(Listener listener) = 0;
    // The pass to show, its lines' facts to follow through TakeLineFacts.
    virtual void ShowPass(const PassDescription& pass) = 0;
    virtual void TakeLineFacts(const PassDescription& pass) = 0;
    virtual void SetRange(std::int32_t start, std::int32_t end) = 0;
    virtual void SetRegion(const std::optional<Region>& region) = 0;
    virtual void SetCoastlines(bool shown) = 0;
};

} // namespace orbanex
