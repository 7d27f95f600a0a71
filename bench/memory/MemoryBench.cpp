// Resident memory while playing: the real binary plays 20 levels headless from a fresh data folder
// (as `/usr/bin/time -v wordseek --headless --autoplay 20` would), and the peak resident set size the
// kernel reports for the child is the figure ("peak_rss_MiB"; the goal is at most 60). The time is
// the run's wall time. WS_AUTOPLAY_LEVELS changes the number of levels.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>

extern char** environ;

namespace {

double MonotonicSeconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

struct Run {
    bool ok = false;
    double seconds = 0;
    double peakMiB = 0;
};

Run Autoplay(const std::string& dataDir, const std::string& levels) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::string bin = WS_GAME_BINARY, assets = WS_ASSETS_DIR;
    const char* argv[] = {bin.c_str(),     "--headless",   "--autoplay",   levels.c_str(), "--data-dir",
                          dataDir.c_str(), "--assets-dir", assets.c_str(), nullptr};
    pid_t pid = 0;
    Run run;
    const double start = MonotonicSeconds();
    const int rc = posix_spawn(&pid, bin.c_str(), &actions, nullptr, const_cast<char**>(argv), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return run;
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid) return run;
    run.seconds = MonotonicSeconds() - start;
    run.peakMiB = double(usage.ru_maxrss) / 1024.0;  // ru_maxrss is in KiB on Linux
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return run;
}

void BM_AutoplayPeakResident(benchmark::State& state) {
    const char* env = std::getenv("WS_AUTOPLAY_LEVELS");
    const std::string levels = env && *env ? env : "20";
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("ws-memory-bench-" + std::to_string(getpid()));
    int count = 0;
    double peak = 0;
    for (auto _ : state) {
        const Run run = Autoplay((root / std::to_string(count++)).string(), levels);
        if (!run.ok) {
            state.SkipWithError("the autoplay run failed");
            break;
        }
        state.SetIterationTime(run.seconds);
        peak = std::max(peak, run.peakMiB);
    }
    state.counters["peak_rss_MiB"] = peak;
    std::filesystem::remove_all(root);
}
BENCHMARK(BM_AutoplayPeakResident)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
