#pragma once

#include "ui/TImageList.h"

// The images shared by the main window and its frames, drawn in code. Created after the main window
// and before it is first shown: windows and frames take their images when they are shown or painted,
// never in their constructors. While it lives, the global dmResources points at it.
class TdmResources
{
public:
    TdmResources();
    ~TdmResources();

    TdmResources(const TdmResources&) = delete;
    TdmResources& operator=(const TdmResources&) = delete;

    // New, Open, Save, Print, Configuration, Help (24 x 24).
    const TImageList imageListMainEnabled;
    const TImageList imageListMainDisabled;
    // Undo, Redo (24 x 24).
    const TImageList imageListDiveEnabled;
    const TImageList imageListDiveDisabled;
    // The import tree's states (16 x 16): 0 a user, 1 a user opened, 2 a logged dive.
    const TImageList imageListImport;
    // A navigation item (240 x 30): 0 normal, 1 normal under the mouse, 2 selected, 3 selected under the
    // mouse.
    const TImageList imageListMenu;
    // A dive tab's background (150 x 31): 0 the current dive, 1 another dive.
    const TImageList imageListTab;
    // A dive tab's close button (16 x 16): 0 on the current dive's tab, 1 on another tab, 2 under the
    // mouse.
    const TImageList imageListCloseButton;
    // An item's arrow (10 x 10): 0 normal, 1 current.
    const TImageList imageListArrows;
};

extern TdmResources* dmResources;
