// Md5 throughput against OpenSSL's MD5 of the same bytes, on 1 MiB and 64 MiB of ASCII text.
// Md5 digests a QString (taking the low byte of each code unit); OpenSSL gets those bytes directly.
// After the runs, the ratio of Md5's throughput to OpenSSL's is printed for each size.
#include "support/Md5.h"

#include <QByteArray>
#include <QString>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <openssl/evp.h>
#include <string>

namespace {

QString asciiText(qsizetype size) {
    const QString line =
        QStringLiteral("Room 12, seat 034: the quick brown fox jumps over the lazy dog.\r\n");
    QString text;
    text.reserve(size);
    while (text.size() < size)
        text += line;
    text.truncate(size);
    return text;
}

void BM_Md5(benchmark::State& state) {
    const QString text = asciiText(state.range(0));
    const Md5 md5;
    for (auto _ : state)
        benchmark::DoNotOptimize(md5.MD5(text));
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

void BM_OpenSsl(benchmark::State& state) {
    const QByteArray bytes = asciiText(state.range(0)).toLatin1();
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    for (auto _ : state) {
        EVP_Digest(bytes.constData(), size_t(bytes.size()), digest, &length, EVP_md5(), nullptr);
        benchmark::DoNotOptimize(digest);
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

constexpr int64_t kOneMiB = 1 << 20;
BENCHMARK(BM_Md5)->Arg(kOneMiB)->Arg(64 * kOneMiB)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenSsl)->Arg(kOneMiB)->Arg(64 * kOneMiB)->Unit(benchmark::kMillisecond);

// The console report, keeping each run's throughput for the ratios.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            const auto bytes = run.counters.find("bytes_per_second");
            if (bytes != run.counters.end())
                throughput_[run.benchmark_name()] = bytes->second.value;
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void printRatios() const {
        for (const char* size : {"1048576", "67108864"}) {
            const auto ours = throughput_.find(std::string("BM_Md5/") + size);
            const auto reference = throughput_.find(std::string("BM_OpenSsl/") + size);
            if (ours == throughput_.end() || reference == throughput_.end() || reference->second <= 0)
                continue;
            std::printf("Md5 / OpenSSL MD5 throughput, %s bytes: %.3f (%.0f vs %.0f MB/s)\n", size,
                        ours->second / reference->second, ours->second / 1e6, reference->second / 1e6);
        }
    }

private:
    std::map<std::string, double> throughput_;
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatios();
    benchmark::Shutdown();
    return 0;
}
