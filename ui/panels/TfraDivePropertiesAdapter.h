/*
 * Declares the link between the properties facade and the panel's labels as thirteen text bindings
 * and four colour bindings, held by value so that they live exactly as long as the adapter.
 */
#pragma once

#include "toolkit/PropertyAccess.h"
#include "toolkit/TModelValueAdapter.h"
#include "toolkit/TTextModelAdapter.h"
#include "toolkit/ViewAdapterBase.h"
#include "ui/QtPropertyAccess.h"

#include <QLabel>

class TfraDiveProperties;

namespace Halvex::Diving {
class IPropertiesFacade;
}

// Shows the properties facade's texts in the value column, and its two reserve colours in both labels
// of their rows; one way only.
class TfraDivePropertiesAdapter : public Halvex::Adapters::ViewAdapterBase
{
public:
    TfraDivePropertiesAdapter(TfraDiveProperties& frameP, Halvex::Diving::IPropertiesFacade& facadeP);

private:
    using Caption = Halvex::Adapters::TTextModelAdapter<QLabel, Halvex::Adapters::CaptionProperty>;
    template <class C>
    using FontColor = Halvex::Adapters::TModelValueAdapter<C, Halvex::Adapters::FontColorProperty, int>;

    Caption m_diveTime;
    Caption m_maxDepth;
    Caption m_personalMode;
    Caption m_altitudeMode;
    Caption m_bottomSac;
    Caption m_decoSac;
    Caption m_maxPpo2Bottom;
    Caption m_maxPpo2Deco;
    Caption m_gasReserveBottom;
    Caption m_gasReserveDeco;
    Caption m_maxEnd;
    Caption m_gasSwitchStop;
    Caption m_descentRate;
    // The value labels of the reserve rows are bound twice, here for the colour and above for the
    // text; their caption labels are bound for the colour alone, since no model supplies their
    // wording.
    FontColor<QLabel> m_reserveBottomCaptionColor;
    FontColor<QLabel> m_reserveBottomValueColor;
    FontColor<QLabel> m_reserveDecoCaptionColor;
    FontColor<QLabel> m_reserveDecoValueColor;
};
