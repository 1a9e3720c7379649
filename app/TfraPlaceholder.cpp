/*
 * Builds an area with a single grey, bold, centred label that shows the given caption and wraps it
 * when space is narrow.
 */
#include "app/TfraPlaceholder.h"

#include <QLabel>
#include <QVBoxLayout>

TfraPlaceholder::TfraPlaceholder(const QString& captionP, QWidget* ownerP) : QWidget(ownerP)
{
    // The same name for each instance: it marks a placeholder but does not tell two apart.
    setObjectName(QStringLiteral("placeholder"));
    auto* layout = new QVBoxLayout(this);
    auto* caption = new QLabel(captionP, this);
    caption->setAlignment(Qt::AlignCenter);
    caption->setWordWrap(true);
    caption->setStyleSheet(QStringLiteral("color: #8a95a3;"));
    QFont font = caption->font();
    font.setBold(true);
    caption->setFont(font);
    layout->addWidget(caption);
}
