// The long random run: the headless form against the reference for as many
// events as asked, in runs of 1000 events from consecutive seeds. Prints the
// shrunk event list of the first divergence and exits 1; bench/random-run.sh
// builds and starts it.

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "model/event_run.h"

int main(int argc, char* argv[])
{
    std::uint64_t seed = 1;
    long long events = 1'000'000;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--seed")
            seed = std::strtoull(argv[i + 1], nullptr, 10);
        else if (option == "--events")
            events = std::strtoll(argv[i + 1], nullptr, 10);
        else {
            std::fprintf(stderr, "usage: %s [--seed N] [--events N]\n", argv[0]);
            return 2;
        }
    }
    if (argc % 2 == 0) {
        std::fprintf(stderr, "usage: %s [--seed N] [--events N]\n", argv[0]);
        return 2;
    }

    constexpr int kPerSeed = 1000;
    const auto began = std::chrono::steady_clock::now();
    long long done = 0;
    for (std::uint64_t s = seed; done < events; ++s) {
        const int count = static_cast<int>(std::min<long long>(kPerSeed, events - done));
        const tovalin::model::RandomRun run = tovalin::model::runRandom(s, count);
        done += run.events;
        if (run.divergence) {
            std::printf("%s", run.report().c_str());
            std::printf("repeat with: --seed %llu --events %d\n",
                        static_cast<unsigned long long>(s), count);
            return 1;
        }
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    std::printf("%lld events from seed %llu on: the form and the reference agreed after every one "
                "(%.1f s)\n",
                done, static_cast<unsigned long long>(seed), seconds);
    return 0;
}
