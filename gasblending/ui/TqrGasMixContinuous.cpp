/*
 * Ties the shared sheet run to the continuous-flow table, its row filler and its page layout. The
 * base class calls fillRow before the layout, so the page shows the texts copied here.
 */
#include "gasblending/ui/TqrGasMixContinuous.h"

#include "gasblending/IGasMixFacade.h"
#include "gasblending/ui/BlendingSheetLayout.h"
#include "ui/report/TdmPrint.h"

using Halvex::Diving::IGasMixFacade;

TqrGasMixContinuous::TqrGasMixContinuous(IGasMixFacade* facadeP)
    : TqrGasMixSheet(facadeP, &TdmPrint::dsContinuous, &fillRow, &Halvex::Reports::layoutContinuousSheet)
{}

void TqrGasMixContinuous::fillRow(TPrintDataSet& rowP, IGasMixFacade& facadeP)
{
    // Emptying first keeps the table at one row however often the sheet is run.
    rowP.emptyDataSet();
    rowP.append();
    copyText(rowP, "fieldStage", facadeP.getPrintContinuousStage());
    copyText(rowP, "fieldLeftoverPressure", facadeP.getPrintLeftoverPressure());
    copyText(rowP, "fieldLeftoverO2", facadeP.getPrintLeftoverO2());
    copyText(rowP, "fieldLeftoverHe", facadeP.getPrintLeftoverHe());
    // The same text goes into the partial sheet's fieldNewMixPressure; only the field name
    // differs.
    copyText(rowP, "fieldWantedPressure", facadeP.getPrintWantedPressure());
    copyText(rowP, "fieldFillO2", facadeP.getPrintFillO2());
    copyText(rowP, "fieldFillHe", facadeP.getPrintFillHe());
    copyText(rowP, "fieldResultO2", facadeP.getPrintResultO2());
    copyText(rowP, "fieldResultHe", facadeP.getPrintResultHe());
    rowP.post();
}
