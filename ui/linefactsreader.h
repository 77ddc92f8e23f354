#pragma once

#include "passfile/passdescription.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <thread>

#include <QObject>

namespace orbanex {

// Reads the lines' times and flags of a pass on a thread of its own, which on a cold cache of a
// long pass takes far longer than the window may wait. Only the result of the latest Start()
// arrives, on the window's thread.
class LineFactsReader : public QObject {
    Q_OBJECT

public:
    explicit LineFactsReader(QObject* parent = nullptr);
    ~LineFactsReader() override;

    void Start(const PassDescription& pass);
    // Forgets any read under way; nothing arrives for it.
    void Stop();

signals:
    // The pass with its lines read; a file that can no longer be read arrives without them.
    void ready(const orbanex::PassDescription& pass);

private:
    std::atomic<std::uint64_t> generation_ = 0;
    std::thread reader_;
};

} // namespace orbanex
