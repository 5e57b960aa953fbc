/*
 * Drives the editor through its selection and clipboard commands, then checks the document image,
 * the rendered canvas, the undo history and the edit-menu and toolbar states. Expected pictures
 * are written as text rows through picture(). The fixture helpers wrap the usual input order: pick
 * the select tool and drag, or put an image on the clipboard and paste, then press, move and
 * release to drop the floating paste. The t helpers take cell numbers, while canvasPress,
 * canvasMove and canvasRelease take canvas units, with cells of 10 units in the default 32 x 32
 * document. Tests that loop over cases build a fresh TestEditor for each case.
 */
#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "dialogs/LargePictureImport.h"
#include "editor/edit/PasteSprite.h"

#include "support/EditorFixture.h"
#include "support/ImageQueries.h"

namespace pix::testing {
namespace {

// Every pixel of a fresh document has this colour, so the expected pictures and counts below use
// it for blank cells.
constexpr Color kGrey = kStartTransparentColor;

// A picture from text rows: 'R' red, 'B' blue, 'G' green, '.' the start transparent colour,
// ' ' a pixel another program left see-through.
Image picture(std::initializer_list<const char*> rows) {
    const int h = static_cast<int>(rows.size());
    // The width comes from the first row, and every row is read for that many characters; an empty
    // list gives a 0 x 0 image.
    const int w = h ? static_cast<int>(std::string(*rows.begin()).size()) : 0;
    Image image(w, h);
    int y = 0;
    for (const char* row : rows) {
        for (int x = 0; x < w; ++x) {
            const char c = row[x];
            // Any character other than R, B, G and space becomes kGrey, not only '.'.
            image.set(x, y, c == 'R' ? kRed : c == 'B' ? kBlue : c == 'G' ? kGreen : c == ' ' ? kNoColor : kGrey);
        }
        ++y;
    }
    return image;
}

// Fixture whose helpers drive the editor member, partly through the cell-based t helper, and read
// its state back; fakes gives access to the clipboard, toolbar, dialogs and view the editor talks
// to.
class SelectionCommandsTest : public EditorFixture {
protected:
    // Picks the select tool and drags from one cell to another, so both corner cells are inside
    // the selection; a failed ASSERT here returns only from this helper, not from the calling
    // test.
    void select(int fromColumn, int fromRow, int toColumn, int toRow) {
        editor.fsCommand("ID-FS-Select", "");
        t.drag(fromColumn, fromRow, toColumn, toRow);
        ASSERT_TRUE(editor.selectionCommands.selectionShown());
    }

    // Writes straight into the document image, re-renders the canvas with myPaint and pushes an
    // undo step, so each call is its own history step.
    void paint(int column, int row, Color color) {
        editor.picReal.setPixel(column, row, color);
        editor.myPaint();
        editor.undoPush();
    }

    // okToMove is the flag these tests read as an armed, floating paste; it stays false when the
    // clipboard is empty or an import is cancelled.
    void armPaste(const Image& onClipboard) {
        fakes.clipboard.content = onClipboard;
        editor.editOption(kEditPaste);
        ASSERT_TRUE(editor.state.tools.okToMove);
    }

    // Grabs the armed paste in its top-left cell and lets it go whole cells further on.
    void dragPasteBy(int columns, int rows) {
        t.press(0, 0);
        // The move is what shifts the floating paste; the release then stamps it where it floats.
        t.moveTo(columns, rows);
        t.release(columns, rows);
    }

    const MainWindowModel::FloatingPaste& floating() const { return editor.model.floatingPaste; }
    // Reads the rendered canvas picture at a cell's position, unlike t.pixel and t.image, which
    // read the document image.
    Color canvasCell(int column, int row) const { return editor.picContainer.getPixel(t.cellX(column), t.cellY(row)); }
};

TEST_F(SelectionCommandsTest, CopyPutsTheRegionOnTheClipboardAndEndsTheSelectionWithoutChangingTheImage) {
    paint(3, 2, kRed);
    paint(4, 4, kBlue);
    // Saving here lets modified() show afterwards that Copy changes nothing, even though it still
    // adds a history step.
    editor.document.history().markSaved();
    select(2, 2, 4, 4);
    const Image before = t.image();
    const auto depth = editor.document.history().undoDepth();

    editor.editOption(kEditCopy);

    ASSERT_TRUE(fakes.clipboard.content.has_value());
    // Cells 2..4 make a 3 x 3 region; the red at (3,2) and the blue at (4,4) sit at (1,0) and
    // (2,2) inside it.
    EXPECT_EQ(*fakes.clipboard.content, picture({".R.", "...", "..B"}));
    EXPECT_EQ(fakes.clipboard.seeThrough, kGrey) << "the transparent colour goes out see-through";
    EXPECT_EQ(t.image(), before);
    EXPECT_EQ(editor.document.history().undoDepth(), depth + 1) << "Copy still records a step";
    EXPECT_FALSE(editor.modified());
    EXPECT_FALSE(editor.model.marquee.visible);
    EXPECT_FALSE(editor.selectionCommands.selectionShown());
    EXPECT_TRUE(editor.state.tools.selRegion) << "the region tool is armed again";
    // A dim value of "0" leaves a toolbar button usable: Paste is usable now that the clipboard
    // holds the region, and Copy is dimmed now that the selection is gone.
    EXPECT_EQ(fakes.toolbar.value("_root.pastedim"), "0");
    EXPECT_EQ(fakes.toolbar.value("_root.copydim"), "1");
}

TEST_F(SelectionCommandsTest, CutAndDeleteEraseTheRegionAsOneStepAndMarkTheDocument) {
    // Each option gets a fresh editor with a 32 x 32 blue picture saved as its first step and a
    // one-pixel green clipboard, which shows whether the option replaces the clipboard.
    for (const int option : {kEditCut, kEditDelete}) {
        TestEditor e;
        e.editor.picReal.setPicture(Image(32, 32, kBlue));
        e.editor.myPaint();
        e.editor.undoPush();
        e.editor.document.history().markSaved();
        e.fakes.clipboard.content = picture({"G"});
        e.editor.fsCommand("ID-FS-Select", "");
        // Cells (5,6) to (7,7) give a region three columns wide and two rows high: six pixels.
        e.drag(5, 6, 7, 7);
        const auto depth = e.editor.document.history().undoDepth();

        e.editor.editOption(option);

        const char* what = option == kEditCut ? "cut" : "delete";
        // Only the erased region takes the editor's transparent colour, and all six of its pixels
        // do.
        EXPECT_EQ(boundsOf(e.image(), e.transparent()), (PixelBox{5, 6, 7, 7})) << what;
        EXPECT_EQ(countColor(e.image(), e.transparent()), 6) << what;
        EXPECT_EQ(e.editor.picContainer.getPixel(e.cellX(6), e.cellY(7)), e.transparent()) << what << ": re-rendered";
        EXPECT_EQ(e.editor.document.history().undoDepth(), depth + 1) << what;
        EXPECT_TRUE(e.editor.modified()) << what << ": the close check must ask";
        EXPECT_FALSE(e.editor.selectionCommands.selectionShown()) << what;
        // Cut leaves the erased blue region on the clipboard; Delete leaves the earlier green
        // pixel there.
        const Image expectedClipboard = option == kEditCut ? Image(3, 2, kBlue) : picture({"G"});
        EXPECT_EQ(e.fakes.clipboard.content, expectedClipboard) << what;

        e.editor.undo();
        EXPECT_EQ(countColor(e.image(), kBlue), 32 * 32) << what << ": undone";
    }
}

TEST_F(SelectionCommandsTest, CutCopyAndDeleteWithoutASelectionDoNothing) {
    fakes.clipboard.content = picture({"G"});
    paint(1, 1, kRed);
    const Image before = t.image();
    const auto depth = editor.document.history().undoDepth();
    editor.document.history().markSaved();
    // Without a selection, none of the three options touches the image, the history, the clipboard
    // or the saved state.
    for (const int option : {kEditCut, kEditCopy, kEditDelete}) editor.editOption(option);
    EXPECT_EQ(t.image(), before);
    EXPECT_EQ(editor.document.history().undoDepth(), depth);
    EXPECT_EQ(fakes.clipboard.content, picture({"G"}));
    EXPECT_FALSE(editor.modified());
}

TEST_F(SelectionCommandsTest, PastedPixelsOfTheTransparentColourLetTheDrawingShowThrough) {
    // A region with a transparent hole, copied and pasted over a blue square.
    paint(0, 0, kRed);
    paint(2, 0, kRed);
    paint(1, 1, kGreen);
    // The 3 x 2 region of cells (0,0) to (2,1) reads "R.R" over ".G.", and the blue square fills
    // cells 10..14, so a paste dropped with its top-left at (11,12) leaves blue wherever the
    // region holds the transparent colour.
    select(0, 0, 2, 1);
    editor.editOption(kEditCopy);
    editor.fsCommand("ID-FS-FilledRectangle", "");
    editor.model.leftColor = kBlue;
    t.drag(10, 10, 14, 14);
    const auto depth = editor.document.history().undoDepth();

    // The copy left the region on the clipboard, so Paste arms it at the top-left; dragging by
    // (11,12) drops it there as a single history step.
    editor.editOption(kEditPaste);
    dragPasteBy(11, 12);

    EXPECT_EQ(t.pixel(11, 12), kRed);
    EXPECT_EQ(t.pixel(12, 12), kBlue) << "the hole shows the square";
    EXPECT_EQ(t.pixel(13, 12), kRed);
    EXPECT_EQ(t.pixel(11, 13), kBlue);
    EXPECT_EQ(t.pixel(12, 13), kGreen);
    EXPECT_EQ(t.pixel(13, 13), kBlue);
    EXPECT_EQ(t.pixel(0, 0), kRed) << "the source stays";
    // Two reds come from the source at (0,0) and (2,0), and two are stamped at (11,12) and
    // (13,12).
    EXPECT_EQ(countColor(t.image(), kRed), 4);
    EXPECT_EQ(editor.document.history().undoDepth(), depth + 1) << "the stamp is one step";
    // After the stamp the paste is neither armed nor dragged, and the region tool is armed again.
    EXPECT_FALSE(editor.state.tools.okToMove);
    EXPECT_FALSE(editor.state.tools.draggingPaste);
    EXPECT_TRUE(editor.state.tools.selRegion);
    EXPECT_EQ(canvasCell(12, 13), kGreen) << "re-rendered from the image";

    editor.undo();
    EXPECT_EQ(t.pixel(11, 12), kBlue);
}

TEST_F(SelectionCommandsTest, PreparingAPastePlacesItAtTheTopLeftOnTheDisplayOnly) {
    paint(0, 0, kBlue);
    paint(1, 0, kBlue);
    editor.document.history().markSaved();
    const Image before = t.image();
    // The paste floats at once and the document counts as modified, yet neither the image nor the
    // canvas picture changes until the release.
    armPaste(picture({"R.", ".G"}));

    EXPECT_TRUE(editor.modified());
    EXPECT_EQ(t.image(), before) << "nothing lands in the image before the release";
    EXPECT_EQ(canvasCell(0, 0), kBlue) << "the paste floats over the display, not in the canvas picture";
    EXPECT_TRUE(floating().visible);
    EXPECT_EQ(floating().column, 0);
    EXPECT_EQ(floating().row, 0);
    // picCBmask holds kBlack where the paste has a colour and kMaskKeep where it holds the
    // transparent colour; picCBsprite holds the colours, with kBlack in the transparent places.
    Image mask(2, 2, kBlack);
    mask.set(1, 0, kMaskKeep);
    mask.set(0, 1, kMaskKeep);
    EXPECT_EQ(editor.selectionCommands.picCBmask.drawing(), mask);
    Image sprite(2, 2, kBlack);
    sprite.set(0, 0, kRed);
    sprite.set(1, 1, kGreen);
    EXPECT_EQ(editor.selectionCommands.picCBsprite.drawing(), sprite);
    const CanvasRect& marquee = editor.model.marquee;
    EXPECT_TRUE(marquee.visible) << "framed one unit outside its cells, as a selection";
    EXPECT_FALSE(editor.selectionCommands.selectionShown());
    // Two cells of 10 units, framed one unit outside on each side, give left and top at -1 and a
    // width and height of 2 * 10 + 2 = 22.
    EXPECT_EQ(marquee.left, -1);
    EXPECT_EQ(marquee.top, -1);
    EXPECT_EQ(marquee.width, 2 * 10 + 2);
    EXPECT_EQ(marquee.height, 2 * 10 + 2);
}

TEST_F(SelectionCommandsTest, TheDragMovesThePreviewInWholeCellsOnTheDisplayOnly) {
    armPaste(picture({"RG"}));
    // The press at (5,5) units grabs pixel (0,0) of the paste and starts the drag.
    editor.canvasPress(5, 5, kLeftButton, 0);
    EXPECT_TRUE(editor.state.tools.draggingPaste);

    // Within the grabbed cell nothing moves.
    editor.canvasMove(9.8, 8, kLeftButton, 0);
    EXPECT_TRUE(editor.model.marquee.visible);
    EXPECT_EQ(floating().column, 0);

    // 28.7 lies in cell 2, so the grabbed pixel, and with it the top-left, moves to column 2;
    // during the drag the marquee and its timer are off, and the image still holds no red.
    editor.canvasMove(28.7, 5, kLeftButton, 0);
    EXPECT_FALSE(editor.model.marquee.visible);
    EXPECT_FALSE(fakes.view.marqueeTimerRunning);
    EXPECT_EQ(floating().column, 2);
    EXPECT_EQ(floating().row, 0);
    EXPECT_EQ(countColor(t.image(), kRed), 0);

    // The release stamps R and G into cells 2 and 3 and leaves cell 1 as it was.
    editor.canvasRelease(28.7, 5, kLeftButton, 0);
    EXPECT_EQ(t.pixel(1, 0), kGrey);
    EXPECT_EQ(t.pixel(2, 0), kRed);
    EXPECT_EQ(t.pixel(3, 0), kGreen);
    EXPECT_EQ(countColor(t.image(), kRed), 1);
}

TEST(PasteDrag, TheGrabbedPixelStaysUnderThePointerWhateverThePath) {
    // A 2 x 2 paste at the top-left (cells of 10 units), grabbed at a point of one of its
    // pixels and dragged along a path; the release stamps it where the grabbed pixel lies
    // under the pointer.
    struct Case {
        const char* what;
        double pressX, pressY;
        std::vector<std::pair<double, double>> path;  // the last point is the release
        int column, row;                               // where the paste's top-left pixel lands
    };
    // The landing column is the pointer's cell, rounded down so that -3 falls in cell -1, minus
    // the column of the paste pixel grabbed at the press. For example, a press at 15 grabs column
    // 1 and a release at 104 lies in cell 10, so the top-left lands in column 9. Only the last
    // point of the path counts, whichever way it was reached.
    const Case cases[] = {
        {"right to cell 10, grabbed left", 0.5, 5, {{50, 5}, {100.4, 5}}, 10, 0},
        {"right to cell 10, grabbed right", 9.6, 5, {{50, 5}, {104, 5}}, 10, 0},
        {"right to cell 10, far right of it", 9.6, 5, {{50, 5}, {109.6, 5}}, 10, 0},
        {"left to cell 10 from beyond", 9.6, 5, {{250, 5}, {104, 5}}, 10, 0},
        {"left to cell 10, grabbed left", 0.5, 5, {{250, 5}, {109.6, 5}}, 10, 0},
        {"grabbed by its second column", 15, 5, {{50, 5}, {104, 5}}, 9, 0},
        {"down to row 7 and back up", 5, 9.6, {{5, 200}, {5, 74}}, 0, 7},
        {"one cell past the left edge", 5, 5, {{-3, 5}}, -1, 0},
        {"one cell past the top edge", 5, 5, {{5, -3}}, 0, -1},
        {"back in from the left", 5, 5, {{-15, 5}, {-4, 5}, {5, 5}}, 0, 0},
    };
    // Each case uses a fresh editor with a 2 x 2 paste at the top-left; the floating position is
    // checked before the release and the whole image after it.
    for (const Case& c : cases) {
        TestEditor e;
        e.fakes.clipboard.content = picture({"RG", "BR"});
        e.editor.editOption(kEditPaste);
        e.editor.canvasPress(c.pressX, c.pressY, kLeftButton, 0);
        for (const auto& [x, y] : c.path) e.editor.canvasMove(x, y, kLeftButton, 0);
        EXPECT_EQ(e.editor.model.floatingPaste.column, c.column) << c.what;
        EXPECT_EQ(e.editor.model.floatingPaste.row, c.row) << c.what;
        e.editor.canvasRelease(c.path.back().first, c.path.back().second, kLeftButton, 0);
        const Image expected = [&] {
            Image image(32, 32, kGrey);
            image.set(c.column, c.row, kRed);
            image.set(c.column + 1, c.row, kGreen);
            image.set(c.column, c.row + 1, kBlue);
            image.set(c.column + 1, c.row + 1, kRed);
            return image;
        }();
        EXPECT_EQ(e.image(), expected) << c.what;
    }
}

TEST_F(SelectionCommandsTest, APasteHangingOverAnEdgeStampsOnlyThePixelsInsideTheImage) {
    struct Case {
        const char* what;
        double pressX, pressY, releaseX, releaseY;
        // PixelBox reads left, top, right, bottom.
        PixelBox redInImage;
    };
    // A 4 x 3 red picture with a green last column.
    const Image pasted = picture({"RRRG", "RRRG", "RRRG"});
    // Grabbed by its top-left and let go in cell (30,30), the 4 x 3 paste would cover columns
    // 30..33 and rows 30..32, so only a 2 x 2 block of red lands and its green column 33 falls
    // outside.
    const Case cases[] = {
        // Grabbed by its top-left pixel and let go in column -2: columns 2 and 3 land in 0 and 1.
        {"left", 5, 5, -20, 65, {0, 6, 0, 8}},
        {"right and bottom", 5, 5, 305, 305, {30, 30, 31, 31}},
        // Grabbed by its bottom row and let go in row 0: only that row lands.
        {"top", 5, 25, 105, 5, {10, 0, 12, 0}},
    };
    for (const Case& c : cases) {
        TestEditor e;
        e.fakes.clipboard.content = pasted;
        e.editor.editOption(kEditPaste);
        e.editor.canvasPress(c.pressX, c.pressY, kLeftButton, 0);
        e.editor.canvasMove(c.releaseX, c.releaseY, kLeftButton, 0);
        e.editor.canvasRelease(c.releaseX, c.releaseY, kLeftButton, 0);
        EXPECT_EQ(boundsOf(e.image(), kRed), c.redInImage) << c.what;
        const int greens = countColor(e.image(), kGreen);
        const int reds = countColor(e.image(), kRed);
        const PixelBox& box = c.redInImage;
        // The red count equals the area of the box, so the landed red fills its bounds without
        // gaps; the next check allows no colours but red, green and the blank one.
        EXPECT_EQ(reds, (box.right - box.left + 1) * (box.bottom - box.top + 1)) << c.what;
        EXPECT_EQ(reds + greens + countColor(e.image(), kGrey), 32 * 32) << c.what;
    }
}

TEST_F(SelectionCommandsTest, EditMenuCancelSelectLandsAFloatingPasteButThePopupsCancelDisarmsIt) {
    armPaste(picture({"R"}));
    const std::size_t steps = editor.document.history().undoDepth();
    // Cancel Select from the edit menu stamps the floating paste where it floats, at (0,0), as one
    // undoable step.
    editor.editOption(kEditCancelSelect);
    EXPECT_FALSE(editor.model.marquee.visible);
    EXPECT_FALSE(editor.state.tools.okToMove);
    EXPECT_FALSE(floating().visible);
    EXPECT_EQ(t.pixel(0, 0), kRed) << "kept where it floated, in the image itself";
    EXPECT_EQ(editor.document.history().undoDepth(), steps + 1);
    editor.undo();
    EXPECT_EQ(t.pixel(0, 0), kGrey);

    armPaste(picture({"G"}));
    // The popup's Cancel only disarms the paste: nothing is stamped, and the next drag with the
    // region tool makes a selection instead.
    editor.selectionCommands.popupCommand(PopupItem::CancelSelect);
    EXPECT_FALSE(editor.state.tools.okToMove);
    EXPECT_TRUE(editor.state.tools.selRegion);
    EXPECT_FALSE(floating().visible) << "a cancelled paste leaves the display";
    t.drag(6, 6, 8, 8);
    EXPECT_EQ(countColor(t.image(), kGreen), 0);
    EXPECT_TRUE(editor.selectionCommands.selectionShown()) << "the press made a selection instead";
}

TEST_F(SelectionCommandsTest, SelectAllTakesEveryPixelWhateverTheSize) {
    for (const int side : {24, 32, 64}) {
        TestEditor e;
        // Each size gets a fresh editor, and the pencil is picked first; Select All still selects,
        // and no message may appear.
        e.editor.setDocumentSize(side, side);
        e.editor.myPaint();
        e.editor.fsCommand("ID-FS-Pencil", "");
        e.editor.selectionCommands.selectAll();
        ASSERT_TRUE(e.editor.state.selection.has_value()) << side;
        const SelectionRect& r = *e.editor.state.selection;
        // The selection rectangle includes both ends: 0 to side - 1 on each axis, for example
        // 0..63 for 64.
        EXPECT_EQ(r.xDelLo, 0) << side;
        EXPECT_EQ(r.yDelLo, 0) << side;
        EXPECT_EQ(r.xdelHi, side - 1) << side;
        EXPECT_EQ(r.ydelHi, side - 1) << side;
        EXPECT_TRUE(e.editor.selectionCommands.selectionShown()) << side;
        EXPECT_TRUE(e.fakes.dialogs.messages.empty()) << side;
        e.editor.editOption(kEditCopy);
        ASSERT_TRUE(e.fakes.clipboard.content) << side;
        EXPECT_EQ(e.fakes.clipboard.content->width, side);
        EXPECT_EQ(e.fakes.clipboard.content->height, side);
    }
}

TEST_F(SelectionCommandsTest, ALargerPictureGoesThroughTheImportAndACancelArmsNothing) {
    editor.document.history().markSaved();
    editor.editOption(kEditPaste);
    EXPECT_FALSE(editor.state.tools.okToMove) << "an empty clipboard does nothing";
    EXPECT_FALSE(editor.modified());

    // A 48 x 48 picture is larger than the 32 x 32 document, so Paste hands it to the
    // large-picture import in Paste mode; cancelling there arms nothing, and the later drag stamps
    // no red.
    fakes.clipboard.content = Image(48, 48, kRed);
    fakes.dialogs.onLargePictureImport = [](LargePictureImport& import) {
        EXPECT_EQ(import.mode(), ImportMode::Paste);
        EXPECT_EQ(import.picture().width, 48);
        import.cancel();
    };
    editor.editOption(kEditPaste);
    EXPECT_EQ(fakes.dialogs.largePictureImports, 1);
    EXPECT_FALSE(editor.state.tools.okToMove) << "nothing armed";
    t.drag(1, 1, 3, 3);
    EXPECT_EQ(countColor(t.image(), kRed), 0);

    // Importing with Fill fits the picture to the document, so the region that floats is 32 x 32.
    fakes.dialogs.onLargePictureImport = [](LargePictureImport& import) {
        import.doubleClick();
        import.fitting = ImportFitting::Fill;
        EXPECT_TRUE(import.importPressed());
    };
    editor.editOption(kEditPaste);
    EXPECT_TRUE(editor.state.tools.okToMove) << "the fitted region floats";
    EXPECT_EQ(editor.selectionCommands.picCB.drawing(), Image(32, 32, kRed));
    // Cancel Select stamps the fitted paste where it floats and ends it before the next paste.
    editor.editOption(kEditCancelSelect);

    // A 16 x 16 picture fits in the document and floats at its own size.
    fakes.clipboard.content = Image(16, 16, kRed);
    editor.editOption(kEditPaste);
    EXPECT_TRUE(editor.state.tools.okToMove);
    EXPECT_EQ(editor.selectionCommands.picCB.drawing(), Image(16, 16, kRed));
    EXPECT_TRUE(floating().visible);
}

TEST_F(SelectionCommandsTest, PixelsAnotherProgramLeftSeeThroughStaySeeThrough) {
    paint(5, 5, kBlue);
    // The spaces are kNoColor pixels. Placed at (4,4), the R pixels land on (4,4) and on (5,5),
    // the second over the painted blue. The kNoColor pixels leave the blank cells as they were,
    // and none of them reaches the image.
    armPaste(picture({"R ", " R"}));
    dragPasteBy(4, 4);
    EXPECT_EQ(t.pixel(4, 4), kRed);
    EXPECT_EQ(t.pixel(5, 4), kGrey);
    EXPECT_EQ(t.pixel(5, 5), kRed);
    EXPECT_EQ(t.pixel(4, 5), kGrey);
    EXPECT_EQ(countColor(t.image(), kNoColor), 0);
}

TEST(FloatingPasteAndFilters, AFilterWhileAPasteFloatsTakesTheWholeImage) {
    // Whatever selection came before, a floating paste is none.
    const struct {
        const char* what;
        bool select, cancel;
    } cases[] = {{"no selection ever", false, false}, {"a selection, then the paste", true, false},
                 {"a cancelled selection", true, true}};
    for (const auto& c : cases) {
        TestEditor e;
        e.editor.picReal.setPicture(Image(32, 32, kRed));
        e.editor.myPaint();
        e.editor.undoPush();
        if (c.select) {
            e.editor.fsCommand("ID-FS-Select", "");
            e.drag(4, 4, 6, 6);
        }
        // Escape ends the selection that the drag just made.
        if (c.cancel) e.editor.hotKey(kKeyEscape, 0);
        e.fakes.clipboard.content = picture({"G"});
        // The green pixel floats unstamped, so Inverse turns all 32 x 32 red pixels to rgb(0, 255,
        // 255) and leaves the paste armed.
        e.editor.editOption(kEditPaste);
        e.editor.fsCommand("ID-FS-Inverse", "");
        EXPECT_EQ(countColor(e.image(), rgb(0, 255, 255)), 32 * 32) << c.what;
        EXPECT_TRUE(e.editor.state.tools.okToMove) << c.what << ": the paste still floats";
    }
}

TEST(DocumentSizeChange, EndsTheSelectionAndReframesAFloatingPaste) {
    struct Case {
        const char* what;
        std::function<void(Editor&)> before;  // brings the document to where the change starts
        std::function<void(Editor&)> change;
        int width, height;  // the size after the change
        bool framed;        // a transform hides the frame as Cancel Select does
    };
    // The before steps set the document up: nothing, a 32 x 16 size, a 16 x 16 size, or a 64 x 24
    // size already undone; the change then resizes, turns, undoes or redoes, so the 32 x 16 turn
    // ends as 16 x 32.
    const Case cases[] = {
        {"size dialog", [](Editor&) {}, [](Editor& e) { e.iconSizeDialog.doOK(48, 48); }, 48, 48, true},
        {"turn of 32 x 16", [](Editor& e) { e.iconSizeDialog.doOK(32, 16); },
         [](Editor& e) { e.fsCommand("ID-FS-RotateLeft", ""); }, 16, 32, false},
        {"undo of a new size", [](Editor& e) { e.iconSizeDialog.doOK(16, 16); }, [](Editor& e) { e.undo(); }, 32, 32, true},
        {"redo of a new size",
         [](Editor& e) {
             e.iconSizeDialog.doOK(64, 24);
             e.undo();
         },
         [](Editor& e) { e.redo(); }, 64, 24, true},
    };
    // Every case runs twice on fresh editors: first with a selection, which the change must end,
    // then with a floating paste, which it must keep and reframe.
    for (const Case& c : cases) {
        {
            TestEditor e;
            c.before(e.editor);
            e.editor.fsCommand("ID-FS-Select", "");
            e.drag(1, 1, 3, 3);
            ASSERT_TRUE(e.editor.selectionCommands.selectionShown()) << c.what;
            c.change(e.editor);
            ASSERT_EQ(e.editor.state.documentWidth, c.width) << c.what;
            ASSERT_EQ(e.editor.state.documentHeight, c.height) << c.what;
            EXPECT_FALSE(e.editor.selectionCommands.selectionShown()) << c.what;
            EXPECT_FALSE(e.editor.model.marquee.visible) << c.what;
            EXPECT_FALSE(e.editor.model.editEnabled[kEditCut]) << c.what;
            EXPECT_EQ(e.fakes.toolbar.value("_root.removedim"), "1") << c.what;
            // A new picture of the new size shows that Delete no longer acts and that Inverse then
            // covers every pixel.
            e.editor.picReal.setPicture(Image(c.width, c.height, kRed));
            e.editor.editOption(kEditDelete);
            EXPECT_EQ(countColor(e.image(), kRed), c.width * c.height) << c.what << ": Delete does nothing";
            e.editor.fsCommand("ID-FS-Inverse", "");
            EXPECT_EQ(countColor(e.image(), rgb(0, 255, 255)), c.width * c.height) << c.what << ": a whole-image filter";
        }
        {
            TestEditor e;
            c.before(e.editor);
            e.fakes.clipboard.content = picture({"RG", "BR", "GG"});
            e.editor.editOption(kEditPaste);
            c.change(e.editor);
            // cellWidth and cellHeight follow the document size, so the frame and the pointer
            // positions are worked out in the new cells.
            const int cw = e.editor.state.cellWidth;
            const int ch = e.editor.state.cellHeight;
            const CanvasRect& frame = e.editor.model.marquee;
            EXPECT_EQ(frame.visible, c.framed) << c.what;
            EXPECT_EQ(frame.left, -1) << c.what;
            EXPECT_EQ(frame.top, -1) << c.what;
            EXPECT_EQ(frame.width, 2 * cw + 2) << c.what << ": the paste's true width in the new cells";
            EXPECT_EQ(frame.height, 3 * ch + 2) << c.what;
            // (1.5, 2.5) cells lies over paste pixel (1,2), in its last row.
            e.editor.canvasMove(cw * 1.5, ch * 2.5, 0, 0);
            EXPECT_EQ(e.editor.model.canvasCursor, kHandCursor) << c.what << ": the hand over its last row";
            // Dragging from cell (1,2) to (4,5) moves the paste by (3,3): the B at (0,1) lands at
            // (3,4), and the two R at (0,0) and (1,1) land at (3,3) and (4,4).
            e.drag(1, 2, 4, 5);
            EXPECT_EQ(boundsOf(e.image(), kBlue), (PixelBox{3, 4, 3, 4})) << c.what;
            EXPECT_EQ(countColor(e.image(), kRed), 2) << c.what;
        }
    }
}

TEST_F(SelectionCommandsTest, UndoLeavesAnArmedPasteFloating) {
    paint(9, 9, kBlue);
    armPaste(picture({"R"}));
    // Undo takes back the paint at (9,9) but leaves the paste armed and floating, so it can still
    // be dropped.
    editor.undo();
    EXPECT_EQ(t.pixel(9, 9), kGrey);
    EXPECT_TRUE(editor.state.tools.okToMove);
    EXPECT_TRUE(floating().visible);
    dragPasteBy(3, 0);
    EXPECT_EQ(t.pixel(3, 0), kRed);
    EXPECT_FALSE(floating().visible);
}

TEST_F(SelectionCommandsTest, TheHandShowsOverAnArmedPasteOnly) {
    armPaste(picture({"RR", "RR"}));
    // (15,15) units is pixel (1,1) of the 2 x 2 paste; once the pencil is picked, the same point
    // gives another cursor.
    editor.canvasMove(15, 15, 0, 0);
    EXPECT_EQ(editor.model.canvasCursor, kHandCursor);
    editor.fsCommand("ID-FS-Pencil", "");
    editor.canvasMove(15, 15, 0, 0);
    EXPECT_NE(editor.model.canvasCursor, kHandCursor);
}

TEST_F(SelectionCommandsTest, PressesOnTheSelectionOpenItsPopupOrExplainIt) {
    select(2, 2, 5, 5);
    // A right press inside the selection opens its popup; a left press shows message 26 with only
    // an Ok button and draws nothing.
    t.press(3, 3, kRightButton);
    EXPECT_EQ(fakes.view.selectionPopups, 1);
    EXPECT_TRUE(fakes.dialogs.messages.empty());
    t.press(3, 3, kLeftButton);
    ASSERT_EQ(fakes.dialogs.messages.size(), 1u);
    EXPECT_EQ(fakes.dialogs.messages[0].text, editor.message(26));
    EXPECT_EQ(fakes.dialogs.messages[0].buttons, MessageButtons::Ok);
    EXPECT_EQ(countColor(t.image(), kGrey), 32 * 32);

    // The popup's Copy takes the 4 x 4 region of cells 2..5 and ends the selection.
    editor.selectionCommands.popupCommand(PopupItem::Copy);
    EXPECT_EQ(fakes.clipboard.content, Image(4, 4, kGrey));
    EXPECT_FALSE(editor.selectionCommands.selectionShown());
}

TEST_F(SelectionCommandsTest, EditStatesFollowTheSelectionAndTheClipboardAtOnce) {
    const auto& enabled = editor.model.editEnabled;
    // editEnabled is checked straight after each command, with no refresh call in between.
    EXPECT_FALSE(enabled[kEditCut]);
    EXPECT_FALSE(enabled[kEditPaste]);
    select(1, 1, 3, 3);
    for (int option : {kEditCut, kEditCopy, kEditDelete, kEditCancelSelect}) EXPECT_TRUE(enabled[option]) << option;
    editor.editOption(kEditCopy);
    for (int option : {kEditCut, kEditCopy, kEditDelete, kEditCancelSelect}) EXPECT_FALSE(enabled[option]) << option;
    EXPECT_TRUE(enabled[kEditPaste]);
    EXPECT_TRUE(enabled[kEditClearClipboard]);

    // A floating paste enables Cancel Select but not Cut.
    editor.editOption(kEditPaste);
    EXPECT_FALSE(enabled[kEditCut]) << "a floating paste is no selection to cut";
    EXPECT_TRUE(enabled[kEditCancelSelect]);

    editor.editOption(kEditClearClipboard);
    EXPECT_FALSE(fakes.clipboard.content.has_value());
    EXPECT_FALSE(enabled[kEditPaste]);
    EXPECT_EQ(fakes.toolbar.value("_root.pastedim"), "1");

    // Another program puts a picture on the clipboard.
    fakes.clipboard.content = picture({"B"});
    // clipboardChanged makes the editor re-read the clipboard after its content changed from
    // outside, which enables Paste and undims its button.
    editor.clipboardChanged();
    EXPECT_TRUE(enabled[kEditPaste]);
    EXPECT_EQ(fakes.toolbar.value("_root.pastedim"), "0");
}

}  // namespace
}  // namespace pix::testing
