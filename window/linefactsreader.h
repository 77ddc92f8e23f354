#pragma once

#include "elementsets.h"
#include "passfile/passdescription.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <thread>

namespace orbanex {

// Reads the lines' times, flags and places of a pass on a thread of its own, which on a cold cache
// of a long pass takes far longer than the window may wait. Only the result of the latest Start()
// arrives, handed to `post` to be delivered on the window's thread; nothing arrives once the
// reader is gone.
class LineFactsReader {
public:
    using Post = std::function<void(std::function<void()>)>;
    // The pass with its lines read; a file that can no longer be read arrives without them.
    using Deliver = std::function<void(const PassDescription&)>;

    LineFactsReader(Post post, Deliver deliver);
    ~LineFactsReader();
    LineFactsReader(const LineFactsReader&) = delete;
    LineFactsReader& operator=(const LineFactsReader&) = delete;

    // Reads `pass`, placing a pass whose records carry no places by `elementSets`.
    void Start(const PassDescription& pass, const ElementSetsChoice& elementSets);
    // Forgets any read under way; nothing arrives for it.
    void Stop();

private:
    Post post_;
    Deliver deliver_;
    // Shared with the reads under way, so that a late delivery finds out the reader is gone.
    std::shared_ptr<std::atomic<std::uint64_t>> generation_;
    std::thread reader_;
};

} // namespace orbanex
