#pragma once

#include "testsupport/ui/CutTexts.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QMessageBox>
#include <QPointer>
#include <QString>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <string>
#include <vector>

// The pictures of the screens and dialogs, all in one folder of the build tree, named
// "<screen>-<language>.png", to look at after a change to a window's layout or texts; the screenshot
// tests check each one with CutTexts as it is taken.
namespace Screenshots {

inline QString path(const QString& screenP, const QString& languageP)
{
    const QDir folder(QStringLiteral(FATHOMIX_SCREENSHOTS));
    folder.mkpath(QStringLiteral("."));
    return folder.filePath(screenP + QLatin1Char('-') + languageP + QStringLiteral(".png"));
}

// Lays out and paints what is waiting first (item views lay out on a timer), so the picture shows what a
// user would see.
inline bool save(QWidget& widgetP, const QString& screenP, const QString& languageP)
{
    QTest::qWait(50);
    // A text that a worker's post set at the end of the wait still has its layout request queued.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    return widgetP.grab().save(path(screenP, languageP));
}

// Takes the picture of the next window that opens modally, once it has painted, then closes it as a
// user cancels it: a message box with its escape button, any other dialog rejected. Lives on the main
// thread; the modal window's own event loop drives it.
class Modal
{
public:
    Modal(QString screenP, QString languageP) : m_screen(std::move(screenP)), m_language(std::move(languageP))
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] { poll(); });
        m_timer.start(20);
    }

    bool saved() const { return m_saved; }
    // The window's class, to check the right one was taken.
    const QString& className() const { return m_className; }
    // The texts the window cut, found as it was taken (CutTexts).
    const std::vector<std::string>& cutTexts() const { return m_cutTexts; }

private:
    // A few ticks after it shows: a print preview renders its pages after its first show.
    static constexpr int SETTLE_TICKS = 5;

    void poll()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal) {
            return;
        }
        if (modal != m_seen) {
            m_seen = modal;
            m_ticks = 0;
        }
        if (++m_ticks < SETTLE_TICKS) {
            return;
        }
        m_timer.stop();
        m_className = QString::fromLatin1(modal->metaObject()->className());
        m_saved = save(*modal, m_screen, m_language);
        m_cutTexts = CutTexts::find(*modal);
        auto* box = qobject_cast<QMessageBox*>(modal);
        if (box && box->escapeButton()) {
            box->escapeButton()->click();
        } else if (auto* dialog = qobject_cast<QDialog*>(modal)) {
            dialog->reject();
        } else {
            modal->close();
        }
    }

    QString m_screen;
    QString m_language;
    QTimer m_timer;
    QPointer<QWidget> m_seen;
    int m_ticks = 0;
    bool m_saved = false;
    QString m_className;
    std::vector<std::string> m_cutTexts;
};

} // namespace Screenshots
