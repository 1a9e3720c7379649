/*
 * Finds the inner views of Qt's own file dialog by object name and widens them; a view that is not
 * found is left as it is.
 */
#include "app/FileDialogLayout.h"

#include <QFileDialog>
#include <QHeaderView>
#include <QListView>
#include <QScrollBar>
#include <QTreeView>

#include <algorithm>

void fitFileDialog(QFileDialog& dialogP)
{
    if (auto* places = dialogP.findChild<QListView*>(QStringLiteral("sidebar"))) {
        // The scroll bar's width is included, so that the names still fit when it appears.
        places->setMinimumWidth(places->sizeHintForColumn(0) + 2 * places->frameWidth() +
                                places->verticalScrollBar()->sizeHint().width());
    }
    if (auto* files = dialogP.findChild<QTreeView*>(QStringLiteral("treeView"))) {
        QHeaderView* header = files->header();
        for (int section = 0; section < header->count(); ++section) {
            // Columns can only grow here: one already wider than its caption keeps its width.
            header->resizeSection(section,
                                  std::max(header->sectionSize(section), header->sectionSizeHint(section)));
        }
    }
}
