#pragma once
#include <QCursor>
#include <QObject>
#include <QTimer>
#include <vector>

#include "dialogs/PointerTrial.h"

class QWidget;

namespace pix::ui {

// Plays an animated cursor as the mouse pointer: the host widget holds the mouse, so the
// pointer keeps the cursor wherever it moves, and a timer steps through the frames with
// each step's duration and each frame's hot spot. Both animated-cursor windows use it.
class AnimatedPointer : public QObject {
    Q_OBJECT
public:
    explicit AnimatedPointer(QWidget* host);
    ~AnimatedPointer() override;

    // Plays the trial's cursor from its first step while the trial runs (no pointer image
    // when it has no cursor), and lets the mouse go once it has ended.
    void follow(const PointerTrial& trial);
    void stop();
    // Takes the mouse back if something else took it during the trial.
    void keepHold();

    bool playing() const { return playing_; }
    int stepCount() const { return static_cast<int>(steps_.size()); }
    // The pointer now shown.
    QCursor currentCursor() const;

signals:
    // A step has become the pointer: its index and the frame it shows, and how long it stays
    // (0 when the cursor has a single step and stays).
    void stepShown(int step, int frame, int milliseconds);

private:
    void start(const PointerTrial& trial);
    void advance();
    void schedule();

    QWidget* host_;
    QTimer timer_;
    std::vector<QCursor> cursors_;
    std::vector<AniStep> steps_;
    int step_ = -1;
    bool playing_ = false;
};

}  // namespace pix::ui
