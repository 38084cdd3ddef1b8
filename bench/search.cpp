// findStrCount, SelectStrIndex and DeleteStr with a long search text: 50,000 characters in 100,000,
// and both lengths doubled. Two texts: all one letter ("a" everywhere, so every position begins an
// occurrence), and the same with one different last character in text and search text.
// Prints, per operation, the time at the doubled lengths over the time at the first ones (2 for a
// linear matcher, 4 for a quadratic one) and the time as a ratio of one plain pass over the text
// (QStringView::count of one character), measured in the same run.

#include "RatioReporter.h"
#include "support/StringUtil.h"

#include <QString>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <string>

namespace {

struct Texts {
    QString text, find;
};

// range(0): text length; range(1): 0 for one letter, 1 for one different last character.
Texts texts(const benchmark::State& state) {
    const qsizetype n = state.range(0);
    Texts t{QString(n, u'a'), QString(n / 2, u'a')};
    if (state.range(1) == 1) {
        t.text.back() = u'b';
        t.find.back() = u'b';
    }
    return t;
}

const support::StringUtil util;

void BM_findStrCount(benchmark::State& state) {
    const Texts t = texts(state);
    for (auto _ : state)
        benchmark::DoNotOptimize(util.findStrCount(t.text, t.find));
}

void BM_SelectStrIndex(benchmark::State& state) {
    const Texts t = texts(state);
    for (auto _ : state)
        benchmark::DoNotOptimize(util.SelectStrIndex(t.text, int(state.range(0)), t.find));
}

void BM_DeleteStr(benchmark::State& state) {
    const Texts t = texts(state);
    for (auto _ : state) {
        QString text = t.text;
        benchmark::DoNotOptimize(util.DeleteStr(text, t.find));
    }
}

void BM_OnePass(benchmark::State& state) {
    const Texts t = texts(state);
    for (auto _ : state)
        benchmark::DoNotOptimize(QStringView(t.text).count(u'b') + QStringView(t.find).count(u'b'));
}

constexpr int64_t Length = 100000;
#define QL_SEARCH_BENCH(name)                                                                                \
    BENCHMARK(name)->ArgsProduct({{Length, 2 * Length}, {0, 1}})->Unit(benchmark::kMillisecond)
QL_SEARCH_BENCH(BM_findStrCount);
QL_SEARCH_BENCH(BM_SelectStrIndex);
QL_SEARCH_BENCH(BM_DeleteStr);
QL_SEARCH_BENCH(BM_OnePass);
#undef QL_SEARCH_BENCH

std::string run(const char* name, int64_t length, int kind) {
    return std::string(name) + '/' + std::to_string(length) + '/' + std::to_string(kind);
}

} // namespace

int main(int argc, char** argv) {
    return runBenchmarks(argc, argv, [](const RatioReporter& reporter) {
        for (const char* name : {"BM_findStrCount", "BM_SelectStrIndex", "BM_DeleteStr"}) {
            for (int kind : {0, 1}) {
                std::printf(
                    "%s, %s: doubled / first lengths = %.2f; / one pass = %.1f (first), %.1f (doubled)\n",
                    name + 3, kind == 0 ? "one letter" : "one different last character",
                    reporter.ratio(run(name, 2 * Length, kind), run(name, Length, kind)),
                    reporter.ratio(run(name, Length, kind), run("BM_OnePass", Length, kind)),
                    reporter.ratio(run(name, 2 * Length, kind), run("BM_OnePass", 2 * Length, kind)));
            }
        }
    });
}
