/*
 * Turns the trial's frames into QCursors with their hot spots and plays the trial's steps on a
 * single-shot timer; each timeout moves one step on, changes the application's override cursor and
 * arms the timer again. start() sets the override cursor and grabs the mouse for the host, and
 * stop() undoes both only while playing, so each set is matched by one restore.
 */
#include "ui/AnimatedPointer.h"

#include <QGuiApplication>
#include <QPixmap>
#include <QWidget>
#include <algorithm>
#include <limits>

#include "ui/ImageConversion.h"
#include "formats/ani/AniTiming.h"

namespace pix::ui {

namespace {

// QTimer takes an int, so durations beyond the int range are clamped to its maximum.
int milliseconds(std::uint32_t jiffies) {
    return static_cast<int>(std::min<std::uint32_t>(millisecondsOfJiffies(jiffies), std::numeric_limits<int>::max()));
}

}  // namespace

AnimatedPointer::AnimatedPointer(QWidget* host) : QObject(host), host_(host) {
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &AnimatedPointer::advance);
}

AnimatedPointer::~AnimatedPointer() { stop(); }

void AnimatedPointer::follow(const PointerTrial& trial) {
    if (trial.running) start(trial);
    else stop();
}

void AnimatedPointer::start(const PointerTrial& trial) {
    stop();
    // Each step names a frame, which is an index into cursors_.
    cursors_.clear();
    steps_.clear();
    if (trial.cursor) {
        for (const AniFrame& frame : trial.cursor->frames)
            cursors_.emplace_back(QPixmap::fromImage(toAlphaQImage(frame.picture, kNoColor)), frame.hotspot.x,
                                  frame.hotspot.y);
        steps_ = trial.cursor->steps;
    }
    // Without frames or steps, a single blank-cursor step is played, so the trial still runs with
    // no pointer image.
    if (cursors_.empty() || steps_.empty()) {
        cursors_ = {QCursor(Qt::BlankCursor)};
        steps_ = {AniStep{0, 0}};
    }
    step_ = 0;
    playing_ = true;
    QGuiApplication::setOverrideCursor(currentCursor());
    host_->grabMouse();
    schedule();
}

void AnimatedPointer::stop() {
    timer_.stop();
    // The timer is stopped in every case, but the mouse and the override cursor are given back
    // only once.
    if (!playing_) return;
    playing_ = false;
    step_ = -1;
    host_->releaseMouse();
    QGuiApplication::restoreOverrideCursor();
}

void AnimatedPointer::keepHold() {
    // Grabs the mouse again only while playing and only if another widget holds it.
    if (playing_ && QWidget::mouseGrabber() != host_) host_->grabMouse();
}

QCursor AnimatedPointer::currentCursor() const {
    // Outside playback the host's own cursor is returned.
    if (step_ < 0 || step_ >= stepCount()) return host_->cursor();
    return cursors_[steps_[static_cast<std::size_t>(step_)].frame];
}

void AnimatedPointer::advance() {
    if (!playing_) return;
    // With 3 steps, step_ goes 0, 1, 2, 0, and so on.
    step_ = (step_ + 1) % stepCount();
    QGuiApplication::changeOverrideCursor(currentCursor());
    schedule();
}

void AnimatedPointer::schedule() {
    const AniStep& step = steps_[static_cast<std::size_t>(step_)];
    // A single step, or a step whose duration comes to 0, starts no timer, so that step stays
    // until stop().
    const int duration = stepCount() > 1 ? milliseconds(step.jiffies) : 0;
    if (duration > 0) timer_.start(duration);
    emit stepShown(step_, static_cast<int>(step.frame), duration);
}

}  // namespace pix::ui
