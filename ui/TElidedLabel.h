#pragma once

#include <QLabel>

// A one-line caption that ends in an ellipsis when its column is too narrow; its hint shows the whole
// caption.
class TElidedLabel : public QLabel
{
    Q_OBJECT
public:
    explicit TElidedLabel(const QString& textP, QWidget* parentP = nullptr);

    // The caption as drawn at the present width.
    QString shownText() const;

    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* eventP) override;
};
