/*
 * Sizes a cell so a document side spans about 320 pixels.
 */
#include "canvas/EditorState.h"

#include "canvas/NumberRules.h"

namespace pix {

int cellSizeFor(int documentSide) {
    return documentSide > 0 ? nearestEven(320.0 / documentSide) : 0;
}

}  // namespace pix
