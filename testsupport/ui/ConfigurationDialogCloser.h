#pragma once

#include <QDialog>
#include <QEvent>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QWidget>

// The main window opens the configuration dialog by itself on a first start, and the tests start
// without a settings file: every configuration dialog that shows is cancelled at once, so no test waits
// in a modal loop that nobody answers. A test that drives the dialog keeps it open with a Keep; every
// test can count the dialogs that showed.
class ConfigurationDialogCloser : public QObject
{
public:
    static ConfigurationDialogCloser& instance()
    {
        static ConfigurationDialogCloser closer;
        return closer;
    }

    int shown() const { return m_shown; }

    class Keep
    {
    public:
        Keep() { ++instance().m_kept; }
        ~Keep() { --instance().m_kept; }
        Keep(const Keep&) = delete;
        Keep& operator=(const Keep&) = delete;
    };

protected:
    // Looks at the receiver before the event: the functor events that workers post to the main window
    // pass here too, and only the window takes them over from the thread that built them.
    bool eventFilter(QObject* watchedP, QEvent* eventP) override
    {
        // By its class name: the tests' own support sits below the dialog's library.
        auto* dialog = watchedP->inherits("TfrmConfiguration") ? qobject_cast<QDialog*>(watchedP) : nullptr;
        if (dialog) {
            if (eventP->type() == QEvent::Show) {
                ++m_shown;
                if (m_kept == 0) {
                    // From the dialog's own loop: rejected while it is being shown, it would not end it.
                    // The window that opened it is active again afterwards, as it is when a user
                    // closes the dialog.
                    QPointer<QWidget> owner =
                        dialog->parentWidget() ? dialog->parentWidget()->window() : nullptr;
                    QMetaObject::invokeMethod(
                        dialog,
                        [dialog, owner] {
                            dialog->reject();
                            if (owner) {
                                owner->activateWindow();
                            }
                        },
                        Qt::QueuedConnection);
                }
            }
        }
        return false;
    }

private:
    int m_shown = 0;
    int m_kept = 0;
};
