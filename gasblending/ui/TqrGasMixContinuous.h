#pragma once

#include "gasblending/ui/TqrGasMixSheet.h"

// The continuous-flow blending sheet: the leftover, the end pressure, the fill gas and the mix that
// results.
class TqrGasMixContinuous : public TqrGasMixSheet
{
public:
    explicit TqrGasMixContinuous(Halvex::Diving::IGasMixFacade* facadeP);

    // Replaces the table's rows by one row of the facade's sheet texts.
    static void fillRow(TPrintDataSet& rowP, Halvex::Diving::IGasMixFacade& facadeP);
};
