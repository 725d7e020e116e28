// The floor under Tabulor's timings: the work no table can do without, done plainly on one core. It
// reads every file in large blocks, splits every line into its first five TAB-separated fields and
// reads the third (the time column) as a number; nothing else. The sum of the times it prints keeps
// the compiler from leaving any of it out.
//
//   tabulor_bench_floor FILE...
#include <charconv>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

constexpr size_t kBlockSize = 256 * 1024;

struct Totals {
    long long lines = 0;
    double timeSum = 0;
};

void ScanLine(const char* p, const char* end, Totals& totals) {
    const char* fields[6];
    int count = 0;
    fields[count++] = p;
    for (const char* q = p; q < end && count < 6; ++q) {
        if (*q == '\t')
            fields[count++] = q + 1;
    }
    if (count > 3) {
        double time = 0;
        std::from_chars(fields[2], fields[3] - 1, time);
        totals.timeSum += time;
    }
    ++totals.lines;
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
