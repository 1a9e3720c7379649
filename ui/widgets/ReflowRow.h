#pragma once

#include <QWidget>

#include <vector>

// A line of a form holding groups of controls side by side, the first at the left edge and the last at
// the right, or, where the line is too narrow for them, one group under the other, each across the
// whole width. A group is a caption with its field (the caption at the left, the field at the right
// edge) or a single control such as a button.
class ReflowRow : public QWidget
{
    Q_OBJECT
public:
    explicit ReflowRow(QWidget* parentP = nullptr);

    // A caption and its field; the row takes both as its children.
    void addGroup(QWidget* captionP, QWidget* fieldP);
    // A control alone, such as a button.
    void addGroup(QWidget* controlP);

    // Whether the groups stand side by side at the row's present width.
    bool isSideBySide() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int widthP) const override;

protected:
    void resizeEvent(QResizeEvent* eventP) override;
    bool event(QEvent* eventP) override;

private:
    struct Group
    {
        QWidget* caption;
        QWidget* field;
    };

    void relayout();
    int sideBySideWidth() const;
    int groupWidth(const Group& groupP) const;
    int groupHeight(const Group& groupP, int widthP) const;
    void place(const Group& groupP, const QRect& rectP) const;

    std::vector<Group> m_groups;
};
