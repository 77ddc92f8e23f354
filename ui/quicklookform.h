#pragma once

#include "passfile/passdescription.h"

#include <atomic>
#include <cstdint>
#include <thread>

#include <QImage>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QScrollArea;

namespace orbanex {

class QuickLookView;

// A window beside the main one that shows the selected pass as a picture and lets the range be
// chosen on it. Pictures are decoded on a thread of their own, a coarse one first, so that the
// window never waits for the file.
class TQuickLookForm : public QWidget {
    Q_OBJECT

public:
    explicit TQuickLookForm(QWidget* parent = nullptr);
    ~TQuickLookForm() override;

    // Shows the pass, or says why it has no picture; the range marks follow SetRange.
    void ShowPass(const PassDescription& pass);
    void SetRange(std::int32_t start, std::int32_t end);

    // The text under the picture: a reason there is no picture, or the line under the pointer.
    QString InfoText() const;
    // Whether the picture of the current pass and channel is complete.
    bool IsComplete() const { return complete_; }

signals:
    void startDragged(std::int32_t line);
    void endDragged(std::int32_t line);
    // A picture was put on screen: the coarse first one, or the complete one.
    void pictureShown(bool complete);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void Redraw();
    void StopDecoding();
    void Deliver(std::uint64_t generation, const QImage& picture, bool turned, bool complete);
    void ShowHovered(std::int32_t line);
    int PictureWidth() const;

    PassDescription pass_;
    bool hasPicture_ = false;
    bool complete_ = false;
    std::int32_t start_ = 0;
    std::int32_t end_ = 0;

    std::atomic<std::uint64_t> generation_ = 0;
    std::thread decoder_;

    QComboBox* Channel = nullptr;
    QCheckBox* NorthUp = nullptr;
    QScrollArea* Scroller = nullptr;
    QuickLookView* Picture = nullptr;
    QLabel* Info = nullptr;
};

} // namespace orbanex
