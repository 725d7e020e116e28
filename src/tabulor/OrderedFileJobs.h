#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

// What one job hands to the reader of all jobs' output: texts, or bytes already encoded. A job that is
// not yet the one being read waits once it holds a few megabytes, so memory stays flat however large
// its file is.
template <typename Piece> class PieceOutput {
public:
    virtual ~PieceOutput() = default;
    virtual void write(Piece piece) = 0;
};
using JobOutput = PieceOutput<QString>;
using JobBytesOutput = PieceOutput<QByteArray>;

// Runs jobs 0 .. jobCount - 1 on every core, a few jobs ahead of the one being read, and hands their
// output to `deliver` on the calling thread in job order, piece by piece as it comes. `tick` runs on
// the calling thread about every 50 ms while jobs run and once at the end (progress, a window kept
// drawn).
void RunOrderedJobs(int jobCount, const std::function<void(int job, JobOutput& out)>& runJob,
                    const std::function<void(QString&& text)>& deliver, const std::function<void()>& tick);
void RunOrderedJobs(int jobCount, const std::function<void(int job, JobBytesOutput& out)>& runJob,
                    const std::function<void(QByteArray&& bytes)>& deliver,
                    const std::function<void()>& tick);
