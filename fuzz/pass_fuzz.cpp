// Feeds arbitrary bytes as the content of a pass file to everything that reads inside one: the
// layout, the lines' times and flags, the quick look, the header update and the crop, checking
// what each promises. The first byte picks the kind and the second the number of records; the
// rest is the start of the file and, again, the start of every record.
#include "crop/cropwriter.h"
#include "crop/headerupdate.h"
#include "passfile/cleanpart.h"
#include "passfile/filekind.h"
#include "passfile/passdescription.h"
#include "picture/quicklook.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

void Check(bool holds)
{
    if (!holds)
        std::abort();
}

// A folder for the file and its crop, removed when the fuzzer exits.
class ScratchFolder {
public:
    ScratchFolder()
    {
        char pattern[] = "/tmp/orbanex-pass-fuzz-XXXXXX";
        Check(::mkdtemp(pattern) != nullptr);
        path_ = std::string(pattern) + "/";
    }
    ~ScratchFolder() { std::filesystem::remove_all(path_); }
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

const std::string& Folder()
{
    static const ScratchFolder folder;
    return folder.Path();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2)
        return 0;
    static const char* const kNames[] = {"pass.hrp", "pass.l1b", "pass.l1f", "pass.hpt"};
    const std::string name = kNames[data[0] % 4];
    const std::int64_t recordSize =
        orbanex::RecordSize(orbanex::KindForExt(orbanex::ExtensionOf(name)));
    const std::int64_t records = data[1] % 6;
    const std::string start(reinterpret_cast<const char*>(data + 2), size - 2);

    // Whole records, then up to 31 bytes of a partial one.
    std::string bytes(static_cast<std::size_t>(recordSize * records + (data[1] >> 3)), '\0');
    for (std::size_t at = 0; at < bytes.size(); at += static_cast<std::size_t>(recordSize))
        std::copy_n(start.begin(), std::min(start.size(), bytes.size() - at), bytes.begin() + at);
    std::ofstream(Folder() + name, std::ios::binary | std::ios::trunc) << bytes;

    const orbanex::PassDescription pass = orbanex::DescribePass(Folder(), name);
    const orbanex::PassLayout& layout = pass.layout;
    const auto fileSize = static_cast<std::int64_t>(bytes.size());
    if (layout.lineCount >= 0)
        Check(layout.firstLineOffset + layout.lineCount * layout.recordSize + layout.partialBytes ==
              fileSize);
    Check(layout.headerBytes <= layout.firstLineOffset);
    Check(pass.times.All().empty() ||
          pass.times.All().size() == static_cast<std::size_t>(layout.lineCount));
    if (layout.lineCount < 1)
        return 0;

    if (pass.judged)
        if (const auto part = orbanex::CleanPartOf(1, layout.lineCount, pass.badLines, pass.times))
            Check(part->start >= 1 && part->start < part->end && part->end <= layout.lineCount + 1);

    if (orbanex::WhyNoQuickLook(pass).empty()) {
        const int rows = std::min(layout.lineCount, 4);
        const auto picture = orbanex::DecodeQuickLook(pass, 4, 16, rows);
        Check(picture.samples.size() == static_cast<std::size_t>(16 * rows));
        Check(orbanex::ColourPicture(picture).size() == picture.samples.size() * 3);
    }

    orbanex::CropRequest request;
    request.source = pass.Path();
    request.layout = layout;
    request.start = 1;
    request.end = layout.lineCount + 1;
    request.output = Folder() + "crop";
    const std::int64_t cropSize = layout.headerBytes + layout.lineCount * layout.recordSize;
    try {
        request.patches = orbanex::HeaderUpdateFor(pass, request.start, request.end);
        for (const auto& patch : request.patches)
            Check(patch.offset >= 0 &&
                  patch.offset + static_cast<std::int64_t>(patch.bytes.size()) <= cropSize);
    } catch (const orbanex::HeaderNotUpdatable&) {
    }
    Check(orbanex::CropFile(request, {}));
    struct stat info {};
    Check(::stat(request.output.c_str(), &info) == 0 && info.st_size == cropSize);
    return 0;
}
