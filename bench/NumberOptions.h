#pragma once

// The "--name=N" options of a benchmark program, taken out of its arguments before Google Benchmark
// reads the rest.
#include <cstdlib>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <utility>

using NumberOption = std::pair<const char*, std::function<void(long long)>>; // "--name=", its setter

inline void takeNumberOptions(int& argc, char** argv, std::initializer_list<NumberOption> options) {
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        bool taken = false;
        for (const NumberOption& option : options) {
            const std::size_t length = std::strlen(option.first);
            if (std::strncmp(argv[i], option.first, length) == 0) {
                option.second(std::atoll(argv[i] + length));
                taken = true;
                break;
            }
        }
        if (!taken)
            argv[kept++] = argv[i];
    }
    argc = kept;
}
