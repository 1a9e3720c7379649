/*
 * Declares the adapter that holds one selection binding as a member, so the binding lives exactly
 * as long as the adapter that the page owns.
 */
#pragma once

#include "gasblending/IGasMixFacade.h"
#include "toolkit/TSelectionModelAdapter.h"
#include "toolkit/ViewAdapterBase.h"
#include "ui/QtPropertyAccess.h"

class TfraGasMix;

// Binds the page's mixture choice to the gas-mix facade.
class TfraGasMixAdapter : public Halvex::Adapters::ViewAdapterBase
{
public:
    TfraGasMixAdapter(TfraGasMix& pageP, Halvex::Diving::IGasMixFacade& facadeP);

private:
    Halvex::Adapters::TSelectionModelAdapter<QComboBox, Halvex::Adapters::SelectionProperty> m_selectedMix;
};
