/*
 * Defines the field lists of the two print tables and keeps the global pointer to the object that
 * owns them.
 */
#include "ui/report/TdmPrint.h"

TdmPrint* dmPrint = nullptr;

namespace {

const int STAGE_SIZE = 100;
const int VALUE_SIZE = 20;

std::vector<TPrintDataSet::Field> fields(std::initializer_list<const char*> valueFieldsP)
{
    // fieldStage comes first in both tables and holds up to 100 characters; with the eight names
    // given for dsContinuous that makes nine fields.
    std::vector<TPrintDataSet::Field> result{{"fieldStage", STAGE_SIZE}};
    for (const char* name : valueFieldsP) {
        result.push_back({name, VALUE_SIZE});
    }
    return result;
}

} // namespace

TdmPrint::TdmPrint()
    : dsContinuous("dsContinuous", fields({"fieldLeftoverPressure", "fieldLeftoverO2", "fieldLeftoverHe",
                                           "fieldWantedPressure", "fieldFillO2", "fieldFillHe",
                                           "fieldResultO2", "fieldResultHe"})),
      dsPartialMix("dsPartialMix",
                   fields({"fieldLeftoverPressure", "fieldLeftoverO2", "fieldLeftoverHe",
                           "fieldNewMixPressure", "fieldNewMixO2", "fieldNewMixHe", "fieldDropAction",
                           "fieldDropResult", "fieldDropFinal", "fieldFirstGas", "fieldFirstResult",
                           "fieldFirstFinal", "fieldSecondGas", "fieldSecondResult", "fieldSecondFinal",
                           "fieldAirResult", "fieldAirFinal", "fieldTopupGas"}))
{
    dmPrint = this;
}

TdmPrint::~TdmPrint()
{
    // A later instance takes the pointer over in its constructor; destroying the earlier one must
    // then leave it alone.
    if (dmPrint == this) {
        dmPrint = nullptr;
    }
}
