#pragma once

#include <QObject>

class QWidget;

// How the fields of every window meet the mouse wheel and the keyboard focus. Installed once on the
// application, it holds for every field, those that grids and dialogs create on the fly included:
// - The wheel gives no control the focus. A field that takes the wheel (spin box, drop-down, slider)
//   takes it only while it has the focus; without it the wheel goes on to what lies under the field,
//   so a page that scrolls scrolls on and no value changes unseen.
// - A text field that gets the focus from the keyboard or from the program (Tab, a page shown again, a
//   window active again) has its whole text selected: what is typed next replaces the value instead of
//   adding digits to it. A click puts the cursor where it was clicked, as ever.
// - A control that gets the focus other than by a click is scrolled into view in the scrolling pages
//   around it, so that nobody types into a field out of sight.
class FieldFocus : public QObject
{
    Q_OBJECT
public:
    // Installs it on the running application; a second call changes nothing.
    static void install();

protected:
    bool eventFilter(QObject* watchedP, QEvent* eventP) override;

private:
    explicit FieldFocus(QObject* parentP);

    static bool takesWheel(const QWidget& widgetP);
    static void selectText(QWidget& widgetP);
    static void scrollIntoView(QWidget& widgetP);
};
