#include "ui/widgets/ReflowRow.h"

#include <QEvent>

#include <algorithm>

namespace {

const int SPACING = 6;

int preferredWidth(const QWidget* widgetP)
{
    return widgetP ? std::max(widgetP->sizeHint().width(), widgetP->minimumWidth()) : 0;
}

// A control is never lower than it may be made, whatever its hint says.
int preferredHeight(const QWidget* widgetP)
{
    return std::max(widgetP->sizeHint().height(), widgetP->minimumHeight());
}

// A field keeps its own width; a caption may break into lines.
int heightAt(const QWidget* widgetP, int widthP)
{
    if (!widgetP) {
        return 0;
    }
    const int height = widgetP->hasHeightForWidth() ? widgetP->heightForWidth(widthP) : -1;
    return std::max(height, preferredHeight(widgetP));
}

} // namespace

ReflowRow::ReflowRow(QWidget* parentP) : QWidget(parentP)
{
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void ReflowRow::addGroup(QWidget* captionP, QWidget* fieldP)
{
    captionP->setParent(this);
    fieldP->setParent(this);
    m_groups.push_back({captionP, fieldP});
    updateGeometry();
}

void ReflowRow::addGroup(QWidget* controlP)
{
    controlP->setParent(this);
    m_groups.push_back({nullptr, controlP});
    updateGeometry();
}

bool ReflowRow::isSideBySide() const
{
    return width() >= sideBySideWidth();
}

int ReflowRow::groupWidth(const Group& groupP) const
{
    return preferredWidth(groupP.caption) + (groupP.caption ? SPACING : 0) + preferredWidth(groupP.field);
}

int ReflowRow::sideBySideWidth() const
{
    int width = 0;
    for (const Group& group : m_groups) {
        width += groupWidth(group);
    }
    return width + SPACING * static_cast<int>(std::max<std::size_t>(m_groups.size(), 1) - 1);
}

int ReflowRow::groupHeight(const Group& groupP, int widthP) const
{
    const int field = preferredWidth(groupP.field);
    const int caption = groupP.caption ? std::max(widthP - field - SPACING, 1) : 0;
    return std::max(heightAt(groupP.caption, caption), heightAt(groupP.field, field));
}

QSize ReflowRow::sizeHint() const
{
    return {sideBySideWidth(), heightForWidth(sideBySideWidth())};
}

// Stacked, each group needs its field and at least its caption's narrowest width.
QSize ReflowRow::minimumSizeHint() const
{
    int width = 0;
    for (const Group& group : m_groups) {
        const int caption = group.caption ? group.caption->minimumSizeHint().width() + SPACING : 0;
        width = std::max(width, caption + (group.caption ? preferredWidth(group.field)
                                                         : group.field->minimumSizeHint().width()));
    }
    return {width, heightForWidth(width)};
}

int ReflowRow::heightForWidth(int widthP) const
{
    int height = 0;
    if (widthP >= sideBySideWidth()) {
        for (const Group& group : m_groups) {
            height = std::max(height, groupHeight(group, groupWidth(group)));
        }
        return height;
    }
    for (const Group& group : m_groups) {
        height += groupHeight(group, widthP) + (height > 0 ? SPACING : 0);
    }
    return height;
}

// The caption at the left, the field at the right edge; a control alone takes the whole width, or its
// own beside other groups.
void ReflowRow::place(const Group& groupP, const QRect& rectP) const
{
    if (!groupP.caption) {
        groupP.field->setGeometry(rectP);
        return;
    }
    const int field = preferredWidth(groupP.field);
    const int fieldHeight = preferredHeight(groupP.field);
    groupP.field->setGeometry(rectP.right() - field + 1, rectP.top() + (rectP.height() - fieldHeight) / 2,
                              field, fieldHeight);
    groupP.caption->setGeometry(rectP.left(), rectP.top(), std::max(rectP.width() - field - SPACING, 1),
                                rectP.height());
}

void ReflowRow::resizeEvent(QResizeEvent* eventP)
{
    QWidget::resizeEvent(eventP);
    relayout();
}

// A control's text changed its size: the row takes its new place in the form and places its groups again.
// Qt asks a parent without a layout to do so only while it is visible: a text changed while the row was
// hidden (its page behind another, a unit switched meanwhile) is placed as the row shows again, before
// it is painted.
bool ReflowRow::event(QEvent* eventP)
{
    if (eventP->type() == QEvent::LayoutRequest || eventP->type() == QEvent::Show) {
        updateGeometry();
        relayout();
    }
    return QWidget::event(eventP);
}

void ReflowRow::relayout()
{
    if (isSideBySide()) {
        // The first group at the left edge, the last at the right (one alone reaches from edge to edge);
        // the room between them is shared.
        const int gaps = static_cast<int>(m_groups.size()) - 1;
        const int spare = gaps > 0 ? (width() - sideBySideWidth()) / gaps : 0;
        int left = 0;
        for (std::size_t i = 0; i < m_groups.size(); ++i) {
            const bool last = i + 1 == m_groups.size();
            const int groupRight = last ? width() : left + groupWidth(m_groups[i]);
            const int start = last && i > 0 ? width() - groupWidth(m_groups[i]) : left;
            place(m_groups[i], QRect(start, 0, groupRight - start, height()));
            left = groupRight + SPACING + spare;
        }
        return;
    }
    int top = 0;
    for (const Group& group : m_groups) {
        const int groupHeightHere = groupHeight(group, width());
        place(group, QRect(0, top, width(), groupHeightHere));
        top += groupHeightHere + SPACING;
    }
}
