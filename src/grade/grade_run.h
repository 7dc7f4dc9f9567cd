#pragma once
// A grading run over many files on worker threads (the standard library's). Rows keep the
// order of the files; a cancelled run keeps the rows finished before the cancel.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "base/stop_flag.h"
#include "grade/grade_row.h"

namespace vrx::grade {

class Grader;

class GradeRun {
public:
    // Grades one file; it polls the stop flag where it can.
    using GradeFile = std::function<GradeRow(const std::string& file, StopFlag& stop)>;

    // jobs < 1 means one per processor.
    GradeRun(std::shared_ptr<const Grader> grader, std::vector<std::string> files, int jobs);
    GradeRun(GradeFile grade, std::vector<std::string> files, int jobs);
    ~GradeRun();  // cancels and joins
    GradeRun(const GradeRun&) = delete;
    GradeRun& operator=(const GradeRun&) = delete;

    // Every worker stops at once: a file being graded is left out of the rows.
    void cancel();
    // True once every worker has ended (all files graded, or cancelled).
    bool wait_for(std::chrono::milliseconds timeout);
    std::size_t total() const { return files_.size(); }
    std::size_t done() const;
    bool cancelled() const { return cancelled_.load(); }
    // The finished rows in file order.
    std::vector<GradeRow> rows() const;

    static int default_jobs();

private:
    void work(StopFlag& stop);

    GradeFile grade_;
    std::vector<std::string> files_;
    std::atomic<std::size_t> next_{0};
    std::atomic<bool> cancelled_{false};
    std::vector<std::unique_ptr<StopFlag>> stops_;
    std::vector<std::thread> workers_;

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::optional<GradeRow>> rows_;
    std::size_t done_ = 0;
    std::size_t running_ = 0;
};

}  // namespace vrx::grade
