#include "site/page_pipeline.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace ovalbook {
namespace {

// Pages rendered on many threads come out in the order they went in, whatever the threads.
TEST(PagePipeline, WritesEveryPageInTheOrderAdded) {
  for (unsigned threads : {1U, 2U, 8U}) {
    SCOPED_TRACE(threads);
    std::vector<std::string> written;
    PagePipeline pipeline(
        [&](const std::string& name, std::string bytes) { written.push_back(name + "=" + bytes); },
        threads);
    std::vector<std::string> expected;
    for (int i = 0; i < 500; ++i) {
      const std::string name = "p" + std::to_string(i);
      // Early pages take longer, so a later one is often done first.
      pipeline.add(name,
                   [i] { return std::string(static_cast<std::size_t>((500 - i) * 50), 'x'); });
      expected.push_back(name + "=" + std::string(static_cast<std::size_t>((500 - i) * 50), 'x'));
    }
    pipeline.finish();
    EXPECT_EQ(written, expected);
  }
}

// A page that cannot be rendered stops the writing at its turn, with its own error; nothing after
// it is written.
TEST(PagePipeline, ARenderErrorComesOutAtItsPageAndStopsTheWriting) {
  std::vector<std::string> written;
  auto run = [&] {
    PagePipeline pipeline([&](const std::string& name, std::string) { written.push_back(name); },
                          4);
    for (int i = 0; i < 100; ++i)
      pipeline.add("p" + std::to_string(i), [i]() -> std::string {
        if (i == 40) throw std::runtime_error("page 40");
        return "ok";
      });
    pipeline.finish();
  };
  EXPECT_THROW(run(), std::runtime_error);
  ASSERT_EQ(written.size(), 40u);
  EXPECT_EQ(written.back(), "p39");
}

}  // namespace
}  // namespace ovalbook
