// From process start to the first drawn frame of the loading screen, on a fresh data folder each time
// (so the first-run copy of the dictionary database is part of it): the real binary is spawned with
// --report-first-frame and prints the monotonic clock once that frame is drawn.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>

extern char** environ;

namespace {

int64_t MonotonicNs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return int64_t(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

// Runs the game once; the seconds from spawn to its first frame, or a negative value on failure.
double TimeToFirstFrame(const std::string& dataDir) {
    int out[2];
    if (pipe(out) != 0) return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::string bin = WS_GAME_BINARY, assets = WS_ASSETS_DIR;
    const char* argv[] = {
        bin.c_str(),     "--headless",   "--frames",     "1",    "--report-first-frame", "--data-dir",
        dataDir.c_str(), "--assets-dir", assets.c_str(), nullptr};
    pid_t pid = 0;
    const int64_t start = MonotonicNs();
    const int rc = posix_spawn(&pid, bin.c_str(), &actions, nullptr, const_cast<char**>(argv), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (rc != 0) {
        close(out[0]);
        return -1;
    }
    std::string text;
    char buf[256];
    for (ssize_t n; (n = read(out[0], buf, sizeof buf)) > 0;) text.append(buf, size_t(n));
    close(out[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    const size_t at = text.find("first-frame-ns ");
    if (at == std::string::npos) return -1;
    return double(std::strtoll(text.c_str() + at + 15, nullptr, 10) - start) / 1e9;
}

void BM_ProcessStartToFirstFrame(benchmark::State& state) {
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("ws-startup-bench-" + std::to_string(getpid()));
    int run = 0;
    for (auto _ : state) {
        const std::filesystem::path dir = root / std::to_string(run++);  // fresh: first-run copy included
        const double seconds = TimeToFirstFrame(dir.string());
        if (seconds < 0) {
            state.SkipWithError("the game did not report its first frame");
            break;
        }
        state.SetIterationTime(seconds);
    }
    std::filesystem::remove_all(root);
}
BENCHMARK(BM_ProcessStartToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
