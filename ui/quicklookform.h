#pragma once

#include "passfile/passdescription.h"
#include "window/quicklookpolicy.h"
#include "window/quicklookwindow.h"

#include <cstdint>
#include <optional>

#include <QWidget>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QScrollArea;

namespace orbanex {

class QuickLookView;

// A window beside the main one that shows the selected pass as a picture and lets the range be
// chosen on it. What it does is QuickLookWindow's; this class builds the controls, shows what it
// is told and hands on the user's events.
class TQuickLookForm : public QWidget, private QuickLookDisplay {
    Q_OBJECT

public:
    explicit TQuickLookForm(QWidget* parent = nullptr);
    ~TQuickLookForm() override;

    // What the main window tells the quick look, and hears from it.
    QuickLookLink& Link() { return window_; }

    // The text under the picture: a reason there is no picture, or the line under the pointer.
    QString InfoText() const;
    // Whether the picture of the current pass and channel is complete.
    bool IsComplete() const { return window_.Complete(); }

signals:
    // A picture was put on screen: the coarse first one, or the complete one.
    void pictureShown(bool complete);
    // The coasts and grid over the picture were put on screen, or taken off (`drawn` false).
    void overlayShown(bool drawn);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void TakeArea();
    // The choices in one row, or in two (the check boxes under the boxes) where the window is
    // too narrow for one.
    void ArrangeChoices();
    void DragMark(QuickLookMarks::Mark mark, std::int32_t line, int y);
    void HoverUnderPointer();

    // QuickLookDisplay: what QuickLookWindow shows here.
    void ShowPicture(const QuickLookImage& image, std::int32_t lineCount) override;
    void ShowOverlay(const PictureOverlay& overlay) override;
    void ShowInfo(const std::string& text) override;
    void ShowTitle(const std::string& title) override;
    void ShowNewPass(bool canTurnNorthUp) override;
    void ShowNorthUpOffered(bool canTurnNorthUp) override;
    void ShowMarks() override;
    void ShowCoastlinesChoice(bool shown) override;
    void Post(std::function<void()> task) override;

    QComboBox* Channel = nullptr;
    QComboBox* Zoom = nullptr;
    QCheckBox* NorthUp = nullptr;
    QCheckBox* Coasts = nullptr;
    QScrollArea* Scroller = nullptr;
    QuickLookView* Picture = nullptr;
    QLabel* Info = nullptr;
    QGridLayout* Choices = nullptr;
    // The width the choices take in one row, and whether they stand in two.
    int oneRowWidth_ = 0;
    std::optional<bool> twoRows_;
    QuickLookWindow window_;
    // A new pass is shown from its start.
    StartScroll startScroll_;
};

} // namespace orbanex
