#pragma once
// Drives the next modal dialog of a test: action runs on it once its loop is
// running. When no such dialog shows within 5 s, any modal window is closed
// so that the test fails instead of hanging.
#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>

template <class Dialog>
void whenModal(std::function<void(Dialog *)> action, bool *ran)
{
    *ran = false;
    auto *poll = new QTimer;
    auto ticks = std::make_shared<int>(0);
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, [poll, action, ran, ticks] {
        QWidget *modal = QApplication::activeModalWidget();
        auto *dialog = qobject_cast<Dialog *>(modal);
        if (!dialog && ++*ticks < 500)
            return;
        poll->stop();
        poll->deleteLater();
        if (dialog) {
            *ran = true;
            action(dialog);
        } else if (modal) {
            modal->close();
        }
    });
    poll->start();
}
