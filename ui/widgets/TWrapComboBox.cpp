#include "ui/widgets/TWrapComboBox.h"

#include <QAbstractItemModel>
#include <QRegularExpression>
#include <QStyleOptionComboBox>
#include <QStylePainter>

#include <algorithm>

TWrapComboBox::TWrapComboBox(QWidget* parentP) : QComboBox(parentP)
{
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    // Another entry may need another number of lines; so may other entries, for a box that keeps the
    // height of its tallest.
    connect(this, &QComboBox::currentIndexChanged, this, [this] { updateGeometry(); });
    for (const auto& changed : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved}) {
        connect(model(), changed, this, [this] {
            if (m_keepsTallestHeight) {
                updateGeometry();
            }
        });
    }
}

void TWrapComboBox::setKeepsTallestHeight(bool keepsP)
{
    m_keepsTallestHeight = keepsP;
    updateGeometry();
}

int TWrapComboBox::textFlags() const
{
    return Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap;
}

// A line breaks between words, and between a word and the number it ends in ("Mix1:" goes on as "1:"),
// never within a number: "21/35" must never read as two gases.
QString TWrapComboBox::withLineBreaks(const QString& textP)
{
    QString text = textP;
    for (qsizetype i = text.size() - 1; i > 0; --i) {
        if (text[i].isDigit() && text[i - 1].isLetter()) {
            text.insert(i, QChar(0x200B));
        }
    }
    return text;
}

QString TWrapComboBox::shownText() const
{
    return withLineBreaks(currentText());
}

QRect TWrapComboBox::textRect(const QSize& sizeP) const
{
    QStyleOptionComboBox option;
    initStyleOption(&option);
    option.rect = QRect(QPoint(0, 0), sizeP);
    // As the style writes the label of a closed box: a pixel in from each side of its field.
    return style()
        ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this)
        .adjusted(1, 0, -1, 0);
}

int TWrapComboBox::heightFor(const QString& textP, int widthP) const
{
    const int oneLine = QComboBox::sizeHint().height();
    const QRect field = textRect(QSize(widthP, oneLine));
    const QRect room(0, 0, std::max(field.width(), 1), 1 << 20);
    const int lines = fontMetrics().boundingRect(room, textFlags(), textP).height();
    const int line = fontMetrics().boundingRect(room, textFlags(), QStringLiteral("X")).height();
    return oneLine + std::max(lines - line, 0);
}

int TWrapComboBox::heightForWidth(int widthP) const
{
    int height = heightFor(shownText(), widthP);
    if (m_keepsTallestHeight) {
        for (int i = 0; i < count(); ++i) {
            height = std::max(height, heightFor(withLineBreaks(itemText(i)), widthP));
        }
    }
    return height;
}

QSize TWrapComboBox::sizeHint() const
{
    const QSize hint = QComboBox::sizeHint();
    const int width = std::max(hint.width(), hint.width() - textRect(hint).width() +
                                                 fontMetrics().horizontalAdvance(currentText()) + 2);
    return {width, heightForWidth(width)};
}

// Narrow enough for its longest word, the box around it and the word.
QSize TWrapComboBox::minimumSizeHint() const
{
    const QSize hint = QComboBox::minimumSizeHint();
    int word = 0;
    for (const QString& part :
         shownText().split(QRegularExpression(QStringLiteral("[ \\x{200B}]")), Qt::SkipEmptyParts)) {
        word = std::max(word, fontMetrics().horizontalAdvance(part));
    }
    const int width = hint.width() - textRect(hint).width() + word + 2;
    return {width, heightForWidth(width)};
}

void TWrapComboBox::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    const QString text = shownText();
    option.currentText.clear();
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
    style()->drawItemText(&painter, textRect(size()), textFlags(), palette(), isEnabled(), text,
                          QPalette::ButtonText);
}
