// Md5 throughput against OpenSSL's MD5 of the same bytes, on 1 MiB and 64 MiB of ASCII text.
// Md5 digests a QString (taking the low byte of each code unit); OpenSSL gets those bytes directly.
// After the runs, the ratio of Md5's throughput to OpenSSL's is printed for each size.
#include "support/Md5.h"
#include "RatioReporter.h"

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
    const support::Md5 md5;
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

constexpr int64_t OneMiB = 1 << 20;
BENCHMARK(BM_Md5)->Arg(OneMiB)->Arg(64 * OneMiB)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenSsl)->Arg(OneMiB)->Arg(64 * OneMiB)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return runBenchmarks(argc, argv, [](const RatioReporter& reporter) {
        for (const char* size : {"1048576", "67108864"}) {
            // The same bytes each: the throughput ratio is the inverse of the time ratio.
            const double ratio =
                reporter.ratio(std::string("BM_OpenSsl/") + size, std::string("BM_Md5/") + size);
            if (ratio > 0)
                std::printf("Md5 / OpenSSL MD5 throughput, %s bytes: %.3f\n", size, ratio);
        }
    });
}
