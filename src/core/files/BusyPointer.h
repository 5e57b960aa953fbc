#pragma once
#include "editor/Editor.h"

namespace pix {

// Shows the busy mouse pointer for its lifetime, whichever way the command ends.
class BusyPointer {
public:
    explicit BusyPointer(Editor& editor) : editor_(editor), wasBusy_(editor.model.busy) {
        editor_.model.busy = true;
        editor_.refresh();
    }
    // A command inside another keeps the outer one's pointer.
    ~BusyPointer() { editor_.model.busy = wasBusy_; }
    BusyPointer(const BusyPointer&) = delete;
    BusyPointer& operator=(const BusyPointer&) = delete;

private:
    Editor& editor_;
    bool wasBusy_;
};

// Lifts a command's busy pointer while a modal window of that command is open: the user
// works there, and the hotspot editor's test area must show the cursor just written.
class PointerLifted {
public:
    explicit PointerLifted(Editor& editor) : editor_(editor), wasBusy_(editor.model.busy) {
        if (!wasBusy_) return;
        editor_.model.busy = false;
        editor_.refresh();
    }
    ~PointerLifted() {
        if (!wasBusy_) return;
        editor_.model.busy = true;
        editor_.refresh();
    }
    PointerLifted(const PointerLifted&) = delete;
    PointerLifted& operator=(const PointerLifted&) = delete;

private:
    Editor& editor_;
    bool wasBusy_;
};

}  // namespace pix
