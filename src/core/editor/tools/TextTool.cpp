// The text tool's press: the dialog, then the text drawn at the pressed pixel.
#include "editor/Editor.h"
#include "ports/Dialogs.h"
#include "ports/MainView.h"
#include "ports/TextRasterizer.h"

namespace pix {

void Tools::textPress(double x, double y, int button) {
    const Color color = buttonColor(button);
    editor_.picReal.foreColor = color;
    TextDialog& dialog = editor_.textDialog;
    dialog.begin(color);
    const int column = pixelColumn(x);
    const int row = pixelRow(y);

    editor_.ports.view.processEvents();
    editor_.ports.dialogs.showTextDialog(dialog);

    if (dialog.accepted()) {
        editor_.picReal.foreColor = imageColor(dialog.color());
        // The text's top-left sits one pixel left of and two above the pressed pixel.
        editor_.picReal.drawText(column - 1, row - 2, editor_.ports.text.rasterize(dialog.text(), dialog.font()));
    }
    // Cancel records a step too, so every press of the tool is one undo step.
    editor_.undoPush();
    editor_.myPaint();
    editor_.refresh();
}

}  // namespace pix
