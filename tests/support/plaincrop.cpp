#include "plaincrop.h"

#include "passfile/cropname.h"
#include "passfile/filekind.h"

namespace orbanex::test {

PassLayout PlainLayout(int kind)
{
    PassLayout layout;
    layout.kind = kind;
    layout.recordSize = RecordSize(kind);
    layout.headerBytes = layout.recordSize;
    layout.firstLineOffset = layout.recordSize;
    return layout;
}

CropRequest PlainCrop(const std::string& folder, const std::string& name, std::int32_t start,
                      std::int32_t end)
{
    const std::string ext = ExtensionOf(name);
    CropRequest request;
    request.source = folder + name;
    request.layout = PlainLayout(KindForExt(ext));
    request.start = start;
    request.end = end;
    request.output = MakeCropName(folder, name, ext, start, end, "-crop" + ext);
    return request;
}

} // namespace orbanex::test
