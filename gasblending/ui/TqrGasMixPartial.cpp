/*
 * Ties the shared sheet run to the partial-pressure table, its row filler and its page layout.
 * fillRow only copies finished texts from the facade, so amounts, units and the order of the two
 * pure gases are settled before it is called.
 */
#include "gasblending/ui/TqrGasMixPartial.h"

#include "gasblending/IGasMixFacade.h"
#include "gasblending/ui/BlendingSheetLayout.h"
#include "ui/report/TdmPrint.h"

using Halvex::Diving::IGasMixFacade;

TqrGasMixPartial::TqrGasMixPartial(IGasMixFacade* facadeP)
    : TqrGasMixSheet(facadeP, &TdmPrint::dsPartialMix, &fillRow, &Halvex::Reports::layoutPartialSheet)
{}

void TqrGasMixPartial::fillRow(TPrintDataSet& rowP, IGasMixFacade& facadeP)
{
    rowP.emptyDataSet();
    rowP.append();
    copyText(rowP, "fieldStage", facadeP.getPrintPartialStage());
    copyText(rowP, "fieldLeftoverPressure", facadeP.getPrintLeftoverPressure());
    copyText(rowP, "fieldLeftoverO2", facadeP.getPrintLeftoverO2());
    copyText(rowP, "fieldLeftoverHe", facadeP.getPrintLeftoverHe());
    copyText(rowP, "fieldNewMixPressure", facadeP.getPrintWantedPressure());
    copyText(rowP, "fieldNewMixO2", facadeP.getPrintWantedO2());
    copyText(rowP, "fieldNewMixHe", facadeP.getPrintWantedHe());
    // Skipped, the three fields stay empty in the fresh row: 50 bar left for a 200 bar fill needs
    // no drop, while 250 bar of the wanted mix prints -50.0 bar and 200.0 bar.
    if (facadeP.getDropVisible().getValue()) {
        copyText(rowP, "fieldDropAction", facadeP.getPrintDropAction());
        copyText(rowP, "fieldDropResult", facadeP.getPrintDropResult());
        copyText(rowP, "fieldDropFinal", facadeP.getPrintDropFinal());
    }
    copyText(rowP, "fieldFirstGas", facadeP.getPrintFirstGas());
    copyText(rowP, "fieldFirstResult", facadeP.getPrintFirstResult());
    copyText(rowP, "fieldFirstFinal", facadeP.getPrintFirstFinal());
    copyText(rowP, "fieldSecondGas", facadeP.getPrintSecondGas());
    copyText(rowP, "fieldSecondResult", facadeP.getPrintSecondResult());
    copyText(rowP, "fieldSecondFinal", facadeP.getPrintSecondFinal());
    copyText(rowP, "fieldAirResult", facadeP.getPrintAirResult());
    copyText(rowP, "fieldAirFinal", facadeP.getPrintAirFinal());
    // The top-up gas has its name in a field apart from its amount and final pressure, for example
    // Air with 88.0 bar and 200.0 bar.
    copyText(rowP, "fieldTopupGas", facadeP.getPrintTopupGas());
    rowP.post();
}
