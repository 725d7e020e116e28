// The floor under Tabulor's timings: the fastest plain reader of the files, on one core. It reads every
// file in 1 MB blocks, finds each line's end and its first TABs with memchr and reads the third field
// (the time column) with from_chars; nothing else. The sum of the times it prints keeps the compiler
// from leaving any of it out.
//
//   tabulor_bench_floor FILE...
#include <charconv>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

constexpr size_t kBlockSize = 1024 * 1024;

struct Totals {
    long long lines = 0;
    double timeSum = 0;
};

void ScanLine(const char* p, const char* end, Totals& totals) {
    ++totals.lines;
    // The time is the third field: after the second TAB, up to the third or the line's end.
    for (int tab = 0; tab < 2; ++tab) {
        p = static_cast<const char*>(std::memchr(p, '\t', size_t(end - p)));
        if (!p)
            return;
        ++p;
    }
    const char* timeEnd = static_cast<const char*>(std::memchr(p, '\t', size_t(end - p)));
    double time = 0;
    std::from_chars(p, timeEnd ? timeEnd : end, time);
    totals.timeSum += time;
}

bool ScanFile(const char* path, Totals& totals) {
    std::FILE* file = std::fopen(path, "rb");
    if (!file)
        return false;
    std::vector<char> block(kBlockSize);
    size_t kept = 0;
    for (;;) {
        if (kept == block.size())
            block.resize(block.size() * 2);
        const size_t got = std::fread(block.data() + kept, 1, block.size() - kept, file);
        const size_t filled = kept + got;
        const char* p = block.data();
        const char* end = p + filled;
        for (;;) {
            const char* lineEnd = static_cast<const char*>(std::memchr(p, '\n', size_t(end - p)));
            if (!lineEnd)
                break;
            ScanLine(p, lineEnd > p && lineEnd[-1] == '\r' ? lineEnd - 1 : lineEnd, totals);
            p = lineEnd + 1;
        }
        kept = size_t(end - p);
        if (got == 0) {
            if (kept > 0)
                ScanLine(p, end, totals);
            break;
        }
        std::memmove(block.data(), p, kept);
    }
    std::fclose(file);
    return true;
}

} // namespace

int main(int argc, char* argv[]) {
    Totals totals;
    for (int i = 1; i < argc; ++i) {
        if (!ScanFile(argv[i], totals)) {
            std::fprintf(stderr, "cannot read %s\n", argv[i]);
            return 1;
        }
    }
    std::printf("%lld lines, time sum %.2f\n", totals.lines, totals.timeSum);
    return 0;
}
