// Starts two Windows programs under Wine in turn, many times, and compares
// them: the median time from starting the process to its first complete
// frame, and the median of each run's peak memory (max RSS of the Wine
// process). A native Linux program, so that the clock is outside Wine.
//
//   wine_runner RUNS WINE FLOOR.exe PROGRAM.exe [FLOOR_NAME]
//
// Each program writes one line to stdout at its first frame and exits. The
// clock stops when that line arrives: a Windows program's own clock under
// Wine is not this one, and a pipe costs microseconds against a start-up of
// hundreds of milliseconds. The two alternate run by run, so a busy machine
// slows both alike.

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

Sample runOnce(const char* wine, const char* program)
{
    int out[2];
    if (pipe(out) != 0)
        throw std::runtime_error("pipe failed");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addclose(&actions, out[1]);
    char* argv[] = {const_cast<char*>(wine), const_cast<char*>(program), nullptr};

    const long long started = monotonicNs();
    pid_t pid = 0;
    const int failed = posix_spawnp(&pid, wine, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (failed) {
        close(out[0]);
        throw std::runtime_error(std::string("cannot start ") + wine);
    }

    // The first byte is enough: the line is written at the frame, in one go.
    long long firstFrame = 0;
    std::string text;
    char buffer[64];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) {
        if (text.empty())
            firstFrame = monotonicNs();
        text.append(buffer, static_cast<std::size_t>(n));
    }
    close(out[0]);

    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid)
        throw std::runtime_error(std::string(program) + " was lost");
    if (WIFSIGNALED(status))
        throw std::runtime_error(std::string(program) + " ended by signal " + std::to_string(WTERMSIG(status)));
    if (WEXITSTATUS(status) != 0)
        throw std::runtime_error(std::string(program) + " exited with " + std::to_string(WEXITSTATUS(status)));
    if (text.find("frame") == std::string::npos)
        throw std::runtime_error(std::string(program) + " reported no first frame");
    return {static_cast<double>(firstFrame - started) / 1e6, static_cast<double>(usage.ru_maxrss) / 1024.0};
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
    std::printf("%-22s %8.1f ms  (%.1f to %.1f)  %7.1f MiB\n", name, s.startMs, s.fastestMs, s.slowestMs,
                s.peakMb);
}

}  // namespace

int main(int argc, char* argv[])
{
    if (argc != 5 && argc != 6) {
        std::fprintf(stderr, "usage: %s RUNS WINE FLOOR.exe PROGRAM.exe [FLOOR_NAME]\n", argv[0]);
        return 2;
    }
    const int runs = std::atoi(argv[1]);
    if (runs < 1) {
        std::fprintf(stderr, "RUNS must be a positive number\n");
        return 2;
    }
    try {
        // One unmeasured start each, so neither pays alone for a cold disk
        // cache or for Wine loading its DLLs for the first time.
        runOnce(argv[2], argv[3]);
        runOnce(argv[2], argv[4]);
        std::vector<Sample> floor;
        std::vector<Sample> program;
        for (int i = 0; i < runs; ++i) {
            floor.push_back(runOnce(argv[2], argv[3]));
            program.push_back(runOnce(argv[2], argv[4]));
        }
        const Summary f = summarise(floor);
        const Summary p = summarise(program);
        std::printf("%d runs each under Wine; median start to first frame (fastest to slowest), median peak RSS\n",
                    runs);
        printRow(argc == 6 ? argv[5] : "empty window", f);
        printRow("calculator", p);
        std::printf("time ratio %.2f, memory %+.1f MiB\n", p.startMs / f.startMs, p.peakMb - f.peakMb);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
