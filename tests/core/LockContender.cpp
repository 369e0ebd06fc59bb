// Starts of the program as far as its lock, one after another in one process: for each
// folder it reads on its input it takes the lock on that folder and says what it got
// ("locked", "running" or "refused: ..."), and holds it until an empty line lets it go or
// the process ends (or is killed). One process serves many contests, so that hundreds of
// them stay quick on a busy machine.

#include "InstanceLock.h"

#include <chrono>
#include <cstdio>
#include <iostream>
#include <memory>
#include <random>
#include <string>

int main()
{
    std::puts("ready");
    std::fflush(stdout);
    // Each start comes a little earlier or later than the others, so that the contests
    // meet every order of the steps of taking the lock, not only the one that a wake-up
    // at the same moment favours.
    std::minstd_rand jitter(std::random_device{}());
    std::uniform_int_distribution<int> micros(0, 200);
    std::unique_ptr<InstanceLock> lock;
    for (std::string line; std::getline(std::cin, line);) {
        lock.reset();
        if (line.empty())
            continue;
        lock = std::make_unique<InstanceLock>(QString::fromStdString(line));
        const auto until =
            std::chrono::steady_clock::now() + std::chrono::microseconds(micros(jitter));
        while (std::chrono::steady_clock::now() < until) {
        }
        switch (lock->acquire()) {
        case InstanceLock::Outcome::Locked:
            std::puts("locked");
            break;
        case InstanceLock::Outcome::HeldByAnotherInstance:
            std::puts("running");
            break;
        case InstanceLock::Outcome::Refused:
            std::printf("refused: %s\n", qPrintable(lock->refusal().simplified()));
            break;
        }
        std::fflush(stdout);
    }
    return 0;
}
