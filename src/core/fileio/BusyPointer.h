#pragma once
#include "Editor.h"

namespace pix {

// Shows the busy mouse pointer for its lifetime, whichever way the command ends.
class BusyPointer {
public:
    explicit BusyPointer(Editor& editor) : editor_(editor) {
        editor_.model.busy = true;
        editor_.refresh();
    }
    ~BusyPointer() { editor_.model.busy = false; }
    BusyPointer(const BusyPointer&) = delete;
    BusyPointer& operator=(const BusyPointer&) = delete;

private:
    Editor& editor_;
};

}  // namespace pix
