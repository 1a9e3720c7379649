#pragma once

#include "ui/report/TPrintDataSet.h"

// The tables the blending sheets fill before they print: the continuous-flow sheet's dsContinuous and
// the partial-pressure sheet's dsPartialMix, every field a string. Created last at start-up and freed
// first; while it lives, the global dmPrint points at it.
class TdmPrint
{
public:
    TdmPrint();
    ~TdmPrint();

    TdmPrint(const TdmPrint&) = delete;
    TdmPrint& operator=(const TdmPrint&) = delete;

    TPrintDataSet dsContinuous;
    TPrintDataSet dsPartialMix;
};

extern TdmPrint* dmPrint;
