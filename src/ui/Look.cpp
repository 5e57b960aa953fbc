/*
 * Holds the two built-in colour sets and the process-wide choice between them. Each set is built
 * once, on its first request, by a lambda that fills every field of a Look, and lives in a
 * function-local static, so the reference handed out stays valid for the rest of the program.
 * setLook keeps only the address of the Look it is given, and look() reads through that address,
 * falling back to the dark set while nothing has been chosen.
 */
#include "ui/Look.h"

namespace pix::ui {

const Look& darkLook() {
    // A function-local static is initialised exactly once, even with concurrent first calls, so
    // every caller gets the same object and a pointer to it taken by setLook never dangles.
    static const Look dark = [] {
        Look l;
        l.dark = true;
        l.window = {46, 47, 48};
        l.panel = {64, 64, 64};
        l.base = {36, 37, 38};
        l.text = Qt::white;
        l.disabledText = {130, 130, 130};
        l.toolTipBase = {30, 31, 32};
        l.toolTipText = {226, 228, 232};
        l.toolTipFrame = {80, 81, 84};
        l.highlight = {70, 120, 190};
        l.highlightedText = Qt::white;
        l.link = {120, 170, 240};
        l.barFill = {64, 64, 64};
        l.barBorder = {56, 57, 58};
        l.hoverFill = {82, 83, 86};
        l.hoverBorder = {106, 108, 112};
        l.pressedFill = {36, 37, 38};
        l.checkedFill = {34, 72, 110};
        l.checkedBorder = {74, 163, 255};
        l.disabledFill = {54, 55, 56};
        l.barText = {226, 228, 232};
        l.barDisabledText = {112, 114, 118};
        l.separator = {78, 79, 82};
        l.caption = {160, 164, 172};
        l.listFill = {56, 57, 58};
        l.focus = {74, 163, 255};
        l.ink = {226, 228, 232};
        l.inkSoft = {150, 154, 162};
        l.shade = {34, 35, 37};
        l.positionFill = {46, 47, 48};
        l.colorFill = {64, 64, 64};
        l.readoutText = Qt::white;
        l.noteText = {190, 190, 190};
        return l;
    }();
    return dark;
}

const Look& lightLook() {
    // Built the same way as the dark set, with the same fields filled, so switching looks never
    // leaves a field at its default colour.
    static const Look light = [] {
        Look l;
        l.dark = false;
        l.window = {239, 240, 242};
        l.panel = {224, 226, 229};
        l.base = Qt::white;
        l.text = {24, 25, 28};
        l.disabledText = {150, 152, 156};
        l.toolTipBase = {252, 252, 253};
        l.toolTipText = {32, 34, 38};
        l.toolTipFrame = {170, 173, 178};
        l.highlight = {48, 110, 200};
        l.highlightedText = Qt::white;
        l.link = {26, 88, 196};
        l.barFill = {229, 231, 234};
        l.barBorder = {196, 199, 204};
        l.hoverFill = {214, 218, 224};
        l.hoverBorder = {150, 155, 162};
        l.pressedFill = {194, 198, 204};
        l.checkedFill = {196, 220, 248};
        l.checkedBorder = {36, 116, 220};
        l.disabledFill = {236, 237, 239};
        l.barText = {30, 32, 36};
        l.barDisabledText = {156, 159, 164};
        l.separator = {196, 199, 204};
        l.caption = {88, 92, 100};
        l.listFill = {246, 246, 248};
        l.focus = {36, 116, 220};
        l.ink = {48, 50, 56};
        l.inkSoft = {112, 116, 124};
        l.shade = {40, 42, 46};
        l.positionFill = {226, 228, 231};
        l.colorFill = {214, 216, 220};
        l.readoutText = {24, 25, 28};
        l.noteText = {84, 87, 92};
        return l;
    }();
    return light;
}

namespace {
// Null means no look has been chosen yet; look() then answers with the dark set.
const Look* current = nullptr;
}  // namespace

const Look& look() { return current ? *current : darkLook(); }

// Only the address is stored, not a copy: the Look passed in must outlive every later call of
// look(), as the two built-in sets do.
void setLook(const Look& chosen) { current = &chosen; }

}  // namespace pix::ui
