/*
 * Renders pages on worker threads but writes them one at a time, in the order added, on the thread
 * that calls add and finish. add queues a task and keeps its future, and writeOldest waits for the
 * front one. Call finish last, as the destructor writes nothing.
 */
#include "site/page_pipeline.h"

#include <algorithm>

namespace ovalbook {

PagePipeline::PagePipeline(Write write, unsigned threads) : write_(std::move(write)) {
  if (threads == 0) threads = std::max(1U, std::thread::hardware_concurrency());
  // With 4 threads at most 16 pages stay waiting after an add, which bounds the finished pages
  // held in memory.
  limit_ = 4 * static_cast<std::size_t>(threads);
  if (threads < 2) return;
  threads_.reserve(threads);
  for (unsigned i = 0; i < threads; ++i) threads_.emplace_back([this] { work(); });
}

PagePipeline::~PagePipeline() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
    // Tasks not yet started are dropped, so join waits only for renders under way.
    tasks_.clear();
  }
  ready_.notify_all();
  for (std::thread& t : threads_) t.join();
}

void PagePipeline::add(std::string name, Render render) {
  if (threads_.empty()) {
    write_(name, render());
    return;
  }
  Task task{std::move(render), {}};
  std::future<std::string> bytes = task.bytes.get_future();
  {
    std::lock_guard<std::mutex> lock(mutex_);
    tasks_.push_back(std::move(task));
  }
  ready_.notify_one();
  waiting_.emplace_back(std::move(name), std::move(bytes));
  while (waiting_.size() > limit_) writeOldest();
}

void PagePipeline::finish() {
  while (!waiting_.empty()) writeOldest();
}

void PagePipeline::writeOldest() {
  std::pair<std::string, std::future<std::string>> oldest = std::move(waiting_.front());
  waiting_.pop_front();
  // get blocks until the page is ready and rethrows what its render threw.
  write_(oldest.first, oldest.second.get());
}

void PagePipeline::work() {
  for (;;) {
    Task task;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      ready_.wait(lock, [this] { return stopping_ || !tasks_.empty(); });
      if (tasks_.empty()) return;  // stopping, nothing left to do
      task = std::move(tasks_.front());
      tasks_.pop_front();
    }
    try {
      task.bytes.set_value(task.render());
    } catch (...) {
      task.bytes.set_exception(std::current_exception());
    }
  }
}

}  // namespace ovalbook
