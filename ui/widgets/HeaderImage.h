#pragma once

#include <QWidget>

// The picture stretched behind a header strip of a panel or frame, 30 pixels high; the header's
// captions and images sit on it.
class HeaderImage : public QWidget
{
public:
    explicit HeaderImage(QWidget* parentP = nullptr);

protected:
    void paintEvent(QPaintEvent* eventP) override;
};
