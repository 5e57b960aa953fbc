#pragma once

namespace pix {

class Editor;

enum class Filter { Blur, Sharpen, Grey, Inverse };
enum class Transform {
    FlipHorizontal, FlipVertical, RotateCounterClockwise, RotateClockwise,
    ShiftUp, ShiftDown, ShiftLeft, ShiftRight
};

// The Effects commands on the current image: filters over the selection (the whole image
// without one) and whole-image transforms; each is one undo step.
class EffectCommands {
public:
    explicit EffectCommands(Editor& editor) : editor_(editor) {}

    void applyFilter(Filter filter);
    void applyTransform(Transform transform);

private:
    Editor& editor_;
};

}  // namespace pix
