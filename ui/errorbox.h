#pragma once

#include <functional>
#include <string>

#include <QString>

class QWidget;

namespace orbanex {

// The one place errors reach the user: a box with the error icon (or, for a notice, the
// information icon) and one OK button, captioned with the application's title.
class ErrorBox {
public:
    enum class Icon { Error, Information };
    // `text` as the box shows it (see ErrorBoxText).
    static void Show(QWidget* parent, const std::string& text, Icon icon = Icon::Error);

    // Tests read the text here instead of answering a modal box; an empty recorder restores the
    // box.
    using Recorder = std::function<void(const QString& text, Icon icon)>;
    static void SetRecorder(Recorder recorder);
};

} // namespace orbanex
