#pragma once

#include "passfile/cropwriter.h"

#include <exception>
#include <functional>
#include <string>

#include <QString>

class QWidget;

namespace orbanex {

// The one place errors reach the user: a box with the error icon and one OK button, captioned
// with the application's title.
class ErrorBox {
public:
    static void Show(QWidget* parent, const std::string& message);

    // Tests read the text here instead of answering a modal box; an empty recorder restores the
    // box.
    using Recorder = std::function<void(const QString& text)>;
    static void SetRecorder(Recorder recorder);
};

// The message as the box shows it: a "." is added unless it already ends in "." or a character
// that sorts before it.
QString ErrorBoxText(const std::string& message);

// Runs a window event handler. An exception ends the handler there and is shown in the error
// box, so none ever unwinds through the toolkit's own code; a cancelled crop is no error.
template <typename Handler> void RunHandler(QWidget* parent, Handler&& handler)
{
    try {
        handler();
    } catch (const CropCancelled&) {
    } catch (const std::exception& error) {
        ErrorBox::Show(parent, error.what());
    }
}

} // namespace orbanex
