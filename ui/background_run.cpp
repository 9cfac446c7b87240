#include "ui/background_run.h"

#include <QMetaObject>
#include <QThread>
#include <exception>
#include <utility>

namespace ovalbook {

BackgroundRun::BackgroundRun(QObject* parent) : QObject(parent) {}

BackgroundRun::~BackgroundRun() {
  if (!thread_) return;
  control_->requestCancel();
  thread_->wait();
  delete thread_;
}

bool BackgroundRun::start(Work work, std::function<void()> ended) {
  if (thread_) return false;
  // At most a hundred or so new percents a run, each handed to this thread in the order
  // reached and all before the end of the run.
  // This object outlives the thread (its end waits for it), and what is still queued for it
  // when it goes is dropped with it.
  control_ = std::make_unique<RunControl>([this](int percent) {
    QMetaObject::invokeMethod(
        this, [this, percent] { Q_EMIT progressed(percent); }, Qt::QueuedConnection);
  });
  ended_ = std::move(ended);
  failure_.reset();
  RunControl* control = control_.get();
  std::optional<std::string>* failure = &failure_;
  thread_ = QThread::create([work = std::move(work), control, failure] {
    // The work gives its failures as values; anything else thrown must not end the program
    // from a thread no one waits on. It is read once the thread has ended.
    try {
      work(*control);
    } catch (const RunCancelled&) {
    } catch (const std::exception& e) {
      *failure = e.what();
    }
  });
  connect(thread_, &QThread::finished, this, &BackgroundRun::finish, Qt::QueuedConnection);
  thread_->start();
  return true;
}

void BackgroundRun::cancel() {
  if (control_) control_->requestCancel();
}

void BackgroundRun::finish() {
  if (!thread_) return;
  thread_->wait();
  delete thread_;
  thread_ = nullptr;
  std::function<void()> ended = std::move(ended_);
  ended_ = {};
  // The control stays readable for ended: it may ask whether the run was cancelled.
  if (ended) ended();
}

}  // namespace ovalbook
