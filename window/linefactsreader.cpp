/*
 * Reads a pass's line facts on a worker thread and posts the outcome back, with a shared counter
 * telling a wanted read from an outdated one. Start goes through Stop, which joins the previous
 * thread, so one reader runs at most one read at a time.
 */
#include "linefactsreader.h"

#include "picturedecoding.h"

#include <chrono>

namespace orbanex {

LineFactsReader::LineFactsReader(Post post, Deliver deliver)
    : post_(std::move(post))
    , deliver_(std::move(deliver))
    , generation_(std::make_shared<std::atomic<std::uint64_t>>(0))
{
}

LineFactsReader::~LineFactsReader()
{
    Stop();
}

void LineFactsReader::Stop()
{
    // Raised before the join, so that the read can give up at its next check instead of finishing
    // the pass.
    ++*generation_;
    if (reader_.joinable())
        reader_.join();
}

void LineFactsReader::Start(const PassDescription& pass, const ElementSetsChoice& elementSets)
{
    Stop();
    const std::uint64_t generation = *generation_;
    const std::weak_ptr<std::atomic<std::uint64_t>> current = generation_;
    reader_ = std::thread([this, facts = pass, elementSets, generation, current]() mutable {
        try {
            const auto wanted = [&] { return *current.lock() == generation; };
            ReadLineFactsAndPlacesBy(elementSets, facts, [&] {
                // Yields to picture decoding, but leaves the wait once Stop has raised the
                // generation.
                while (PictureDecoding::UnderWay() && wanted())
                    std::this_thread::sleep_for(std::chrono::milliseconds(2));
                return wanted();
            });
        } catch (const std::exception&) {
            // The hints stay empty; the next crop or selection reports what is wrong.
        }
        // Checked again when the task runs, since Stop may come after posting; once the reader is
        // gone lock() gives null and `this` is not touched.
        post_([this, facts, generation, current] {
            const auto still = current.lock();
            if (still && *still == generation)
                deliver_(facts);
        });
    });
}

} // namespace orbanex
