#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

// Answers the next message box that opens modally by pressing the button with that text, and keeps the
// box's text. Lives on the main thread; the box's own event loop drives it.
class MessageBoxAnswer
{
public:
    explicit MessageBoxAnswer(QString buttonTextP) : m_buttonText(std::move(buttonTextP))
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] { poll(); });
        m_timer.start(5);
    }

    bool answered() const { return m_answered; }
    const QString& text() const { return m_text; }
    // The buttons the box offered, in their order.
    const QStringList& buttons() const { return m_buttons; }

private:
    void poll()
    {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) {
            return;
        }
        m_timer.stop();
        m_text = box->text();
        for (QAbstractButton* button : box->buttons()) {
            m_buttons << button->text();
        }
        for (QAbstractButton* button : box->buttons()) {
            if (button->text() == m_buttonText) {
                m_answered = true;
                button->click();
                return;
            }
        }
        box->reject();
    }

    QString m_buttonText;
    QTimer m_timer;
    bool m_answered = false;
    QString m_text;
    QStringList m_buttons;
};
