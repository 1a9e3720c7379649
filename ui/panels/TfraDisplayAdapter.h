#pragma once

#include "toolkit/PropertyAccess.h"
#include "toolkit/TTextModelAdapter.h"
#include "toolkit/ViewAdapterBase.h"
#include "ui/QtPropertyAccess.h"

#include <QLabel>

class TfraDisplay;

namespace Halvex::Diving {
class IDisplayFacade;
}

// Shows the display facade's ten texts in the display panel's labels; it never reads them back.
class TfraDisplayAdapter : public Halvex::Adapters::ViewAdapterBase
{
public:
    TfraDisplayAdapter(TfraDisplay& frameP, Halvex::Diving::IDisplayFacade& facadeP);

private:
    using Caption = Halvex::Adapters::TTextModelAdapter<QLabel, Halvex::Adapters::CaptionProperty>;

    Caption m_depth;
    Caption m_depthUnit;
    Caption m_ceiling;
    Caption m_ceilingCaption;
    Caption m_ascentTime;
    Caption m_ascentTimeCaption;
    Caption m_leftCaption;
    Caption m_leftValue;
    Caption m_rightCaption;
    Caption m_rightValue;
};
