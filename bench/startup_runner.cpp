// Starts a floor program and the programs compared with it in turn, many
// times, and compares them: the median time from starting the process to its
// first painted frame, the median of each run's peak memory (max RSS) and of
// its CPU time (which a busy machine spreads far less than the time to the
// first frame). Each program writes one line on stdout at its first frame and
// exits: the moment of that frame (CLOCK_MONOTONIC, ns), or any other text,
// and then the moment the line arrives is taken. Windows programs under Wine
// do the latter: their clock is not this one, and a pipe costs microseconds
// against a start-up of many milliseconds.
//
//   startup_runner [-l LAUNCHER] [-x NAME=PROGRAM]... [-f NAME=PROGRAM [-g RATIO,MB]]
//                  RUNS FLOOR_PROGRAM PROGRAM [FLOOR_NAME]
//
// LAUNCHER (wine, say) starts each program where given. Each -x adds a
// program to show beside the floor (a step between it and the calculator),
// with its ratio to the floor too. -f adds one more, the least that shows the
// calculator's own window, and compares the calculator with it as well: its
// time ratio and memory difference, against the goals -g gives (a time
// ratio and megabytes more). All alternate run by run, so a busy machine
// slows them alike.

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

extern char** environ;

namespace {

struct Sample {
    double startMs;
    double peakMb;
    double cpuMs;  // user and system time of the whole run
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
    const auto ms = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3;
    };
    return {static_cast<double>(firstFrame - started) / 1e6,
            static_cast<double>(usage.ru_maxrss) / 1024.0, ms(usage.ru_utime) + ms(usage.ru_stime)};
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
    double cpuMs;
};

Summary summarise(const std::vector<Sample>& samples)
{
    std::vector<double> times;
    std::vector<double> peaks;
    std::vector<double> cpu;
    for (const Sample& s : samples) {
        times.push_back(s.startMs);
        peaks.push_back(s.peakMb);
        cpu.push_back(s.cpuMs);
    }
    return {median(times), *std::min_element(times.begin(), times.end()),
            *std::max_element(times.begin(), times.end()), median(peaks), median(cpu)};
}

void printRow(const std::string& name, const Summary& s)
{
    std::printf("%-30s %8.1f ms  (%.1f to %.1f)  %7.1f MiB  %6.1f ms\n", name.c_str(), s.startMs,
                s.fastestMs, s.slowestMs, s.peakMb, s.cpuMs);
}

struct Probe {
    std::string name;
    const char* program;
    std::vector<Sample> samples{};
};

constexpr const char* kUsage =
    "usage: startup_runner [-l LAUNCHER] [-x NAME=PROGRAM]... [-f NAME=PROGRAM [-g RATIO,MB]] "
    "RUNS FLOOR_PROGRAM PROGRAM [FLOOR_NAME]\n";

// NAME=PROGRAM, or nothing when either is missing.
std::optional<Probe> namedProgram(char* option)
{
    const std::string_view text = option;
    const std::size_t equals = text.find('=');
    if (equals == 0 || equals == std::string_view::npos || equals + 1 == text.size())
        return std::nullopt;
    return Probe{std::string(text.substr(0, equals)), option + equals + 1};
}

struct Goals {
    double timeRatio = 0;
    double extraMegabytes = 0;  // 10^6 bytes, as goals are written
};

// "RATIO,MB", or nothing.
std::optional<Goals> parseGoals(const char* option)
{
    char* end = nullptr;
    Goals goals;
    goals.timeRatio = std::strtod(option, &end);
    if (end == option || *end != ',' || goals.timeRatio <= 0)
        return std::nullopt;
    const char* megabytes = end + 1;
    goals.extraMegabytes = std::strtod(megabytes, &end);
    if (end == megabytes || *end != '\0')
        return std::nullopt;
    return goals;
}

const char* verdict(bool met) { return met ? "met" : "missed"; }

}  // namespace

int main(int argc, char* argv[])
{
    const char* launcher = nullptr;
    std::vector<Probe> extras;
    std::optional<Probe> formFloor;
    std::optional<Goals> goals;
    for (;;) {
        const std::string_view option = argc > 2 ? argv[1] : "";
        if (option == "-l") {
            launcher = argv[2];
        } else if (option == "-x" || option == "-f") {
            std::optional<Probe> probe = namedProgram(argv[2]);
            if (!probe) {
                std::fprintf(stderr, "%s", kUsage);
                return 2;
            }
            if (option == "-x")
                extras.push_back(std::move(*probe));
            else
                formFloor = std::move(probe);
        } else if (option == "-g") {
            if (!(goals = parseGoals(argv[2]))) {
                std::fprintf(stderr, "%s", kUsage);
                return 2;
            }
        } else {
            break;
        }
        argc -= 2;
        argv += 2;
    }
    if ((argc != 4 && argc != 5) || (goals && !formFloor)) {
        std::fprintf(stderr, "%s", kUsage);
        return 2;
    }
    const int runs = std::atoi(argv[1]);
    if (runs < 1) {
        std::fprintf(stderr, "RUNS must be a positive number\n");
        return 2;
    }
    // The floor first, the calculator last, the extras between them and the
    // form's floor just before the calculator.
    std::vector<Probe> probes{{argc == 5 ? argv[4] : "empty window", argv[2]}};
    probes.insert(probes.end(), extras.begin(), extras.end());
    if (formFloor)
        probes.push_back(*formFloor);
    probes.push_back({"calculator", argv[3]});
    try {
        // One unmeasured start each, so none pays alone for a cold disk
        // cache (or, under Wine, for loading its DLLs the first time).
        for (const Probe& probe : probes)
            runOnce(launcher, probe.program);
        for (int i = 0; i < runs; ++i)
            for (Probe& probe : probes)
                probe.samples.push_back(runOnce(launcher, probe.program));
        std::printf(
            "%d runs each%s%s; median start to first frame (fastest to slowest), median peak "
            "RSS, median CPU time\n",
            runs, launcher ? " under " : "", launcher ? launcher : "");
        std::vector<Summary> summaries;
        for (const Probe& probe : probes) {
            summaries.push_back(summarise(probe.samples));
            printRow(probe.name, summaries.back());
        }
        const Summary& floor = summaries.front();
        // Named, but for the one program compared with the floor alone.
        for (std::size_t i = 1; i < probes.size(); ++i) {
            const Summary& p = summaries[i];
            std::printf("%stime ratio %.2f, memory %+.1f MiB (CPU time ratio %.2f)\n",
                        probes.size() == 2 ? "" : (probes[i].name + ": ").c_str(),
                        p.startMs / floor.startMs, p.peakMb - floor.peakMb, p.cpuMs / floor.cpuMs);
        }
        if (formFloor) {
            const Summary& form = summaries[summaries.size() - 2];
            const Summary& calculator = summaries.back();
            const double ratio = calculator.startMs / form.startMs;
            const double extraMib = calculator.peakMb - form.peakMb;
            std::printf("calculator against %s: time ratio %.2f", formFloor->name.c_str(), ratio);
            if (goals)
                std::printf(" (goal %.2f: %s)", goals->timeRatio,
                            verdict(ratio <= goals->timeRatio));
            std::printf(", memory %+.1f MiB", extraMib);
            if (goals)
                std::printf(" (goal %+g MB: %s)", goals->extraMegabytes,
                            verdict(extraMib * 1024 * 1024 <= goals->extraMegabytes * 1e6));
            std::printf(" (CPU time ratio %.2f)\n", calculator.cpuMs / form.cpuMs);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
