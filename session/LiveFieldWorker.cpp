/*
 * Renders live-field frames on one background thread, keeping only the newest request. Each
 * request gets a rising generation; Cancel and the destructor raise the cancelled mark, and a
 * frame at or below it stops and is dropped. Finished frames reach FrameReady through a queued
 * call on the object's thread.
 */
#include "LiveFieldWorker.h"

namespace korvane {

namespace {

// Stops a frame once it can no longer be shown: the drag it belongs to was
// cancelled (ended, Escape, another command) or the program is closing.
class StopWhenCancelled final : public ProgressMonitor {
public:
    StopWhenCancelled(const std::atomic<std::uint64_t>& cancelled, std::uint64_t mine) : cancelled_(cancelled), mine_(mine) {}
    void ReportPosition(int) override {}
    bool StopRequested() override { return cancelled_.load() >= mine_; }

private:
    const std::atomic<std::uint64_t>& cancelled_;
    std::uint64_t mine_;
};

} // namespace

LiveFieldWorker::LiveFieldWorker(QObject* parent) : QObject(parent), thread_([this] { Run(); }) {}

LiveFieldWorker::~LiveFieldWorker()
{
    {
        std::lock_guard lock(mutex_);
        quitting_ = true;
        waiting_.reset();
        cancelled_ = ++newest_;
    }
    wake_.notify_one();
    thread_.join();
}

void LiveFieldWorker::Request(LiveFrameRequest request)
{
    {
        std::lock_guard lock(mutex_);
        // A newer request replaces one still waiting, so at most one waits; the frame already
        // drawing is not cancelled here.
        request.generation = ++newest_;
        waiting_ = std::move(request);
    }
    wake_.notify_one();
}

void LiveFieldWorker::Cancel()
{
    std::lock_guard lock(mutex_);
    waiting_.reset();
    // Example: after requests 1 to 3, Cancel sets the mark to 3, so frame 3 stops; the next
    // request gets 4 and runs.
    cancelled_ = newest_.load();
}

void LiveFieldWorker::Run()
{
    for (;;) {
        LiveFrameRequest request;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return quitting_ || waiting_.has_value(); });
            if (quitting_)
                return;
            request = std::move(*waiting_);
            waiting_.reset();
            drawing_ = request.generation;
        }
        StopWhenCancelled progress(cancelled_, request.generation);
        std::optional<QImage> frame = renderer_.Render(request, progress);
        drawing_ = 0;
        // Checked again after rendering: a cancel arriving just as the render ends still drops the
        // frame.
        if (!frame || progress.StopRequested())
            continue;
        const quint64 generation = request.generation;
        QMetaObject::invokeMethod(
            this, [this, generation, image = std::move(*frame)] { emit FrameReady(generation, image); },
            Qt::QueuedConnection);
    }
}

} // namespace korvane
