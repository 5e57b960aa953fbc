// The toolbar's command strings, the Edit menu's indexed options and the letter hot keys.
#include <cctype>
#include <functional>
#include <string>
#include <unordered_map>
#include <utility>

#include "editor/Editor.h"
#include "ports/Clipboard.h"
#include "ports/Dialogs.h"
#include "ports/MainView.h"

namespace pix {

// Looks the command up by its exact string and runs its handler with the argument; an unknown
// command does nothing. Only IDC_FS_brushWidth reads the argument.
void Editor::fsCommand(const std::string& command, const std::string& argument) {
    using Handler = std::function<void(Editor&, const std::string&)>;
    // Built on the first call and shared by every Editor: each handler takes the Editor it runs
    // on, so the table holds no state. Keys mix dashes and underscores and must match the
    // toolbar's strings character for character.
    static const std::unordered_map<std::string, Handler> handlers = {
        {"ID_FS_drag", [](Editor&, const std::string&) {}},
        {"ID-FS-exit", [](Editor& e, const std::string&) { e.ports.view.endProgram(); }},
        {"ID-FS-mini", [](Editor& e, const std::string&) { e.ports.view.minimize(); }},
        {"ID-FS-help", [](Editor& e, const std::string&) { e.showHelp(); }},
        {"ID-FS-About", [](Editor& e, const std::string&) { e.showAbout(true); }},
        {"ID-FS-okAbout", [](Editor& e, const std::string&) { e.showAbout(false); }},
        {"ID-FS-New", [](Editor& e, const std::string&) { e.files.newDocument(); }},
        {"ID-FS-Open", [](Editor& e, const std::string&) { e.files.open(); }},
        {"ID-FS-Save", [](Editor& e, const std::string&) { e.files.save(); }},
        {"ID-FS-Undo", [](Editor& e, const std::string&) { e.editOption(kEditUndo); }},
        {"ID-FS-Redo", [](Editor& e, const std::string&) { e.editOption(kEditRedo); }},
        {"ID-FS-Cut", [](Editor& e, const std::string&) { e.editOption(kEditCut); }},
        {"ID-FS-Copy", [](Editor& e, const std::string&) { e.editOption(kEditCopy); }},
        {"ID-FS-Paste", [](Editor& e, const std::string&) { e.editOption(kEditPaste); }},
        {"ID-FS-Remove", [](Editor& e, const std::string&) { e.editOption(kEditDelete); }},
        {"ID-FS-Pencil", [](Editor& e, const std::string&) { e.tools.selectPencil(); }},
        {"ID-FS-Eraser", [](Editor& e, const std::string&) { e.tools.selectEraser(); }},
        {"ID-FS-Line", [](Editor& e, const std::string&) { e.tools.selectLine(); }},
        {"ID-FS-Fill", [](Editor& e, const std::string&) { e.tools.selectFill(); }},
        {"ID-FS-Rectangle", [](Editor& e, const std::string&) { e.tools.selectRectangle(); }},
        {"ID-FS-FilledRectangle", [](Editor& e, const std::string&) { e.tools.selectFilledRectangle(); }},
        {"ID-FS-Ellipse", [](Editor& e, const std::string&) { e.tools.selectEllipse(); }},
        {"ID-FS-FilledEllipse", [](Editor& e, const std::string&) { e.tools.selectFilledEllipse(); }},
        {"ID-FS-PickColor", [](Editor& e, const std::string&) { e.tools.selectPickColor(); }},
        {"ID-FS-ChangeColor", [](Editor& e, const std::string&) { e.tools.selectChangeColor(); }},
        {"ID-FS-Select", [](Editor& e, const std::string&) { e.tools.selectRegion(); }},
        {"ID-FS-Text", [](Editor& e, const std::string&) { e.tools.selectText(); }},
        {"ID-FS-Sharper", [](Editor& e, const std::string&) { e.effects.applyFilter(Filter::Sharpen); }},
        {"ID-FS-Blurer", [](Editor& e, const std::string&) { e.effects.applyFilter(Filter::Blur); }},
        {"ID-FS-GrayScale", [](Editor& e, const std::string&) { e.effects.applyFilter(Filter::Grey); }},
        {"ID-FS-Inverse", [](Editor& e, const std::string&) { e.effects.applyFilter(Filter::Inverse); }},
        {"ID-FS-Up", [](Editor& e, const std::string&) { e.effects.applyTransform(Transform::ShiftUp); }},
        {"ID-FS-Down", [](Editor& e, const std::string&) { e.effects.applyTransform(Transform::ShiftDown); }},
        {"ID-FS-Left", [](Editor& e, const std::string&) { e.effects.applyTransform(Transform::ShiftLeft); }},
        {"ID-FS-Right", [](Editor& e, const std::string&) { e.effects.applyTransform(Transform::ShiftRight); }},
        // The toolbar's flip and turn buttons, beside the Effects menu.
        {"ID-FS-FlipHorizontal", [](Editor& e, const std::string&) { e.effects.applyTransform(Transform::FlipHorizontal); }},
        {"ID-FS-FlipVertical", [](Editor& e, const std::string&) { e.effects.applyTransform(Transform::FlipVertical); }},
        {"ID-FS-RotateLeft",
         [](Editor& e, const std::string&) { e.effects.applyTransform(Transform::RotateCounterClockwise); }},
        {"ID-FS-RotateRight", [](Editor& e, const std::string&) { e.effects.applyTransform(Transform::RotateClockwise); }},
        {"ID-FS-changeTransColor", [](Editor& e, const std::string&) { e.wells.changeTransparentColor(); }},
        {"ID-FS-iconSizeBtn", [](Editor& e, const std::string&) { e.iconSizeCommand(); }},
        {"ID-FS-NewImage", [](Editor& e, const std::string&) { e.imageCommands.newImage(); }},
        {"ID-FS-DuplicateImage", [](Editor& e, const std::string&) { e.imageCommands.duplicate(); }},
        {"ID-FS-DeleteImage", [](Editor& e, const std::string&) { e.imageCommands.remove(); }},
        {"ID-FS-ImageDepth", [](Editor& e, const std::string&) { e.imageCommands.changeDepth(); }},
        {"ID-FS-NextImage", [](Editor& e, const std::string&) { e.imageCommands.next(); }},
        {"ID-FS-PreviousImage", [](Editor& e, const std::string&) { e.imageCommands.previous(); }},
        {"IDC_FS_brushWidth", [](Editor& e, const std::string& arg) { e.tools.setBrushWidth(arg); }},
    };
    const auto found = handlers.find(command);
    if (found != handlers.end()) found->second(*this, argument);
}

// Only the flag changes; the view shows or hides the About panel when refresh redraws from the
// model.
void Editor::showAbout(bool shown) {
    model.aboutShown = shown;
    refresh();
}

// The same iconSizeDialog object is used each time, and it gets its opened() call before the
// dialog port shows it.
void Editor::iconSizeCommand() {
    iconSizeDialog.opened();
    ports.dialogs.showIconSizeDialog(iconSizeDialog);
}

// The clipboard is asked afresh, so Paste reflects a bitmap copied since the last change notice;
// publishState then fills model.editEnabled, which the dim variables below copy.
void Editor::editMenuOpening() {
    clipboardHasBitmap_ = ports.clipboard.hasBitmap();
    publishState();
    // Undo and Redo follow the history through publishState; the four selection dims repeat what
    // publishState has just set.
    enableSkinButt("_root.undodim", model.editEnabled[kEditUndo]);
    enableSkinButt("_root.redodim", model.editEnabled[kEditRedo]);
    enableSkinButt("_root.cutdim", model.editEnabled[kEditCut]);
    enableSkinButt("_root.copydim", model.editEnabled[kEditCopy]);
    enableSkinButt("_root.pastedim", model.editEnabled[kEditPaste]);
    enableSkinButt("_root.removedim", model.editEnabled[kEditDelete]);
}

// Maps an EditOption index to its command. Undo and Redo run only while flgUndo or flgRedo is set,
// which publishUndoAvailability keeps in step with the history; the selection commands decide for
// themselves whether they apply.
void Editor::editOption(int index) {
    switch (index) {
    case kEditUndo:
        if (state.flgUndo) undo();
        break;
    case kEditRedo:
        if (state.flgRedo) redo();
        break;
    case kEditCut:
        selectionCommands.cut();
        break;
    case kEditCopy:
        selectionCommands.copy();
        break;
    case kEditPaste:
        selectionCommands.paste();
        break;
    case kEditDelete:
        selectionCommands.deleteSelection();
        break;
    case kEditClearClipboard:
        selectionCommands.clearClipboard();
        break;
    case kEditCancelSelect:
        selectionCommands.cancelSelect();
        break;
    // Indices without a case, such as 2 and 6, do nothing.
    default:
        break;
    }
}

// Checks the tool table, the filter table, Esc and the Ctrl arrows in turn, and reports whether
// any of them acted.
bool Editor::hotKey(int key, int modifiers) {
    // The About panel stands in for the canvas until it is closed: Esc and Enter close it.
    if (model.aboutShown) {
        // While the About panel is up every other key is refused, so no tool or filter changes
        // behind it.
        if (key != kKeyEscape && key != kKeyEnter) return false;
        showAbout(false);
        return true;
    }
    using ToolRoutine = void (Tools::*)();
    // A letter with its tool routines for no modifier and for Shift; a null routine means that
    // combination does nothing.
    struct Row {
        char letter;
        ToolRoutine plain;
        ToolRoutine shifted;
    };
    // Example: 'c' with modifiers 1 becomes 'C' and selects the filled ellipse, while 'e' with
    // Shift finds a null routine and is not used.
    static const Row rows[] = {
        {'P', &Tools::selectPencil, &Tools::selectPickColor},
        {'E', &Tools::selectEraser, nullptr},
        {'F', &Tools::selectFill, nullptr},
        {'R', &Tools::selectRectangle, &Tools::selectFilledRectangle},
        {'C', &Tools::selectEllipse, &Tools::selectFilledEllipse},
        {'L', &Tools::selectLine, nullptr},
        {'T', &Tools::selectText, nullptr},
        {'G', &Tools::selectChangeColor, nullptr},
        {'I', &Tools::selectRegion, nullptr},
    };
    // These are for plain letters only. None of them appears in the tool table, so a letter
    // matches at most one of the two loops.
    static const std::pair<char, Filter> filterKeys[] = {
        {'Y', Filter::Grey}, {'S', Filter::Inverse}, {'B', Filter::Blur}, {'H', Filter::Sharpen}};
    bool used = false;
    // std::toupper only gets values an unsigned char can hold, as it requires; larger codes pass
    // unchanged. The arrow codes 37 to 40 are punctuation to toupper and stay as they are.
    const int letter = key >= 0 && key < 256 ? std::toupper(key) : key;
    for (const Row& row : rows) {
        if (row.letter != letter) continue;
        // Modifiers 0 takes the plain routine and 1 the shifted one; any other value, Ctrl
        // included, selects no tool.
        const ToolRoutine routine = modifiers == 0 ? row.plain : modifiers == 1 ? row.shifted : nullptr;
        if (routine) {
            (tools.*routine)();
            used = true;
        }
        // Each letter appears once in the table, so the search stops at the first match whether or
        // not a routine ran.
        break;
    }
    for (const auto& [filterLetter, filter] : filterKeys) {
        if (filterLetter != letter) continue;
        if (modifiers == 0) {
            effects.applyFilter(filter);
            used = true;
        }
        break;
    }
    // Esc always counts as used, even when there is nothing to cancel.
    if (key == kKeyEscape) {
        editOption(kEditCancelSelect);
        used = true;
    }
    // Ctrl with an arrow applies the matching shift transform; Ctrl with a letter has already gone
    // unused in the loops above.
    if (modifiers == 2) {
        static const std::pair<int, Transform> shifts[] = {{kKeyRight, Transform::ShiftRight},
                                                           {kKeyLeft, Transform::ShiftLeft},
                                                           {kKeyUp, Transform::ShiftUp},
                                                           {kKeyDown, Transform::ShiftDown}};
        for (const auto& [arrow, shift] : shifts)
            if (key == arrow) {
                effects.applyTransform(shift);
                used = true;
            }
    }
    return used;
}

}  // namespace pix
