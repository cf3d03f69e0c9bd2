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
// for a calculation. A frame that has started finishes and is delivered: it
// is the field of a position a few milliseconds old, and the next frame
// takes the newest position, so that pictures keep coming while the hand
// moves. Positions that arrive while a frame is drawn replace each other;
// only the newest is drawn next. Cancel stops the frame in progress, and
// nothing asked before it is delivered.
class LiveFieldWorker : public QObject {
    Q_OBJECT

public:
    explicit LiveFieldWorker(QObject* parent = nullptr);
    ~LiveFieldWorker() override;

    // Waits for the frame in progress, if any, replacing whatever waited.
    void Request(LiveFrameRequest request);
    // Forgets the request in progress and any waiting one.
    void Cancel();
    // The generation of the newest request, and of the last one cancelled:
    // a frame of a generation at or below it is not to be shown.
    std::uint64_t Newest() const { return newest_.load(); }
    std::uint64_t Cancelled() const { return cancelled_.load(); }
    // The generation of the frame being drawn now; 0 between frames.
    std::uint64_t Drawing() const { return drawing_.load(); }

signals:
    // A whole frame for `generation`, delivered on the window's thread.
    void FrameReady(quint64 generation, const QImage& frame);

private:
    void Run();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::optional<LiveFrameRequest> waiting_;
    std::atomic<std::uint64_t> newest_{0};
    std::atomic<std::uint64_t> cancelled_{0};
    std::atomic<std::uint64_t> drawing_{0};
    bool quitting_ = false;
    LiveFrameRenderer renderer_;
    // Last, so that everything it uses exists before it starts.
    std::thread thread_;
};

} // namespace korvane
