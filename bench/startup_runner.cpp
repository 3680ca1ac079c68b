// Starts two programs in turn, many times, and compares them: the median time
// from starting the process to its first painted frame, and the median of
// each run's peak memory (max RSS). Each program writes the moment of its
// first frame (CLOCK_MONOTONIC, ns) on stdout and exits.
//
//   startup_runner RUNS FLOOR_PROGRAM PROGRAM
//
// The two alternate run by run, so a busy machine slows both alike.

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

Sample runOnce(const char* program)
{
    int out[2];
    if (pipe(out) != 0)
        throw std::runtime_error("pipe failed");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addclose(&actions, out[1]);
    char* argv[] = {const_cast<char*>(program), nullptr};

    // posix_spawn does not copy this process's memory, so the child's peak
    // is its own from the start.
    const long long started = monotonicNs();
    pid_t pid = 0;
    const int failed = posix_spawn(&pid, program, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (failed) {
        close(out[0]);
        throw std::runtime_error(std::string("cannot start ") + program);
    }

    std::string text;
    char buffer[64];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<std::size_t>(n));
    close(out[0]);

    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error(std::string(program) + " did not exit cleanly");
    const long long firstFrame = std::atoll(text.c_str());
    if (firstFrame <= started)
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
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s RUNS FLOOR_PROGRAM PROGRAM\n", argv[0]);
        return 2;
    }
    const int runs = std::atoi(argv[1]);
    if (runs < 1) {
        std::fprintf(stderr, "RUNS must be a positive number\n");
        return 2;
    }
    try {
        // One unmeasured start each, so neither pays alone for a cold disk cache.
        runOnce(argv[2]);
        runOnce(argv[3]);
        std::vector<Sample> floor;
        std::vector<Sample> program;
        for (int i = 0; i < runs; ++i) {
            floor.push_back(runOnce(argv[2]));
            program.push_back(runOnce(argv[3]));
        }
        const Summary f = summarise(floor);
        const Summary p = summarise(program);
        std::printf("%d runs each; median start to first frame (fastest to slowest), median peak RSS\n", runs);
        printRow("empty window", f);
        printRow("calculator", p);
        std::printf("time ratio %.2f, memory %+.1f MiB\n", p.startMs / f.startMs, p.peakMb - f.peakMb);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
