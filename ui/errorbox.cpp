#include "errorbox.h"

#include <QGuiApplication>
#include <QMessageBox>

namespace orbanex {

namespace {

ErrorBox::Recorder& CurrentRecorder()
{
    static ErrorBox::Recorder recorder;
    return recorder;
}

} // namespace

void ErrorBox::Show(QWidget* parent, const std::string& message)
{
    const QString text = ErrorBoxText(message);
    if (CurrentRecorder()) {
        CurrentRecorder()(text);
        return;
    }
    QMessageBox::critical(parent, QGuiApplication::applicationDisplayName(), text);
}

void ErrorBox::SetRecorder(Recorder recorder)
{
    CurrentRecorder() = std::move(recorder);
}

QString ErrorBoxText(const std::string& message)
{
    std::string text = message;
    if (!text.empty() && static_cast<unsigned char>(text.back()) > '.')
        text += '.';
    return QString::fromLocal8Bit(text);
}

} // namespace orbanex
