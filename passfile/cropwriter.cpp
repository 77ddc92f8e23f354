#include "cropwriter.h"

#include "fileio/filehandle.h"
#include "fileio/rangecopy.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace orbanex {

namespace {

// Sizes the spans so that each takes about 15 ms on any medium: large enough for the kernel to
// copy at its full speed (half-megabyte pieces were measured a sixth slower than one call),
// short enough that a cancel is heard within a few dozen milliseconds.
class SpanPacer {
public:
    std::int64_t Begin()
    {
        started_ = Clock::now();
        return records_;
    }

    void End()
    {
        const auto took = Clock::now() - started_;
        if (took < kTarget / 2 && records_ < kMostRecords)
            records_ *= 2;
        else if (took > kTarget * 2 && records_ > 1)
            records_ /= 2;
    }

private:
    using Clock = std::chrono::steady_clock;
    static constexpr auto kTarget = std::chrono::milliseconds(15);
    static constexpr std::int64_t kMostRecords = 8192;

    std::int64_t records_ = 16;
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
    const double lines = static_cast<double>(request.end) - request.start;
    const PassLayout& layout = request.layout;

    FileHandle source = FileHandle::OpenForReading(request.source);
    PendingFile output(request.output, source.Permissions());
    CopyRange(source, 0, output.File(), layout.headerBytes);

    SpanPacer pacer;
    for (std::int64_t line = request.start; line < request.end;) {
        const std::int64_t count = std::min<std::int64_t>(pacer.Begin(), request.end - line);
        CopyRange(source, layout.LineOffset(line), output.File(), count * layout.recordSize);
        pacer.End();
        line += count;
        const std::int64_t copied = line - request.start;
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
