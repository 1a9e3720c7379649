#pragma once

#include <QApplication>
#include <QFileDialog>
#include <QTimer>

// Answers the next file dialog that opens modally: picks the file and accepts, or cancels when no file
// is given. A dialog still open after the pick (a question about replacing the file was answered No)
// is cancelled. Lives on the main thread; the dialog's own event loop drives it.
class FileDialogAnswer
{
public:
    explicit FileDialogAnswer(QString pathP) : m_path(std::move(pathP))
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] { poll(); });
        m_timer.start(5);
    }

    bool shown() const { return m_shown; }
    const QStringList& nameFilters() const { return m_nameFilters; }

private:
    void poll()
    {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog) {
            return;
        }
        m_timer.stop();
        m_shown = true;
        m_nameFilters = dialog->nameFilters();
        if (m_path.isEmpty()) {
            dialog->reject();
            return;
        }
        dialog->selectFile(m_path);
        QMetaObject::invokeMethod(dialog, "accept", Qt::DirectConnection);
        if (dialog->isVisible()) {
            dialog->reject();
        }
    }

    QString m_path;
    QTimer m_timer;
    bool m_shown = false;
    QStringList m_nameFilters;
};
