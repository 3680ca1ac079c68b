// Starts two programs in turn, many times, and compares them: the median time
// from starting the process to its first painted frame, and the median of
// each run's peak memory (max RSS). Each program writes one line on stdout at
// its first frame and exits: the moment of that frame (CLOCK_MONOTONIC, ns),
// or any other text, and then the moment the line arrives is taken. Windows
// programs under Wine do the latter: their clock is not this one, and a pipe
// costs microseconds against a start-up of many milliseconds.
//
//   startup_runner [-l LAUNCHER] RUNS FLOOR_PROGRAM PROGRAM [FLOOR_NAME]
//
// LAUNCHER (wine, say) starts each program where given. The two alternate run
// by run, so a busy machine slows both alike.

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

extern char** environ;

namespace {

struct Sample {
    double startMs;
    double peakMb;
};

long long monotonicNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1'000'000'000LL + now.tv_nsec;
}

Sample runOnce(const char* launcher, const char* program)
{
    int out[2];
    if (pipe(out) != 0)
        throw std::runtime_error("pipe failed");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addclose(&actions, out[1]);
    char* argvDirect[] = {const_cast<char*>(program), nullptr};
    char* argvLaunched[] = {const_cast<char*>(launcher), const_cast<char*>(program), nullptr};
    const char* file = launcher ? launcher : program;

    // posix_spawn does not copy this process's memory, so the child's peak
    // is its own from the start.
    const long long started = monotonicNs();
    pid_t pid = 0;
    const int failed =
        posix_spawnp(&pid, file, &actions, nullptr, launcher ? argvLaunched : argvDirect, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (failed) {
        close(out[0]);
        throw std::runtime_error(std::string("cannot start ") + file);
    }

    long long arrived = 0;
    std::string text;
    char buffer[64];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) {
        if (text.empty())
            arrived = monotonicNs();
        text.append(buffer, static_cast<std::size_t>(n));
    }
    close(out[0]);

    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid)
        throw std::runtime_error(std::string(program) + " was lost");
    if (WIFSIGNALED(status))
        throw std::runtime_error(std::string(program) + " ended by signal " +
                                 std::to_string(WTERMSIG(status)));
    if (WEXITSTATUS(status) != 0)
        throw std::runtime_error(std::string(program) + " exited with " +
                                 std::to_string(WEXITSTATUS(status)));
    const long long reported = std::atoll(text.c_str());
    const long long firstFrame = reported > started ? reported : arrived;
    if (text.empty() || firstFrame <= started)
        throw std::runtime_error(std::string(program) + " reported no first frame");
    return {static_cast<double>(firstFrame - started) / 1e6,
            static_cast<double>(usage.ru_maxrss) / 1024.0};
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t mid = values.size() / 2;
    return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

struct Summary {
    double startMs;
    double fastestMs;
    double slowestMs;
    double peakMb;
};

Summary summarise(const std::vector<Sample>& samples)
{
    std::vector<double> times;
    std::vector<double> peaks;
    for (const Sample& s : samples) {
        times.push_back(s.startMs);
        peaks.push_back(s.peakMb);
    }
    return {median(times), *std::min_element(times.begin(), times.end()),
            *std::max_element(times.begin(), times.end()), median(peaks)};
}

void printRow(const char* name, const Summary& s)
{
    std::printf("%-22s %8.1f ms  (%.1f to %.1f)  %7.1f MiB\n", name, s.startMs, s.fastestMs,
                s.slowestMs, s.peakMb);
}

}  // namespace

int main(int argc, char* argv[])
{
    const char* launcher = nullptr;
    if (argc > 2 && std::string_view(argv[1]) == "-l") {
        launcher = argv[2];
        argc -= 2;
        argv += 2;
    }
    if (argc != 4 && argc != 5) {
        std::fprintf(
            stderr,
            "usage: startup_runner [-l LAUNCHER] RUNS FLOOR_PROGRAM PROGRAM [FLOOR_NAME]\n");
        return 2;
    }
    const int runs = std::atoi(argv[1]);
    if (runs < 1) {
        std::fprintf(stderr, "RUNS must be a positive number\n");
        return 2;
    }
    try {
        // One unmeasured start each, so neither pays alone for a cold disk
        // cache (or, under Wine, for loading its DLLs the first time).
        runOnce(launcher, argv[2]);
        runOnce(launcher, argv[3]);
        std::vector<Sample> floor;
        std::vector<Sample> program;
        for (int i = 0; i < runs; ++i) {
            floor.push_back(runOnce(launcher, argv[2]));
            program.push_back(runOnce(launcher, argv[3]));
        }
        const Summary f = summarise(floor);
        const Summary p = summarise(program);
        std::printf(
            "%d runs each%s%s; median start to first frame (fastest to slowest), median peak RSS\n",
            runs, launcher ? " under " : "", launcher ? launcher : "");
        printRow(argc == 5 ? argv[4] : "empty window", f);
        printRow("calculator", p);
        std::printf("time ratio %.2f, memory %+.1f MiB\n", p.startMs / f.startMs,
                    p.peakMb - f.peakMb);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
