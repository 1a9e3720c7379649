#pragma once

#include "ui/TdmResources.h"

#include <QWidget>

// Shows one image of a shared image list by its index. The list is looked up when the image is
// painted, so an image control may be built before the image module exists.
class ListImage : public QWidget
{
public:
    ListImage(const TImageList TdmResources::*listP, int indexP, QWidget* parentP = nullptr);

    int listIndex() const { return m_index; }
    void setListIndex(int indexP);

protected:
    void paintEvent(QPaintEvent* eventP) override;

private:
    const TImageList TdmResources::*m_list;
    int m_index;
};
