#include "gasblending/ui/BlendingForm.h"

#include "gasblending/ui/BlendingTexts.h"
#include "ui/PanelColor.h"
#include "ui/UiText.h"

#include <QDoubleSpinBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

const int FORM_HEIGHT = 400;
const int ROW_HEIGHT = 24;
const int SPIN_WIDTH = 64;
const int VALUE_WIDTH = 140;
const int COLUMNS = 5;

} // namespace

BlendingForm::BlendingForm(QWidget& hostP)
{
    setPanelColor(hostP);
    auto* scroll = new QScrollArea(&hostP);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->verticalScrollBar()->setStyleSheet(QStringLiteral("QScrollBar:vertical { width: 8px; }"));
    auto* layout = new QVBoxLayout(&hostP);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroll);

    m_form = new QWidget;
    setPanelColor(*m_form);
    m_form->setMinimumHeight(FORM_HEIGHT);
    m_grid = new QGridLayout(m_form);
    m_grid->setContentsMargins(8, 4, 8, 4);
    m_grid->setHorizontalSpacing(6);
    m_grid->setVerticalSpacing(2);
    m_grid->setColumnStretch(2, 1);
    scroll->setWidget(m_form);
}

QLabel* BlendingForm::label(const QString& textP, bool boldP) const
{
    auto* result = new QLabel(textP, m_form);
    if (boldP) {
        QFont font = result->font();
        font.setBold(true);
        result->setFont(font);
    }
    return result;
}

// Typing changes nothing until the edit is committed: Enter, leaving the field or releasing the mouse
// over its arrows.
QDoubleSpinBox* BlendingForm::spin(int helpContextP) const
{
    auto* result = new QDoubleSpinBox(m_form);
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
    return result;
}

QLabel* BlendingForm::value() const
{
    QLabel* result = label(QString(), true);
    result->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    result->setMinimumWidth(VALUE_WIDTH);
    return result;
}

void BlendingForm::span(QWidget* widgetP)
{
    m_grid->setRowMinimumHeight(m_row, ROW_HEIGHT);
    m_grid->addWidget(widgetP, m_row++, 0, 1, COLUMNS);
}

void BlendingForm::row(QLabel* labelP, QWidget* rightP)
{
    m_grid->setRowMinimumHeight(m_row, ROW_HEIGHT);
    m_grid->addWidget(labelP, m_row, 0, 1, 3);
    m_grid->addWidget(rightP, m_row++, 3, 1, 2, Qt::AlignRight);
}

void BlendingForm::pair(QLabel* o2LabelP, QWidget* o2P, QLabel* heLabelP, QWidget* heP)
{
    m_grid->setRowMinimumHeight(m_row, ROW_HEIGHT);
    m_grid->addWidget(o2LabelP, m_row, 0);
    m_grid->addWidget(o2P, m_row, 1);
    m_grid->addWidget(heLabelP, m_row, 3);
    m_grid->addWidget(heP, m_row++, 4);
}

BlendingForm::GasInputs BlendingForm::gas(const QString& headingP, int helpContextP)
{
    const GasInputs inputs{label(headingP, true), label(QString()),
                           spin(helpContextP),    label(uiText(BlendingTexts::O2_PERCENT)),
                           spin(helpContextP),    label(uiText(BlendingTexts::HE_PERCENT)),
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
    m_grid->setRowMinimumHeight(m_row, 8);
    m_grid->addWidget(rule, m_row++, 0, 1, COLUMNS);
    return rule;
}

void BlendingForm::buttons(QPushButton* leftP, QPushButton* rightP)
{
    m_grid->setRowStretch(m_row++, 1);
    m_grid->addWidget(leftP, m_row, 0, 1, 3, Qt::AlignLeft);
    m_grid->addWidget(rightP, m_row++, 3, 1, 2, Qt::AlignRight);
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
