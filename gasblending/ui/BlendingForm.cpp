#include "gasblending/ui/BlendingForm.h"

#include "toolkit/PropertyAccess.h"
#include "toolkit/TextIds.h"
#include "ui/PanelColor.h"
#include "ui/QtPropertyAccess.h"
#include "ui/UiText.h"
#include "ui/widgets/DecimalSpinBox.h"
#include "ui/widgets/KeyboardButton.h"
#include "ui/widgets/ReflowRow.h"

#include <QDoubleSpinBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

const int FORM_HEIGHT = 400;
const int ROW_HEIGHT = 24;
const int SPIN_WIDTH = 60;

} // namespace

BlendingForm::BlendingForm(QWidget& hostP)
{
    setPanelColor(hostP);
    m_form = new QWidget;
    m_form->setMinimumHeight(FORM_HEIGHT);
    m_rows = new QVBoxLayout(m_form);
    m_rows->setContentsMargins(8, 4, 8, 4);
    m_rows->setSpacing(2);
    newScrollingPanel(hostP, m_form);
}

// A caption goes on in a second line where the page is too narrow for it.
QLabel* BlendingForm::label(const QString& textP, bool boldP) const
{
    auto* result = new QLabel(textP, m_form);
    result->setWordWrap(true);
    if (boldP) {
        Halvex::Adapters::PropertyAccess<QLabel, Halvex::Adapters::BoldProperty>::set(*result, true);
    }
    return result;
}

// Typing changes nothing until the edit is committed: Enter, leaving the field or releasing the mouse
// over its arrows.
QDoubleSpinBox* BlendingForm::spin(int helpContextP) const
{
    auto* result = new DecimalSpinBox(m_form);
    result->setKeyboardTracking(false);
    result->setDecimals(0);
    result->setMinimumWidth(SPIN_WIDTH);
    result->setAlignment(Qt::AlignRight);
    result->setProperty("helpContext", helpContextP);
    return result;
}

// The program's shape buttons: rounded, white to light grey, a silver border, a bold caption.
QPushButton* BlendingForm::button(const QString& textP, int helpContextP) const
{
    auto* result = new QPushButton(textP, m_form);
    result->setMinimumSize(100, 25);
    result->setCursor(Qt::PointingHandCursor);
    result->setProperty("helpContext", helpContextP);
    result->setStyleSheet(QStringLiteral(
        "QPushButton { font-weight: bold; border: 1px solid silver; border-radius: 5px; padding: 2px 10px;"
        " background: qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, stop: 0 white, stop: 1 rgb(218, 218, "
        "218)); }"
        "QPushButton:pressed { background: rgb(218, 218, 218); }"
        "QPushButton:disabled { color: gray; }"));
    keyboardButton(*result);
    return result;
}

QLabel* BlendingForm::value() const
{
    QLabel* result = label(QString(), true);
    result->setWordWrap(false);
    result->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return result;
}

void BlendingForm::span(QWidget* widgetP)
{
    widgetP->setMinimumHeight(std::max(widgetP->minimumHeight(), ROW_HEIGHT - m_rows->spacing()));
    m_rows->addWidget(widgetP);
}

void BlendingForm::row(QLabel* labelP, QWidget* rightP)
{
    auto* line = new ReflowRow(m_form);
    line->addGroup(labelP, rightP);
    m_rows->addWidget(line);
}

// Side by side, or oxygen above helium where the page is too narrow for both.
void BlendingForm::pair(QLabel* o2LabelP, QWidget* o2P, QLabel* heLabelP, QWidget* heP)
{
    auto* line = new ReflowRow(m_form);
    line->addGroup(o2LabelP, o2P);
    line->addGroup(heLabelP, heP);
    m_rows->addWidget(line);
}

BlendingForm::GasInputs BlendingForm::gas(const QString& headingP, int helpContextP)
{
    const GasInputs inputs{label(headingP, true), label(QString()),
                           spin(helpContextP),    label(uiText(TextId::O2_PERCENT)),
                           spin(helpContextP),    label(uiText(TextId::HE_PERCENT)),
                           spin(helpContextP)};
    span(inputs.heading);
    row(inputs.pressureLabel, inputs.pressure);
    pair(inputs.o2Label, inputs.o2, inputs.heLabel, inputs.he);
    return inputs;
}

QFrame* BlendingForm::line()
{
    auto* rule = new QFrame(m_form);
    rule->setFixedHeight(1);
    rule->setStyleSheet(QStringLiteral("background: silver;"));
    m_rows->addSpacing(3);
    m_rows->addWidget(rule);
    m_rows->addSpacing(3);
    return rule;
}

// Below the rest, at the bottom of the page; one above the other where the page is too narrow for both.
void BlendingForm::buttons(QPushButton* leftP, QPushButton* rightP)
{
    m_rows->addStretch(1);
    auto* line = new ReflowRow(m_form);
    line->addGroup(leftP);
    line->addGroup(rightP);
    m_rows->addSpacing(4);
    m_rows->addWidget(line);
}

void BlendingForm::tabOrder(std::initializer_list<QWidget*> controlsP)
{
    QWidget* previous = nullptr;
    for (QWidget* control : controlsP) {
        if (previous) {
            QWidget::setTabOrder(previous, control);
        }
        previous = control;
    }
}
