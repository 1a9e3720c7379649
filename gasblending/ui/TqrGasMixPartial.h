#pragma once

#include "gasblending/ui/TqrGasMixSheet.h"

// The partial-pressure blending sheet: the leftover and the new mix, then the steps at the fill
// station (bleed down, add the first and the second pure gas, top up) with the pressure after each.
class TqrGasMixPartial : public TqrGasMixSheet
{
public:
    explicit TqrGasMixPartial(Halvex::Diving::IGasMixFacade* facadeP);

    // Replaces the table's rows by one row of the facade's sheet texts. The drop step is left empty
    // when no drop is shown.
    static void fillRow(TPrintDataSet& rowP, Halvex::Diving::IGasMixFacade& facadeP);
};
