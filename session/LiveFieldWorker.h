#pragma once

#include "display/LiveField.h"

#include <QImage>
#include <QObject>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <thread>

namespace korvane {

// Draws live-field frames on a thread of its own, so that a drag never waits
// for a calculation. Only the newest request matters: a newer one stops the
// frame in progress at its next progress check, and frames that were
// overtaken are never delivered.
class LiveFieldWorker : public QObject {
    Q_OBJECT

public:
    explicit LiveFieldWorker(QObject* parent = nullptr);
    ~LiveFieldWorker() override;

    // Replaces whatever was asked before.
    void Request(LiveFrameRequest request);
    // Forgets the request in progress and any waiting one.
    void Cancel();
    // The generation of the newest request.
    std::uint64_t Newest() const { return newest_.load(); }

signals:
    // A whole frame for `generation`, delivered on the window's thread.
    void FrameReady(quint64 generation, const QImage& frame);

private:
    void Run();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::optional<LiveFrameRequest> waiting_;
    std::atomic<std::uint64_t> newest_{0};
    bool quitting_ = false;
    LiveFrameRenderer renderer_;
    // Last, so that everything it uses exists before it starts.
    std::thread thread_;
};

} // namespace korvane
