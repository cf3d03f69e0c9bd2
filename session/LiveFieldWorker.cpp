#include "LiveFieldWorker.h"

namespace korvane {

namespace {

// Stops a frame as soon as a newer request has come in.
class Overtaken final : public ProgressMonitor {
public:
    Overtaken(const std::atomic<std::uint64_t>& newest, std::uint64_t mine) : newest_(newest), mine_(mine) {}
    void ReportPosition(int) override {}
    bool StopRequested() override { return newest_.load() != mine_; }

private:
    const std::atomic<std::uint64_t>& newest_;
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
        ++newest_;
    }
    wake_.notify_one();
    thread_.join();
}

void LiveFieldWorker::Request(LiveFrameRequest request)
{
    {
        std::lock_guard lock(mutex_);
        request.generation = ++newest_;
        waiting_ = std::move(request);
    }
    wake_.notify_one();
}

void LiveFieldWorker::Cancel()
{
    std::lock_guard lock(mutex_);
    waiting_.reset();
    ++newest_;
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
        }
        Overtaken progress(newest_, request.generation);
        std::optional<QImage> frame = renderer_.Render(request, progress);
        if (!frame || progress.StopRequested())
            continue;
        const quint64 generation = request.generation;
        QMetaObject::invokeMethod(
            this, [this, generation, image = std::move(*frame)] { emit FrameReady(generation, image); },
            Qt::QueuedConnection);
    }
}

} // namespace korvane
