/*
 * Records a chosen file in the trim state, its kind worked out from the extension.
 */
#include "selection.h"

#include "filekind.h"
#include "linecount.h"

namespace orbanex {

void SelectFile(TrimState& state, const std::string& folder, const std::string& name)
{
    const std::string ext = ExtensionOf(name);
    const int kind = KindForExt(ext);
    // Counted before any field is set, so a throw changes nothing.
    state.LineCount = CountLines(folder + name, kind);
    state.DataFolder = folder;
    state.SelectedName = name;
    state.SelectedExt = ext;
    state.FileKind = kind;
}

} // namespace orbanex
