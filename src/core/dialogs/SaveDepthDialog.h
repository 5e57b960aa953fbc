#pragma once

namespace pix {

// Form2: the colour depth of an icon Save As. OK (or Enter) hides the dialog, so its choice stays
// for the next Save As; Cancel unloads it, so the next one starts again at 8 bits.
class SaveDepthDialog {
public:
    static constexpr int kDefaultDepth = 8;
    static constexpr int kDepths[] = {1, 4, 8, 24, 32};

    int depth() const { return depth_; }
    // An option button; a depth that is not offered is ignored.
    void select(int depth) {
        for (int offered : kDepths)
            if (offered == depth) depth_ = depth;
    }
    void ok() { dialogCancelled = false; }
    void cancel() {
        dialogCancelled = true;
        depth_ = kDefaultDepth;
    }
    // Set by Cancel; read and cleared by the save that showed the dialog.
    bool dialogCancelled = false;

private:
    int depth_ = kDefaultDepth;
};

}  // namespace pix
