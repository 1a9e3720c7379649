#pragma once

#include <QWidget>

// Holds the place of a page or frame that is not there yet: an empty area showing the page's caption.
class TfraPlaceholder : public QWidget
{
    Q_OBJECT
public:
    explicit TfraPlaceholder(const QString& captionP, QWidget* ownerP = nullptr);
};
