#pragma once

#include <QIcon>
#include <QPixmap>
#include <QSize>

#include <vector>

// A numbered set of images of one size. An index outside the list gives an empty pixmap.
class TImageList
{
public:
    TImageList(QSize sizeP, std::vector<QPixmap> imagesP) : m_size(sizeP), m_images(std::move(imagesP)) {}

    QSize size() const { return m_size; }
    int count() const { return static_cast<int>(m_images.size()); }

    QPixmap image(int indexP) const
    {
        return indexP >= 0 && indexP < count() ? m_images[static_cast<std::size_t>(indexP)] : QPixmap();
    }

    // A tool button's icon: this list's image, and the disabled list's image while it is disabled.
    QIcon icon(int indexP, const TImageList* disabledP = nullptr) const
    {
        QIcon result(image(indexP));
        if (disabledP) {
            result.addPixmap(disabledP->image(indexP), QIcon::Disabled);
        }
        return result;
    }

private:
    QSize m_size;
    std::vector<QPixmap> m_images;
};
