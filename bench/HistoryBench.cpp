// The history of a 256 x 256 image, and of a 1024 x 1024 one as an .icns holds, through the
// editor: what long runs of steps add to its memory, and how long one undo or redo takes, the
// canvas re-render included.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <functional>
#include <random>
#include <vector>

#include "../tests/core/support/TestEditor.h"

namespace {

using pix::testing::TestEditor;
// Steps of a 256 image; a larger one takes as many pixels in all.
constexpr int kSteps = 10000;
constexpr int kStepsSide = 256;

int stepsAt(int side) { return kSteps * kStepsSide / side * kStepsSide / side; }

// The hardest kind of icon to keep: a disc of unrelated colours on a see-through ground.
pix::Image noisyDisc(int side, pix::Color transparent) {
    std::mt19937 random(21);
    pix::Image picture(side, side, transparent);
    const int r = side / 2 - 4;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const int dx = x - side / 2;
            const int dy = y - side / 2;
            if (dx * dx + dy * dy < r * r) picture.set(x, y, static_cast<pix::Color>(random() & 0xfefefe));
        }
    return picture;
}

void startWith(TestEditor& t, int side) {
    t.editor.setDocumentSize(side, side);
    t.editor.myPaint();
    t.editor.undoPush();
    t.editor.picReal.setPicture(noisyDisc(side, t.transparent()));
    t.editor.undoPush();
    t.editor.myPaint();
}

// Steps of `step` (given the step's number and the side) on the disc of the benchmark's
// side: what the history grows by, per step and in all, and the time a step takes.
template <class Step>
void measureSteps(benchmark::State& state, Step step) {
    const int side = static_cast<int>(state.range(0));
    const int steps = stepsAt(side);
    for (auto _ : state) {
        TestEditor t;
        startWith(t, side);
        const double before = static_cast<double>(t.editor.document.history().memoryBytes());
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < steps; ++i) step(t.editor, i, side);
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        const double bytes = static_cast<double>(t.editor.document.history().memoryBytes()) - before;
        state.counters["historyMiB"] = bytes / (1024.0 * 1024.0);
        state.counters["bytesPerStep"] = bytes / steps;
        state.counters["msPerStep"] = took.count() * 1000.0 / steps;
    }
}

// Inverse, flips and turns in turn.
void historyOfWholeImageSteps(benchmark::State& state) {
    measureSteps(state, [](pix::Editor& editor, int i, int) {
        switch (i % 5) {
        case 0: editor.effects.applyFilter(pix::Filter::Inverse); break;
        case 1: editor.effects.applyTransform(pix::Transform::FlipHorizontal); break;
        case 2: editor.effects.applyTransform(pix::Transform::RotateClockwise); break;
        case 3: editor.effects.applyTransform(pix::Transform::FlipVertical); break;
        case 4: editor.effects.applyTransform(pix::Transform::RotateCounterClockwise); break;
        }
    });
}
BENCHMARK(historyOfWholeImageSteps)->Arg(256)->Arg(1024)->Iterations(1)->Unit(benchmark::kMillisecond);

// One pixel a step, in a different place and colour each time.
void historyOfDots(benchmark::State& state) {
    measureSteps(state, [](pix::Editor& editor, int i, int side) {
        editor.picReal.setPixel((i * 37) % side, (i * 11) % side, pix::rgb(i % 256, 40, 200));
        editor.undoPush();
    });
}
BENCHMARK(historyOfDots)->Arg(256)->Arg(1024)->Iterations(1)->Unit(benchmark::kMillisecond);

// Every undo and redo over a history of every kind of step, each timed on its own in processor
// time: the mean and the slowest.
void undoRedo(benchmark::State& state) {
    TestEditor t;
    startWith(t, static_cast<int>(state.range(0)));
    const std::vector<std::function<void()>> steps = {
        [&] { t.editor.effects.applyFilter(pix::Filter::Inverse); },
        [&] { t.editor.effects.applyTransform(pix::Transform::FlipHorizontal); },
        [&] { t.editor.effects.applyTransform(pix::Transform::RotateClockwise); },
        [&] { t.editor.effects.applyTransform(pix::Transform::ShiftLeft); },
        [&] { t.editor.effects.applyFilter(pix::Filter::Blur); },
        [&] { t.editor.effects.applyFilter(pix::Filter::Sharpen); },
        [&] { t.editor.effects.applyFilter(pix::Filter::Grey); },
        [&] {
            t.editor.picReal.setPixel(100, 120, pix::rgb(1, 2, 3));
            t.editor.undoPush();
        },
    };
    constexpr int kHistory = 80;
    for (int i = 0; i < kHistory; ++i) steps[static_cast<std::size_t>(i) % steps.size()]();
    double slowest = 0;
    double total = 0;
    long count = 0;
    // Processor time of this thread: the machine the benchmarks share may be busy.
    const auto threadMs = [] {
        timespec now{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1e6;
    };
    const auto timed = [&](auto&& action) {
        const double start = threadMs();
        action();
        const double took = threadMs() - start;
        slowest = std::max(slowest, took);
        total += took;
        ++count;
    };
    for (auto _ : state) {
        for (int i = 0; i < kHistory; ++i) timed([&] { t.editor.undo(); });
        for (int i = 0; i < kHistory; ++i) timed([&] { t.editor.redo(); });
    }
    state.counters["meanMs"] = total / static_cast<double>(count);
    state.counters["slowestMs"] = slowest;
}
BENCHMARK(undoRedo)->Arg(256)->Arg(1024)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
