#pragma once

#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QPoint>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>
#include <QWidget>
#include <QtTest/qtestspontaneevent.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

// One notch of the wheel as the window system delivers it: at this time (the event's time stamp, in
// milliseconds), in this scroll phase (none for a plain mouse wheel), up a page or a value (positive),
// down (negative) or not at all (0, as the end of a scroll phase comes).
struct WheelNotch
{
    quint64 time;
    Qt::ScrollPhase phase = Qt::NoScrollPhase;
    int direction = -1;
};

// The wheel turned with the pointer resting at atP on topP (a widget that does not move, such as the
// window), notch by notch, as the window system delivers it: each notch to the innermost widget under
// the pointer at that moment, as an event from the user. Such an event gives the focus to what the
// focus policies let the wheel focus, and goes on to the parents while nobody takes it (an event the
// test merely sends goes to its receiver alone).
inline void turnWheelAt(QWidget& topP, QPoint atP, const std::vector<WheelNotch>& notchesP)
{
    for (const WheelNotch& notch : notchesP) {
        QWidget* under = topP.childAt(atP);
        QWidget* receiver = under ? under : &topP;
        const QPoint at = receiver->mapFrom(&topP, atP);
        const int angle = notch.direction == 0 ? 0 : (notch.direction > 0 ? 120 : -120);
        QWheelEvent wheel(QPointF(at), QPointF(receiver->mapToGlobal(at)), QPoint(), QPoint(0, angle),
                          Qt::NoButton, Qt::NoModifier, notch.phase, false);
        wheel.setTimestamp(notch.time);
        QSpontaneKeyEvent::setSpontaneous(&wheel);
        QApplication::instance()->notify(receiver, &wheel);
    }
}

// A turn of its own: its time stamps lie far after those of every turn before it.
inline quint64 nextWheelTurnTime()
{
    static quint64 time = 1000000;
    time += 3600000;
    return time;
}

// The mouse wheel turned over the middle of a control, notchesP notches in one quick turn of its own.
// Positive notches turn away from the user: up a page, up a value.
inline void turnWheel(QWidget& controlP, int notchesP)
{
    const quint64 start = nextWheelTurnTime();
    std::vector<WheelNotch> notches;
    for (int notch = 0; notch < std::abs(notchesP); ++notch) {
        notches.push_back({start + 20 * static_cast<quint64>(notch), Qt::NoScrollPhase, notchesP});
    }
    turnWheelAt(controlP, controlP.rect().center(), notches);
}

// What a field shows: a spin box's text, a slider's position, a drop-down's entry.
inline QString shownValue(const QWidget& fieldP)
{
    if (const auto* spin = qobject_cast<const QAbstractSpinBox*>(&fieldP)) {
        return spin->text();
    }
    if (const auto* slider = qobject_cast<const QAbstractSlider*>(&fieldP)) {
        return QString::number(slider->value());
    }
    if (const auto* combo = qobject_cast<const QComboBox*>(&fieldP)) {
        return combo->currentText();
    }
    return {};
}

// The scrolling page a field lies in; null outside one.
inline QScrollArea* scrollingPage(const QWidget& fieldP)
{
    for (QWidget* outer = fieldP.parentWidget(); outer; outer = outer->parentWidget()) {
        if (auto* page = qobject_cast<QScrollArea*>(outer)) {
            return page;
        }
    }
    return nullptr;
}

// A notch of the wheel over a field in view while the focus is in another control: the field shows what
// it showed and gets no focus, and the scrolling page around it, where it can scroll, moves (down while
// it can, else up). The focus is put into the other control once more afterwards, so that a field that
// took the focus all the same commits what the wheel did to it.
inline void expectWheelPassesOver(QWidget& fieldP, QWidget& focusedP)
{
    focusedP.setFocus();
    ASSERT_TRUE(focusedP.hasFocus());
    QScrollArea* page = scrollingPage(fieldP);
    if (page) {
        page->ensureWidgetVisible(&fieldP);
    }
    QScrollBar* bar = page ? page->verticalScrollBar() : nullptr;
    const bool scrolls = bar && bar->maximum() > bar->minimum();
    const int position = bar ? bar->value() : 0;
    const QString shown = shownValue(fieldP);

    turnWheel(fieldP, scrolls && bar->value() == bar->maximum() ? 1 : -1);
    EXPECT_EQ(shownValue(fieldP), shown);
    EXPECT_FALSE(fieldP.hasFocus());
    if (scrolls) {
        EXPECT_NE(bar->value(), position) << "the page did not scroll";
    }
    focusedP.setFocus();
}

// The field with the focus takes the wheel: what it shows changes.
inline void expectWheelTurns(QWidget& fieldP, int notchesP)
{
    fieldP.setFocus();
    ASSERT_TRUE(fieldP.hasFocus());
    const QString shown = shownValue(fieldP);
    turnWheel(fieldP, notchesP);
    EXPECT_NE(shownValue(fieldP), shown);
}
