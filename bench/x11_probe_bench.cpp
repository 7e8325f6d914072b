// The cost of one X11 probe sample (lock state, foreground window, idle time) against a private Xvfb
// server with one active window that has a title and a process id, as the tick takes it.

#include "X11ProbeRig.h"

#include <benchmark/benchmark.h>

namespace {

void BM_ProbeSample(benchmark::State& state)
{
    qv::X11PlatformProbe* probe = bench::probeRig().probe.get();
    if (probe == nullptr) {
        state.SkipWithError("Xvfb did not start");
        return;
    }
    for (auto _ : state) {
        const bool locked = probe->IsSessionLocked();
        benchmark::DoNotOptimize(locked);
        auto foreground = probe->GetForeground();
        benchmark::DoNotOptimize(foreground);
        auto idle = probe->GetInputIdleTime();
        benchmark::DoNotOptimize(idle);
    }
}
BENCHMARK(BM_ProbeSample)->Unit(benchmark::kMicrosecond);

void BM_GetForeground(benchmark::State& state)
{
    qv::X11PlatformProbe* probe = bench::probeRig().probe.get();
    if (probe == nullptr) {
        state.SkipWithError("Xvfb did not start");
        return;
    }
    for (auto _ : state) {
        auto foreground = probe->GetForeground();
        benchmark::DoNotOptimize(foreground);
    }
}
BENCHMARK(BM_GetForeground)->Unit(benchmark::kMicrosecond);

void BM_GetInputIdleTime(benchmark::State& state)
{
    qv::X11PlatformProbe* probe = bench::probeRig().probe.get();
    if (probe == nullptr) {
        state.SkipWithError("Xvfb did not start");
        return;
    }
    for (auto _ : state) {
        auto idle = probe->GetInputIdleTime();
        benchmark::DoNotOptimize(idle);
    }
}
BENCHMARK(BM_GetInputIdleTime)->Unit(benchmark::kMicrosecond);

void BM_IsSessionLocked(benchmark::State& state)
{
    qv::X11PlatformProbe* probe = bench::probeRig().probe.get();
    if (probe == nullptr) {
        state.SkipWithError("Xvfb did not start");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(probe->IsSessionLocked());
    }
}
BENCHMARK(BM_IsSessionLocked)->Unit(benchmark::kMicrosecond);

} // namespace
