/*
 * Fills in the descriptions a crop needs from a file name alone, without opening the file.
 */
#include "plaincrop.h"

#include "passfile/cropplan.h"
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
    // Extension, kind and layout are each worked out from the one before, so this order must stay.
    pass.ext = ExtensionOf(name);
    pass.kind = KindForExt(pass.ext);
    pass.layout = PlainLayout(pass.kind);
    return PlanCrop(pass, start, end);
}

} // namespace orbanex::test
