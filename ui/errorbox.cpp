/*
 * Decodes a message and either shows it in a modal box or hands it to the recorder that
 * SetRecorder stored.
 */
#include "errorbox.h"

#include <QGuiApplication>
#include <QMessageBox>

namespace orbanex {

namespace {

ErrorBox::Recorder& CurrentRecorder()
{
    // Empty until SetRecorder fills it, and an empty function tests false, so Show opens the box.
    static ErrorBox::Recorder recorder;
    return recorder;
}

} // namespace

void ErrorBox::Show(QWidget* parent, const std::string& text, Icon icon)
{
    const QString shown = QString::fromLocal8Bit(text);
    if (CurrentRecorder()) {
        CurrentRecorder()(shown, icon);
        return;
    }
    if (icon == Icon::Information)
        QMessageBox::information(parent, QGuiApplication::applicationDisplayName(), shown);
    else
        QMessageBox::critical(parent, QGuiApplication::applicationDisplayName(), shown);
}

void ErrorBox::SetRecorder(Recorder recorder)
{
    CurrentRecorder() = std::move(recorder);
}

} // namespace orbanex
