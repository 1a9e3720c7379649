#pragma once

#include "facades/IDepthPlanFacade.h"
#include "toolkit/TButtonAdapter.h"
#include "toolkit/ViewAdapterBase.h"

#include <string>
#include <vector>

class QTableWidget;
class TfraDepthPlan;

// Binds the depth-plan table to its facade: the table's rows go into the rows model, the end of an
// edit of the table runs the apply command, and the gas labels and the depth limit come from the
// facade.
class TfraDepthPlanAdapter : public Halvex::Adapters::ViewAdapterBase
{
public:
    TfraDepthPlanAdapter(TfraDepthPlan& frameP, Halvex::Diving::IDepthPlanFacade& facadeP);

    Halvex::ModelToolkit::IValueModel<Halvex::Diving::IDepthPlanFacade::Rows>& getRowsModel()
    {
        return m_rows;
    }
    std::vector<std::string> getMixtureNames() const;
    int getMaxDepthLimit() const;

private:
    Halvex::ModelToolkit::IValueModel<Halvex::Diving::IDepthPlanFacade::Rows>& m_rows;
    Halvex::ModelToolkit::IValueModel<Halvex::Diving::IDepthPlanFacade::Names>& m_mixtureNames;
    Halvex::Adapters::TButtonAdapter<QTableWidget> m_apply;
    Halvex::ModelToolkit::IValueModel<int>& m_maxDepthLimit;
};
