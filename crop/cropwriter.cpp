#include "cropwriter.h"

#include "fileio/filehandle.h"
#include "fileio/rangecopy.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace orbanex {

namespace {

constexpr std::int64_t kPage = 4096;

// Sizes the spans so that each takes about 15 ms on any medium: large enough for the kernel to
// copy at its full speed (half-megabyte pieces were measured a sixth slower than one call),
// short enough that a cancel is heard within a few dozen milliseconds. The first span, 1 MiB,
// takes a small pass in one or two calls and the slowest USB stick about 50 ms.
class SpanPacer {
public:
    std::int64_t Begin()
    {
        started_ = Clock::now();
        return bytes_;
    }

    void End()
    {
        const auto took = Clock::now() - started_;
        if (took < kTarget / 2 && bytes_ < kMostBytes)
            bytes_ *= 2;
        else if (took > kTarget * 2 && bytes_ > kPage)
            bytes_ /= 2;
    }

private:
    using Clock = std::chrono::steady_clock;
    static constexpr auto kTarget = std::chrono::milliseconds(15);
    static constexpr std::int64_t kMostBytes = std::int64_t{128} << 20;

    std::int64_t bytes_ = std::int64_t{1} << 20;
    Clock::time_point started_;
};

} // namespace

bool CropFile(const CropRequest& request, const CropHooks& hooks)
{
    const auto report = [&hooks](int percent) {
        if (hooks.progress)
            hooks.progress(percent);
    };

    report(0);
    const PassLayout& layout = request.layout;
    const std::int64_t lines = std::max(request.end - request.start, 0);
    const std::int64_t linesFrom = layout.LineOffset(request.start);
    const std::int64_t linesTo = linesFrom + lines * layout.recordSize;

    FileHandle source = FileHandle::OpenForReading(request.source);
    if (request.planned && source.Identity() != *request.planned)
        throw SourceChanged();
    PlaceChecker ownPlaces;
    PendingFile output(request.output, source.Permissions(),
                       hooks.places ? *hooks.places : ownPlaces);
    // Lines that follow the header directly are copied with it as one range, in spans that end on
    // page boundaries: the kernel copies whole pages fastest.
    std::int64_t from = linesFrom;
    if (lines > 0 && linesFrom == layout.headerBytes)
        from = 0;
    else
        CopyRange(source, 0, output.File(), layout.headerBytes);

    SpanPacer pacer;
    while (from < linesTo) {
        std::int64_t to = std::min(from + pacer.Begin(), linesTo);
        if (to < linesTo && to / kPage * kPage > from)
            to = to / kPage * kPage;
        CopyRange(source, from, output.File(), to - from);
        pacer.End();
        from = to;
        const std::int64_t copied = std::max<std::int64_t>(from - linesFrom, 0) / layout.recordSize;
        report(static_cast<int>(std::trunc(static_cast<double>(copied * 100) / lines)));
        if (hooks.pump && !hooks.pump())
            throw CropCancelled();
    }
    for (const BytePatch& patch : request.patches)
        output.File().WriteAllAt(patch.bytes.data(), patch.bytes.size(), patch.offset);

    source.Close();
    return output.Commit(request.placing);
}

} // namespace orbanex
