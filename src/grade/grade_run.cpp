/*
 * Grades a list of files on worker threads that draw file indexes from one atomic counter and
 * store each row in its file's slot. The mutex guards the rows, the counts of finished rows and
 * running workers, and the setting of the cancel flag. Waiters are woken after a stored row, a
 * cancel and a worker's end.
 */
#include "grade/grade_run.h"

#include <algorithm>

#include "grade/grader.h"

namespace vrx::grade {

// hardware_concurrency() may return 0 when the number is not known.
int GradeRun::default_jobs() { return std::max(1u, std::thread::hardware_concurrency()); }

GradeRun::GradeRun(std::shared_ptr<const Grader> grader, std::vector<std::string> files, int jobs)
    : GradeRun([grader](const std::string& file, StopFlag& stop) { return grader->grade(file, stop); }, std::move(files),
               jobs) {}

GradeRun::GradeRun(GradeFile grade, std::vector<std::string> files, int jobs)
    : grade_(std::move(grade)), files_(std::move(files)), rows_(files_.size()) {
    const std::size_t wanted = static_cast<std::size_t>(jobs < 1 ? default_jobs() : jobs);
    // 8 jobs for 3 files start 3 workers; an empty list still starts one, which finds no index and
    // ends.
    const std::size_t count = std::max<std::size_t>(1, std::min(wanted, files_.size()));
    // Set before the first thread starts, because a worker counts it down as it ends.
    running_ = count;
    for (std::size_t i = 0; i < count; ++i) stops_.push_back(std::make_unique<StopFlag>());
    for (std::size_t i = 0; i < count; ++i) workers_.emplace_back([this, i] { work(*stops_[i]); });
}

GradeRun::~GradeRun() {
    cancel();
    for (std::thread& worker : workers_) worker.join();
}

void GradeRun::work(StopFlag& stop) {
    while (!cancelled_) {
        const std::size_t index = next_++;
        if (index >= files_.size()) break;
        GradeRow row = grade_(files_[index], stop);
        std::lock_guard lock(mutex_);
        if (cancelled_) break;  // the routine may have been ended by the stop: no verdict
        rows_[index] = std::move(row);
        ++done_;
        changed_.notify_all();
    }
    std::lock_guard lock(mutex_);
    --running_;
    changed_.notify_all();
}

void GradeRun::cancel() {
    std::lock_guard lock(mutex_);
    // Once the workers have ended, a late cancel, such as the destructor's, does not mark a
    // completed run as cancelled.
    if (running_ == 0 || cancelled_) return;
    cancelled_ = true;
    for (auto& stop : stops_) stop->request();
    changed_.notify_all();
}

bool GradeRun::wait_for(std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, timeout, [this] { return running_ == 0; });
}

std::size_t GradeRun::done() const {
    std::lock_guard lock(mutex_);
    return done_;
}

std::vector<GradeRow> GradeRun::rows() const {
    std::lock_guard lock(mutex_);
    std::vector<GradeRow> finished;
    for (const auto& row : rows_)
        if (row) finished.push_back(*row);
    return finished;
}

}  // namespace vrx::grade
