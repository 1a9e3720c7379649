#pragma once

#include <QString>

#include <initializer_list>

class QDoubleSpinBox;
class QFrame;
class QGridLayout;
class QLabel;
class QPushButton;
class QWidget;

// The rows of a blending frame: a grid of five columns, the left label and its spin edit, a stretch,
// the right label and its spin edit (or a value, or a button), one row of 24 pixels per line of the
// form. Every control is made a child of the form.
class BlendingForm
{
public:
    // A gas as the user enters it: a bold heading, the pressure (its caption comes from the facade),
    // oxygen and helium.
    struct GasInputs
    {
        QLabel* heading;
        QLabel* pressureLabel;
        QDoubleSpinBox* pressure;
        QLabel* o2Label;
        QDoubleSpinBox* o2;
        QLabel* heLabel;
        QDoubleSpinBox* he;
    };

    // Fills hostP with a scroll area whose form is never lower than 400 pixels: a lower frame scrolls
    // with a thin bar.
    explicit BlendingForm(QWidget& hostP);

    QWidget& widget() const { return *m_form; }

    QLabel* label(const QString& textP, bool boldP = false) const;
    QDoubleSpinBox* spin(int helpContextP) const;
    QPushButton* button(const QString& textP, int helpContextP) const;
    // A label whose caption a binding fills: shown bold and right-aligned.
    QLabel* value() const;

    // A caption or a control over the full width.
    void span(QWidget* widgetP);
    // A caption at the left, a control at the right edge.
    void row(QLabel* labelP, QWidget* rightP);
    // Oxygen at the left, helium at the right.
    void pair(QLabel* o2LabelP, QWidget* o2P, QLabel* heLabelP, QWidget* heP);
    // The heading, pressure and gas rows of one gas.
    GasInputs gas(const QString& headingP, int helpContextP);
    // A silver rule over the full width.
    QFrame* line();
    // The last row: the two buttons at the bottom, left and right.
    void buttons(QPushButton* leftP, QPushButton* rightP);

    // Tab goes from each control to the next.
    static void tabOrder(std::initializer_list<QWidget*> controlsP);

private:
    QWidget* m_form;
    QGridLayout* m_grid;
    int m_row = 0;
};
