#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <future>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace ovalbook {

// Renders a site's pages on as many threads as the machine has cores and hands each page's
// bytes to the writer in the order the pages were added, on the thread that adds them: the files,
// their bytes and the order they are written in are what one thread would give. A render must
// read only what no one changes while the pipeline runs. At most a few pages a thread wait, so
// memory stays that of a handful of pages.
class PagePipeline {
 public:
  using Render = std::function<std::string()>;
  using Write = std::function<void(const std::string& name, std::string bytes)>;

  // threads 0: one a core. With one thread the pages are rendered as they are added.
  explicit PagePipeline(Write write, unsigned threads = 0);
  // Any page not yet written is dropped: the pipeline ends without writing (a cancelled or
  // failed generation), after its threads have finished what they were doing.
  ~PagePipeline();
  PagePipeline(const PagePipeline&) = delete;
  PagePipeline& operator=(const PagePipeline&) = delete;

  // Queues a page; writes the oldest waiting pages whose turn has come. A render's exception
  // comes out of the add or finish that writes its page.
  void add(std::string name, Render render);
  // Writes every page still waiting, in order.
  void finish();

 private:
  struct Task {
    Render render;
    std::promise<std::string> bytes;
  };
  void work();
  void writeOldest();

  Write write_;
  std::size_t limit_;  // pages waiting at most
  std::deque<std::pair<std::string, std::future<std::string>>> waiting_;
  std::mutex mutex_;
  std::condition_variable ready_;
  std::deque<Task> tasks_;
  bool stopping_ = false;
  std::vector<std::thread> threads_;
};

}  // namespace ovalbook
