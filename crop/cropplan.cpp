/*
 * Turns a pass's description and a range of lines into the request CropFile carries out; the
 * identity copied along lets CropFile refuse a changed source, while placing and patches keep
 * their defaults.
 */
#include "cropplan.h"

#include "cropname.h"
#include "fileio/paths.h"

namespace orbanex {

CropRequest PlanCrop(const PassDescription& pass, std::int32_t start, std::int32_t end,
                     const std::string& outputFolder)
{
    CropRequest crop;
    crop.source = pass.Path();
    crop.layout = pass.layout;
    crop.start = start;
    crop.end = end;
    crop.planned = pass.identity;
    const std::string folder = outputFolder.empty() ? pass.folder : WithSeparator(outputFolder);
    crop.output = MakeCropName(folder, pass.name, pass.ext, start, end, CropSuffix(pass.ext));
    return crop;
}

} // namespace orbanex
