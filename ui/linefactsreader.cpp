/*
 * Reads on one thread at a time and tells current results from outdated ones by generation_, which
 * Stop raises.
 */
#include "linefactsreader.h"

#include <QMetaObject>

namespace orbanex {

LineFactsReader::LineFactsReader(QObject* parent)
    : QObject(parent)
{
}

LineFactsReader::~LineFactsReader()
{
    Stop();
}

void LineFactsReader::Stop()
{
    ++generation_;
    // The new number makes the running read's callback return false; the join waits for that
    // thread, which uses this object.
    if (reader_.joinable())
        reader_.join();
}

void LineFactsReader::Start(const PassDescription& pass)
{
    Stop();
    const std::uint64_t generation = generation_;
    reader_ = std::thread([this, facts = pass, generation]() mutable {
        try {
            ReadLineFacts(facts, [this, generation] { return generation_ == generation; });
        } catch (const std::exception&) {
            // The hints stay empty; the next crop or selection reports what is wrong.
        }
        // Checked again on delivery, since Stop may have run after posting.
        QMetaObject::invokeMethod(this, [this, facts, generation] {
            if (generation_ == generation)
                emit ready(facts);
        });
    });
}

} // namespace orbanex
