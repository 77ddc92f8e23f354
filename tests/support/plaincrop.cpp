#include "plaincrop.h"

#include "crop/cropplan.h"
#include "passfile/filekind.h"

namespace orbanex::test {

PassLayout PlainLayout(FileKind kind)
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
    PassDescription pass;
    pass.folder = folder;
    pass.name = name;
    pass.ext = ExtensionOf(name);
    pass.kind = KindForExt(pass.ext);
    pass.layout = PlainLayout(pass.kind);
    // No layout was read from the file, so there is no earlier state of it to hold it to.
    CropRequest crop = PlanCrop(pass, start, end);
    crop.planned.reset();
    return crop;
}

} // namespace orbanex::test
