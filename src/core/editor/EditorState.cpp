#include "editor/EditorState.h"

#include "canvas/NumberRules.h"

namespace pix {

int cellSizeFor(int documentSide) {
    // Beyond 64 the rule would leave a cell one or two units wide, and the pointer rule
    // (Round(x) div cell) would land half a cell off: larger images keep a fixed cell.
    if (documentSide > 64) return kLargeImageCellUnits;
    return documentSide > 0 ? nearestEven(320.0 / documentSide) : 0;
}

}  // namespace pix
