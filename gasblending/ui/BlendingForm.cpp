#include "gasblending/ui/BlendingForm.h"

#include "gasblending/ui/BlendingTexts.h"
#include "toolkit/PropertyAccess.h"
#include "ui/DecimalSpinBox.h"
#include "ui/PanelColor.h"
#include "ui/QtPropertyAccess.h"
#include "ui/UiText.h"

#include <QDoubleSpinBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include <algorithm>

namespace {

const int FORM_HEIGHT = 400;
const int ROW_HEIGHT = 24;
const int SPIN_WIDTH = 60;
const int COLUMNS = 5;
const int BUTTON_SPACING = 6;

// The two buttons of a frame side by side, or the right one under the left one while the form is too
// narrow for both, as in the navigation column at its first width.
class ButtonRow : public QWidget
{
public:
    ButtonRow(QWidget* parentP, QPushButton* leftP, QPushButton* rightP)
        : QWidget(parentP), m_left(leftP), m_right(rightP)
    {
        leftP->setParent(this);
        rightP->setParent(this);
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    }

    QSize minimumSizeHint() const override
    {
        return {std::max(m_left->sizeHint().width(), m_right->sizeHint().width()), heightForWidth(0)};
    }
    QSize sizeHint() const override { return {sideBySideWidth(), heightForWidth(sideBySideWidth())}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int widthP) const override
    {
        const int left = m_left->sizeHint().height();
        const int right = m_right->sizeHint().height();
        return widthP >= sideBySideWidth() ? std::max(left, right) : left + BUTTON_SPACING + right;
    }

protected:
    // Placed here rather than by a layout, so the buttons stand where they belong as soon as the row
    // has its width.
    void resizeEvent(QResizeEvent* eventP) override
    {
        const QSize left = m_left->sizeHint();
        const QSize right = m_right->sizeHint();
        m_left->setGeometry(0, 0, left.width(), left.height());
        const int rightTop = width() >= sideBySideWidth() ? 0 : left.height() + BUTTON_SPACING;
        m_right->setGeometry(width() - right.width(), rightTop, right.width(), right.height());
        QWidget::resizeEvent(eventP);
    }

private:
    int sideBySideWidth() const
    {
        return m_left->sizeHint().width() + BUTTON_SPACING + m_right->sizeHint().width();
    }

    QPushButton* m_left;
    QPushButton* m_right;
};

} // namespace

BlendingForm::BlendingForm(QWidget& hostP)
{
    setPanelColor(hostP);
    m_form = new QWidget;
    m_form->setMinimumHeight(FORM_HEIGHT);
    m_grid = new QGridLayout(m_form);
    m_grid->setContentsMargins(8, 4, 8, 4);
    m_grid->setHorizontalSpacing(6);
    m_grid->setVerticalSpacing(2);
    m_grid->setColumnStretch(2, 1);
    newScrollingPanel(hostP, m_form);
}

QLabel* BlendingForm::label(const QString& textP, bool boldP) const
{
    auto* result = new QLabel(textP, m_form);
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
    return result;
}

QLabel* BlendingForm::value() const
{
    QLabel* result = label(QString(), true);
    result->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return result;
}

void BlendingForm::span(QWidget* widgetP)
{
    m_grid->setRowMinimumHeight(m_row, ROW_HEIGHT);
    m_grid->addWidget(widgetP, m_row++, 0, 1, COLUMNS);
}

// A line of its own, so a long caption in one row and a wide value in another need not fit side by side.
void BlendingForm::row(QLabel* labelP, QWidget* rightP)
{
    auto* line = new QHBoxLayout;
    line->setSpacing(m_grid->horizontalSpacing());
    line->addWidget(labelP);
    line->addStretch(1);
    line->addWidget(rightP);
    m_grid->setRowMinimumHeight(m_row, ROW_HEIGHT);
    m_grid->addLayout(line, m_row++, 0, 1, COLUMNS);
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
    m_grid->addWidget(new ButtonRow(m_form, leftP, rightP), m_row++, 0, 1, COLUMNS);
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
