#pragma once
#include <algorithm>
#include <cstdlib>

namespace pix::raster {

// Visits the pixels of the line from (x1, y1) up to, not including, (x2, y2): one pixel per
// step along the longer axis, so the line is 8-connected without gaps. Only steps whose
// major coordinate lies in [lo, hi] of that axis are visited, so far-away ends cost nothing.
template <class Plot>
void traceLine(long long x1, long long y1, long long x2, long long y2,
               long long loX, long long loY, long long hiX, long long hiY, Plot plot) {
    const long long dx = x2 - x1;
    const long long dy = y2 - y1;
    const long long steps = std::max(std::llabs(dx), std::llabs(dy));
    if (steps == 0) return;
    const bool alongX = std::llabs(dx) >= std::llabs(dy);
    const long long start = alongX ? x1 : y1;
    const long long dir = (alongX ? dx : dy) < 0 ? -1 : 1;
    const long long lo = alongX ? loX : loY;
    const long long hi = alongX ? hiX : hiY;
    // Steps k with lo <= start + dir * k <= hi.
    long long kFirst = dir > 0 ? lo - start : start - hi;
    long long kLast = dir > 0 ? hi - start : start - lo;
    kFirst = std::max(kFirst, 0LL);
    kLast = std::min(kLast, steps - 1);
    const long long minorStart = alongX ? y1 : x1;
    const long long minorDelta = alongX ? dy : dx;
    const long long minorDir = minorDelta < 0 ? -1 : 1;
    const long long minorRun = std::llabs(minorDelta);
    for (long long k = kFirst; k <= kLast; ++k) {
        // Nearest minor position, halves rounded away from the start.
        const long long minor = minorStart + minorDir * ((2 * k * minorRun + steps) / (2 * steps));
        const long long major = start + dir * k;
        if (alongX)
            plot(major, minor);
        else
            plot(minor, major);
    }
}

}  // namespace pix::raster
