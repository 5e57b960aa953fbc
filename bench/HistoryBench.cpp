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

int stepsAt(int count, int side) { return std::max(1, count * kStepsSide / side * kStepsSide / side); }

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

// `count` steps of `step` (given the step's number and the side) on a 256 disc, and as many
// pixels' worth on a larger one (the benchmark's argument): what the history grows by, per
// step and in all, and the time a step takes.
template <class Step>
int measureSteps(benchmark::State& state, Step step, int count = kSteps) {
    const int side = static_cast<int>(state.range(0));
    count = stepsAt(count, side);
    for (auto _ : state) {
        TestEditor t;
        startWith(t, side);
        const double before = static_cast<double>(t.editor.document.history().memoryBytes());
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < count; ++i) step(t.editor, i, side);
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        const double bytes = static_cast<double>(t.editor.document.history().memoryBytes()) - before;
        state.counters["historyMiB"] = bytes / (1024.0 * 1024.0);
        state.counters["bytesPerStep"] = bytes / count;
        state.counters["msPerStep"] = took.count() * 1000.0 / count;
    }
    return count;
}

struct WholeImageStep {
    const char* name;
    std::function<void(pix::Editor&)> apply;
};

// Every step of the Image menu's filters and transforms that changes the whole image.
const std::vector<WholeImageStep>& wholeImageSteps() {
    static const std::vector<WholeImageStep> steps = {
        {"inverse", [](pix::Editor& e) { e.effects.applyFilter(pix::Filter::Inverse); }},
        {"flipH", [](pix::Editor& e) { e.effects.applyTransform(pix::Transform::FlipHorizontal); }},
        {"blur", [](pix::Editor& e) { e.effects.applyFilter(pix::Filter::Blur); }},
        {"turnCW", [](pix::Editor& e) { e.effects.applyTransform(pix::Transform::RotateClockwise); }},
        {"sharpen", [](pix::Editor& e) { e.effects.applyFilter(pix::Filter::Sharpen); }},
        {"flipV", [](pix::Editor& e) { e.effects.applyTransform(pix::Transform::FlipVertical); }},
        {"shift", [](pix::Editor& e) { e.effects.applyTransform(pix::Transform::ShiftLeft); }},
        {"turnCCW", [](pix::Editor& e) { e.effects.applyTransform(pix::Transform::RotateCounterClockwise); }},
        {"grey", [](pix::Editor& e) { e.effects.applyFilter(pix::Filter::Grey); }},
    };
    return steps;
}

// Every whole-image step in turn: what each kind adds on average (in bytes) and the most
// any kind adds.
void historyOfWholeImageSteps(benchmark::State& state) {
    const std::size_t kinds = wholeImageSteps().size();
    std::vector<double> added(kinds);
    const int steps = measureSteps(state, [&](pix::Editor& editor, int i, int) {
        const std::size_t kind = static_cast<std::size_t>(i) % kinds;
        const auto before = static_cast<double>(editor.document.history().memoryBytes());
        wholeImageSteps()[kind].apply(editor);
        added[kind] += static_cast<double>(editor.document.history().memoryBytes()) - before;
    });
    double worst = 0;
    for (std::size_t k = 0; k < kinds; ++k) {
        const double mean = added[k] / (steps / static_cast<double>(kinds));
        state.counters[wholeImageSteps()[k].name] = mean;
        worst = std::max(worst, mean);
    }
    state.counters["worstKindBytesPerStep"] = worst;
}
BENCHMARK(historyOfWholeImageSteps)->Arg(256)->Arg(1024)->Iterations(1)->Unit(benchmark::kMillisecond);

// One filter over and over: blur converges and sharpen drifts by a little each step, which
// an XOR of the pixels turns into noise in every low bit.
void historyOfOneFilter(benchmark::State& state, pix::Filter filter) {
    measureSteps(state, [filter](pix::Editor& editor, int, int) { editor.effects.applyFilter(filter); }, 1000);
}
BENCHMARK_CAPTURE(historyOfOneFilter, blur, pix::Filter::Blur)->Arg(256)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(historyOfOneFilter, sharpen, pix::Filter::Sharpen)->Arg(256)->Iterations(1)->Unit(benchmark::kMillisecond);

// Blur and sharpen in turn, each undoing some of the other.
void historyOfBlurAndSharpen(benchmark::State& state) {
    measureSteps(
        state,
        [](pix::Editor& editor, int i, int) {
            editor.effects.applyFilter(i % 2 ? pix::Filter::Sharpen : pix::Filter::Blur);
        },
        1000);
}
BENCHMARK(historyOfBlurAndSharpen)->Arg(256)->Iterations(1)->Unit(benchmark::kMillisecond);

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
