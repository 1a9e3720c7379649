#pragma once

#include <QString>

#include <initializer_list>

class QDoubleSpinBox;
class QFrame;
class QVBoxLayout;
class QLabel;
class QPushButton;
class QWidget;

// The rows of a blending frame, one under the other, each at least 24 pixels high: captions with their
// fields at the right edge, pairs of them side by side, the buttons at the bottom. In a page too narrow
// for a row, its captions break into lines and its pairs and buttons stand one above the other, so the
// form always fits the page's width. Every control is made a child of the form.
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
    // The last row: the two buttons at the bottom, left and right, or one above the other when the form
    // is too narrow for both.
    void buttons(QPushButton* leftP, QPushButton* rightP);

    // Tab goes from each control to the next.
    static void tabOrder(std::initializer_list<QWidget*> controlsP);

private:
    QWidget* m_form;
    QVBoxLayout* m_rows;
};
